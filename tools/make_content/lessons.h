#pragma once
#include "LessonPageTables.h"

#include <QList>
#include <QString>

namespace content {

// What the generator needs to know of a lesson besides its page table.
struct Lesson
{
    QString title;        // the lesson's name, as its player's frame shows it
    QString soundFolder;  // folder of its sounds under the lesson program's folder
    QString textFolder;   // folder of its RTF pages; empty for the prayer
    QString arabicTitle;  // a word in Arabic script for its pictures
    const QList<tamrisk::PageRow> &(*pages)();
};

const QList<Lesson> &lessons();

// How a page names itself in its picture, sound and text: "Сура 94",
// "Страница 5", "Слайд 3", "Введение", "Обложка".
QString pageLabel(const Lesson &lesson, const tamrisk::PageRow &row);

// The Arabic alphabet: the letter and its Russian name.
struct ArabicLetter
{
    QString letter;
    QString name;
};
const QList<ArabicLetter> &arabicAlphabet();

} // namespace content
