// Reading ahead on a second thread must not change what the reader hears:
// the same tokens in the same order, the same warnings, the same documents.
#include "rtftestsupport.h"

#include "shared/rtfreader.h"
#include "shared/rtftokenizer.h"

#include "twinarticle.h"

#include <QDir>
#include <QRandomGenerator>
#include <QTest>

using richtext::RtfError;
using richtext::RtfTextMode;
using richtext::RtfTokenizer;

namespace {

using rtftest::repeated;

// Decoding tables for the log listener: each byte to a character of its own
// block, so that the log shows which table decoded a piece.
struct Table
{
    char16_t chars[256];
    explicit Table(char16_t base)
    {
        for (int b = 0; b < 256; ++b)
            chars[b] = b == 0 ? 0 : char16_t(base + b);
    }
};
const Table Latin(0x0000), Cyrillic(0x0400), Greek(0x0300);

richtext::RtfDoubleByteLayout shiftJisLike()
{
    richtext::RtfDoubleByteLayout layout;
    for (int b = 0x81; b <= 0x9F; ++b)
        layout.lead[b] = true;
    for (int b = 0x40; b <= 0xFC; ++b)
        layout.trail[b] = true;
    layout.trail['{'] = layout.trail['}'] = layout.trail['\\'] = true;
    return layout;
}
const richtext::RtfDoubleByteLayout DoubleByte = shiftJisLike();

// Writes every token down, and asks for text in modes that change with the
// control words met, as a document's fonts and destinations change them:
// "\f1" Greek, "\f2" double-byte, "\v" undecoded, "\pict" not joined;
// "\stop" stops the reading with an error.
class LogListener : public richtext::RtfListener
{
public:
    QStringList log;

    RtfTextMode textMode() override
    {
        log << QStringLiteral("mode %1").arg(mode_);
        switch (mode_) {
        case 1: return {true, nullptr, Greek.chars};
        case 2: return {true, &DoubleByte, nullptr};
        case 3: return {true, nullptr, nullptr};
        case 4: return {};
        default: return {true, nullptr, depth_ > 2 ? Latin.chars : Cyrillic.chars};
        }
    }
    RtfError groupStart() override
    {
        ++depth_;
        log << QStringLiteral("{");
        return RtfError::None;
    }
    RtfError groupEnd() override
    {
        --depth_;
        mode_ = 0;
        log << QStringLiteral("}");
        return RtfError::None;
    }
    RtfError controlWord(std::string_view word, const richtext::RtfControlWord *entry, bool hasParameter,
                         int parameter) override
    {
        const QString name = QString::fromLatin1(word.data(), qsizetype(word.size()));
        log << QStringLiteral("\\%1%2 %3")
                   .arg(name, hasParameter ? QString::number(parameter) : QString())
                   .arg(entry ? int(entry->word) : -1);
        if (name == QLatin1String("f"))
            mode_ = parameter == 1 ? 1 : parameter == 2 ? 2 : 0;
        else if (name == QLatin1String("v"))
            mode_ = 3;
        else if (name == QLatin1String("pict"))
            mode_ = 4;
        else if (name == QLatin1String("stop"))
            return RtfError::NotRtf;
        return RtfError::None;
    }
    RtfError text(std::string_view bytes) override
    {
        log << QStringLiteral("text ") + QString::fromLatin1(QByteArray(bytes.data(), qsizetype(bytes.size())).toHex());
        return RtfError::None;
    }
    RtfError decodedText(std::u16string_view text) override
    {
        log << QStringLiteral("decoded ") + QString::fromUtf16(text.data(), qsizetype(text.size()));
        return RtfError::None;
    }
    RtfError hexBytes(std::string_view bytes) override
    {
        log << QStringLiteral("hex ") + QString::fromLatin1(QByteArray(bytes.data(), qsizetype(bytes.size())).toHex());
        return RtfError::None;
    }
    RtfError binary(std::string_view bytes) override
    {
        log << QStringLiteral("binary ") + QString::fromLatin1(QByteArray(bytes.data(), qsizetype(bytes.size())).toHex());
        return RtfError::None;
    }

private:
    int mode_ = 0;
    int depth_ = 0;
};

struct Heard
{
    RtfError error;
    richtext::RtfWarnings warnings;
    QStringList log;
    qsizetype stepsReadAhead;
};

Heard tokenize(const QByteArray &input, bool readAhead)
{
    RtfTokenizer tokenizer;
    // Waiting for the second thread's first steps, the reading surely takes
    // them, however quick the listener's thread would be by itself.
    tokenizer.setReadAheadFrom(readAhead ? 0 : input.size() + 1, true);
    LogListener listener;
    const RtfError error = tokenizer.tokenize(input, listener);
    return {error, tokenizer.warnings(), listener.log, tokenizer.replayedSteps()};
}

// Compares the two readings; on a difference, names the first token that
// differs. Returns how many steps were taken from the second thread.
qsizetype compareReadings(const QByteArray &input)
{
    const Heard alone = tokenize(input, false);
    const Heard ahead = tokenize(input, true);
    for (qsizetype i = 0; i < std::max(alone.log.size(), ahead.log.size()); ++i) {
        if (alone.log.value(i) != ahead.log.value(i)) {
            QTest::qFail(qPrintable(QStringLiteral("token %1 of %2: \"%3\" read alone, \"%4\" read ahead")
                                        .arg(i)
                                        .arg(alone.log.size())
                                        .arg(alone.log.value(i).left(120), ahead.log.value(i).left(120))),
                         __FILE__, __LINE__);
            return 0;
        }
    }
    if (ahead.error != alone.error || ahead.warnings != alone.warnings)
        QTest::qFail("the error or the warnings differ", __FILE__, __LINE__);
    return ahead.stepsReadAhead;
}

// Body text in the mode read ahead, with everything that makes the reading
// go its own way now and then.
QByteArray mixedBody()
{
    return "\\pard\\qj \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2, plain text \\{braces\\} and \\\\ here\\par\r\n"
           "{\\f1 \\'e1\\'e5\\'f2\\'e0 beta}{\\f2 \x82\xa0\x84{\x84\\\x84}x\\'84\\'7b end}\\line "
           "{\\v hidden \\'e0\\'e1}\\u1055?\\'3f {\\pict\\pngblip 89504e470d0a1a0a}\\bin3 {}\\x"
           "{\\f2 \x84}\\'zz\\'4 bad\\verylongcontrolwordthatisfarbeyondthelimitofit x\\fs99999999999 "
           "{{{\\'e0}}}\\\r\n \\tab\\-\\~}";
}

} // namespace

