#pragma once
#include <QList>
#include <QString>

// The four lessons' page tables and the sizes of the page pictures they name.
// The rows are fixed data of the lesson program, kept in content/lessons.json
// (LessonNames.h): the players fill their page lists from them, and the content
// generator draws, speaks and writes one sample file for every name they hold.
namespace tamrisk {

struct PageRow
{
    QString caption; // as the page list shows it, blanks included
    QString bitmap;  // three-digit decimal text, as the hidden list stores it
    QString wav;     // base name of the page's sound file
    QString rtf;     // base name of the page's text file; empty for the prayer
};

const QList<PageRow> &arabPages();   // reading Arabic, 56 rows
const QList<PageRow> &tajwidPages(); // Tajweed, 23 rows
const QList<PageRow> &namazPages();  // the prayer, 18 rows, no text column
const QList<PageRow> &kuranPages();  // short suras, 16 rows

// A numbered page picture compiled into the lesson program.
struct BitmapInfo
{
    int number;
    int width;
    int height;
    int bits; // bits per pixel of the stored bitmap: 1, 4, 8 or 24
};

// Every page picture, by ascending number.
const QList<BitmapInfo> &pageBitmaps();

// The entry of pageBitmaps() with that number, or nullptr.
const BitmapInfo *pageBitmap(int number);

} // namespace tamrisk
