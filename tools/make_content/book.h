#pragma once
// The body of a whole translation, written the same way into the sample book
// and into the long article that the RTF suites and benchmarks read beside its
// HTML twin: a note that it is no translation, then chapters of numbered
// verses, each chapter headed by its number in both scripts. A writer is
// anything with RtfWriter's calls for headings and paragraphs.
#include "prose.h"
#include "rtfwriter.h"

#include <QString>

namespace content {

// Arabic-Indic digits for a number written in Arabic script.
inline QString arabicDigits(const QString &number)
{
    QString out;
    for (const QChar c : number)
        out += c.isDigit() ? QChar(0x0660 + c.digitValue()) : c;
    return out;
}

template <class Writer>
void writeBookNote(Writer &out)
{
    out.beginParagraph(RtfWriter::Centre);
    out.italic(QStringLiteral("Образец текста. Это не перевод: под номерами глав и стихов здесь стоят "
                              "притчи, картины и беседы, составленные для проверки программы."));
    out.endParagraph();
}

// Chapter `chapter`; past the 114th the verses' count and length start over.
template <class Writer>
void writeBookChapter(Writer &out, int chapter, Filler &filler)
{
    const int sura = (chapter - 1) % 114 + 1;
    out.heading(QStringLiteral("Сура %1").arg(chapter), 32);
    out.beginParagraph(RtfWriter::Centre);
    out.arabic(QStringLiteral("سورة ") + arabicDigits(QString::number(chapter)), 36);
    out.endParagraph();
    const int verses = 8 + (sura * 37) % 61;
    for (int verse = 1; verse <= verses; ++verse) {
        out.beginParagraph(RtfWriter::Justify);
        out.bold(QStringLiteral("%1:%2").arg(chapter).arg(verse));
        out.text(QStringLiteral(" "));
        // Every seventh verse carries a remark in italics, as notes do.
        if (verse % 7 == 0) {
            out.text(filler.sentence() + u' ');
            out.italic(filler.sentence());
        } else {
            out.text(filler.paragraph(1 + (sura + verse) % 2));
        }
        out.endParagraph();
    }
}

} // namespace content
