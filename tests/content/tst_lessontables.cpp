/*
 * Checks the four lesson page tables and the compiled-in bitmap table as plain data, with no
 * window loaded. The data slots name a table by a short tag, and tableNamed turns that tag into
 * the table's accessor. One group of slots fixes each table's shape: its row count, its bitmap
 * numbers rising by one from a first number, and whether it has a text column. Other slots pin
 * sample rows, the caption rules, the names shared between the sound and text columns or between
 * rows, and the match between the pages and the bitmap list. No slot keeps state, so they can run
 * in any order.
 */
#include "LessonPageTables.h"

#include <QSet>
#include <QtTest>

using namespace tamrisk;

namespace {

// Any tag other than the first three gives the prayer table, so a misspelt tag tests the prayer
// rows instead of failing.
const QList<PageRow> &tableNamed(const QString &name)
{
    if (name == QLatin1String("kuran"))
        return kuranPages();
    if (name == QLatin1String("tajwid"))
        return tajwidPages();
    if (name == QLatin1String("arab"))
        return arabPages();
    return namazPages();
}

} // namespace

class TestLessonTables : public QObject
{
    Q_OBJECT

private slots:
    void shape_data();
    void shape();
    void namedRows_data();
    void namedRows();
    void captions();
    void soundAndTextNamesAgreeButOnce();
    void prayerSharesSoundFiles();
    void arabicReadingSeries();
    void bitmapTableCoversThePagesExactly();
    void bitmapSizes_data();
    void bitmapSizes();
    void numbersWithoutPagePicture_data();
    void numbersWithoutPagePicture();
};

// Each table's first number follows on from the one before it: 120 + 16 rows = 136 and 136 + 23 =
// 159. Arabic ends at 159 + 55 = 214, and the prayer table starts at 234, which leaves 215 to 233
// without a page picture.
void TestLessonTables::shape_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("firstBitmap");
    QTest::addColumn<bool>("hasText");
    QTest::newRow("short suras") << "kuran" << 16 << 120 << true;
    QTest::newRow("Tajweed") << "tajwid" << 23 << 136 << true;
    QTest::newRow("reading Arabic") << "arab" << 56 << 159 << true;
    QTest::newRow("prayer") << "namaz" << 18 << 234 << false;
}

// Row counts, bitmap = first + row as three-digit text, text column present or not.
void TestLessonTables::shape()
{
    QFETCH(QString, table);
    QFETCH(int, rows);
    QFETCH(int, firstBitmap);
    QFETCH(bool, hasText);
    const QList<PageRow> &pages = tableNamed(table);
    QCOMPARE(pages.size(), rows);
    for (int i = 0; i < pages.size(); ++i) {
        const PageRow &row = pages.at(i);
        // For example, Tajweed row 5 must name bitmap "141". QString::number writes no leading
        // zeros, so this also rules out padded names.
        QCOMPARE(row.bitmap, QString::number(firstBitmap + i));
        // Every number here lies between 120 and 251, so the text is always three characters long.
        QCOMPARE(row.bitmap.size(), 3);
        QVERIFY2(!row.caption.isEmpty() && !row.wav.isEmpty(), qPrintable(row.bitmap));
        // Every row of a table with text names an RTF file; every prayer row leaves that column
        // empty.
        QCOMPARE(row.rtf.isEmpty(), !hasText);
    }
}

