/*
 * Builds random Russian sentences for sample documents by choosing one of five sentence frames and
 * filling each slot from a fixed phrase list, then hands them out one at a time or joined into
 * paragraphs. Each Filler owns its own QRandomGenerator, so a given seed yields the same sequence
 * of sentences. It also keeps the set of sentences it has already returned, which sentence()
 * checks to avoid repeats. paragraph() calls sentence(), which calls draw(), and only draw() reads
 * the phrase lists, through pick().
 */
#include "prose.h"

#include <iterator>

namespace content {

namespace {

// Every list below agrees with the frames it is used in: people are one man
// (masculine singular), deeds are in the present tense, habits in the past.

const QString people[] = {
    QStringLiteral("Старый учитель"),          QStringLiteral("Молодой ученик"),
    QStringLiteral("Наш сосед"),               QStringLiteral("Усердный студент"),
    QStringLiteral("Деревенский садовник"),    QStringLiteral("Опытный переписчик книг"),
    QStringLiteral("Мой дед"),                 QStringLiteral("Городской библиотекарь"),
    QStringLiteral("Юный читатель"),           QStringLiteral("Седой мастер"),
    QStringLiteral("Хозяин соседней лавки"),   QStringLiteral("Младший брат"),
    QStringLiteral("Сельский кузнец"),         QStringLiteral("Бывалый караванщик"),
    QStringLiteral("Внимательный слушатель"),  QStringLiteral("Скромный ремесленник"),
};

// Time phrases sit between the person and the deed in the first frame, so each is lowercase and
// brings its own preposition where it needs one.
const QString times[] = {
    QStringLiteral("каждое утро"),
    QStringLiteral("по вечерам"),
    QStringLiteral("в долгие зимние вечера"),
    QStringLiteral("с первыми лучами солнца"),
    QStringLiteral("в свободный час"),
    QStringLiteral("перед сном"),
    QStringLiteral("по пятницам"),
    QStringLiteral("летом"),
    QStringLiteral("в дни праздника"),
    QStringLiteral("после работы"),
    QStringLiteral("на рассвете"),
    QStringLiteral("в прохладные часы перед закатом"),
    QStringLiteral("в минуту покоя"),
    QStringLiteral("даже в самые жаркие дни"),
    QStringLiteral("в начале каждой недели"),
    QStringLiteral("в дождливую погоду"),
};

// Deeds are whole predicates with no closing punctuation, because each frame that uses one appends
// either the full stop or ", потому что"; a deed may contain commas of its own.
const QString deeds[] = {
    QStringLiteral("открывает старую книгу и читает её вслух"),
    QStringLiteral("повторяет выученные накануне слова"),
    QStringLiteral("поливает деревья в маленьком саду"),
    QStringLiteral("пишет длинное письмо родным"),
    QStringLiteral("учит соседских детей первым буквам"),
    QStringLiteral("помогает соседям по хозяйству"),
    QStringLiteral("идёт на рынок за свежим хлебом"),
    QStringLiteral("слушает, как читают другие, и старается запомнить каждое слово"),
    QStringLiteral("приводит в порядок свои записи"),
    QStringLiteral("навещает больного друга"),
    QStringLiteral("чинит старую медную лампу"),
    QStringLiteral("делится хлебом с теми, кому нечего есть"),
    QStringLiteral("рассказывает детям истории о дальних странах"),
    QStringLiteral("переписывает красивым почерком строки из любимой книги"),
    QStringLiteral("подметает двор и кормит птиц"),
    QStringLiteral("сидит у окна и размышляет о прожитом дне"),
    QStringLiteral("разучивает новые слова чужого языка"),
    QStringLiteral("встречает гостей у ворот и провожает их до дороги"),
    QStringLiteral("собирает в саду спелые финики"),
    QStringLiteral("считает, сколько страниц ему осталось прочитать"),
};

// Reasons follow ", потому что" in the second frame; some are complete clauses with their own
// subject, and the rest are predicates whose subject is the person already named, so they use
// masculine forms such as его and ему.
const QString reasons[] = {
    QStringLiteral("знание, которое не повторяют, быстро забывается"),
    QStringLiteral("так его учили с самого детства"),
    QStringLiteral("видит в этом пользу для других"),
    QStringLiteral("любит порядок во всём"),
    QStringLiteral("доброе дело не пропадает даром"),
    QStringLiteral("не хочет терять ни одного дня"),
    QStringLiteral("верит, что терпение приносит плоды"),
    QStringLiteral("помнит, как когда-то помогали ему самому"),
    QStringLiteral("считает это своим долгом"),
    QStringLiteral("так ему спокойнее на душе"),
    QStringLiteral("дал слово и держит его"),
    QStringLiteral("знает цену времени"),
};

// Places open the third frame, so each starts with a capital letter and is followed directly by "
// жил ".
const QString places[] = {
    QStringLiteral("В одном приморском городе"),
    QStringLiteral("В небольшой деревне у реки"),
    QStringLiteral("В старом квартале у рынка"),
    QStringLiteral("Далеко в горах"),
    QStringLiteral("На краю пустыни"),
    QStringLiteral("В зелёной долине"),
    QStringLiteral("У большой дороги"),
    QStringLiteral("В древнем городе с высокими стенами"),
    QStringLiteral("В тихом селении среди садов"),
    QStringLiteral("На берегу солёного озера"),
    QStringLiteral("За пустыней, в оазисе"),
    QStringLiteral("В шумном портовом городе"),
};

// Characters are lowercase masculine nominatives: the subject of " жил " and the word that ",
// который " refers back to.
const QString characters[] = {
    QStringLiteral("бедный ткач"),          QStringLiteral("мудрый старик"),
    QStringLiteral("молодой переписчик книг"), QStringLiteral("честный торговец"),
    QStringLiteral("искусный гончар"),      QStringLiteral("добрый лекарь"),
    QStringLiteral("бедный пастух"),        QStringLiteral("учёный человек"),
    QStringLiteral("трудолюбивый земледелец"), QStringLiteral("старый рыбак"),
    QStringLiteral("странствующий сказитель"), QStringLiteral("умелый плотник"),
};

// Each habit continues the relative clause after ", который " and ends without punctuation.
const QString habits[] = {
    QStringLiteral("каждый день учил соседских детей грамоте"),
    QStringLiteral("знал наизусть множество стихов"),
    QStringLiteral("никогда не отказывал путникам в ночлеге"),
    QStringLiteral("делил свой хлеб с каждым, кто стучался в дверь"),
    QStringLiteral("записывал в тетрадь всё, что слышал от старших"),
    QStringLiteral("вставал до рассвета и ложился последним"),
    QStringLiteral("мог по звёздам найти дорогу домой"),
    QStringLiteral("умел помирить даже давних врагов"),
    QStringLiteral("хранил в сундуке старинные рукописи"),
    QStringLiteral("не брал платы с бедных"),
    QStringLiteral("посадил у дороги сто деревьев"),
    QStringLiteral("выучил грамоту, когда ему было уже за сорок"),
    QStringLiteral("больше всего на свете любил тишину и книги"),
    QStringLiteral("ни разу в жизни не сказал неправды"),
    QStringLiteral("каждую весну чинил соседям крыши"),
    QStringLiteral("подбирал на улице раненых птиц и выхаживал их"),
    QStringLiteral("переписал своей рукой десять книг"),
    QStringLiteral("помнил по именам всех жителей округи"),
};

// A question and its answer are kept together because an answer only fits its own question; the
// fourth frame adds the quotation marks and punctuation around both.
struct Exchange
{
    QString question; // without its question mark
    QString answer;   // without a closing full stop
};

// Exchanges are drawn as whole pairs, so these 32 entries give only 32 distinct dialogues before
// the asker and the answerer vary.
const Exchange exchanges[] = {
    {QStringLiteral("Почему ты каждый день повторяешь одни и те же слова"),
     QStringLiteral("Знание, которое не повторяют, уходит, как вода в песок")},
    {QStringLiteral("Зачем сажать дерево, если плоды соберут другие"),
     QStringLiteral("Я ем плоды деревьев, которые посадили до меня")},
    {QStringLiteral("Как научиться писать красиво"),
     QStringLiteral("Пиши каждый день по одной строке, но пиши её со вниманием")},
    {QStringLiteral("Что дороже золота"),
     QStringLiteral("Доброе имя и время, потраченное с пользой")},
    {QStringLiteral("С чего начинается дорога"),
     QStringLiteral("С первого шага, сделанного сегодня, а не завтра")},
    {QStringLiteral("Почему ты не споришь с теми, кто кричит"),
     QStringLiteral("Крик не делает слова правдивее")},
    {QStringLiteral("Как понять, что человек учён"),
     QStringLiteral("По тому, как внимательно он слушает других")},
    {QStringLiteral("Чем отплатить за доброту"),
     QStringLiteral("Добротой к тому, кто в ней нуждается")},
    {QStringLiteral("Зачем читать книгу второй раз"),
     QStringLiteral("Во второй раз видишь то, чего не заметил в первый")},
    {QStringLiteral("Сколько нужно учиться"),
     QStringLiteral("Всю жизнь, от колыбели до седин")},
    {QStringLiteral("Что делать, если не получается с первого раза"),
     QStringLiteral("Попробовать во второй и в третий, пока не получится")},
    {QStringLiteral("Почему ты отдал последний хлеб"),
     QStringLiteral("Завтра у меня будет новый, а голодному нужно сегодня")},
    {QStringLiteral("Какой язык самый трудный"),
     QStringLiteral("Тот, который не хочешь учить")},
    {QStringLiteral("Где найти хорошего друга"),
     QStringLiteral("Сначала стань хорошим другом сам")},
    {QStringLiteral("Отчего ты так спокоен в дороге"),
     QStringLiteral("Я вышел вовремя и знаю, куда иду")},
    {QStringLiteral("Зачем тебе столько книг"),
     QStringLiteral("Каждая из них — собеседник, который никогда не устаёт")},
    {QStringLiteral("Почему ты говоришь так тихо"),
     QStringLiteral("Чтобы меня слушали, а не просто слышали")},
    {QStringLiteral("Как не забыть прочитанное"),
     QStringLiteral("Расскажи его другому, и оно останется с тобой")},
    {QStringLiteral("Что важнее: быстро или правильно"),
     QStringLiteral("Правильно, а быстрота придёт с опытом")},
    {QStringLiteral("Почему ты встаёшь так рано"),
     QStringLiteral("Утренний час стоит двух вечерних")},
    {QStringLiteral("Чему научила тебя дорога"),
     QStringLiteral("Терпению и благодарности за каждый колодец")},
    {QStringLiteral("Как выбрать учителя"),
     QStringLiteral("Смотри не на его слова, а на его дела")},
    {QStringLiteral("Почему ты сначала слушаешь, а потом говоришь"),
     QStringLiteral("У человека два уха и один язык")},
    {QStringLiteral("Что труднее всего в учёбе"),
     QStringLiteral("Вернуться к книге на следующий день")},
    {QStringLiteral("Зачем записывать то, что и так помнишь"),
     QStringLiteral("Память слабеет, а строка на бумаге остаётся")},
    {QStringLiteral("Почему ты благодаришь даже за малое"),
     QStringLiteral("Кто не ценит малого, не оценит и большого")},
    {QStringLiteral("Как узнать, что урок выучен"),
     QStringLiteral("Когда сможешь объяснить его ребёнку")},
    {QStringLiteral("Отчего в твоём саду всегда порядок"),
     QStringLiteral("Я каждый день делаю понемногу и не жду, пока работа накопится")},
    {QStringLiteral("Зачем ты учишь буквы в такие годы"),
     QStringLiteral("Лучше начать поздно, чем не начать вовсе")},
    {QStringLiteral("Почему ты не торопишься с ответом"),
     QStringLiteral("Слово, сказанное второпях, потом долго догоняешь")},
    {QStringLiteral("Что взять с собой в дальнюю дорогу"),
     QStringLiteral("Воду, хлеб и доброе слово для попутчика")},
    {QStringLiteral("Кого называют богатым"),
     QStringLiteral("Того, кто доволен тем, что имеет")},
};

// Askers and answerers are masculine nominatives because the fourth frame uses the masculine past
// forms спросил and ответил.
const QString askers[] = {
    QStringLiteral("ученик"),     QStringLiteral("мальчик"),      QStringLiteral("путник"),
    QStringLiteral("молодой купец"), QStringLiteral("сосед"),     QStringLiteral("внук"),
    QStringLiteral("гость"),      QStringLiteral("юноша"),        QStringLiteral("любопытный прохожий"),
    QStringLiteral("младший брат"),
};

// Drawn independently of the asker, so any two roles can meet in any exchange.
const QString answerers[] = {
    QStringLiteral("учитель"),    QStringLiteral("старик"),       QStringLiteral("дед"),
    QStringLiteral("хозяин дома"), QStringLiteral("мудрец"),      QStringLiteral("караванщик"),
    QStringLiteral("старый садовник"), QStringLiteral("библиотекарь"), QStringLiteral("лекарь"),
    QStringLiteral("отец"),
};

// Scenes open the fifth frame, capitalized and in the present tense; each is joined by ", и " to
// one sceneLives entry.
const QString scenes[] = {
    QStringLiteral("Над пустыней встаёт солнце"),
    QStringLiteral("Над городом опускается вечер"),
    QStringLiteral("С гор дует прохладный ветер"),
    QStringLiteral("Начинается весна"),
    QStringLiteral("После долгой засухи наконец идёт дождь"),
    QStringLiteral("В садах зацветают гранатовые деревья"),
    QStringLiteral("На небе зажигаются первые звёзды"),
    QStringLiteral("Жара понемногу спадает"),
    QStringLiteral("Утренний туман рассеивается"),
    QStringLiteral("Караван подходит к колодцу у городских ворот"),
    QStringLiteral("Над крышами поднимается луна"),
    QStringLiteral("Кончается долгий летний день"),
};

// Lowercase clauses that complete a scene; any of them may follow any scene.
const QString sceneLives[] = {
    QStringLiteral("люди выходят на улицы"),
    QStringLiteral("лавки на рынке открывают свои двери"),
    QStringLiteral("дети спешат к учителю"),
    QStringLiteral("путники ищут место для ночлега"),
    QStringLiteral("в домах зажигают лампы"),
    QStringLiteral("старики садятся в тени у ворот"),
    QStringLiteral("хозяйки несут воду от колодца"),
    QStringLiteral("в мастерских стучат молотки"),
    QStringLiteral("всё вокруг понемногу затихает"),
    QStringLiteral("воздух наполняется запахом свежего хлеба"),
    QStringLiteral("в окнах библиотеки загорается свет"),
};

// Returns a reference to a uniformly chosen element. bounded(N) yields 0 to N-1, so the index is
// always in range, and N comes from the array's own type, so adding a phrase to a list needs no
// other change.
template <typename T, std::size_t N>
const T &pick(QRandomGenerator &random, const T (&list)[N])
{
    return list[random.bounded(int(N))];
}

} // namespace

// Composes one sentence from a randomly chosen frame; every call advances the shared generator, so
// the result depends on all earlier draws of this instance.
QString Filler::draw()
{
    // Frames weighted roughly by how many sentences each can make.
    const int frame = random_.bounded(100);
    // The roll is 0 to 99, so the five frames come up 32, 22, 24, 14 and 8 percent of the time; a
    // roll of 40, for example, fails this test and takes the second frame.
    if (frame < 32)
        return pick(random_, people) + u' ' + pick(random_, times) + u' ' + pick(random_, deeds)
               + u'.';
    // Second frame: person, deed, then a reason introduced by ", потому что", with no time phrase.
    if (frame < 54)
        return pick(random_, people) + u' ' + pick(random_, deeds) + QStringLiteral(", потому что ")
               + pick(random_, reasons) + u'.';
    // Third frame: a place, the character who lived there, and that character's habit.
    if (frame < 78)
        return pick(random_, places) + QStringLiteral(" жил ") + pick(random_, characters)
               + QStringLiteral(", который ") + pick(random_, habits) + u'.';
    if (frame < 92) {
        // Only the question and the answer come from the same entry; the asker and the answerer
        // are picked separately.
        const Exchange &exchange = pick(random_, exchanges);
        // The multi-argument arg() fills all four placeholders in one pass, so inserted text is
        // not scanned again for placeholders; the frame supplies the question mark, the quotation
        // marks and the final full stop.
        return QStringLiteral("«%1?» — спросил %2, и %3 ответил: «%4».")
            .arg(exchange.question, pick(random_, askers), pick(random_, answerers),
                 exchange.answer);
    }
    // The remaining rolls, 92 to 99, give the fifth frame.
    return pick(random_, scenes) + QStringLiteral(", и ") + pick(random_, sceneLives) + u'.';
}

// Returns a sentence this instance has not returned before, provided one of at most 41 draws finds
// one.
QString Filler::sentence()
{
    // A few fresh draws nearly always find an unused sentence; once a long
    // document has used most of them, a repeat is better than no text.
    QString text = draw();
    // Stops at the first unused text or after 40 redraws; in the second case the last draw is
    // returned even though it is a repeat.
    for (int attempt = 0; attempt < 40 && used_.contains(text); ++attempt)
        text = draw();
    // Inserting a repeat leaves the set unchanged, so it holds exactly the distinct sentences
    // returned so far and grows by one for each new sentence.
    used_.insert(text);
    return text;
}

// Joins the requested number of sentences with single spaces; a count of zero or less gives an
// empty string.
QString Filler::paragraph(int sentences)
{
    QString text;
    for (int i = 0; i < sentences; ++i) {
        // Skipping the separator before the first sentence avoids a leading space, so three
        // sentences give A, space, B, space, C.
        if (i)
            text += u' ';
        text += sentence();
    }
    return text;
}

} // namespace content
