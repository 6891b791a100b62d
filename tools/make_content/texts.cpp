/*
 * Builds the RTF bytes for sample lesson pages and for the articles of the menu. pageRtf writes
 * two headings, then picks one of three page builders by which page table the lesson points to,
 * and ends with a note that names the page's file. articleRtf writes either the whole book or an
 * ordinary article made of sections. Both seed their Filler by hashing names with seedOf, so a
 * file's text does not depend on which files were generated before it. articles() builds the
 * article list from the menu order table once and keeps it.
 */
#include "book.h"
#include "generate.h"
#include "rtfwriter.h"

#include "ArticleNames.h"

namespace content {

namespace {

// Hashes each 16-bit QChar code unit rather than UTF-8 bytes, so results differ from a byte-wise
// FNV-1a of the same text. Empty text returns the offset basis unchanged.
quint32 seedOf(const QString &text)
{
    // FNV-1a: a stable seed per file, whatever the order of generation.
    quint32 hash = 2166136261u;
    for (const QChar c : text) {
        hash ^= c.unicode();
        // Unsigned quint32 arithmetic wraps modulo 2^32, which the hash relies on.
        hash *= 16777619u;
    }
    return hash;
}

// Callers pass the file name with ".rtf" already appended, and the note is always the last
// paragraph of a page.
void sampleNote(RtfWriter &rtf, const QString &fileName)
{
    rtf.beginParagraph(RtfWriter::Left);
    rtf.italic(QStringLiteral("Образец страницы."));
    rtf.text(QStringLiteral(" Файл «%1» создан как пример; настоящая страница урока с тем же "
                            "именем займёт его место без изменения программы.")
                 .arg(fileName));
    rtf.endParagraph();
}

void kuranPage(RtfWriter &rtf, const tamrisk::PageRow &row, Filler &filler)
{
    // A row whose file is "0" is the lesson's opening page. Every other row treats its trimmed
    // caption as the sura number: the Arabic heading gets it through arabicDigits, while the
    // Russian text keeps it as written.
    if (row.rtf == QLatin1String("0")) {
        rtf.arabicLine(QStringLiteral("سور قصيرة"), 48);
        rtf.beginParagraph();
        rtf.text(QStringLiteral("Урок помогает "));
        rtf.bold(QStringLiteral("выучить наизусть"));
        rtf.text(QStringLiteral(" короткие суры Корана. На каждой странице — картинка, текст и "
                                "звук: выберите суру в списке, нажмите «Прослушать» и повторяйте "
                                "за чтецом."));
        rtf.endParagraph();
    } else {
        const QString number = row.caption.trimmed();
        rtf.arabicLine(QStringLiteral("سورة ") + arabicDigits(number), 44);
        rtf.beginParagraph();
        rtf.text(QStringLiteral("На этой странице в настоящем уроке стоят "));
        rtf.bold(QStringLiteral("текст суры %1").arg(number));
        rtf.text(QStringLiteral(", её чтение русскими буквами и перевод смыслов."));
        rtf.endParagraph();
    }
    // Both branches end with filler from the seeded Filler, so the same page gets the same text on
    // every run.
    rtf.paragraph(filler.paragraph(3), RtfWriter::Justify);
}

void tajwidPage(RtfWriter &rtf, const tamrisk::PageRow &row, int rowIndex, Filler &filler)
{
    rtf.arabicLine(QStringLiteral("التجويد"), 44);
    // Row 0 introduces the subject, and every later row names one rule by its caption. Every page
    // then gets filler and the same tip.
    if (rowIndex == 0) {
        rtf.beginParagraph();
        rtf.bold(QStringLiteral("Тажвид"));
        rtf.text(QStringLiteral(" — наука о правильном чтении Корана: как произносить каждую букву, "
                                "где тянуть звук и где делать остановку."));
        rtf.endParagraph();
    } else {
        rtf.beginParagraph();
        rtf.bold(QStringLiteral("Правило %1.").arg(row.caption));
        rtf.text(QStringLiteral(" Здесь в настоящем уроке объясняется одно правило чтения и "
                                "даются примеры к нему."));
        rtf.endParagraph();
    }
    rtf.paragraph(filler.paragraph(3), RtfWriter::Justify);
    rtf.beginParagraph();
    rtf.coloured(QStringLiteral("Совет: "), RtfWriter::DarkRed);
    rtf.italic(QStringLiteral("включите «Автоматическое прослушивание», чтобы слышать каждую "
                              "страницу сразу после перехода."));
    rtf.endParagraph();
}

void arabPage(RtfWriter &rtf, int rowIndex, Filler &filler)
{
    if (rowIndex == 0) {
        rtf.arabicLine(QStringLiteral("القراءة العربية"), 48);
        rtf.beginParagraph();
        rtf.text(QStringLiteral("В арабском алфавите "));
        rtf.bold(QStringLiteral("28 букв"));
        rtf.text(QStringLiteral(". Пишут и читают справа налево, а большинство букв соединяется с "
                                "соседними."));
        rtf.endParagraph();
    } else {
        // Rows from 1 on map to alphabet entries, so row 1 is entry 0. The modulo wraps larger
        // rows back to the start: with 28 entries, row 29 shows entry 0 again. The alphabet must
        // not be empty, or the modulo divides by zero.
        const ArabicLetter &letter =
            arabicAlphabet().at((rowIndex - 1) % arabicAlphabet().size());
        rtf.beginParagraph(RtfWriter::Centre);
        rtf.unicode(letter.letter, 96);
        rtf.text(QStringLiteral("   "));
        rtf.arabic(letter.letter, 96);
        rtf.endParagraph();
        rtf.beginParagraph();
        rtf.text(QStringLiteral("Буква "));
        rtf.bold(QStringLiteral("«%1»").arg(letter.name));
        rtf.text(QStringLiteral(". Послушайте, как она звучит, и повторите несколько раз."));
        rtf.endParagraph();
    }
    rtf.paragraph(filler.paragraph(2), RtfWriter::Justify);
}

} // namespace

QByteArray pageRtf(const Lesson &lesson, const tamrisk::PageRow &row, int rowIndex)
{
    RtfWriter rtf;
    // Folder and file name are hashed together, so two lessons that both have a page "0" still get
    // different filler.
    Filler filler(seedOf(lesson.textFolder + row.rtf));
    rtf.heading(lesson.title, 24, RtfWriter::DarkBlue);
    rtf.heading(pageLabel(lesson, row), 40);
    // The branch is chosen by the address of the page table, not by its contents. A lesson that
    // points to neither the kuran nor the tajwid table falls through to arabPage.
    if (lesson.pages == &tamrisk::kuranPages)
        kuranPage(rtf, row, filler);
    else if (lesson.pages == &tamrisk::tajwidPages)
        tajwidPage(rtf, row, rowIndex, filler);
    else
        arabPage(rtf, rowIndex, filler);
    sampleNote(rtf, row.rtf + QStringLiteral(".rtf"));
    return rtf.finish();
}

const QList<Article> &articles()
{
    // The static local is built once, on first call, and later calls return the same list. Its
    // order follows InMenuOrder, and the UTF-8 file and caption fields become QStrings.
    static const QList<Article> list = [] {
        QList<Article> all;
        for (const vorelan::articles::Article &article : vorelan::articles::InMenuOrder)
            all.append({QString::fromUtf8(article.file), QString::fromUtf8(article.caption)});
        return all;
    }();
    return list;
}

namespace {

bool isWholeBook(const Article &article)
{
    using namespace vorelan::articles;
    // Only the menu entries mnu34 and mnu35 are whole books, matched by comparing file names.
    return article.fileName == QLatin1String(mnu34.file) || article.fileName == QLatin1String(mnu35.file);
}

// Terms of the glossary with plain explanations of what the words mean.
void glossary(RtfWriter &rtf)
{
    const QList<QPair<QString, QString>> terms{
        {QStringLiteral("Аят"), QStringLiteral("стих, наименьшая часть суры.")},
        {QStringLiteral("Басмала"), QStringLiteral("слова «Во имя Аллаха Милостивого Милосердного».")},
        {QStringLiteral("Дуа"), QStringLiteral("мольба, обращение к Богу своими словами.")},
        {QStringLiteral("Кибла"), QStringLiteral("направление, к которому обращаются в молитве.")},
        {QStringLiteral("Намаз"), QStringLiteral("обязательная молитва.")},
        {QStringLiteral("Ракаат"), QStringLiteral("часть намаза, повторяемая несколько раз.")},
        {QStringLiteral("Сура"), QStringLiteral("глава Корана.")},
        {QStringLiteral("Тажвид"), QStringLiteral("правила чтения Корана.")},
        {QStringLiteral("Хадис"), QStringLiteral("предание о словах и делах пророка.")},
    };
    for (const auto &[term, meaning] : terms) {
        rtf.beginParagraph();
        rtf.bold(term);
        rtf.text(QStringLiteral(" — ") + meaning);
        rtf.endParagraph();
    }
}

// The note comes first, then chapters 1 to 114 in order. All of them share one Filler, so each
// chapter continues its sequence.
void wholeBook(RtfWriter &rtf, Filler &filler)
{
    writeBookNote(rtf);
    for (int sura = 1; sura <= 114; ++sura)
        writeBookChapter(rtf, sura, filler);
}

void ordinaryArticle(RtfWriter &rtf, const Article &article, Filler &filler)
{
    rtf.beginParagraph(RtfWriter::Centre);
    // The mnu17 article gets the glossary in place of sections. The centred paragraph is closed
    // before returning, so the RTF stays balanced.
    if (article.fileName == QLatin1String(vorelan::articles::mnu17.file)) {
        rtf.italic(QStringLiteral("Образец словарика программы «Ворелан»: короткие пояснения слов, "
                                  "составленные для проверки программы."));
        rtf.endParagraph();
        glossary(rtf);
        return;
    }
    rtf.italic(QStringLiteral("Образец статьи программы «Ворелан»: притчи и беседы, составленные для "
                              "проверки программы; они не излагают учения и не содержат цитат."));
    rtf.endParagraph();
    static const QString sectionTitles[] = {
        QStringLiteral("Вступление"),
        QStringLiteral("О пользе знания"),
        QStringLiteral("Рассказы о людях прошлого"),
        QStringLiteral("Беседы учителя с учеником"),
        QStringLiteral("О терпении и доброте"),
        QStringLiteral("Заключение"),
    };
    // seed % 4 gives 0 to 3, so an article has 3 to 6 sections. With 5 sections, s = 0 to 3 use
    // titles 0 to 3 and s = 4 uses title 5. Title 4 appears only when there are 6 sections. At
    // most 6 sections keeps s within the six titles.
    const int sections = 3 + int(seedOf(article.fileName) % 4);
    for (int s = 0; s < sections; ++s) {
        const QString &title = s == sections - 1 ? sectionTitles[5] : sectionTitles[s];
        rtf.heading(title, 30, RtfWriter::DarkBlue);
        for (int k = 0; k < 3; ++k) {
            rtf.beginParagraph(RtfWriter::Justify);
            // Only the first paragraph of the first section opens with the article's caption in
            // bold.
            if (k == 0 && s == 0) {
                rtf.bold(article.caption);
                rtf.text(QStringLiteral(". "));
            }
            rtf.text(filler.paragraph(4));
            // The third paragraph of every section ends with an italic sentence.
            if (k == 2) {
                rtf.text(QStringLiteral(" "));
                rtf.italic(filler.sentence());
            }
            rtf.endParagraph();
        }
        // The Arabic line appears once, after the first section's paragraphs.
        if (s == 0) {
            rtf.arabicLine(QStringLiteral("بسم الله الرحمن الرحيم"), 36);
        }
    }
}

} // namespace

QByteArray articleRtf(const Article &article)
{
    RtfWriter rtf;
    // Articles are seeded by file name alone, the same value ordinaryArticle hashes again to pick
    // its section count.
    Filler filler(seedOf(article.fileName));
    rtf.heading(article.caption, 40);
    if (isWholeBook(article))
        wholeBook(rtf, filler);
    else
        ordinaryArticle(rtf, article, filler);
    return rtf.finish();
}

} // namespace content
