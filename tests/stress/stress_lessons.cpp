// The lesson program under stress, in its real windows on the real display and
// with the real sound service: each lesson opened from the main window, auto-play
// ticked, every page visited through Next, the page list, first and last, the
// sound played, repeated and stopped on every page, the player closed; the help
// and exit windows; then the whole round once more to see that memory does not grow.
#include "stresssupport.h"

#include "Dialog.h"
#include "Form1.h"
#include "LessonForms.h"
#include "LessonPageTables.h"
#include "LessonPlayer.h"
#include "ModulFunkciy.h"
#include "ModulZvuka.h"
#include "PlayerControls.h"
#include "frmMain.h"

#include "platform/forms.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/sound.h"
#include "shared/richtextbox.h"
#include "support/lessonslots.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <cstdlib>

using namespace tamrisk;
using lessontest::Lesson;
using stress::Content;

namespace {

stress::Options options;

struct LessonCase
{
    const char *name;
    Lesson lesson;
    QPushButton *frmMain::*command;
    platform::FormSlot<LessonPlayer> &(*slot)();
    const QList<PageRow> &(*pages)();
    const char *soundFolder;
    const char *textFolder; // nullptr: no text pages
    bool closeBox;          // closed by the window's close box rather than its close button
};

const LessonCase Lessons[] = {
    {"Arab", Lesson::Arab, &frmMain::Command1, &forms::frmArab, &arabPages, "\\Arab\\", "\\Arab\\", false},
    {"Tajwid", Lesson::Tajwid, &frmMain::Command2, &forms::frmTajwid, &tajwidPages, "\\WavTajwid\\", "\\RtfTajwid\\",
     true},
    {"Namaz", Lesson::Namaz, &frmMain::Command3, &forms::frmNamaz, &namazPages, "\\Namaz\\", nullptr, false},
    {"Kuran", Lesson::Kuran, &frmMain::Command4, &forms::frmKuran, &kuranPages, "\\WavKuran\\", "\\RtfKuran\\", true},
};

const LessonCase &caseOf(Lesson lesson)
{
    for (const LessonCase &c : Lessons) {
        if (c.lesson == lesson)
            return c;
    }
    return Lessons[0];
}

frmMain &mainWindow()
{
    return forms::frmMain().Load();
}

// A click on a caption of the page list, as the user makes it: scrolled into
// view first, since the list shows one caption at a time.
void clickRow(QListWidget *list, int row)
{
    QListWidgetItem *item = list->item(row);
    list->scrollToItem(item);
    const QRect r = list->visualItemRect(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

// Whether the sound server plays a stream of this process now.
bool soundServerHearsUs()
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("sink-inputs")});
    if (!pactl.waitForFinished(5000))
        return false;
    const QByteArray mark = "application.process.id = \"" + QByteArray::number(QCoreApplication::applicationPid()) + '"';
    return pactl.readAllStandardOutput().contains(mark);
}

// Lets the sound service and the windows do their work between two clicks.
void breathe()
{
    QTest::qWait(10);
}

} // namespace

class StressLessons : public QObject
{
    Q_OBJECT
    platform::ScopedServices services;

    long afterFirstRoundKb_ = 0;

    // What the player must show for row `row` of its lesson.
    void checkPage(const LessonCase &c, LessonPlayer *player, int row)
    {
        const PageRow &page = c.pages().at(row);
        QCOMPARE(int(CurrentPage), row);
        QCOMPARE(player->List1->currentRow(), row);
        // The pictures are compiled in: bad content never takes them away.
        QVERIFY2(!player->Image1->pixmap().isNull(), qPrintable(QStringLiteral("no picture on page %1").arg(row)));
        QCOMPARE(CurrentWavPath, options.root + QLatin1String(c.soundFolder) + page.wav + QStringLiteral(".wav"));
        // The content is what the caller says it is.
        const QString wave = platform::hostPath(CurrentWavPath);
        if (options.content == Content::Missing)
            QVERIFY2(!QFileInfo::exists(wave), qPrintable(wave));
        if (options.content == Content::Full || options.content == Content::BadText)
            QVERIFY2(platform::isPlayableWave(wave), qPrintable(wave));
        if (!c.textFolder)
            return;
        QCOMPARE(CurrentRtfPath, options.root + QLatin1String(c.textFolder) + page.rtf + QStringLiteral(".rtf"));
        const qint64 size = stress::regularFileSize(platform::hostPath(CurrentRtfPath));
        const bool empty = player->rtfBox->document()->isEmpty();
        if (options.content == Content::Missing)
            QVERIFY2(size < 0, qPrintable(CurrentRtfPath));
        // A page without a readable text never shows an earlier page's text.
        if (size <= 0)
            QVERIFY2(empty, qPrintable(QStringLiteral("text shown for the missing or empty %1").arg(CurrentRtfPath)));
        if (options.content == Content::Full || options.content == Content::BadSound)
            QVERIFY2(!empty, qPrintable(QStringLiteral("no text for %1").arg(CurrentRtfPath)));
    }

