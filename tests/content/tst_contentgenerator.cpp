// The generator's building blocks: the RTF it writes and the forms of its
// picture files, where a slip would give the programs unreadable content.
#include "generate.h"
#include "imageformats.h"
#include "rtfwriter.h"

#include <QDateTime>
#include <QDirIterator>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace content;

// Each slot tests one building block of the content generator: RTF escaping and framing, BMP
// writing, colour reduction, the sound list and the prose filler. One slot runs the generator
// program twice and compares what it wrote.
class TestContentGenerator : public QObject
{
    Q_OBJECT

private slots:
    void escapeCyrillic_data();
    void escapeCyrillic();
    void escapeArabic();
    void documentFrame();
    void bmpDepth_data();
    void bmpDepth();
    void bmpRejectsTooManyColoursForFourBits();
    void bmpLinePaddingIsZero();
    void indexedKeepsManyColoursClose();
    void pagePicturesKeepTheirColourLimits_data();
    void pagePicturesKeepTheirColourLimits();
    void waveHeaderCheck();
    void speechesNameEverySoundFileOnce();
    void proseSentences();
    void sameInputGivesTheSameBytes_data();
    void sameInputGivesTheSameBytes();
    void secondRunRewritesNothing();
};

void TestContentGenerator::escapeCyrillic_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("rtf");
    QTest::newRow("plain") << "abc 123" << QByteArray("abc 123");
    QTest::newRow("specials") << "{a}\\b" << QByteArray("\\{a\\}\\\\b");
    QTest::newRow("cyrillic") << "Привет" << QByteArray("\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2");
    QTest::newRow("yo") << "ёЁ" << QByteArray("\\'b8\\'a8");
    QTest::newRow("quotes and dash") << "«а» —" << QByteArray("\\'ab\\'e0\\'bb \\'97");
    QTest::newRow("arabic as unicode") << "بسم" << QByteArray("\\u1576?\\u1587?\\u1605?");
    QTest::newRow("above 32767 is negative") << QString(QChar(0xFB50)) << QByteArray("\\u-1200?");
    QTest::newRow("tab") << "a\tb" << QByteArray("a\\tab b");
}

void TestContentGenerator::escapeCyrillic()
{
    QFETCH(QString, text);
    // QTEST compares the result with the "rtf" column of the current row.
    QTEST(RtfWriter::escapeCyrillic(text), "rtf");
}

void TestContentGenerator::escapeArabic()
{
    // Windows-1256: beh C8, seen D3, meem E3; Arabic-Indic digits are not in it.
    QCOMPARE(RtfWriter::escapeArabic(QStringLiteral("بسم ١")), QByteArray("\\'c8\\'d3\\'e3 \\u1633?"));
}

void TestContentGenerator::documentFrame()
{
    // Builds a small document with every kind of run the writer offers. It then checks the fixed
    // header, the body setup, the ending and that the braces balance.
    RtfWriter rtf;
    rtf.heading(QStringLiteral("Заголовок"));
    rtf.beginParagraph();
    rtf.bold(QStringLiteral("жирный"));
    rtf.italic(QStringLiteral("курсив"));
    rtf.arabic(QStringLiteral("سورة"));
    rtf.unicode(QStringLiteral("ب"));
    rtf.endParagraph();
    const QByteArray doc = rtf.finish();
    QVERIFY(doc.startsWith("{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl"
                           "{\\f0\\fnil\\fcharset204 Arial;}{\\f1\\fnil\\fcharset178 Arial;}}"));
    QVERIFY(doc.contains("\\viewkind4\\uc1\\pard\\lang1049\\f0\\fs28 "));
    // The document ends with its closing brace followed by CR LF.
    QVERIFY(doc.endsWith("}\r\n"));
    int depth = 0;
    // Walks the bytes and tracks brace depth. Depth must never go below zero, and it may reach
    // zero only on the last brace.
    for (int i = 0; i < doc.size(); ++i) {
        const char c = doc.at(i);
        // A byte of 0x80 or above means a character reached the output unescaped.
        QVERIFY2(uchar(c) < 0x80, "RTF must be 7-bit text");
        if (c == '\\') {
            ++i; // an escaped character never opens or closes a group
            continue;
        }
        if (c == '{')
            ++depth;
        if (c == '}') {
            --depth;
            QVERIFY(depth >= 0);
            // The last brace sits three bytes from the end, just before "\r\n": in a 100-byte
            // document it is at index 97.
            if (depth == 0) // only the document's own group closes at the end
                QCOMPARE(i, doc.size() - 3);
        }
    }
    // Zero here means every group that was opened was also closed.
    QCOMPARE(depth, 0);
}

