// The pictures compiled into the programs: every page picture of the lesson
// tables at its size and colour depth, and the windows' own pictures.
#include "LessonPageTables.h"

#include <QFile>
#include <QImage>
#include <QSet>
#include <QtTest>

namespace {

// Reads bits per pixel from bytes 28–29: the 14-byte file header plus 14 bytes into the info
// header. It returns 0 for data shorter than 30 bytes or not starting with "BM", so a PNG or a
// missing resource never matches a depth.
int bitsPerPixel(const QByteArray &bmp)
{
    if (bmp.size() < 30 || !bmp.startsWith("BM"))
        return 0;
    return uchar(bmp.at(28)) | (uchar(bmp.at(29)) << 8);
}

// Returns the resource's whole contents, or an empty array when it cannot be opened.
QByteArray resource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

// The slots check the pictures built into the programs: page bitmaps from the table, named
// pictures and icons, tool bar mask colours and pointer transparency.
class TestContentResources : public QObject
{
    Q_OBJECT

private slots:
    void pageBitmaps_data();
    void pageBitmaps();
    void pictures_data();
    void pictures();
    void toolBarPicturesUseTheMaskColour_data();
    void toolBarPicturesUseTheMaskColour();
    void pointersAreTransparentAroundTheirShape_data();
    void pointersAreTransparentAroundTheirShape();
};

// Adds one row per entry of the page bitmap table, named by its number.
void TestContentResources::pageBitmaps_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bits");
    for (const tamrisk::BitmapInfo &info : tamrisk::pageBitmaps())
        QTest::addRow("%d", info.number) << info.number << info.width << info.height << info.bits;
}

void TestContentResources::pageBitmaps()
{
    QFETCH(int, number);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, bits);
    // The resource name comes from the number: bitmap 162 is ":/bitmaps/162.bmp".
    const QString path = QStringLiteral(":/bitmaps/%1.bmp").arg(number);
    const QByteArray data = resource(path);
    QVERIFY2(!data.isEmpty(), qPrintable(path));
    QCOMPARE(bitsPerPixel(data), bits);
    // Decoding the file as a QImage checks the real size and palette, not only the header's depth
    // field.
    const QImage image(path);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(width, height));
    // Palette sizes follow the depth: 11 entries at 4 bits, 256 at 8 and 2 at 1.
    if (bits == 4)
        QCOMPARE(image.colorCount(), 11);
    if (bits == 8)
        QCOMPARE(image.colorCount(), 256);
    if (bits == 1)
        QCOMPARE(image.colorCount(), 2);
}

void TestContentResources::pictures_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bmpBits"); // 0 for PNG
    QTest::addColumn<int>("maxColours"); // 0: any
    QTest::newRow("main background") << ":/pictures/main_background.bmp" << 1498 << 1041 << 24 << 0;
    QTest::newRow("program icon") << ":/pictures/tamrisk_icon.png" << 16 << 16 << 0 << 16;
    QTest::newRow("start-up picture") << ":/pictures/startup.bmp" << 678 << 451 << 24 << 0;
    QTest::newRow("About icon") << ":/pictures/about_icon.png" << 48 << 48 << 0 << 16;
    QTest::newRow("exit banner") << ":/pictures/exit_banner.bmp" << 270 << 82 << 8 << 256;
    QTest::newRow("help up arrow") << ":/pictures/help_uparrow.bmp" << 25 << 33 << 8 << 256;
    QTest::newRow("play pointer 32") << ":/cursors/cursor_play32.png" << 32 << 32 << 0 << 256;
    QTest::newRow("play pointer 48") << ":/cursors/cursor_play48.png" << 48 << 48 << 0 << 256;
    QTest::newRow("repeat pointer") << ":/cursors/cursor_repeat32.png" << 32 << 32 << 0 << 256;
    QTest::newRow("reader background") << ":/vorelan/vorelan_background.bmp" << 1657 << 1204 << 24 << 0;
    QTest::newRow("greeting picture") << ":/vorelan/greeting.bmp" << 213 << 156 << 24 << 0;
    QTest::newRow("reader icon") << ":/vorelan/vorelan_icon.png" << 16 << 16 << 0 << 16;
    QTest::newRow("print button") << ":/vorelan/tb_print.bmp" << 16 << 16 << 4 << 16;
    QTest::newRow("help button") << ":/vorelan/tb_help.bmp" << 16 << 16 << 4 << 16;
}

void TestContentResources::pictures()
{
    QFETCH(QString, path);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, bmpBits);
    QFETCH(int, maxColours);
    const QByteArray data = resource(path);
    QVERIFY2(!data.isEmpty(), qPrintable(path));
    // A nonzero bmpBits checks the BMP header depth; zero means the file must begin with the PNG
    // signature.
    if (bmpBits)
        QCOMPARE(bitsPerPixel(data), bmpBits);
    else
        QVERIFY(data.startsWith("\x89PNG"));
    const QImage image(path);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(width, height));
    // Counts distinct pixel colours over the whole image. A 16×16 icon has 256 pixels, of which at
    // most 16 colours may differ.
    if (maxColours) {
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                colours.insert(image.pixel(x, y));
        QVERIFY2(colours.size() <= maxColours, qPrintable(QString::number(colours.size())));
    }
}

void TestContentResources::toolBarPicturesUseTheMaskColour_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("print") << ":/vorelan/tb_print.bmp";
    QTest::newRow("help") << ":/vorelan/tb_help.bmp";
}

// The reader draws light grey (C0C0C0) transparent: the ground must be exactly that.
void TestContentResources::toolBarPicturesUseTheMaskColour()
{
    QFETCH(QString, path);
    const QImage image(path);
    QVERIFY(!image.isNull());
    // All four corners of the 16×16 button must be the mask grey.
    for (const QPoint corner : {QPoint(0, 0), QPoint(15, 0), QPoint(0, 15), QPoint(15, 15)})
        QCOMPARE(image.pixel(corner), qRgb(192, 192, 192));
    // More than 20 of the 256 pixels must differ from the ground, so a picture of plain ground
    // fails.
    int shape = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (image.pixel(x, y) != qRgb(192, 192, 192))
                ++shape;
    QVERIFY(shape > 20);
}

void TestContentResources::pointersAreTransparentAroundTheirShape_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("play 32") << ":/cursors/cursor_play32.png";
    QTest::newRow("play 48") << ":/cursors/cursor_play48.png";
    QTest::newRow("repeat") << ":/cursors/cursor_repeat32.png";
    QTest::newRow("program icon") << ":/pictures/tamrisk_icon.png";
    QTest::newRow("About icon") << ":/pictures/about_icon.png";
    QTest::newRow("reader icon") << ":/vorelan/vorelan_icon.png";
}

void TestContentResources::pointersAreTransparentAroundTheirShape()
{
    QFETCH(QString, path);
    // Converting to ARGB32 gives an alpha value to read whatever format the PNG decodes to.
    const QImage image = QImage(path).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!image.isNull());
    int transparent = 0, opaque = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int alpha = qAlpha(image.pixel(x, y));
            // Only fully transparent and fully opaque pixels are counted; partly transparent
            // pixels fall into neither count.
            transparent += alpha == 0;
            opaque += alpha == 255;
        }
    const int all = image.width() * image.height();
    // For a 32×32 pointer of 1024 pixels, more than 102 must be transparent and more than 40
    // opaque.
    QVERIFY2(transparent > all / 10, qPrintable(QString::number(transparent)));
    QVERIFY2(opaque > all / 25, qPrintable(QString::number(opaque)));
}

QTEST_MAIN(TestContentResources)
#include "tst_contentresources.moc"