    void walk(const LessonCase &c)
    {
        const int count = int(c.pages().size());
        QElapsedTimer clock;
        clock.start();

        (mainWindow().*c.command)->click();
        LessonPlayer *player = c.slot().instanceIfLoaded();
        QVERIFY(player);
        QVERIFY(QTest::qWaitForWindowExposed(player));
        QCOMPARE(player->List1->count(), count);
        checkPage(c, player, 0);
        if (QTest::currentTestFailed())
            return;

        player->Avto->click();
        QVERIFY(player->Avto->isChecked());
        // A whole page sound in a loop reaches the sound server.
        if (options.content == Content::Full || options.content == Content::BadText) {
            player->Povtor->click();
            QTRY_VERIFY_WITH_TIMEOUT(soundServerHearsUs(), 10000);
        }

        // Next through to the end, with play, repeat and stop on the way.
        for (int row = 0; row < count; ++row) {
            checkPage(c, player, row);
            if (QTest::currentTestFailed())
                return;
            player->Povtor->click();
            breathe();
            player->Play->click();
            if (row % 3 == 0)
                player->Image1_DblClick();
            if (row % 4 == 0)
                player->Stop->click();
            breathe();
            player->Next->click();
        }
        // Next on the last page changes nothing.
        checkPage(c, player, count - 1);

        // Every caption of the page list, from the last to the first.
        for (int row = count - 1; row >= 0; --row) {
            clickRow(player->List1, row);
            breathe();
            checkPage(c, player, row);
            if (QTest::currentTestFailed())
                return;
        }
        player->VKonec->click();
        checkPage(c, player, count - 1);
        player->Predidushiy->click();
        checkPage(c, player, count - 2);
        player->VNachalo->click();
        checkPage(c, player, 0);
        player->Predidushiy->click();
        checkPage(c, player, 0);
        player->Povtor->click();
        breathe();

        // Closed: by its close button, which stops the sound, or by the close box, which leaves it playing.
        if (c.closeBox) {
            QVERIFY(player->subWindow());
            player->subWindow()->close();
        } else {
            player->cmdClose->click();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!c.slot().IsLoaded());
        breathe();
        QVERIFY2(clock.elapsed() < 60000, qPrintable(QStringLiteral("%1 took %2 ms").arg(QLatin1String(c.name))
                                                          .arg(clock.elapsed())));
    }

private slots:
    void initTestCase()
    {
        services.contentRoot(options.root);
        Main();
        QVERIFY(forms::frmMain().IsLoaded());
        QVERIFY(QTest::qWaitForWindowExposed(&mainWindow()));
        QCOMPARE(mainWindow().windowTitle(), QStringLiteral(" Тамриск -  Главное окно программы"));
    }

    void everyLessonEveryPage_data()
    {
        QTest::addColumn<Lesson>("lesson");
        for (const LessonCase &c : Lessons)
            QTest::newRow(c.name) << c.lesson;
    }
    void everyLessonEveryPage()
    {
        QFETCH(Lesson, lesson);
        walk(caseOf(lesson));
    }

    void helpExitAndCloseCommands()
    {
        mainWindow().Command6->click();
        QVERIFY(forms::Form1().IsLoaded());
        forms::Form1()->cmdOk->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!forms::Form1().IsLoaded());

        // The exit confirmation plays its farewell; "Нет" only closes it.
        mainWindow().Command7->click();
        QVERIFY(forms::Dialog().IsLoaded());
        breathe();
        forms::Dialog()->CancelButton->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!forms::Dialog().IsLoaded());
        QVERIFY(forms::frmMain().IsLoaded());

        // All four players at once through the menu, then "Закрыть окно" hides them all.
        mainWindow().Arab->trigger();
        mainWindow().Tajwid->trigger();
        mainWindow().Namaz->trigger();
        mainWindow().Kuran->trigger();
        QVERIFY(forms::frmKuran()->isVisible());
        mainWindow().Zakrit->trigger();
        for (const LessonCase &c : Lessons) {
            QVERIFY(c.slot().IsLoaded());
            QVERIFY(!c.slot()->isVisible());
            c.slot()->cmdClose->click();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        afterFirstRoundKb_ = stress::residentWithinBound("after the first round", options);
        QVERIFY2(afterFirstRoundKb_ > 0, "over the memory bound");
    }

    // The same round again must not pile up memory.
    void secondRoundDoesNotGrow()
    {
        if (stress::UnderAddressSanitizer)
            QSKIP("growth is not measurable under AddressSanitizer");
        for (const LessonCase &c : Lessons) {
            walk(c);
            if (QTest::currentTestFailed())
                return;
        }
        const QString growth = stress::secondRoundGrowth(afterFirstRoundKb_, 30, options);
        QVERIFY2(growth.isEmpty(), qPrintable(growth));
    }

    void cleanupTestCase()
    {
        sndPlaySoundA(QString(), SND_ASYNC);
        lessontest::unloadEverything();
        QVERIFY2(stress::endsWithinMemoryBound(options), "over the memory bound");
    }
};

int main(int argc, char *argv[])
{
    if (!stress::takeOptions(argc, argv, &options))
        return 2;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tamrisk"));
    platform::SoundService sound(platform::makeRealAudioDevice());
    StressLessons walk;
    return QTest::qExec(&walk, argc, argv) == 0 ? 0 : 1;
}

#include "stress_lessons.moc"
