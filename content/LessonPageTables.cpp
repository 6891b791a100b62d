/*
 * Turns the lesson data of LessonNames.h into the four page tables and builds the table of
 * page-picture sizes. Each accessor fills a function-local static on its first call and returns a
 * reference to it after that, so each list is built once and stays valid until the program ends.
 * The picture table is expanded from runs of numbers and then sorted, which lets pageBitmap search
 * it by halves.
 */
#include "LessonPageTables.h"

#include "LessonNames.h"

#include <algorithm>

namespace tamrisk {

namespace {

// A null pointer gives an empty QString instead of being read.
QString nameText(const char *name)
{
    return name ? QString::fromUtf8(name) : QString();
}

QList<PageRow> rowsOf(const lessons::Lesson &lesson)
{
    QList<PageRow> rows;
    rows.reserve(qsizetype(lesson.pages.size()));
    // Rows keep the order of the lesson's pages, and the sound and text names go into the wav and
    // rtf columns.
    for (const lessons::Page &page : lesson.pages)
        rows.append({nameText(page.caption), nameText(page.bitmap), nameText(page.sound),
                     nameText(page.text)});
    return rows;
}

} // namespace

const QList<PageRow> &kuranPages()
{
    static const QList<PageRow> rows = rowsOf(lessons::Kuran);
    return rows;
}

const QList<PageRow> &tajwidPages()
{
    static const QList<PageRow> rows = rowsOf(lessons::Tajwid);
    return rows;
}

const QList<PageRow> &arabPages()
{
    static const QList<PageRow> rows = rowsOf(lessons::Arab);
    return rows;
}

const QList<PageRow> &namazPages()
{
    static const QList<PageRow> rows = rowsOf(lessons::Namaz);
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
    for (const BitmapRun &run : runs)
        for (int n = run.first; n <= run.last; ++n)
            list.append({n, run.width, run.height, run.bits});
    // The lower_bound search in pageBitmap needs ascending numbers, and the sort keeps that true
    // whatever order the runs are listed in.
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
    // For 215, which no run covers, the search stops at 234 and the mismatch returns nullptr; a
    // number past 251 reaches the end.
    auto it = std::lower_bound(list.begin(), list.end(), number,
                               [](const BitmapInfo &b, int n) { return b.number < n; });
    if (it == list.end() || it->number != number)
        return nullptr;
    return &*it;
}

} // namespace tamrisk
