// The rich-text box: loading files, selection, printing, place and wrap.
#include "rtftestsupport.h"

#include "shared/richtextbox.h"
#include "shared/rtflimits.h"

#include "platform/twips.h"
#include "support/wavfixture.h"
#include "support/windowspath.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>

#include <memory>

using richtext::RichTextBox;
using richtext::RtfError;

// RtfError has to be registered with the meta-type system before it can serve as a data column in
// failedLoad_data.
Q_DECLARE_METATYPE(richtext::RtfError)

namespace {

// The two paragraphs are written as escaped bytes in the code page named in the header, each
// ending in \par.
const QByteArray Page =
    R"({\rtf1\ansi\ansicpg1251\deff0{\fonttbl{\f0\fswiss\fcharset204 Arial;}})"
    "\r\n\\pard\\f0\\fs24 \\'cf\\'e5\\'f0\\'e2\\'fb\\'e9 \\'e0\\'e1\\'e7\\'e0\\'f6\\par\r\n"
    "\\'c2\\'f2\\'ee\\'f0\\'ee\\'e9 \\'e0\\'e1\\'e7\\'e0\\'f6\\par\r\n}\r\n"; // "Первый абзац", "Второй абзац"

// 25 characters: 12 in each paragraph plus the "\n" at position 12; the selection rows below count
// positions in this text.
const QString PageText = QStringLiteral("Первый абзац\nВторой абзац");

// Turns a path into the form with backslashes, as load checks; loading has to accept paths written
// that way.
const auto windowsStyle = testsupport::windowsPath;

// Words "w0" through "w9" repeated over and over, separated by blanks, so that the lines break at
// many places of equal width.
QString wordsText(int words)
{
    QStringList list;
    for (int i = 0; i < words; ++i)
        list << QStringLiteral("w%1").arg(i % 10);
    return list.join(QLatin1Char(' '));
}

} // namespace

// Before each test, init creates an 800 × 600 parent with the box as a 600 × 400 child at its top
// left, and cleanup destroys them again; the geometry rows of move expect exactly this starting
// size.
class TestRichTextBox : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;
    std::unique_ptr<QWidget> parent;
    RichTextBox *box = nullptr;

    // Gives back an empty path when the file cannot be written, so the load that follows fails
    // instead of reading something stale.
    QString file(const QString &name, const QByteArray &data)
    {
        const QString path = dir.filePath(name);
        if (!writeFile(path, data))
            return {};
        return path;
    }

    // The sample page loaded, with the characters from start to end selected.
    bool loadPageSelecting(int start, int end)
    {
        // Returns false without selecting anything when the load fails.
        if (!box->LoadFile(file(QStringLiteral("page.rtf"), Page)))
            return false;
        QTextCursor cursor(box->document());
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        box->setTextCursor(cursor);
        return true;
    }

