/*
 * Builds the fixed table of the four lessons and the Arabic alphabet. Each table lives in a
 * function-local static list that is built once, on first call, and returned by reference, so
 * every caller shares the same entries. A lesson pairs its Russian and Arabic titles with folder
 * names taken from the tamrisk::lessons descriptors and a pointer to the function that yields its
 * page table. pageLabel and the picture code compare that pointer to tell the lessons apart.
 */
#include "lessons.h"

#include "LessonNames.h"

namespace content {

namespace {

// A null C string gives an empty QString. main's page writer treats an empty text folder as "this
// lesson has no RTF pages" and skips it.
QString folder(const char *name)
{
    return name ? QString::fromUtf8(name) : QString();
}

} // namespace

const QList<Lesson> &lessons()
{
    using namespace tamrisk::lessons;
    // The order of this list is the order in which main walks the lessons when writing page
    // pictures and RTF pages.
    static const QList<Lesson> list{
        {QStringLiteral("Учимся читать по арабски"), folder(Arab.soundFolder), folder(Arab.textFolder),
         QStringLiteral("القراءة العربية"), &tamrisk::arabPages},
        {QStringLiteral("Наука чтения Корана"), folder(Tajwid.soundFolder), folder(Tajwid.textFolder),
         QStringLiteral("التجويد"), &tamrisk::tajwidPages},
        {QStringLiteral("Уроки молитвы"), folder(Namaz.soundFolder), folder(Namaz.textFolder),
         QStringLiteral("الصلاة"), &tamrisk::namazPages},
        {QStringLiteral("Короткие суры Корана"), folder(Kuran.soundFolder), folder(Kuran.textFolder),
         QStringLiteral("سور قصيرة"), &tamrisk::kuranPages},
    };
    return list;
}

QString pageLabel(const Lesson &lesson, const tamrisk::PageRow &row)
{
    // The caption is trimmed before the number test, and the trimmed text is what goes into the
    // label. In the Kuran lesson, " 94 " gives "Сура 94"; in the prayer lesson it gives "Слайд
    // 94"; elsewhere "Страница 94". A caption such as "Введение" fails toInt and is returned as it
    // stands.
    const QString caption = row.caption.trimmed();
    bool numeric = false;
    caption.toInt(&numeric);
    if (!numeric)
        return caption;
    if (lesson.pages == &tamrisk::kuranPages)
        return QStringLiteral("Сура %1").arg(caption);
    if (lesson.pages == &tamrisk::namazPages)
        return QStringLiteral("Слайд %1").arg(caption);
    return QStringLiteral("Страница %1").arg(caption);
}

const QList<ArabicLetter> &arabicAlphabet()
{
    // The 28 letters are in alphabet order. Picture code indexes this list by (row index − 1)
    // modulo its size, so page rows past the 28th start again from the first letter.
    static const QList<ArabicLetter> letters{
        {QStringLiteral("ا"), QStringLiteral("Алиф")}, {QStringLiteral("ب"), QStringLiteral("Ба")},
        {QStringLiteral("ت"), QStringLiteral("Та")},   {QStringLiteral("ث"), QStringLiteral("Са")},
        {QStringLiteral("ج"), QStringLiteral("Джим")}, {QStringLiteral("ح"), QStringLiteral("Ха")},
        {QStringLiteral("خ"), QStringLiteral("Хо")},   {QStringLiteral("د"), QStringLiteral("Даль")},
        {QStringLiteral("ذ"), QStringLiteral("Заль")}, {QStringLiteral("ر"), QStringLiteral("Ра")},
        {QStringLiteral("ز"), QStringLiteral("Зай")},  {QStringLiteral("س"), QStringLiteral("Син")},
        {QStringLiteral("ش"), QStringLiteral("Шин")},  {QStringLiteral("ص"), QStringLiteral("Сод")},
        {QStringLiteral("ض"), QStringLiteral("Дод")},  {QStringLiteral("ط"), QStringLiteral("То")},
        {QStringLiteral("ظ"), QStringLiteral("Зо")},   {QStringLiteral("ع"), QStringLiteral("Айн")},
        {QStringLiteral("غ"), QStringLiteral("Гайн")}, {QStringLiteral("ف"), QStringLiteral("Фа")},
        {QStringLiteral("ق"), QStringLiteral("Коф")},  {QStringLiteral("ك"), QStringLiteral("Каф")},
        {QStringLiteral("ل"), QStringLiteral("Лям")},  {QStringLiteral("م"), QStringLiteral("Мим")},
        {QStringLiteral("ن"), QStringLiteral("Нун")},  {QStringLiteral("ه"), QStringLiteral("Ха")},
        {QStringLiteral("و"), QStringLiteral("Вав")},  {QStringLiteral("ي"), QStringLiteral("Йа")},
    };
    return letters;
}

} // namespace content
