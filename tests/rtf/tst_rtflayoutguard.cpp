// The layout guard's height bound: above the real layout's height for every
// kind of text at the widths a box may wrap at, found for ordinary articles
// from the characters' advances alone (no paragraph shaped), and low enough
// that a 10 MB article opens whole.
#include "rtftestsupport.h"

#include "shared/rtfdocumentbuilder.h"
#include "shared/rtflayoutguard.h"
#include "shared/rtflimits.h"
#include "shared/rtfreader.h"
#include "shared/rtftwips.h"

#include "twinarticle.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QImage>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

using richtext::RtfWarning;

namespace {

QByteArray rtf(const QByteArray &body)
{
    return "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}"
           "{\\f1\\fnil\\fcharset178 Arial;}{\\f2\\fnil\\fcharset128 MS Mincho;}}\r\n\\f0\\fs28 "
           + body + "}";
}

using rtftest::repeated;

QByteArray utf16(const QString &text)
{
    QByteArray out;
    for (const QChar c : text)
        out += "\\u" + QByteArray::number(qint16(c.unicode())) + "?";
    return out;
}

// A small picture in the hex form a file carries, shown size in twips.
QByteArray picture(int widthTwips, int heightTwips)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const QByteArray png = rtftest::encoded(image, "PNG");
    return "{\\pict\\pngblip\\picw8\\pich8\\picwgoal" + QByteArray::number(widthTwips) + "\\pichgoal"
           + QByteArray::number(heightTwips) + " " + png.toHex() + "}";
}

double narrowest()
{
    return richtext::twipsToPixels(richtext::limits::MinWrapWidthTwips);
}

QString describe(const richtext::ParagraphEstimate &estimate)
{
    return QStringLiteral("%1 lines, height %2").arg(estimate.lines).arg(estimate.height, 0, 'f', 6);
}

} // namespace