namespace {

// Pixel (x, y) takes colour index (x + y) % colours, so colours run along the diagonals. Red is
// c*7 % 256; since 7 is odd, each index below 256 gets a different red and therefore a different
// colour.
QImage testPicture(int w, int h, int colours)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int c = (x + y) % colours;
            image.setPixel(x, y, qRgb(c * 7 % 256, 255 - c * 3 % 256, c * 11 % 256));
        }
    return image;
}

} // namespace

// Each row gives the number of colours in the test picture and the depth bmpFile is asked to
// write.
void TestContentGenerator::bmpDepth_data()
{
    QTest::addColumn<int>("colours");
    QTest::addColumn<int>("bits");
    // Two colours at 8 bits: stays an 8-bit file, not the 4-bit form the
    // BMP writer would choose for a short colour table.
    QTest::newRow("8 bits, 2 colours") << 2 << 8;
    QTest::newRow("8 bits, 200 colours") << 200 << 8;
    QTest::newRow("4 bits, 11 colours") << 11 << 4;
    QTest::newRow("1 bit") << 2 << 1;
    QTest::newRow("24 bits") << 300 << 24;
}

void TestContentGenerator::bmpDepth()
{
    QFETCH(int, colours);
    QFETCH(int, bits);
    // A width of 37 is not a multiple of 4 bytes at any depth, so every depth needs line padding:
    // 37 bytes round up to 40 at 8 bits, and 5 bytes to 8 at 1 bit.
    const QImage picture = testPicture(37, 21, colours);
    const QByteArray file = bmpFile(picture, bits);
    // The header must record the requested depth, not a depth the writer picks for itself.
    QCOMPARE(bmpBitsPerPixel(file), bits);
    QImage back;
    QVERIFY(back.loadFromData(file, "BMP"));
    QCOMPARE(back.size(), picture.size());
    // At 4 bits the palette must hold exactly the picture's colours. At 8 and 24 bits one sample
    // pixel must come back unchanged. At 1 bit only the size is checked.
    if (bits == 4)
        QCOMPARE(back.colorCount(), colours);
    if (bits == 8 || bits == 24)
        QCOMPARE(back.pixel(5, 3), picture.pixel(5, 3));
}

void TestContentGenerator::bmpRejectsTooManyColoursForFourBits()
{
    // 17 colours are more than the 16 a 4-bit palette holds, so bmpFile must return an empty
    // array.
    QVERIFY(bmpFile(testPicture(20, 20, 17), 4).isEmpty());
}

void TestContentGenerator::bmpLinePaddingIsZero()
{
    // 25 pixels at 8 bits leave 3 bytes of padding per line; they must not
    // carry whatever memory held, or the output changes from run to run.
    const QByteArray file = bmpFile(testPicture(25, 4, 3), 8);
    QCOMPARE(bmpBitsPerPixel(file), 8);
    // Bytes 10–11 of the BMP file header hold the offset of the pixel data, read here as a
    // little-endian 16-bit value.
    const int offset = uchar(file.at(10)) | (uchar(file.at(11)) << 8);
    // A line of 25 one-byte pixels rounds up to a multiple of four, 28 bytes, so bytes 25 to 27 of
    // each line are padding.
    for (int line = 0; line < 4; ++line)
        for (int pad = 25; pad < 28; ++pad)
            QCOMPARE(int(uchar(file.at(offset + line * 28 + pad))), 0);
    // A second write of the same picture must match the first byte for byte.
    QCOMPARE(bmpFile(testPicture(25, 4, 3), 8), file);
}

void TestContentGenerator::indexedKeepsManyColoursClose()
{
    // All 600 pixels differ. Red repeats only for x values 256 or 512 apart, and in those cases
    // blue (255 − x % 200) differs. That is far more colours than a 256-entry palette can hold.
    QImage picture(600, 1, QImage::Format_RGB32);
    for (int x = 0; x < 600; ++x)
        picture.setPixel(x, 0, qRgb(x % 256, (x * 3) % 256, 255 - x % 200));
    const QImage indexed = toIndexed256(picture);
    QCOMPARE(indexed.format(), QImage::Format_Indexed8);
    // The conversion must use all 256 palette entries.
    QCOMPARE(indexed.colorCount(), 256);
    for (int x = 0; x < 600; ++x) {
        const QRgb a = picture.pixel(x, 0), b = indexed.pixel(x, 0);
        // Every pixel must land within 16 of the original on each channel.
        QVERIFY(qAbs(qRed(a) - qRed(b)) <= 16 && qAbs(qGreen(a) - qGreen(b)) <= 16
                && qAbs(qBlue(a) - qBlue(b)) <= 16);
    }
}