private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        parent = std::make_unique<QWidget>();
        parent->resize(800, 600);
        box = new RichTextBox(parent.get());
        box->setGeometry(0, 0, 600, 400);
        parent->show();
        QVERIFY(QTest::qWaitForWindowExposed(parent.get()));
    }
    void cleanup()
    {
        // The box is a child of the parent, so destroying the parent destroys the box too; the
        // pointer is cleared afterwards so it cannot be used once freed.
        parent.reset();
        box = nullptr;
    }

    // ------------------------------------------------------------ loading
    void load_data()
    {
        QTest::addColumn<bool>("byProperty"); // the file-name property, else LoadFile
        QTest::newRow("file-name property") << true;
        QTest::newRow("LoadFile") << false;
    }
    void load()
    {
        QFETCH(bool, byProperty);
        const QString path = windowsStyle(file(QStringLiteral("page.rtf"), Page));
        QVERIFY(path.contains(QLatin1Char('\\')));
        QSignalSpy changed(box, &RichTextBox::Change);
        const bool ok = byProperty ? box->setFileName(path) : box->LoadFile(path);
        QVERIFY(ok);
        QCOMPARE(box->lastError(), RtfError::None);
        QCOMPARE(box->toPlainText(), PageText);
        QCOMPARE(box->fileName(), path);
        // One load gives exactly one Change signal.
        QCOMPARE(changed.count(), 1);
        // Shown, not editable, nothing to undo.
        QVERIFY(box->isReadOnly());
        QVERIFY(!box->document()->isUndoAvailable());
        // The loaded document's default font is the font of the box itself.
        QCOMPARE(box->document()->defaultFont(), box->font());
    }

    // The text of a new file replaces the old one, also after a failure.
    void loadReplaces()
    {
        QVERIFY(box->LoadFile(file(QStringLiteral("a.rtf"), "{\\rtf1 first}")));
        QCOMPARE(box->toPlainText(), QStringLiteral("first"));
        QVERIFY(box->LoadFile(file(QStringLiteral("b.rtf"), "{\\rtf1 second}")));
        QCOMPARE(box->toPlainText(), QStringLiteral("second"));
        // A failed load in between must not block the next load; the third file then loads and
        // lastError goes back to None.
        QVERIFY(!box->LoadFile(dir.filePath(QStringLiteral("none.rtf"))));
        QVERIFY(box->LoadFile(file(QStringLiteral("c.rtf"), "{\\rtf1 third}")));
        QCOMPARE(box->toPlainText(), QStringLiteral("third"));
        QCOMPARE(box->lastError(), RtfError::None);
    }

    void failedLoad_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<RtfError>("error");
        QTest::newRow("missing") << "missing" << RtfError::FileNotFound;
        QTest::newRow("missing folder") << "missing folder" << RtfError::FileNotFound;
        QTest::newRow("empty path") << "empty path" << RtfError::FileNotFound;
        QTest::newRow("a folder in its place") << "folder" << RtfError::FileUnreadable;
        QTest::newRow("no read permission") << "no permission" << RtfError::FileUnreadable;
        // A file without RTF content, or with no content at all, gives NotRtf instead of a read
        // error.
        QTest::newRow("plain text") << "plain text" << RtfError::NotRtf;
        QTest::newRow("empty file") << "empty file" << RtfError::NotRtf;
        QTest::newRow("binary file") << "binary" << RtfError::NotRtf;
    }
    void failedLoad()
    {
        QFETCH(QString, kind);
        QFETCH(RtfError, error);

        QTemporaryDir place;
        QVERIFY(place.isValid());
        QString path = place.filePath(QStringLiteral("broken.rtf"));
        if (kind == QLatin1String("missing folder")) {
            path = place.filePath(QStringLiteral("nowhere/broken.rtf"));
        } else if (kind == QLatin1String("empty path")) {
            path.clear();
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir(place.path()).mkpath(QStringLiteral("broken.rtf")));
        } else if (kind == QLatin1String("no permission")) {
            QVERIFY(writeFile(path, Page));
            // With only write permission the file cannot be opened for reading, unless the user is
            // root, which the probe below finds out.
            QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
            QFile probe(path);
            if (probe.open(QIODevice::ReadOnly))
                QSKIP("this user reads files without read permission (root)");
        } else if (kind == QLatin1String("plain text")) {
            QVERIFY(writeFile(path, "Just text, not a page."));
        } else if (kind == QLatin1String("empty file")) {
            QVERIFY(writeFile(path, {}));
        } else if (kind == QLatin1String("binary")) {
            // The length is given explicitly because the literal contains zero bytes, which would
            // otherwise end it early.
            QVERIFY(writeFile(path, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)));
        }

        // Something is shown before: a failure must not leave it.
        QVERIFY(box->LoadFile(file(QStringLiteral("good.rtf"), Page)));
        QCOMPARE(box->toPlainText(), PageText);
        box->selectAll();
        QSignalSpy changed(box, &RichTextBox::Change);

        // A failed load empties the box, clears the selection and still sends a single Change.
        QVERIFY(!box->LoadFile(windowsStyle(path)));
        QCOMPARE(box->lastError(), error);
        QCOMPARE(box->toPlainText(), QString());
        QVERIFY(box->document()->isEmpty());
        QCOMPARE(box->SelLength(), 0);
        QCOMPARE(changed.count(), 1);

        // The property reports the same.
        QVERIFY(box->LoadFile(file(QStringLiteral("good.rtf"), Page)));
        // After a fresh good load, the file-name property has to fail the same way and report the
        // same error.
        QVERIFY(!box->setFileName(windowsStyle(path)));
        QCOMPARE(box->toPlainText(), QString());
        QCOMPARE(box->lastError(), error);
    }

    // A document with pictures gives way to an empty one: its pictures go with it.
    void failedLoadDropsPictures()
    {
        // The picture goes in as a PNG in hex lines, the way RTF writes picture data.
        const QByteArray png = rtftest::hexLines(rtftest::encoded(rtftest::samplePicture(10, 10), "PNG"));
        QVERIFY(box->LoadFile(file(QStringLiteral("pic.rtf"), "{\\rtf1 {\\pict\\pngblip " + png + "}}")));
        // An object replacement character in the text marks the place of the picture.
        QVERIFY(box->toPlainText().contains(QChar(QChar::ObjectReplacementCharacter)));
        QVERIFY(!box->LoadFile(dir.filePath(QStringLiteral("none.rtf"))));
        // After the failed load, the document no longer holds the picture's image resource.
        QVERIFY(box->document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("rtfpicture:1"))).isNull());
    }

    // ------------------------------------------------------------ selection
    void selLength_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("expected");
        // An empty selection has length 0, wherever the cursor is.
        QTest::newRow("nothing selected") << 3 << 3 << 0;
        QTest::newRow("a word") << 0 << 6 << 6;
        // A selection made backwards counts the same as one made forwards: from 6 to 0 gives 6.
        QTest::newRow("selected backwards") << 6 << 0 << 6;
        // Positions 7 to 19 are "абзац", the paragraph mark and "Второй": 5 + 1 + 6 = 12.
        QTest::newRow("across the paragraph mark") << 7 << 19 << 12;
        QTest::newRow("everything") << 0 << 25 << 25;
    }
    void selLength()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, expected);
        QVERIFY(loadPageSelecting(start, end));
        QCOMPARE(box->SelLength(), expected);
    }

    // The user selects with the keyboard; a new file clears the selection.
    void selLengthByUser()
    {
        QVERIFY(box->LoadFile(file(QStringLiteral("page.rtf"), Page)));
        box->setFocus();
        box->moveCursor(QTextCursor::Start);
        // Three Shift+Right from the start select 3 characters; Ctrl+A then selects all 25.
        QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(box->SelLength(), 3);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(box->SelLength(), int(PageText.size()));
        // Reloading the same file clears the selection that was there.
        QVERIFY(box->LoadFile(file(QStringLiteral("page.rtf"), Page)));
        QCOMPARE(box->SelLength(), 0);
    }

    // ------------------------------------------------------------ printing
    void selPrint_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<QStringList>("notPrinted");
        // When nothing is selected, the whole text gets printed.
        QTest::newRow("nothing selected: the whole text")
            << 0 << 0 << QStringList{"Первый абзац", "Второй абзац"} << QStringList{};
        // Positions 13 to 19 cover "Второй" alone.
        QTest::newRow("one word") << 13 << 19 << QStringList{"Второй"} << QStringList{"Первый", "абзац"};
        QTest::newRow("across paragraphs")
            << 7 << 19 << QStringList{"абзац", "Второй"} << QStringList{"Первый"};
    }
    void selPrint()
    {
#ifndef PDFTOTEXT
        // PDFTOTEXT is the tool's path, set at build time; without the tool the printed PDF cannot
        // be read back.
        QSKIP("pdftotext is not installed");
#else
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QStringList, printed);
        QFETCH(QStringList, notPrinted);
        QVERIFY(loadPageSelecting(start, end));

        const QString pdf = dir.filePath(QStringLiteral("print.pdf"));
        // An old PDF is removed first, so output from an earlier run cannot pass the check.
        QFile::remove(pdf);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        box->SelPrint(&printer);

        QProcess pdftotext;
        // The trailing "-" sends the extracted text to standard output as UTF-8.
        pdftotext.start(QStringLiteral(PDFTOTEXT), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(30000));
        QCOMPARE(pdftotext.exitCode(), 0);
        // simplified merges line breaks and runs of blanks into single spaces, so words that were
        // split across lines in the PDF can still be found.
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
        for (const QString &p : printed)
            QVERIFY2(text.contains(p), qPrintable(text));
        for (const QString &p : notPrinted)
            QVERIFY2(!text.contains(p), qPrintable(text));
        // The box itself is untouched by printing.
        QCOMPARE(box->toPlainText(), PageText);
        // Printing leaves the selection as it was, for instance 12 for the 7 to 19 row.
        QCOMPARE(box->SelLength(), std::abs(end - start));