class TestRtfLayoutGuard : public QObject
{
    Q_OBJECT

private slots:
    // The bound at the narrowest width holds at that width and every wider
    // one, where lines only get fewer.
    void boundCoversTheLayout_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("shaped"); // the bound needs the layout's own lines
        const QByteArray longWord = utf16(QStringLiteral("достопримечательностьнеобыкновеннейшая "));
        QTest::newRow("article") << content::twinArticle(150'000).rtf << false;
        QTest::newRow("words longer than a line")
            << rtf(repeated("\\pard " + repeated(longWord, 40) + "\\par\r\n", 30)) << false;
        QTest::newRow("hyphens and slashes inside long words")
            << rtf(repeated("\\pard " + repeated(utf16(QStringLiteral("северо-западно-юго-восточный/и-так-далее ")), 40)
                                + "\\par\r\n",
                            30))
            << false;
        QTest::newRow("blanks the layout may not break at")
            << rtf(repeated("\\pard " + repeated(utf16(QStringLiteral("( слово ) « слово » ¿ qué ? — слово — ")), 30)
                                + "\\par\r\n",
                            30))
            << false;
        QTest::newRow("tabs, line breaks and indents")
            << rtf(repeated("\\pard\\fi-720\\li720\\tx500\\tx9000 a\\tab b\\tab " + repeated(longWord, 5)
                                + "\\line x\\par\\pard\\fi1440\\qj " + repeated(longWord, 10) + "\\par\r\n",
                            40))
            << false;
        QTest::newRow("ideographs without blanks")
            << rtf(repeated("\\pard\\f2 " + utf16(QString(400, QChar(0x6F22))) + "\\par\r\n", 30)) << false;
        QTest::newRow("Arabic")
            << rtf(repeated("\\pard\\rtlpar\\f1 " + repeated(utf16(QStringLiteral("بسم الله الرحمن الرحيم ")), 30)
                                + "\\par\r\n",
                            30))
            << false;
        QTest::newRow("capitals and bold")
            << rtf(repeated("\\pard\\caps\\b " + repeated(longWord, 20) + "\\b0\\scaps " + repeated(longWord, 20)
                                + "\\caps0\\scaps0\\par\r\n",
                            30))
            << false;
        // Letters too wide for the estimate by advances: each on a line of its
        // own is bound enough, still with no shaping.
        QTest::newRow("100-point text")
            << rtf(repeated("\\pard\\fs200 " + repeated(longWord, 3) + "\\par\r\n", 30)) << false;
    }
    void boundCoversTheLayout()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, shaped);
        QTextDocument document;
        const richtext::RtfReadResult result = richtext::readRtf(file, &document);
        QVERIFY(result.ok());
        QVERIFY(!richtext::hasWarning(result.warnings, RtfWarning::ContentLimit));
        const richtext::LayoutBound bound = richtext::layoutHeightBound(&document, narrowest());
        QCOMPARE(bound.shapedBlocks > 0, shaped);
        for (const double width : {narrowest(), narrowest() * 1.5, narrowest() * 4}) {
            document.setTextWidth(width);
            const double real = document.documentLayout()->documentSize().height();
            QVERIFY2(real > 0, qPrintable(QString::number(width)));
            QVERIFY2(bound.height >= real,
                     qPrintable(QStringLiteral("width %1: bound %2 < %3").arg(width).arg(bound.height).arg(real)));
        }
    }

    // Ordinary articles of up to 10 MB open whole, and the guard finds that
    // without shaping a paragraph: shaping every paragraph made each of them
    // take many times as long to open.
    void ordinaryArticleOpensWholeUnshaped_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::newRow("2 MB") << qint64(2'000'000);
        QTest::newRow("10 MB") << qint64(10'000'000);
    }
    void ordinaryArticleOpensWholeUnshaped()
    {
        QFETCH(qint64, bytes);
        const content::TwinArticle twin = content::twinArticle(bytes);
        QTextDocument document;
        const richtext::RtfReadResult result = richtext::readRtf(twin.rtf, &document);
        QVERIFY(result.ok());
        QVERIFY(!richtext::hasWarning(result.warnings, RtfWarning::ContentLimit));
        QTextDocument html;
        html.setHtml(QString::fromUtf8(twin.html));
        QCOMPARE(document.blockCount(), html.blockCount());
        QCOMPARE(document.lastBlock().text(), html.lastBlock().text());
        QCOMPARE(document.characterCount(), html.characterCount());

        richtext::LayoutBound bound;
        QVERIFY(!richtext::limitLayoutHeight(&document, narrowest(), richtext::limits::MaxLayoutHeight, &bound));
        QCOMPARE(bound.shapedBlocks, 0);
        QVERIFY(bound.height < richtext::limits::MaxLayoutHeight);
    }
    // The bound added up while a document is written is the guard's own for
    // every paragraph, or none at all where it cannot follow the document:
    // a paragraph it got wrong would let too tall a document through.
    void tallyMatchesTheGuard_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("followed");
        const QByteArray words = repeated(utf16(QStringLiteral("достопримечательность и слово ")), 12);
        QTest::newRow("article") << content::twinArticle(150'000).rtf << true;
        QTest::newRow("words longer than a line")
            << rtf(repeated("\\pard " + repeated(utf16(QStringLiteral("достопримечательностьнеобыкновеннейшая ")), 40)
                                + "\\par\r\n",
                            30))
            << true;
        QTest::newRow("indents, spacing and empty paragraphs")
            << rtf(repeated("\\pard\\li720\\ri360\\fi-360\\sb120\\sa240\\sl-480 " + words + "\\par\\par"
                                + "\\pard\\fi720\\sl360\\slmult1{\\fs48 " + words + "}\\par{\\fs72\\par}"
                                + "\\pard\\qc\\sl600{\\b " + words + "}\\tab\\i " + words + "\\i0\\line x\\par\r\n",
                            20))
            << true;
        QTest::newRow("pictures among the text")
            << rtf(repeated("\\pard " + words + picture(1440, 2880) + words + picture(300, 200) + "\\par"
                                + picture(2000, 6000) + "\\par\r\n",
                            10))
            << true;
        QTest::newRow("footnotes")
            << rtf(repeated("\\pard " + words + "{\\super\\chftn}{\\footnote\\pard\\plain{\\super\\chftn} " + words
                                + "\\par\\pard\\li1440 " + words + "}" + words + "\\par\r\n",
                            10))
            << true;
        QByteArray sizes;
        for (int halfPoints = 16; halfPoints <= 60; halfPoints += 2)
            sizes += "{\\fs" + QByteArray::number(halfPoints) + " " + words + "}";
        QTest::newRow("more sizes in turn than formats are kept at hand")
            << rtf(repeated("\\pard " + sizes + "\\par\r\n", 3)) << true;
        QTest::newRow("an indent set after the paragraph's text")
            << rtf("\\pard " + words + "\\par\\pard " + words + "\\li2880 " + words + "\\par") << false;
        QTest::newRow("a table")
            << rtf("\\pard " + words + "\\par\\trowd\\cellx2000\\cellx4000\\intbl a\\cell b\\cell\\row\\pard " + words
                   + "\\par")
            << false;
        QTest::newRow("100-point text") << rtf("\\pard\\fs200 " + words + "\\par") << false;
        // Characters measured one by one, a pair of surrogates as one, and
        // breaks that take no width, in fonts met in turn.
        const QByteArray wide = utf16(QStringLiteral("漢字かな 😀 — «слово»\u200B текст\u2028ещё \U0001F600x "));
        QTest::newRow("characters beyond the alphabets")
            << rtf(repeated("\\pard " + wide + "{\\b " + wide + "}{\\fs36 " + words + wide + "}\\par\r\n", 40)) << true;
    }
    void tallyMatchesTheGuard()
    {
        QFETCH(QByteArray, file);
        QFETCH(bool, followed);
        // Added up while the document is written, and so on a second thread.
        for (const bool onOwnThread : {false, true}) {
            QTextDocument document;
            document.setUndoRedoEnabled(false);
            richtext::HeightTally tally(&document, narrowest(), richtext::limits::MaxLayoutHeight, onOwnThread);
            {
                richtext::RtfDocumentBuilder builder(&document, &tally);
                richtext::RtfTokenizer tokenizer;
                QCOMPARE(tokenizer.tokenize(file, builder), richtext::RtfError::None);
                builder.finish();
            }
            const QByteArray where = onOwnThread ? "on its own thread" : "on the writing thread";
            QVERIFY2(tally.fits(document.blockCount()) == followed, where);
            if (!followed)
                continue;
            const richtext::LayoutBound bound = richtext::layoutHeightBound(&document, narrowest());
            QCOMPARE(bound.shapedBlocks, 0);
            QVERIFY2(qAbs(tally.height() - bound.height) <= 1e-9 * bound.height,
                     qPrintable(QStringLiteral("%3: tally %1, guard %2")
                                    .arg(tally.height(), 0, 'f', 6)
                                    .arg(bound.height, 0, 'f', 6)
                                    .arg(QString::fromLatin1(where))));
        }
    }

    // A paragraph's estimate does not depend on where its text is cut into
    // runs: the tally reads the runs the writer inserts, the guard the
    // fragments the document merged them into, and the two must agree. The
    // text is cut at every place, into single characters and at random
    // places, each time with the font's advances still to be measured, with
    // all of them measured, and read character by character, which take
    // different code through most characters.
    void estimateIgnoresWhereTextIsCut_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("indent"); // first line's, in pixels
        const auto times = [](const QString &text, int count) { return text.repeated(count); };
        QTest::newRow("prose")
            << times(QStringLiteral("Вода и хлеб: простые слова, которые знает каждый. Reading is fun, isn't it? "), 3)
            << 0.0;
        QTest::newRow("punctuation, brackets and quotes before blanks")
            << times(QStringLiteral("( слово ) « слово » ¿ qué ? — слово —, «цитата», (скобки). [a] {b} "), 3) << 0.0;
        QTest::newRow("several blanks in a row")
            << QStringLiteral("   начало") + times(QStringLiteral("слово   слово     слово  a  b    "), 5) << 0.0;
        QTest::newRow("words longer than a line")
            << times(QStringLiteral("достопримечательностьнеобыкновеннейшая "), 3)
                   + times(QStringLiteral("достопримечательность"), 4) + QStringLiteral(" и слово")
            << 0.0;
        QTest::newRow("hyphens and slashes")
            << times(QStringLiteral("северо-западно-юго-восточный/и-так-далее a/b c-d "), 4) << 0.0;
        QTest::newRow("a tab and a line separator")
            << times(QStringLiteral("слово\tслово и\u2028строка ещё одна\t\t"), 8) << 0.0;
        QTest::newRow("ideographs and a character outside the basic plane")
            << times(QStringLiteral("漢字かな漢字漢字 слово \U0001D538\U0001D539 \U0001F600слово "), 6) << 0.0;
        QTest::newRow("zero-width space, no-break space, accents")
            << times(QStringLiteral("слово\u200Bслово сло\u0301во\u00A0слово "), 8) << 0.0;
        QTest::newRow("pictures' places")
            << times(QStringLiteral("слово \uFFFC слово\uFFFCслово "), 6) << 0.0;
        // The fit of a line shrinks as wider characters come.
        QTest::newRow("wide letters after narrow ones")
            << times(QStringLiteral("ill lit fill "), 3) + QStringLiteral("ШЩЖ ЮМW ") + times(QStringLiteral("ill lit fill "), 40)
            << 0.0;
        // A word that fits a line beside its own narrow letters but not beside
        // the wide one after it takes lines of its own; where that happens
        // depends on the font, so words of many lengths are tried.
        for (int length = 36; length <= 60; length += 2) {
            QTest::addRow("%d narrow letters before the first wide one", length)
                << QStringLiteral("a ") + QString(length, u'i') + QStringLiteral(" Ш ") + times(QStringLiteral("ill lit fill "), 20)
                << 0.0;
        }
        QTest::newRow("first-line indent")
            << times(QStringLiteral("Вода и хлеб: простые слова, которые знает каждый. "), 4) << 72.0;
        QTest::newRow("hanging indent")
            << times(QStringLiteral("Вода и хлеб: простые слова, которые знает каждый. "), 4) << -48.0;
    }
    void estimateIgnoresWhereTextIsCut()
    {
        QFETCH(QString, text);
        QFETCH(double, indent);
        const QFont font(QStringLiteral("Arial"), 14);
        QTextBlockFormat format;
        format.setTextIndent(indent);
        const QStringView all(text);
        // The paragraph read once, read again after the whole text, and read
        // character by character.
        const auto estimates = [&](const QList<QStringView> &pieces) {
            const QList<richtext::ParagraphEstimate> first = richtext::estimateParagraphs(font, format, narrowest(), {pieces});
            const QList<richtext::ParagraphEstimate> again =
                richtext::estimateParagraphs(font, format, narrowest(), {{all}, pieces});
            const QList<richtext::ParagraphEstimate> slowly =
                richtext::estimateParagraphs(font, format, narrowest(), {pieces}, true);
            return QList<richtext::ParagraphEstimate>{first.constFirst(), again.constLast(), slowly.constFirst()};
        };
        const richtext::ParagraphEstimate whole = estimates({all}).constFirst();
        QVERIFY2(whole.lines >= 3 && whole.height > 0, qPrintable(describe(whole)));
        const auto check = [&](const QList<QStringView> &pieces, const QString &how) {
            for (const richtext::ParagraphEstimate &estimate : estimates(pieces)) {
                if (!(estimate == whole)) {
                    QTest::qFail(qPrintable(QStringLiteral("%1: %2, whole: %3").arg(how, describe(estimate), describe(whole))),
                                 __FILE__, __LINE__);
                    return false;
                }
            }
            return true;
        };
        QVERIFY(check({all}, QStringLiteral("again")));
        for (qsizetype cut = 0; cut <= all.size(); ++cut) {
            if (!check({all.left(cut), all.mid(cut)}, QStringLiteral("cut at %1").arg(cut)))
                return;
        }
        QList<QStringView> characters;
        for (qsizetype i = 0; i < all.size(); ++i)
            characters.append(all.mid(i, 1));
        QVERIFY(check(characters, QStringLiteral("single characters")));
        QRandomGenerator random(13);
        for (int round = 0; round < 200; ++round) {
            QList<qsizetype> cuts;
            for (int i = random.bounded(2, 12); i > 0; --i)
                cuts.append(random.bounded(all.size() + 1));
            std::sort(cuts.begin(), cuts.end());
            QList<QStringView> pieces;
            qsizetype from = 0;
            for (const qsizetype cut : cuts) {
                pieces.append(all.mid(from, cut - from)); // an empty piece where two cuts meet
                from = cut;
            }
            pieces.append(all.mid(from));
            QStringList at;
            for (const qsizetype cut : cuts)
                at.append(QString::number(cut));
            if (!check(pieces, QStringLiteral("cut at %1").arg(at.join(u','))))
                return;
        }
    }

    // The tally on its own thread keeps a copy of every paragraph format it
    // hands over; a document that goes through more formats in turn than it
    // keeps at hand would take a new copy for nearly every paragraph. Past a
    // bound it gives up, and the guard decides: the document is the same.
    void tallyOnItsOwnThreadGivesUpPastTheFormatsItKeeps()
    {
        QByteArray body;
        for (int paragraph = 0; paragraph < 5'000; ++paragraph)
            body += "\\pard\\li" + QByteArray::number(paragraph % 20 * 100) + " "
                    + utf16(QStringLiteral("слово и слово")) + "\\par\r\n";
        const QByteArray file = rtf(body);
        for (const bool onOwnThread : {false, true}) {
            QTextDocument document;
            document.setUndoRedoEnabled(false);
            richtext::HeightTally tally(&document, narrowest(), richtext::limits::MaxLayoutHeight, onOwnThread);
            {
                richtext::RtfDocumentBuilder builder(&document, &tally);
                richtext::RtfTokenizer tokenizer;
                QCOMPARE(tokenizer.tokenize(file, builder), richtext::RtfError::None);
                builder.finish();
            }
            QVERIFY2(tally.fits(document.blockCount()) != onOwnThread,
                     onOwnThread ? "followed on its own thread" : "not followed on the writing thread");
        }
        QString html[2];
        for (int threads = 0; threads < 2; ++threads) {
            QTextDocument document;
            QVERIFY(richtext::readRtf(file, &document, threads ? 0 : file.size() + 1).ok());
            html[threads] = document.toHtml();
        }
        QCOMPARE(html[1], html[0]);
    }

    // A document the tally follows past the height limit is cut where the
    // guard cuts it.
    void tallyPassingTheLimitLeavesTheCutToTheGuard()
    {
        const QByteArray file = rtf(repeated("\\pard\\sa30000 " + utf16(QStringLiteral("слово слово")) + "\\par\r\n", 5'000));
        QTextDocument document;
        const richtext::RtfReadResult result = richtext::readRtf(file, &document);
        QVERIFY(result.ok());
        QVERIFY(richtext::hasWarning(result.warnings, RtfWarning::ContentLimit));
        QCOMPARE(document.lastBlock().text(), richtext::limits::truncationNote());

        // The guard alone, on the whole document, leaves the same.
        QTextDocument whole;
        whole.setUndoRedoEnabled(false);
        {
            richtext::RtfDocumentBuilder builder(&whole);
            richtext::RtfTokenizer tokenizer;
            QCOMPARE(tokenizer.tokenize(file, builder), richtext::RtfError::None);
            builder.finish();
        }
        QCOMPARE(whole.blockCount(), 5'000);
        QVERIFY(richtext::limitLayoutHeight(&whole, narrowest(), richtext::limits::MaxLayoutHeight));
        QVERIFY(whole.blockCount() > 1'000);
        richtext::appendTruncationNote(&whole);
        QCOMPARE(document.blockCount(), whole.blockCount());
        QCOMPARE(document.toPlainText(), whole.toPlainText());
    }
};

QTEST_MAIN(TestRtfLayoutGuard)
#include "tst_rtflayoutguard.moc"
