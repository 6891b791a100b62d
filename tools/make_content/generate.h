#pragma once
#include "lessons.h"
#include "output.h"
#include "prose.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

// The pieces of the sample content, each built from fixed data and fixed seeds.
namespace content {

// A numbered page picture, drawn at the size of its bitmap entry with the
// colours its depth allows (two for 1 bit, eleven for 4 bits).
QImage pagePicture(const Lesson &lesson, const tamrisk::PageRow &row, int rowIndex,
                   const tamrisk::BitmapInfo &bitmap);

// A finished picture file: its name and its bytes.
struct PictureFile
{
    QString fileName;
    QByteArray data;
};
// The lesson program's pictures and pointers (compiled in beside the page pictures).
QList<PictureFile> tamriskPictures();
// The article reader's pictures.
QList<PictureFile> vorelanPictures();

// The RTF page of a row of a lesson with a text column.
QByteArray pageRtf(const Lesson &lesson, const tamrisk::PageRow &row, int rowIndex);

// The article reader's chapters: file name and the caption of its menu item.
struct Article
{
    QString fileName;
    QString caption;
};
const QList<Article> &articles();
// The whole translations (34.rtf, 35.rtf) are long: at least 2 MB each.
QByteArray articleRtf(const Article &article);

// A sound to speak: its file, the espeak-ng voice and the words.
struct Speech
{
    QString path;
    QString voice;
    QString text;
};
// The greeting, the farewell and every page sound, with paths under programDir.
QList<Speech> speeches(const QString &programDir);
// Speaks every entry with espeak-ng (several at once) and writes the WAVE files
// through output. Failures are added to output's errors.
void speak(const QList<Speech> &list, const QString &espeak, const QString &scratchDir,
           Output &output);

// True when data is a RIFF WAVE file of 16-bit PCM samples.
bool isPcm16Wave(const QByteArray &data);

} // namespace content
