// Files made to be awkward, opened in the real box in a real window under the
// window manager: each one opens, is laid out and lets the window answer again
// within its bound, or is refused as a missing file is. The files are made
// here, in a temporary folder, never stored.
#include "rtftestsupport.h"
#include "support/residentmemory.h"

#include "shared/richtextbox.h"
#include "shared/rtflimits.h"
#include "shared/rtfreader.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextTable>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <functional>

using richtext::RichTextBox;
using richtext::RtfError;
using richtext::RtfWarning;

namespace {

using Generator = std::function<QByteArray()>;

using rtftest::repeated;

// Wraps a body in a minimal header that declares code page 1251, so escapes such as Word decode as
// Cyrillic, and one Arial font; the caller gives everything between the font table and the final
// closing brace.
QByteArray rtf(const QByteArray &body)
{
    return "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}\r\n" + body + "}";
}

// "слово" in Windows-1251, as WordPad writes it.
const QByteArray Word = "\\'f1\\'eb\\'ee\\'e2\\'ee";

using rtftest::crc32;

// Overwrites four existing bytes big-endian, so at + 4 must not pass the end; for v = 5000
// (0x1388) it writes 00 00 13 88.
void put32(QByteArray &bytes, qsizetype at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(v >> (24 - 8 * i));
}

// A PNG of 5000 x 5000 grey pixels whose data ends one row early.
QByteArray truncatedPng()
{
    // The image is encoded with 4999 rows, and the header is then patched to claim 5000, so the
    // compressed data is one row short of what the header declares.
    QImage image(5000, 4999, QImage::Format_Grayscale8);
    image.fill(0x80);
    QByteArray png = rtftest::encoded(image, "PNG");
    // A PNG's 8-byte signature, 4-byte length and "IHDR" put the chunk data at 16, with the width
    // at 16 and the height at 20.
    put32(png, 20, 5000); // IHDR height
    // The CRC covers the chunk type and its 13 data bytes (12 to 28) and follows them at 29;
    // recomputing it keeps the header valid, so only the pixel data is short.
    put32(png, 29, crc32(png.mid(12, 17)));
    return png;
}

// Writes bits most significant first, as JPEG coded data, with the byte
// stuffing after FF and the last byte padded with ones.
class JpegBits
{
public:
    void put(quint32 value, int count)
    {
        // Takes the low count bits of value, highest first; put(2, 2) appends the bits 1 then 0.
        for (int i = count - 1; i >= 0; --i) {
            byte_ = quint8(byte_ << 1 | ((value >> i) & 1));
            if (++filled_ == 8)
                flush();
        }
    }
    QByteArray take()
    {
        // Pads with one bits up to the byte boundary, then hands the bytes over and leaves the
        // writer empty for reuse.
        while (filled_ != 0)
            put(1, 1);
        return std::exchange(out_, {});
    }

private:
    void flush()
    {
        out_.append(char(byte_));
        // A coded 0xFF must be followed by 0x00, or a decoder would read it as the start of a
        // marker.
        if (byte_ == 0xFF)
            out_.append('\0');
        byte_ = 0;
        filled_ = 0;
    }
    QByteArray out_;
    quint8 byte_ = 0;
    int filled_ = 0;
};

QByteArray segment(quint8 marker, const QByteArray &payload)
{
    QByteArray s;
    s.append(char(0xFF)).append(char(marker));
    // The length counts its own two bytes but not the marker; the 65-byte quantization payload
    // gives 67, and payloads must stay under 65534 bytes.
    const int length = int(payload.size()) + 2;
    s.append(char(length >> 8)).append(char(length & 0xFF));
    return s + payload;
}

// A progressive grey JPEG of 5000 x 5000 pixels: one DC scan, then the given
// number of AC scans that each code nothing but end-of-band runs.
QByteArray progressiveJpeg(int emptyScans)
{
    constexpr int Side = 5000;
    // 625 blocks a side, 390,625 blocks in all, each needing one DC code and one share of an
    // end-of-band run.
    constexpr int Blocks = ((Side + 7) / 8) * ((Side + 7) / 8);
    QByteArray jpeg("\xFF\xD8", 2);
    // Quantization table 0, 8-bit precision, every entry 1.
    jpeg += segment(0xDB, QByteArray(1, '\0') + QByteArray(64, '\1'));
    QByteArray sof;
    // Frame header: 8-bit samples, height then width, one component with id 1, no subsampling,
    // quantization table 0.
    sof.append(char(8)).append(char(Side >> 8)).append(char(Side & 0xFF)).append(char(Side >> 8)).append(char(Side & 0xFF));
    sof.append(char(1)).append(char(1)).append(char(0x11)).append(char(0));
    jpeg += segment(0xC2, sof);
    // DC table 0: one code "0" for difference category 0.
    QByteArray dc(1, char(0x00));
    dc += QByteArray("\x01", 1) + QByteArray(15, '\0') + QByteArray(1, '\0');
    jpeg += segment(0xC4, dc);
    // AC table 0: "0" for a run of 2^14 and more blocks, "10" for one block.
    QByteArray ac(1, char(0x10));
    ac += QByteArray("\x01\x01", 2) + QByteArray(14, '\0') + QByteArray("\xE0\x00", 2);
    jpeg += segment(0xC4, ac);

    // First scan: component 1 with tables 0/0, spectral band 0 to 0, the DC pass.
    jpeg += segment(0xDA, QByteArray("\x01\x01\x00\x00\x00\x00", 6));
    JpegBits dcBits;
    // One "0" per block codes a difference of category 0, so every block's DC value stays zero.
    for (int i = 0; i < Blocks; ++i)
        dcBits.put(0, 1);
    jpeg += dcBits.take();

    JpegBits acBits;
    for (int left = Blocks; left > 0;) {
        // The 14 extra bits after code "0" add to 16384, so one run covers at most 32767 blocks;
        // 390,625 blocks take eleven runs of 32767 and one of 30188.
        const int run = std::min(left, 32767);
        if (run >= 16384) {
            acBits.put(0, 1);
            acBits.put(quint32(run - 16384), 14);
        } else {
            acBits.put(2, 2); // single end of band; only reached for the last few
        }
        left -= run >= 16384 ? run : 1;
    }
    // Band 1 to 63 for component 1, the AC pass; the scan adds nothing, yet a decoder still walks
    // all 390,625 blocks.
    const QByteArray acScan = segment(0xDA, QByteArray("\x01\x01\x00\x01\x3F\x00", 6)) + acBits.take();
    // Twelve 15-bit runs make each scan about 33 bytes, so 20,000 identical scans stay under a
    // megabyte while each one costs a full pass over the image.
    jpeg += repeated(acScan, emptyScans);
    jpeg.append(char(0xFF)).append(char(0xD9));
    return jpeg;
}

QByteArray pictures(const QByteArray &format, const QByteArray &data, int count, const QByteArray &goal = {})
{
    // The trailing "end" paragraph is what the PictureLimit case looks for as the last block's
    // text.
    return rtf(repeated("{\\pict\\" + format + goal + " " + rtftest::hexLines(data) + "}", count) + "\\par end");
}

QByteArray fontFamilies(int count)
{
    // Its own header without a code page, since every font after f0 names a family that does not
    // exist and each paragraph uses a different one.
    QByteArray table = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}";
    QByteArray text;
    for (int i = 1; i <= count; ++i) {
        table += "{\\f" + QByteArray::number(i) + "\\fnil NoSuchFamily" + QByteArray::number(i) + ";}";
        text += "{\\f" + QByteArray::number(i) + " word " + QByteArray::number(i) + "}\\par\r\n";
    }
    return table + "}" + text + "}";
}