class TestRtfReadAhead : public QObject
{
    Q_OBJECT

private slots:
    // Every token, warning and error is what the reading without the second
    // thread gives, however the modes change.
    void sameTokensAsReadingAlone_data()
    {
        QTest::addColumn<QByteArray>("input");
        const QByteArray head = "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Arial;}}";
        QTest::newRow("short body") << head + mixedBody() + "}";
        QTest::newRow("many chunks") << head + repeated(mixedBody(), 400) + "}";
        QTest::newRow("the generated article") << content::twinArticle(300'000).rtf;
        QTest::newRow("double-byte text throughout")
            << head + "{\\f2 " + repeated("\x84{\x84}\x84\\\\'e0 text ", 5'000) + "}}";
        QTest::newRow("stray braces and trailing data") << "}}" + head + repeated(mixedBody(), 50) + "}} more";
        QTest::newRow("unclosed groups") << head + repeated("{\\b " + mixedBody(), 300);
        QTest::newRow("stopped by the listener")
            << head + repeated(mixedBody(), 200) + "\\stop " + repeated(mixedBody(), 200) + "}";
        QTest::newRow("binary data with braces and escapes")
            << head + "text \\'e0" + repeated("\\bin8 {}\\'e0\\par x", 3'000) + "}";
        QTest::newRow("binary data cut short") << head + "text \\'e0" + repeated("x ", 3'000) + "\\bin900000 {\\'e0";
        QTest::newRow("only text before the reading ahead starts") << head + "\\'e0" + QByteArray(70'000, 'a');
    }
    void sameTokensAsReadingAlone()
    {
        QFETCH(QByteArray, input);
        const qsizetype stepsReadAhead = compareReadings(input);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(stepsReadAhead > 0, "no step was taken from the second thread");
    }

    // Damaged files, cut and changed at random places, read the same way.
    void damagedFilesReadTheSame()
    {
        QDir corpus(QStringLiteral(RTF_CORPUS));
        const QStringList files = corpus.entryList({QStringLiteral("*.rtf")}, QDir::Files);
        QVERIFY(!files.isEmpty());
        QRandomGenerator random(20261213);
        for (const QString &name : files) {
            QFile file(corpus.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray original = file.readAll() + mixedBody();
            for (int round = 0; round < 20; ++round) {
                QByteArray input = original;
                for (int change = 0; change < 8; ++change) {
                    const qsizetype at = qsizetype(random.bounded(quint32(input.size())));
                    static const char specials[] = "{}\\'\x84\r\n0a ";
                    input[at] = specials[random.bounded(quint32(sizeof specials - 1))];
                }
                input.truncate(qsizetype(random.bounded(quint32(input.size()))) + 1);
                compareReadings(input);
                if (QTest::currentTestFailed()) {
                    qWarning("in %s, round %d", qPrintable(name), round);
                    return;
                }
            }
        }
    }

    // The reader's documents come out the same, warnings and all, with the
    // height added up on a thread of its own too.
    void sameDocuments_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::newRow("the generated article") << content::twinArticle(400'000).rtf;
        QTest::newRow("cut by its height")
            << "{\\rtf1\\ansi " + repeated("\\pard\\sa30000 \\'e0\\'e1 \\'e2\\par\r\n", 5'000) + "}";
        QDir corpus(QStringLiteral(RTF_CORPUS));
        for (const QString &name : corpus.entryList({QStringLiteral("*.rtf")}, QDir::Files)) {
            QFile file(corpus.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                QTest::newRow(qPrintable(name)) << file.readAll();
        }
    }
    void sameDocuments()
    {
        QFETCH(QByteArray, input);
        QString html[2];
        richtext::RtfReadResult result[2];
        for (int threads = 0; threads < 2; ++threads) {
            QTextDocument document;
            result[threads] = richtext::readRtf(input, &document, threads ? 0 : input.size() + 1);
            html[threads] = document.toHtml();
        }
        QCOMPARE(html[1], html[0]);
        QCOMPARE(result[1].error, result[0].error);
        QCOMPARE(result[1].warnings, result[0].warnings);
    }
};

QTEST_MAIN(TestRtfReadAhead)
#include "tst_rtfreadahead.moc"