void TestLessonTables::namedRows_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("bitmap");
    QTest::addColumn<QString>("wav");
    QTest::addColumn<QString>("rtf");
    // The cover row's sound and text are both named "0", but its caption is not.
    QTest::newRow("suras cover") << "kuran" << 0 << "Обложка" << "120" << "0" << "0";
    // The caption keeps its trailing blank; the table stores it as it is, untrimmed.
    QTest::newRow("suras trailing blank") << "kuran" << 1 << "1 " << "121" << "1" << "1";
    QTest::newRow("suras last") << "kuran" << 15 << "114" << "135" << "114" << "114";
    QTest::newRow("Tajweed intro") << "tajwid" << 0 << "Введение" << "136" << "t00" << "t00";
    QTest::newRow("Tajweed 107") << "tajwid" << 13 << "13" << "149" << "107" << "107";
    QTest::newRow("Tajweed 97") << "tajwid" << 16 << "16" << "152" << "97" << "97";
    QTest::newRow("Tajweed 100_1_5") << "tajwid" << 17 << "17" << "153" << "100_1_5" << "100_1_5";
    QTest::newRow("Tajweed 98_7_8") << "tajwid" << 20 << "20" << "156" << "98_7_8" << "98_7_8";
    QTest::newRow("Tajweed KAHF_77") << "tajwid" << 22 << "22" << "158" << "KAHF_77" << "KAHF_77";
    QTest::newRow("Arabic intro") << "arab" << 0 << "Введение" << "159" << "001" << "001";
    // The one row in any table whose sound name and text name differ.
    QTest::newRow("Arabic sprava") << "arab" << 1 << "1" << "160" << "sprava" << "0011";
    QTest::newRow("Arabic 40") << "arab" << 40 << "40" << "199" << "b04" << "b04";
    QTest::newRow("Arabic last") << "arab" << 55 << "55" << "214" << "028" << "028";
    // Prayer rows have an empty text column, and their sound names are reused across rows (see
    // prayerSharesSoundFiles).
    QTest::newRow("prayer first") << "namaz" << 0 << "1" << "234" << "1" << "";
    QTest::newRow("prayer 11") << "namaz" << 10 << "11" << "244" << "9" << "";
    QTest::newRow("prayer 17") << "namaz" << 16 << "17" << "250" << "0" << "";
    QTest::newRow("prayer last") << "namaz" << 17 << "18" << "251" << "0" << "";
}

void TestLessonTables::namedRows()
{
    QFETCH(QString, table);
    QFETCH(int, row);
    const PageRow &r = tableNamed(table).at(row);
    // QTEST compares each field against the current data row's column of that name.
    QTEST(r.caption, "caption");
    QTEST(r.bitmap, "bitmap");
    QTEST(r.wav, "wav");
    QTEST(r.rtf, "rtf");
}

void TestLessonTables::captions()
{
    // Short suras show their file names but in the first two rows.
    const QList<PageRow> &kuran = kuranPages();
    // The loop starts at 2 because row 0 ("Обложка" against sound "0") and row 1 ("1 " against
    // "1") do not match their sound names. Row 15, for example, shows "114" and plays "114".
    for (int i = 2; i < kuran.size(); ++i)
        QCOMPARE(kuran.at(i).caption, kuran.at(i).wav);
    // Tajweed and Arabic reading: "Введение", then the row number.
    for (const QList<PageRow> *table : {&tajwidPages(), &arabPages()}) {
        QCOMPARE(table->first().caption, QStringLiteral("Введение"));
        for (int i = 1; i < table->size(); ++i)
            QCOMPARE(table->at(i).caption, QString::number(i));
    }
    // The prayer: the row number plus one.
    for (int i = 0; i < namazPages().size(); ++i)
        QCOMPARE(namazPages().at(i).caption, QString::number(i + 1));
}

void TestLessonTables::soundAndTextNamesAgreeButOnce()
{
    int differing = 0;
    // The prayer table is left out because its text column is empty, so every prayer row would
    // count as differing.
    for (const QList<PageRow> *table : {&kuranPages(), &tajwidPages(), &arabPages()})
        for (const PageRow &row : *table)
            if (row.wav != row.rtf)
                ++differing;
    // Exactly one row differs, and the next line checks that it is Arabic row 1.
    QCOMPARE(differing, 1);
    QVERIFY(arabPages().at(1).wav != arabPages().at(1).rtf);
}

void TestLessonTables::prayerSharesSoundFiles()
{
    QSet<QString> names;
    for (const PageRow &row : namazPages())
        names.insert(row.wav);
    // 18 rows share 14 names. Rows 1, 11 and 13 share "2" (two extra), rows 8 and 10 share "9"
    // (one extra), and rows 16 and 17 share "0" (one extra), so 18 − 4 = 14.
    QCOMPARE(names.size(), 14);
    for (int row : {1, 11, 13})
        QCOMPARE(namazPages().at(row).wav, QStringLiteral("2"));
    for (int row : {8, 10})
        QCOMPARE(namazPages().at(row).wav, QStringLiteral("9"));
    for (int row : {16, 17})
        QCOMPARE(namazPages().at(row).wav, QStringLiteral("0"));
}

