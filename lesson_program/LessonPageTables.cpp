/*
 * Holds the four lesson page tables as literal rows, along with the table of page-picture sizes.
 * Each accessor builds its list into a function-local static on the first call and returns a
 * reference to it, so the rows are made once and last until the program ends. In each lesson the
 * bitmap column counts up without gaps, and the runs in expandBitmapRuns cover exactly those
 * numbers. pageBitmap finds a row's picture by its number in the sorted expansion.
 */
#include "LessonPageTables.h"

#include <algorithm>

// One row per line, in the form row(caption, bitmap, sound, text): the build
// reads these lines to know the content files before anything is compiled
// (tools/LessonTables.cmake), so keep each row on a line of its own.

namespace tamrisk {

namespace {

// Captions are read as UTF-8 because they hold Cyrillic; the other columns are plain ASCII names,
// and for these Latin-1 gives the same text.
PageRow row(const char *caption, const char *bitmap, const char *wav, const char *rtf)
{
    return {QString::fromUtf8(caption), QString::fromLatin1(bitmap), QString::fromLatin1(wav),
            QString::fromLatin1(rtf)};
}

// The three-column form leaves rtf as a null, empty QString; only the prayer table uses it.
PageRow row(const char *caption, const char *bitmap, const char *wav)
{
    return {QString::fromUtf8(caption), QString::fromLatin1(bitmap), QString::fromLatin1(wav),
            QString()};
}

} // namespace

const QList<PageRow> &kuranPages()
{
    // Captions are kept exactly as written, so the trailing blank of "1 " reaches the page list.
    static const QList<PageRow> rows{
        row("Обложка", "120", "0", "0"),
        row("1 ", "121", "1", "1"),
        row("94", "122", "94", "94"),
        row("97", "123", "97", "97"),
        row("103", "124", "103", "103"),
        row("104", "125", "104", "104"),
        row("105", "126", "105", "105"),
        row("106", "127", "106", "106"),
        row("107", "128", "107", "107"),
        row("108", "129", "108", "108"),
        row("109", "130", "109", "109"),
        row("110", "131", "110", "110"),
        row("111", "132", "111", "111"),
        row("112", "133", "112", "112"),
        row("113", "134", "113", "113"),
        row("114", "135", "114", "114"),
    };
    return rows;
}

const QList<PageRow> &tajwidPages()
{
    // Sound and text names are not unique to one lesson: rows 13 and 16 use 107 and 97, the same
    // names as two short-sura pages, so those files serve both lessons.
    static const QList<PageRow> rows{
        row("Введение", "136", "t00", "t00"),
        row("1", "137", "t001", "t001"),
        row("2", "138", "t01", "t01"),
        row("3", "139", "t02", "t02"),
        row("4", "140", "t021", "t021"),
        row("5", "141", "t03", "t03"),
        row("6", "142", "t04", "t04"),
        row("7", "143", "t05", "t05"),
        row("8", "144", "t06", "t06"),
        row("9", "145", "t07", "t07"),
        row("10", "146", "t08", "t08"),
        row("11", "147", "t25", "t25"),
        row("12", "148", "t26", "t26"),
        row("13", "149", "107", "107"),
        row("14", "150", "t21", "t21"),
        row("15", "151", "t211", "t211"),
        row("16", "152", "97", "97"),
        row("17", "153", "100_1_5", "100_1_5"),
        row("18", "154", "t22", "t22"),
        row("19", "155", "t23", "t23"),
        row("20", "156", "98_7_8", "98_7_8"),
        row("21", "157", "t24", "t24"),
        row("22", "158", "KAHF_77", "KAHF_77"),
    };
    return rows;
}

const QList<PageRow> &arabPages()
{
    // Sound and text names usually match but need not: page 1 plays sprava while it shows text
    // 0011.
    static const QList<PageRow> rows{
        row("Введение", "159", "001", "001"),
        row("1", "160", "sprava", "0011"),
        row("2", "161", "002", "002"),
        row("3", "162", "003", "003"),
        row("4", "163", "004", "004"),
        row("5", "164", "b02", "b02"),
        row("6", "165", "b03", "b03"),
        row("7", "166", "005", "005"),
        row("8", "167", "006", "006"),
        row("9", "168", "b23", "b23"),
        row("10", "169", "007", "007"),
        row("11", "170", "b26", "b26"),
        row("12", "171", "008", "008"),
        row("13", "172", "009", "009"),
        row("14", "173", "b06", "b06"),
        row("15", "174", "010", "010"),
        row("16", "175", "b24", "b24"),
        row("17", "176", "011", "011"),
        row("18", "177", "b08", "b08"),
        row("19", "178", "012", "012"),
        row("20", "179", "b10", "b10"),
        row("21", "180", "013", "013"),
        row("22", "181", "b22", "b22"),
        row("23", "182", "014", "014"),
        row("24", "183", "b12", "b12"),
        row("25", "184", "015", "015"),
        row("26", "185", "b25", "b25"),
        row("27", "186", "016", "016"),
        row("28", "187", "b27", "b27"),
        row("29", "188", "017", "017"),
        row("30", "189", "b28", "b28"),
        row("31", "190", "018", "018"),
        row("32", "191", "b20", "b20"),
        row("33", "192", "019", "019"),
        row("34", "193", "b21", "b21"),
        row("35", "194", "020", "020"),
        row("36", "195", "b07", "b07"),
        row("37", "196", "021", "021"),
        row("38", "197", "b05", "b05"),
        row("39", "198", "022", "022"),
        row("40", "199", "b04", "b04"),
        row("41", "200", "b09", "b09"),
        row("42", "201", "023", "023"),
        row("43", "202", "b11", "b11"),
        row("44", "203", "b13", "b13"),
        row("45", "204", "024", "024"),
        row("46", "205", "b14", "b14"),
        row("47", "206", "b15", "b15"),
        row("48", "207", "025", "025"),
        row("49", "208", "b16", "b16"),
        row("50", "209", "b17", "b17"),
        row("51", "210", "026", "026"),
        row("52", "211", "b18", "b18"),
        row("53", "212", "b19", "b19"),
        row("54", "213", "027", "027"),
        row("55", "214", "028", "028"),
    };
    return rows;
}

const QList<PageRow> &namazPages()
{
    // Pages can share a sound: 2 plays on pages 2, 12 and 14, 9 on pages 9 and 11, and 0 on pages
    // 17 and 18.
    static const QList<PageRow> rows{
        row("1", "234", "1"),
        row("2", "235", "2"),
        row("3", "236", "3"),
        row("4", "237", "4"),
        row("5", "238", "5"),
        row("6", "239", "6"),
        row("7", "240", "7"),
        row("8", "241", "8"),
        row("9", "242", "9"),
        row("10", "243", "10"),
        row("11", "244", "9"),
        row("12", "245", "2"),
        row("13", "246", "13"),
        row("14", "247", "2"),
        row("15", "248", "15"),
        row("16", "249", "16"),
        row("17", "250", "0"),
        row("18", "251", "0"),
    };
    return rows;
}

namespace {

// A run of consecutive bitmap numbers that share size and colour depth.
struct BitmapRun
{
    int first;
    int last;
    int width;
    int height;
    int bits;
};

QList<BitmapInfo> expandBitmapRuns()
{
    // Expanded, the runs give 95 numbers from 120 to 214 and 18 from 234 to 251, matching the 16 +
    // 23 + 56 rows and the 18 rows; 215 to 233 have no entry.
    static const BitmapRun runs[] = {
        {120, 135, 500, 300, 8}, // short suras
        {136, 158, 300, 300, 8}, // Tajweed
        {159, 160, 300, 300, 8}, // reading Arabic
        {161, 161, 300, 306, 8},
        {162, 162, 300, 306, 1},
        {163, 214, 300, 300, 8},
        {234, 236, 504, 360, 24}, // the prayer
        {237, 239, 504, 360, 1},
        {240, 245, 504, 360, 24},
        {246, 246, 504, 360, 1},
        {247, 247, 504, 360, 24},
        {248, 248, 504, 360, 1},
        {249, 249, 504, 360, 24},
        {250, 250, 504, 360, 4},
        {251, 251, 504, 360, 24},
    };
    QList<BitmapInfo> list;
    // Each run adds one entry for every number from first to last inclusive, so {161, 161, ...}
    // adds a single entry.
    for (const BitmapRun &run : runs)
        for (int n = run.first; n <= run.last; ++n)
            list.append({n, run.width, run.height, run.bits});
    // The binary search in pageBitmap needs ascending numbers, and the sort keeps that true
    // whatever order the runs are written in.
    std::sort(list.begin(), list.end(),
              [](const BitmapInfo &a, const BitmapInfo &b) { return a.number < b.number; });
    return list;
}

} // namespace

const QList<BitmapInfo> &pageBitmaps()
{
    static const QList<BitmapInfo> list = expandBitmapRuns();
    return list;
}

const BitmapInfo *pageBitmap(int number)
{
    const QList<BitmapInfo> &list = pageBitmaps();
    // lower_bound finds the first entry not below the number, and the equality check rejects a
    // neighbour: 220 lands on 234 and returns nullptr.
    auto it = std::lower_bound(list.begin(), list.end(), number,
                               [](const BitmapInfo &b, int n) { return b.number < n; });
    if (it == list.end() || it->number != number)
        return nullptr;
    // The pointer points into the static list, so it stays valid for the rest of the program.
    return &*it;
}

} // namespace tamrisk