QByteArray distinctFormats(int count)
{
    QByteArray colors = "{\\colortbl ;";
    // The red value is i & 0xFF and the green value is i >> 4, which together fix i, so all 4095
    // entries are distinct colours.
    for (int i = 1; i < 4096; ++i)
        colors += "\\red" + QByteArray::number(i & 0xFF) + "\\green" + QByteArray::number(i >> 4) + "\\blue7;";
    colors += "}";
    QByteArray text;
    text.reserve(qsizetype(count) * 20);
    for (int i = 0; i < count; ++i)
        text += "{\\cf" + QByteArray::number(i % 4095 + 1) + "\\fs" + QByteArray::number(8 + i / 4095) + " x}";
    return rtf(colors + text);
}

QByteArray table(int rows, int columns)
{
    QByteArray row = "\\trowd\\trgaph70";
    // Cell edges fall at 900 twips apart, 9000 twips for ten columns, each cell holding the
    // Cyrillic word.
    for (int c = 1; c <= columns; ++c)
        row += "\\cellx" + QByteArray::number(c * 900);
    for (int c = 0; c < columns; ++c)
        row += "\\pard\\intbl " + Word + "\\cell";
    row += "\\row\r\n";
    return rtf(repeated(row, rows) + "\\pard after\\par");
}