void TestLessonTables::arabicReadingSeries()
{
    QStringList numbered;
    QSet<QString> lettered;
    // The remaining 55 rows split into 28 numbered and 27 lettered names. The numbered list keeps
    // table order, so it must rise from "001" on row 0 to "028" on row 55.
    for (int i = 0; i < arabPages().size(); ++i) {
        if (i == 1)
            continue; // "sprava"/"0011" belongs to neither series
        const QString name = arabPages().at(i).wav;
        // Lettered names are compared as a set, so only their membership is checked and not their
        // order.
        if (name.startsWith(u'b'))
            lettered.insert(name);
        else
            numbered.append(name);
    }
    QStringList expected;
    // arg with width 3 and fill '0' turns 1 into "001".
    for (int n = 1; n <= 28; ++n)
        expected.append(QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')));
    QCOMPARE(numbered, expected);
    QSet<QString> expectedLettered;
    for (int n = 2; n <= 28; ++n)
        expectedLettered.insert(QStringLiteral("b%1").arg(n, 2, 10, QLatin1Char('0')));
    QCOMPARE(lettered, expectedLettered);
}

void TestLessonTables::bitmapTableCoversThePagesExactly()
{
    QList<int> fromPages;
    for (const QList<PageRow> *table : {&kuranPages(), &tajwidPages(), &arabPages(), &namazPages()})
        for (const PageRow &row : *table)
            fromPages.append(row.bitmap.toInt());
    // The tables hold 16 + 23 + 56 + 18 = 113 rows. After sorting, adjacent_find finds no equal
    // neighbours, so no two pages share a picture.
    std::sort(fromPages.begin(), fromPages.end());
    QVERIFY(std::adjacent_find(fromPages.begin(), fromPages.end()) == fromPages.end());
    QList<int> fromBitmaps;
    for (const BitmapInfo &info : pageBitmaps())
        fromBitmaps.append(info.number);
    // The comparison is against the sorted list, so pageBitmaps must list exactly the page
    // numbers, in ascending order.
    QCOMPARE(fromBitmaps, fromPages);
    QCOMPARE(fromBitmaps.size(), 113);
}

void TestLessonTables::bitmapSizes_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bits");
    // Samples from each table's range: suras at 500×300, Tajweed and Arabic at 300×300 or 300×306,
    // prayer at 504×360, with depths of 1, 4, 8 and 24 bits.
    const struct
    {
        int n, w, h, b;
    } rows[] = {{120, 500, 300, 8}, {135, 500, 300, 8}, {136, 300, 300, 8}, {158, 300, 300, 8},
                {159, 300, 300, 8}, {160, 300, 300, 8}, {161, 300, 306, 8}, {162, 300, 306, 1},
                {163, 300, 300, 8}, {214, 300, 300, 8}, {234, 504, 360, 24}, {236, 504, 360, 24},
                {237, 504, 360, 1}, {239, 504, 360, 1}, {240, 504, 360, 24}, {245, 504, 360, 24},
                {246, 504, 360, 1}, {247, 504, 360, 24}, {248, 504, 360, 1}, {249, 504, 360, 24},
                {250, 504, 360, 4}, {251, 504, 360, 24}};
    for (const auto &r : rows)
        QTest::addRow("%d", r.n) << r.n << r.w << r.h << r.b;
}

void TestLessonTables::bitmapSizes()
{
    QFETCH(int, number);
    // A null result means the number has no entry. It is checked before being dereferenced.
    const BitmapInfo *info = pageBitmap(number);
    QVERIFY(info);
    QCOMPARE(info->number, number);
    QTEST(info->width, "width");
    QTEST(info->height, "height");
    QTEST(info->bits, "bits");
}

void TestLessonTables::numbersWithoutPagePicture_data()
{
    // The numbers tried are 0, the edges just outside the page range (119 and 252), and the gap
    // between Arabic and prayer: 215, 225 and 233.
    QTest::addColumn<int>("number");
    for (int n : {0, 119, 215, 225, 233, 252})
        QTest::addRow("%d", n) << n;
}

void TestLessonTables::numbersWithoutPagePicture()
{
    QFETCH(int, number);
    QVERIFY(!pageBitmap(number));
}

QTEST_GUILESS_MAIN(TestLessonTables)
#include "tst_lessontables.moc"