#endif
    }

    void selPrintWithoutPrinter()
    {
        QVERIFY(box->LoadFile(file(QStringLiteral("page.rtf"), Page)));
        // Printing with no printer has to do nothing and leave the text as it was.
        box->SelPrint(nullptr);
        QCOMPARE(box->toPlainText(), PageText);
    }

    // ------------------------------------------------------------ place and wrap
    void move_data()
    {
        QTest::addColumn<QList<double>>("twips");
        QTest::addColumn<QRect>("pixels");
        QTest::addColumn<bool>("accepted");
        // At 15 twips per pixel: 150, 300, 3000 and 1500 twips become 10, 20, 200 and 100 pixels.
        QTest::newRow("place and size") << QList<double>{150, 300, 3000, 1500} << QRect(10, 20, 200, 100) << true;
        // 1007 / 15 = 67.13 rounds to 67 and 22 / 15 = 1.47 rounds to 1, so WidthTwips then
        // reports 67 × 15 = 1005.
        QTest::newRow("odd twips round") << QList<double>{0, 0, 1007, 22} << QRect(0, 0, 67, 1) << true;
        QTest::newRow("zero size") << QList<double>{15, 15, 0, 0} << QRect(1, 1, 0, 0) << true;
        // A negative size is refused, and the box keeps the 600 × 400 at 0, 0 that init gave it.
        QTest::newRow("negative width refused") << QList<double>{150, 300, -15, 1500} << QRect(0, 0, 600, 400) << false;
        QTest::newRow("negative height refused") << QList<double>{150, 300, 15, -1} << QRect(0, 0, 600, 400) << false;
    }
    void move()
    {
        QFETCH(QList<double>, twips);
        QFETCH(QRect, pixels);
        QFETCH(bool, accepted);
        QCOMPARE(box->Move(twips[0], twips[1], twips[2], twips[3]), accepted);
        QCOMPARE(box->geometry(), pixels);
        // Twips are read back from the actual pixel geometry, not from the values that were asked
        // for.
        QCOMPARE(box->WidthTwips(), pixels.width() * 15.0);
        QCOMPARE(box->HeightTwips(), pixels.height() * 15.0);
    }

    void rightMargin_data()
    {
        QTest::addColumn<double>("twips");
        QTest::addColumn<int>("wrapAt"); // pixels from the box's left edge
        // 6000 / 15 = 400 pixels from the box's left edge.
        QTest::newRow("6000 twips") << 6000.0 << 400;
        QTest::newRow("4500 twips") << 4500.0 << 300;
        // 12000 twips is 800 pixels, more than the box's 600, so the lines run past the visible
        // area and the horizontal scroll position is taken into account.
        QTest::newRow("beyond the box's width") << 12000.0 << 800;
    }
    void rightMargin()
    {
        QFETCH(double, twips);
        QFETCH(int, wrapAt);
        box->setPlainText(wordsText(400));
        QVERIFY(box->setRightMargin(twips));
        QCOMPARE(box->rightMargin(), twips);
        // A load keeps the margin.
        QVERIFY(box->LoadFile(file(QStringLiteral("long.rtf"), "{\\rtf1\\ansi " + wordsText(400).toLatin1() + "}")));
        // Lets the layout run after the load, before any lines are measured.
        QCoreApplication::processEvents();

        // The right edges of the lines, in the box's coordinates.
        const QTextBlock block = box->document()->firstBlock();
        QTextLayout *layout = block.layout();
        QVERIFY(layout->lineCount() > 2);
        // Each right edge adds up the viewport's offset in the box, the horizontal scroll, the
        // block's left edge and the line's own position and natural width.
        const QPoint origin = box->viewport()->mapTo(box, QPoint(0, 0));
        const double blockLeft = box->document()->documentLayout()->blockBoundingRect(block).left();
        double widest = 0;
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const double right = origin.x() - box->horizontalScrollBar()->value() + blockLeft + line.x()
                                 + line.naturalTextWidth();
            // One pixel of allowance for rounding in the layout.
            QVERIFY2(right <= wrapAt + 1, qPrintable(QString::number(right)));
            widest = std::max(widest, right);
        }
        // The lines do reach the margin: no word would have fitted after the widest.
        QVERIFY2(widest > wrapAt - 30, qPrintable(QString::number(widest)));
    }

    void rightMarginZeroWrapsAtTheBox()
    {
        QVERIFY(box->setRightMargin(3000));
        QVERIFY(box->setRightMargin(0));
        // A margin of 0 goes back to wrapping at the box's own width.
        QCOMPARE(box->lineWrapMode(), QTextEdit::WidgetWidth);
        // A negative margin is refused and the margin stays 0.
        QVERIFY(!box->setRightMargin(-1));
        QCOMPARE(box->rightMargin(), 0.0);
    }

    // Lines never wrap narrower than the width at which the reader keeps a
    // document's height within what the layout handles: a narrower margin or
    // box scrolls sideways instead.
    void wrapsNoNarrowerThanTheNarrowest_data()
    {
        QTest::addColumn<double>("twips");  // the right margin, 0 for the box's width
        QTest::addColumn<int>("boxWidth");  // pixels
        // 300 twips is 20 pixels, and the 40-pixel box is also narrower than the narrowest wrap
        // width.
        QTest::newRow("margin of 300 twips") << 300.0 << 600;
        QTest::newRow("box 40 pixels wide") << 0.0 << 40;
    }
    void wrapsNoNarrowerThanTheNarrowest()
    {
        QFETCH(double, twips);
        QFETCH(int, boxWidth);
        const QSize before = box->size();
        box->resize(boxWidth, before.height());
        QVERIFY(box->setRightMargin(twips));
        box->setPlainText(wordsText(400));
        QCoreApplication::processEvents();
        // The lower bound on the wrap width, converted from twips to pixels; in both rows the
        // document's text width is pinned to this value.
        const double narrowest = platform::twipsToPixels(richtext::limits::MinWrapWidthTwips);
        QCOMPARE(box->document()->textWidth(), narrowest);
        // A box wide again wraps at its own width once more.
        box->resize(before);
        QVERIFY(box->setRightMargin(0));
        QCoreApplication::processEvents();
        QCOMPARE(box->lineWrapMode(), QTextEdit::WidgetWidth);
        // Once the box is wide again, the wrap width grows past the narrowest one.
        QVERIFY(box->document()->textWidth() > narrowest);
    }
};

QTEST_MAIN(TestRichTextBox)
#include "tst_richtextbox.moc"