// Plain paragraphs up to the given size of file.
QByteArray fileOfSize(qint64 size)
{
    const QByteArray line = repeated(Word + " ", 12) + "\\par\r\n";
    // Holding back 200 bytes leaves room for the header and the closing brace, so the padding
    // count at the next step is never negative and the file ends exactly at size.
    QByteArray body = repeated(line, (size - 200) / line.size());
    QByteArray out = rtf(body);
    out += QByteArray(size - out.size(), ' '); // blanks after the end count as nothing
    return out;
}

QByteArray sixteenBitPng()
{
    // Decoded, each picture takes 3990 × 3990 × 8 bytes, about 127 million, while the uniform fill
    // keeps the encoded file small.
    QImage image(3990, 3990, QImage::Format_RGBA64);
    image.fill(QColor(20, 120, 220, 200));
    return rtftest::encoded(image, "PNG");
}

// A memory figure of this process in MB (see testsupport::statusKb).
double memoryMB(const char *field = "VmRSS:")
{
    return testsupport::statusKb(field) / 1024.0;
}

// Whole: loaded with no content-limit warning. Cut: loaded, with the truncation note as the last
// block. PictureLimit: a picture warning, with the text after the pictures kept. Refused: no load,
// FileTooLarge, empty document.
enum class Outcome { Whole, Cut, PictureLimit, Refused };

// The sanitizers' build runs several times slower: its bounds are wider.
#if defined(__SANITIZE_ADDRESS__)
constexpr int TimeScale = 3;
#else
// Multiplies every time bound in both tests of this class.
constexpr int TimeScale = 1;
#endif

} // namespace

// Needed so QTest data columns can hold these types.
Q_DECLARE_METATYPE(Generator)
Q_DECLARE_METATYPE(Outcome)