void TestContentGenerator::pagePicturesKeepTheirColourLimits_data()
{
    // Each row gives a page bitmap number and the most colours its rendered page may show: 2 at 1
    // bit, and 11 for the 4-bit palette.
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("maxColours");
    QTest::newRow("1 bit, Arabic reading") << 162 << 2;
    QTest::newRow("1 bit, prayer") << 237 << 2;
    QTest::newRow("4 bits, prayer") << 250 << 11;
}

void TestContentGenerator::pagePicturesKeepTheirColourLimits()
{
    QFETCH(int, number);
    QFETCH(int, maxColours);
    const tamrisk::BitmapInfo *info = tamrisk::pageBitmap(number);
    QVERIFY(info);
    // Searches the lessons for the first page row drawn on this bitmap, renders only that page and
    // returns. Getting past both loops means no page uses the number.
    for (const Lesson &lesson : lessons()) {
        const QList<tamrisk::PageRow> &rows = lesson.pages();
        for (int i = 0; i < rows.size(); ++i) {
            if (rows.at(i).bitmap.toInt() != number)
                continue;
            const QImage picture = pagePicture(lesson, rows.at(i), i, *info);
            // The page must be rendered at the size the bitmap table gives.
            QCOMPARE(picture.size(), QSize(info->width, info->height));
            QSet<QRgb> colours;
            const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < rgb.height(); ++y)
                for (int x = 0; x < rgb.width(); ++x)
                    colours.insert(rgb.pixel(x, y));
            QVERIFY2(colours.size() <= maxColours, qPrintable(QString::number(colours.size())));
            // At least two colours means the page is not blank.
            QVERIFY(colours.size() >= 2);
            // Written at the table's depth, the BMP file must keep that depth.
            QCOMPARE(bmpBitsPerPixel(bmpFile(picture, info->bits)), info->bits);
            return;
        }
    }
    QFAIL("no page uses this bitmap");
}

void TestContentGenerator::waveHeaderCheck()
{
    // A header-only file with an empty data chunk. The explicit length of 44 keeps the embedded
    // zero bytes.
    QByteArray wav("RIFF\0\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x44\xac\0\0\x02\0\x10\0data\0\0\0\0", 44);
    QVERIFY(isPcm16Wave(wav));
    QByteArray eightBit = wav;
    // Offset 34 is the bits-per-sample field: the fmt chunk starts at 12, and waveProblem reads
    // bits 22 bytes into a chunk.
    eightBit[34] = 8;
    QVERIFY(!isPcm16Wave(eightBit));
    // Four bytes are too short to be a header.
    QVERIFY(!isPcm16Wave(QByteArray("RIFF")));
}

void TestContentGenerator::speechesNameEverySoundFileOnce()
{
    // The paths are built under the root "/p", so they can be compared as fixed strings.
    const QList<Speech> list = speeches(QStringLiteral("/p"));
    QSet<QString> paths;
    for (const Speech &s : list) {
        QVERIFY2(!paths.contains(s.path), qPrintable(s.path));
        paths.insert(s.path);
        QVERIFY(!s.text.isEmpty());
    }
    // Together the five groups name 111 sounds. Each path appears once, and each sound has text to
    // speak.
    QCOMPARE(list.size(), 2 + 16 + 23 + 56 + 14);
    QCOMPARE(list.at(0).path, QStringLiteral("/p/bismillahi.wav"));
    QCOMPARE(list.at(0).voice, QStringLiteral("ar"));
    QCOMPARE(list.at(1).path, QStringLiteral("/p/Huruj.wav"));
    QVERIFY(paths.contains(QStringLiteral("/p/Arab/sprava.wav")));
    QVERIFY(paths.contains(QStringLiteral("/p/WavTajwid/KAHF_77.wav")));
    QVERIFY(paths.contains(QStringLiteral("/p/Namaz/0.wav")));
    QVERIFY(!paths.contains(QStringLiteral("/p/Arab/0011.wav")));
}

void TestContentGenerator::proseSentences()
{
    // The fixed seed 7 makes the run repeatable. None of the 2000 sentences may repeat an earlier
    // one.
    Filler filler(7);
    QSet<QString> seen;
    for (int i = 0; i < 2000; ++i) {
        const QString s = filler.sentence();
        // A sentence starts with a capital letter or an opening guillemet.
        QVERIFY2(s.at(0).isUpper() || s.startsWith(u'«'), qPrintable(s));
        QVERIFY2(s.endsWith(u'.'), qPrintable(s));
        // No sentence may contain a doubled blank or a blank before a comma.
        QVERIFY2(!s.contains(QStringLiteral("  ")) && !s.contains(QStringLiteral(" ,")), qPrintable(s));
        QVERIFY2(!seen.contains(s), qPrintable(QStringLiteral("repeated at %1: %2").arg(i).arg(s)));
        seen.insert(s);
    }
}