class TestRtfHostile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The rows measure a real window under a window manager, so any other platform fails the
        // suite at once.
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY(dir_.isValid());
        // A reader's document window, wrapping as it does.
        window_.setWindowTitle(QStringLiteral("hostile RTF"));
        window_.resize(640, 480);
        // One window and box serve every row; each row loads a new file into the same box.
        box_ = new RichTextBox(&window_);
        box_->setGeometry(10, 10, 620, 460);
        box_->setRightMargin(box_->WidthTwips() - 400);
        window_.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window_));
    }

    void opensWithinBound_data()
    {
        QTest::addColumn<Generator>("generate");
        QTest::addColumn<Outcome>("outcome");
        // The bound for a row, before TimeScale is applied.
        QTest::addColumn<int>("seconds");

        QTest::newRow("620,000 one-word paragraphs")
            << Generator([] { return rtf(repeated(Word + "\\par\r\n", 620'000)); }) << Outcome::Cut << 15;
        // 31680 twips is 22 inches of space before each paragraph, 92,400 inches in all; the
        // printing test below keeps 1500 of them whole.
        QTest::newRow("4,200 paragraphs with \\sb31680")
            << Generator([] { return rtf(repeated("{\\pard\\sb31680 x\\par}\r\n", 4200)); }) << Outcome::Cut << 10;
        QTest::newRow("100-point text")
            << Generator([] { return rtf("\\fs200 " + repeated(Word + " " + Word + " " + Word + "\\par\r\n", 60'000)); })
            << Outcome::Cut << 15;
        QTest::newRow("2,200 pictures of 99999 twips")
            << Generator([] {
                   return pictures("pngblip", rtftest::encoded(rtftest::samplePicture(2, 2), "PNG"), 2200,
                                   "\\picwgoal99999\\pichgoal99999");
               })
            << Outcome::Cut << 10;
        QTest::newRow("one paragraph in 4,096 sizes of large letters")
            << Generator([] {
                   QByteArray body;
                   for (int i = 0; i < 4096; ++i)
                       body += "{\\fs" + QByteArray::number(200 + i % 400) + " a}";
                   return rtf(body);
               })
            << Outcome::Whole << 10;
        QTest::newRow("4,096 unknown font families") << Generator([] { return fontFamilies(4096); }) << Outcome::Whole << 15;
        QTest::newRow("1 million distinct formats")
            << Generator([] { return distinctFormats(1'000'000); }) << Outcome::Whole << 15;
        QTest::newRow("100,000-cell table") << Generator([] { return table(10'000, 10); }) << Outcome::Whole << 15;
        QTest::newRow("1,000,000-cell table") << Generator([] { return table(100'000, 10); }) << Outcome::Cut << 15;
        QTest::newRow("progressive JPEG with 20,000 empty scans")
            << Generator([] { return pictures("jpegblip", progressiveJpeg(20'000), 1); }) << Outcome::PictureLimit
            << 10;
        QTest::newRow("200 truncated 5000x5000 PNGs")
            << Generator([] { return pictures("pngblip", truncatedPng(), 200); }) << Outcome::PictureLimit << 5;
        // Five bytes repeated ten million times, about 50 MB without a single paragraph break.
        QTest::newRow("one 50 MB paragraph")
            << Generator([] { return rtf(repeated("word ", 10'000'000)); }) << Outcome::Cut << 15;
        QTest::newRow("45 MB of one-letter paragraphs")
            << Generator([] { return rtf(repeated("a\\par ", 7'500'000)); }) << Outcome::Cut << 15;
        QTest::newRow("file just under the size limit")
            << Generator([] { return fileOfSize(richtext::MaxRtfFileSize - 1024); }) << Outcome::Cut << 15;
        QTest::newRow("file over the size limit")
            << Generator([] { return fileOfSize(richtext::MaxRtfFileSize + 1); }) << Outcome::Refused << 5;
        QTest::newRow("six 3990x3990 16-bit RGBA PNGs")
            << Generator([] { return pictures("pngblip", sixteenBitPng(), 6); }) << Outcome::PictureLimit << 15;
    }

    void opensWithinBound()
    {
        QFETCH(Generator, generate);
        QFETCH(Outcome, outcome);
        QFETCH(int, seconds);
        seconds *= TimeScale;

        // Runs of anything but letters and digits become "_", so "100-point text" is written to
        // 100_point_text.rtf.
        QString name = QString::fromLatin1(QTest::currentDataTag());
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        const QString path = dir_.filePath(name + QStringLiteral(".rtf"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            const QByteArray data = generate();
            QCOMPARE(file.write(data), data.size());
        }
        const double memoryBefore = memoryMB();
        QVERIFY2(memoryBefore > 0, "the process's memory can be read");

        QElapsedTimer clock;
        // The clock covers the load, the layout size, the scroll to the end, the repaint, and the
        // event loop getting back to a zero timer.
        clock.start();
        const bool loaded = box_->LoadFile(path);
        // The whole layout, then the end of the text drawn, then the window's
        // event loop answering a timer.
        QTextDocument *document = box_->document();
        const QSizeF size = document->documentLayout()->documentSize();
        box_->verticalScrollBar()->setValue(box_->verticalScrollBar()->maximum());
        box_->viewport()->repaint();
        bool answered = false;
        // The timer fires only once the event loop runs again, which QTRY_VERIFY_WITH_TIMEOUT lets
        // happen while it waits.
        QTimer::singleShot(0, this, [&answered] { answered = true; });
        QTRY_VERIFY_WITH_TIMEOUT(answered, seconds * 1000);
        const qint64 elapsed = clock.elapsed();
        const double memory = memoryMB() - memoryBefore;
        // Printed for reading the run, not checked; VmHWM gives the process's peak so far.
        std::printf("    %-45s %7lld ms  %+6.0f MB (peak so far %5.0f MB)  height %8.0f px  %7d characters\n",
                    QTest::currentDataTag(), elapsed, memory, memoryMB("VmHWM:"), size.height(),
                    document->characterCount());
        std::fflush(stdout);

        QVERIFY2(elapsed <= seconds * 1000, qPrintable(QStringLiteral("took %1 ms").arg(elapsed)));
        QVERIFY(std::isfinite(size.height()));
        // Every outcome, cut ones included, must leave a height the guard allows.
        QVERIFY(size.height() < richtext::limits::MaxLayoutHeight);
        QVERIFY2(memory < 1024, qPrintable(QStringLiteral("%1 MB").arg(memory)));

        const QString lastBlock = document->lastBlock().text();
        switch (outcome) {
        case Outcome::Refused:
            QVERIFY(!loaded);
            QCOMPARE(box_->lastError(), RtfError::FileTooLarge);
            QVERIFY(document->isEmpty());
            break;
        case Outcome::Cut:
            QVERIFY(loaded);
            QVERIFY(richtext::hasWarning(box_->lastWarnings(), RtfWarning::ContentLimit));
            QCOMPARE(lastBlock, richtext::limits::truncationNote());
            // More than 1000 characters shows the cut kept the text's beginning and not only the
            // note.
            QVERIFY(document->characterCount() > 1000); // the beginning is shown
            break;
        case Outcome::PictureLimit:
            QVERIFY(loaded);
            QVERIFY(richtext::hasWarning(box_->lastWarnings(), RtfWarning::PictureLimit));
            QVERIFY(lastBlock.endsWith(QStringLiteral("end")));
            break;
        case Outcome::Whole:
            QVERIFY(loaded);
            QVERIFY(!richtext::hasWarning(box_->lastWarnings(), RtfWarning::ContentLimit));
            QVERIFY(lastBlock != richtext::limits::truncationNote());
            break;
        }
        // A failed check returns early and leaves the file behind, which the temporary folder
        // removes along with itself.
        QFile::remove(path);
    }

    // Printing lays the document out again, in the printer's finer pixels and
    // in pages: a document the screen holds must still print, its end left
    // out with the same note.
    void printsWithinBound()
    {
#ifndef PDFTOTEXT
        QSKIP("pdftotext is not installed");
#else
        const QString path = dir_.filePath(QStringLiteral("tall.rtf"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // 1500 paragraphs of 22 inches: the screen layout holds them whole, as the next check
            // requires, so only the printer's layout must cut.
            file.write(rtf(repeated("{\\pard\\sb31680 x\\par}\r\n", 1500)));
        }
        QVERIFY(box_->LoadFile(path));
        QVERIFY(!richtext::hasWarning(box_->lastWarnings(), RtfWarning::ContentLimit));
        const QString pdf = dir_.filePath(QStringLiteral("tall.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QElapsedTimer clock;
        clock.start();
        box_->SelPrint(&printer);
        const qint64 elapsed = clock.elapsed();
        std::printf("    %-45s %7lld ms\n", "printing 1,500 paragraphs with \\sb31680", elapsed);
        QVERIFY2(elapsed < 30'000 * TimeScale, qPrintable(QStringLiteral("took %1 ms").arg(elapsed)));
        QProcess pdftotext;
        // Writes the PDF's text as UTF-8 to standard output.
        pdftotext.start(QStringLiteral(PDFTOTEXT), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(60'000));
        QCOMPARE(pdftotext.exitCode(), 0);
        // simplified() joins lines and pages with single spaces, so the page numbers can be
        // matched in order.
        const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
        // Each page carries its number.
        QVERIFY2(text.startsWith(QStringLiteral("x 1 2 x 3")), qPrintable(text.left(100)));
        QVERIFY2(text.contains(richtext::limits::truncationNote()), qPrintable(text.right(200)));
#endif
    }

private:
    QTemporaryDir dir_;
    QWidget window_;
    // Owned by window_ through its parent, so it is never deleted here.
    RichTextBox *box_ = nullptr;
};

int main(int argc, char **argv)
{
    // Real windows need the session's display; without one the suite is skipped,
    // unless the test command asked for the whole session.
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        // When that variable is set, a missing display is a failure rather than a skip.
        if (!qEnvironmentVariableIsEmpty("TAMRISK_REQUIRE_AUDIO")) {
            std::fprintf(stderr, "FAIL: no X display\n");
            return 1;
        }
        std::printf("SKIP: needs an X display with a window manager\n");
        // Exit status 77 reports the suite as skipped rather than passed or failed.
        return 77;
    }
    // Set before QApplication is built, so the platform check in initTestCase sees xcb.
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    TestRtfHostile test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_rtfhostile.moc"