// The build rewrites only files whose bytes change, and the resource compiler
// runs again only then: every piece must come out the same on every run.
void TestContentGenerator::sameInputGivesTheSameBytes_data()
{
    QTest::addColumn<int>("piece");
    QTest::newRow("article") << 0;
    QTest::newRow("whole translation") << 1;
    QTest::newRow("lesson page") << 2;
}

void TestContentGenerator::sameInputGivesTheSameBytes()
{
    QFETCH(int, piece);
    // Piece 0 is the first article, 1 the last article and 2 page 3 of the first lesson. Each one
    // is built fresh on every call.
    const auto make = [piece]() -> QByteArray {
        switch (piece) {
        case 0: return articleRtf(articles().at(0));
        case 1: return articleRtf(articles().constLast());
        default: return pageRtf(lessons().at(0), lessons().at(0).pages().at(3), 3);
        }
    };
    const QByteArray first = make();
    QVERIFY(!first.isEmpty());
    // Two builds in the same process must give identical bytes.
    QVERIFY(first == make());
}

namespace {

// Every file under root: its bytes and its time of last change.
QHash<QString, QPair<QByteArray, QDateTime>> snapshot(const QString &root)
{
    // Keys are paths relative to root, so snapshots taken on two runs compare entry by entry.
    // Files that cannot be opened are left out.
    QHash<QString, QPair<QByteArray, QDateTime>> files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            files.insert(QDir(root).relativeFilePath(path),
                         {file.readAll(), it.fileInfo().lastModified()});
    }
    return files;
}

bool runGenerator(const QString &root, QString *log)
{
    QProcess generator;
    // Merging the channels puts the generator's error output into the log as well.
    generator.setProcessChannelMode(QProcess::MergedChannels);
    // MAKE_CONTENT and ESPEAK_NG are paths fixed at build time. All output goes to the generated,
    // bin and bin/Vorelan folders under root.
    generator.start(QStringLiteral(MAKE_CONTENT),
                    {QStringLiteral("--generated"), root + QStringLiteral("/generated"),
                     QStringLiteral("--program"), root + QStringLiteral("/bin"),
                     QStringLiteral("--vorelan"), root + QStringLiteral("/bin/Vorelan"),
                     QStringLiteral("--espeak"), QStringLiteral(ESPEAK_NG)});
    // Waits up to 120 seconds; a run that has not finished by then counts as failed.
    const bool finished = generator.waitForFinished(120000);
    *log = QString::fromLocal8Bit(generator.readAll());
    // Success needs a finished run, a normal exit and exit code 0.
    return finished && generator.exitStatus() == QProcess::NormalExit && generator.exitCode() == 0;
}

} // namespace

// The build runs the generator again whenever it is rebuilt; the files it
// writes must then keep their bytes and their time stamps, or the resource
// compiler and every program would be rebuilt with them.
void TestContentGenerator::secondRunRewritesNothing()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QString log;
    QVERIFY2(runGenerator(root.path(), &log), qPrintable(log));
    const auto first = snapshot(root.path());
    // Printing the log on failure shows the generator's own output when a file is missing.
    QVERIFY2(first.contains(QStringLiteral("bin/Vorelan/Stolpi.rtf")), qPrintable(log));
    QVERIFY(first.contains(QStringLiteral("bin/Huruj.wav")));
    QVERIFY(first.contains(QStringLiteral("generated/pictures/startup.bmp")));
    // Waiting over a second lets a rewrite show even where file times are recorded to the whole
    // second.
    QTest::qWait(1100); // a rewrite would show in the time stamp
    QVERIFY2(runGenerator(root.path(), &log), qPrintable(log));
    const auto second = snapshot(root.path());
    // Equal counts, together with every first-run file being found below, mean no file was added
    // or removed.
    QCOMPARE(second.keys().size(), first.keys().size());
    for (auto it = first.cbegin(); it != first.cend(); ++it) {
        QVERIFY2(second.contains(it.key()), qPrintable(it.key()));
        // Equal bytes alone are not enough: the time stamp check below also catches a file
        // rewritten with the same content.
        QVERIFY2(second.value(it.key()).first == it.value().first, qPrintable(it.key() + " changed"));
        QVERIFY2(second.value(it.key()).second == it.value().second, qPrintable(it.key() + " rewritten"));
    }
}

QTEST_MAIN(TestContentGenerator)
#include "tst_contentgenerator.moc"
