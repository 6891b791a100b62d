/*
 * Checks the exit confirmation Dialog: its layout and fonts against rows in twips, its frame, icon
 * and cursors, the focus path and keys, the farewell sound, what closes it, and how "Да" ends the
 * program. initTestCase writes Huruj.wav into a temporary content root and gives useServices an
 * end hook that counts ends and records platform::Forms::Count at that moment; init clears the
 * sound log and those two fields, and cleanup calls unloadEverything. yesEndsTheRealProcess reruns
 * this binary with TAMRISK_EXIT_WALK_CHILD set, which initMain turns into a run of exitWalkChild
 * instead of the tests.
 */
#include "windowsfixture.h"

#include "Dialog.h"
#include "LessonPlayer.h"
#include "frmMain.h"

#include "platform/twips.h"

#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>

using namespace tamrisk;
using namespace windowstest;

namespace {

// The child run of yesEndsTheRealProcess: the main window, all four players and the
// confirmation, then "Да" with the real end of the process.
int exitWalkChild()
{
    // QApplication keeps references to argc and argv for its whole life, so they are static rather
    // than locals.
    static int argc = 1;
    static char name[] = "tst_exitdialog";
    static char *argv[] = {name, nullptr};
    QApplication app(argc, argv);
    // No content: the farewell sound falls back to the default sound.
    platform::ScopedServices services;
    services.contentRoot(QDir::toNativeSeparators(QDir::tempPath() + "/tamrisk-no-content"))
        .audioDevice(recordingDevice());
    frmMain &main = forms::frmMain().Show();
    // Command1_Click loads the four lesson players, so with the main window and the confirmation
    // six windows are loaded when the count is printed.
    main.Command1_Click();
    activate(&main);
    // The main window is activated before Command7_Click opens the confirmation, as in
    // yesUnloadsTheLastLoadedFirstThenEnds.
    main.Command7_Click();
    // Pending events run before the lookup, as the in-process test does too.
    QCoreApplication::processEvents();
    Dialog *d = forms::Dialog().instanceIfLoaded();
    // Exit code 4 means the confirmation never opened; the parent's check for exit code 0 then
    // fails.
    if (!d)
        return 4;
    // Printed and flushed before the click, so the parent can read the window count however the
    // process ends inside the click.
    std::printf("confirmation open with %d windows loaded\n", platform::Forms::Count());
    std::fflush(stdout);
    // The click has to end the process; if it returns, the child prints "still running" and exits
    // with 3, both of which the parent rejects.
    d->OKButton->click();
    std::printf("still running\n");
    std::fflush(stdout);
    return 3;
}

} // namespace

class TestExitDialog : public QObject
{
    Q_OBJECT
    QTemporaryDir root;
    // Calls of the end hook installed in initTestCase; init sets it back to 0.
    int ends = 0;
    // platform::Forms::Count at the moment the end hook ran; -1 until it runs.
    int countAtEnd = -1;
    platform::ScopedServices services;

    // The sound log line expected for one farewell: "start " and the host path of Huruj.wav in
    // root, with no loop.
    QString farewell() const { return "start " + root.filePath("Huruj.wav"); }

    Dialog &openFromMainWindow()
    {
        // Gives the fixture's openFromMain the main window's Command7_Click and a lookup that
        // yields the Dialog once it is loaded.
        return openFromMain(&frmMain::Command7_Click, [] { return forms::Dialog().instanceIfLoaded(); });
    }

public:
    static void initMain()
    {
        // QTEST_MAIN calls initMain before any test runs; in the child started by
        // yesEndsTheRealProcess the variable is set, and the process leaves with exitWalkChild's
        // code instead of running the suite.
        if (qEnvironmentVariableIsSet("TAMRISK_EXIT_WALK_CHILD"))
            std::exit(exitWalkChild());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(root.isValid());
        // Huruj.wav is the farewell file the dialog plays from the content root; a missing one is
        // covered by missingFarewellFileChangesNothing.
        QVERIFY(writeWave(root.filePath("Huruj.wav")));
        QVERIFY(useServices(services, root, [this] {
            ++ends;
            countAtEnd = platform::Forms::Count();
        }));
    }

    void init()
    {
        // Tests compare whole logs and exact counts, so each starts with an empty log, no ends and
        // no recorded count.
        soundLog().clear();
        ends = 0;
        countAtEnd = -1;
    }

    void cleanup() { unloadEverything(); }

    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toolTip");
        // Rects are in twips; layout converts them with twipsRect before comparing them with the
        // pixel geometry.
        QTest::addColumn<QRect>("twips");
        QTest::newRow("Label1") << "Label1" << "Вы действительно хотите выйти из программы ?" << ""
                                << QRect(240, 1320, 3615, 615);
        QTest::newRow("OKButton") << "OKButton" << "Да" << "Полный выход из программы" << QRect(480, 2160, 1215, 495);
        QTest::newRow("CancelButton") << "CancelButton" << "Нет" << "Вернуться в программу"
                                      << QRect(2280, 2160, 1215, 495);
        // The banner carries neither text nor tool tip.
        QTest::newRow("Image1") << "Image1" << "" << "" << QRect(0, 0, 4050, 1230);
    }

    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, toolTip);
        QFETCH(QRect, twips);
        Dialog &d = forms::Dialog().Load();
        auto *w = d.findChild<QWidget *>(name);
        QVERIFY(w);
        QCOMPARE(w->geometry(), platform::twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
        QCOMPARE(w->toolTip(), toolTip);
        QCOMPARE(w->property("text").toString(), text);
        // All four widgets share one font: Arial, 12 points, bold.
        QCOMPARE(w->font().family(), QStringLiteral("Arial"));
        QCOMPARE(w->font().pointSizeF(), 12.0);
        QCOMPARE(w->font().weight(), QFont::Bold);
    }

    void window()
    {
        Dialog &d = forms::Dialog().Load();
        // The leading blanks belong to the title and are compared too.
        QCOMPARE(d.windowTitle(), QStringLiteral("   Тамриск"));
        // A fixed dialog frame: the client area cannot be resized.
        QCOMPARE(d.minimumSize(), platform::twipsSize(4035, 2790));
        QCOMPARE(d.maximumSize(), platform::twipsSize(4035, 2790));
        // No minimize or maximize box, only the close box, and no parent window.
        QVERIFY(!(d.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(d.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!d.parentWidget());
        // Kept out of the task bar, with the open book that every window but the start-up picture shows.
        QCOMPARE(d.windowType(), Qt::Tool);
        // The icons are compared as 16×16 images, since QIcon itself has no equality.
        const QIcon book(QStringLiteral(":/pictures/tamrisk_icon.png"));
        QVERIFY(!book.isNull());
        QCOMPARE(d.windowIcon().pixmap(16, 16).toImage(), book.pixmap(16, 16).toImage());
        QVERIFY(d.Label1->wordWrap());
        // The banner's picture is shown at its natural size from the top-left corner.
        QVERIFY(!d.Image1->hasScaledContents());
        QCOMPARE(d.Image1->alignment(), Qt::AlignLeft | Qt::AlignTop);
    }

    void loudspeakerPointerOverTheBannerOnly()
    {
        Dialog &d = forms::Dialog().Load();
        LessonPlayer &player = forms::frmArab().Load();
        auto *play = player.findChild<QWidget *>(QStringLiteral("Play"));
        QVERIFY(play);
        // Both cursors must be bitmap cursors before their pictures and hot spots are compared.
        QCOMPARE(play->cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(d.Image1->cursor().shape(), Qt::BitmapCursor);
        // The very picture that the players' Play button shows.
        QCOMPARE(d.Image1->cursor().pixmap().toImage(), play->cursor().pixmap().toImage());
        QCOMPARE(d.Image1->cursor().hotSpot(), play->cursor().hotSpot());
        // Everything else in the dialog keeps the arrow.
        for (QWidget *w : QList<QWidget *>{&d, d.Label1, d.OKButton, d.CancelButton})
            QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
    }

    void cancelHoldsTheFocusAndTabReachesYes()
    {
        Dialog &d = openFromMainWindow();
        // QTRY_COMPARE retries while events run, since the focus may arrive after the dialog is
        // opened.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d.CancelButton));
        QCOMPARE(d.CancelButton->nextInFocusChain(), static_cast<QWidget *>(d.OKButton));
        // Tab from "Нет" reaches "Да", and a second Tab wraps back to "Нет": the two buttons form
        // the whole tab cycle.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d.OKButton));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d.CancelButton));
    }

    void keys_data()
    {
        QTest::addColumn<bool>("tabFirst");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("ended");
        // tabFirst moves the focus to "Да" before the key; closed means the Dialog is unloaded
        // afterwards, and ended means the end hook ran once and the main window is unloaded.
        // Enter, keypad Enter and the space bar press whichever button has the focus, while Escape
        // leaves the dialog open.
        QTest::newRow("Enter presses Нет") << false << int(Qt::Key_Return) << true << false;
        QTest::newRow("keypad Enter presses Нет") << false << int(Qt::Key_Enter) << true << false;
        QTest::newRow("blank presses Нет") << false << int(Qt::Key_Space) << true << false;
        QTest::newRow("Escape does nothing") << false << int(Qt::Key_Escape) << false << false;
        QTest::newRow("Enter on Да ends") << true << int(Qt::Key_Return) << true << true;
        QTest::newRow("blank on Да ends") << true << int(Qt::Key_Space) << true << true;
        QTest::newRow("Escape on Да does nothing") << true << int(Qt::Key_Escape) << false << false;
    }

    void keys()
    {
        QFETCH(bool, tabFirst);
        QFETCH(int, key);
        QFETCH(bool, closed);
        QFETCH(bool, ended);
        Dialog &d = openFromMainWindow();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d.CancelButton));
        if (tabFirst)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(!forms::Dialog().IsLoaded(), closed);
        QCOMPARE(ends, ended ? 1 : 0);
        // Ending the program also unloads the main window; a dialog that is only closed leaves it
        // loaded.
        QCOMPARE(forms::frmMain().IsLoaded(), !ended);
    }

    void farewellSoundOnEachShowingAndBannerClick()
    {
        Dialog &d = openFromMainWindow();
        // The showing plays the farewell once, and each of the two banner clicks adds one more, so
        // three lines in all.
        QTRY_COMPARE(soundLog(), QStringList{farewell()});
        QTest::mouseClick(d.Image1, Qt::LeftButton);
        QTest::mouseClick(d.Image1, Qt::LeftButton);
        QCOMPARE(soundLog(), (QStringList{farewell(), farewell(), farewell()}));
        // A click on the label or the background plays nothing and closes nothing.
        QTest::mouseClick(d.Label1, Qt::LeftButton);
        // A point near the bottom-left corner lies below the buttons, which end at 2655 of the
        // dialog's 2790 twips of height, so it hits the background.
        QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(5, d.height() - 5));
        QCOMPARE(soundLog().size(), 3);
        QVERIFY(forms::Dialog().IsLoaded());

        // "Нет", then "Выход" again: a new confirmation, and the sound again.
        d.CancelButton->click();
        QVERIFY(!forms::Dialog().IsLoaded());
        openFromMainWindow();
        // The three earlier lines plus one for the new showing.
        QTRY_COMPARE(soundLog().size(), 4);
        QCOMPARE(soundLog().last(), farewell());
    }

    void farewellReplacesALoopingLessonSound()
    {
        frmMain &main = forms::frmMain().Show();
        QVERIFY(activate(&main));
        // A looping lesson sound of the farewell file itself is started directly on the platform
        // sound; the log is cleared after it, so only what Vihod_Click causes is compared.
        platform::sound().sndPlaySound(root.filePath("Huruj.wav"), platform::SND_ASYNC | platform::SND_LOOP);
        soundLog().clear();
        main.Vihod_Click();
        // Exactly one line: the farewell takes over without a separate stop in the log.
        QTRY_COMPARE(soundLog(), QStringList{farewell()});
    }

    void missingFarewellFileChangesNothing()
    {
        QTemporaryDir empty;
        platform::ScopedServices emptyRoot;
        // With an empty content root the farewell file cannot be found, so the default sound plays
        // instead, and "Да" still ends the program.
        emptyRoot.contentRoot(QDir::toNativeSeparators(empty.path()));
        Dialog &d = openFromMainWindow();
        QTRY_COMPARE(soundLog(), QStringList{QStringLiteral("default")});
        d.OKButton->click();
        QCOMPARE(ends, 1);
    }

    void switchingProgramsKeepsItOpenAndSilent()
    {
        Dialog &d = openFromMainWindow();
        QTRY_COMPARE(soundLog().size(), 1);
        // Neither switching to another program nor a foreign window opening and closing may unload
        // or hide the dialog or make it play again, so the log stays at its single line.
        switchToOtherProgram();
        QVERIFY(activate(&d));
        {
            ForeignWindow other;
            QVERIFY(activate(&d));
        }
        QCoreApplication::processEvents();
        QVERIFY(forms::Dialog().IsLoaded());
        QVERIFY(d.isVisible());
        QCOMPARE(soundLog().size(), 1);
    }

    void anotherWindowOfTheProgramClosesIt()
    {
        Dialog &d = openFromMainWindow();
        QPointer<QWidget> first(&d);
        // Activating the main window unloads the confirmation without ending, leaving only the
        // main window loaded.
        QVERIFY(activateMainWindow());
        QVERIFY(!forms::Dialog().IsLoaded());
        QCOMPARE(platform::Forms::Count(), 1);
        QCOMPARE(ends, 0);
        // "Выход" while one is open: the click activates the main window first, then a new one opens.
        forms::frmMain()->Command7_Click();
        QCoreApplication::processEvents();
        QVERIFY(forms::Dialog().IsLoaded());
        // Deferred deletes are run so the QPointer shows the first dialog was destroyed and not
        // reused for the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
    }

    void closeBoxOnlyClosesIt()
    {
        Dialog &d = openFromMainWindow();
        QTRY_COMPARE(soundLog().size(), 1);
        // close(), as the close box does, only unloads the dialog: no end, no second sound, and
        // the main window stays.
        d.close();
        QVERIFY(!forms::Dialog().IsLoaded());
        QCOMPARE(ends, 0);
        QCOMPARE(platform::Forms::Count(), 1);
        QCOMPARE(soundLog().size(), 1);
    }

    void yesWithOnlyTheMainWindow()
    {
        Dialog &d = openFromMainWindow();
        // Only the main window and the confirmation are loaded, so countAtEnd of 0 below shows
        // both were unloaded before the end hook ran.
        QCOMPARE(platform::Forms::Count(), 2);
        QList<QPointer<QWidget>> windows{forms::frmMain().instanceIfLoaded(), &d};
        d.OKButton->click();
        QCOMPARE(ends, 1);
        QCOMPARE(countAtEnd, 0);
        QCOMPARE(platform::Forms::Count(), 0);
        // The windows go by deferred deletion; running it must null every QPointer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const auto &w : windows)
            QVERIFY(w.isNull());
    }

    void yesEndsTheRealProcess()
    {
        // Without the test's end hook: the program that presses "Да" must be gone
        // before the statement after the click runs.
        QProcess child;
        // The child inherits this environment plus the variable that initMain looks for.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TAMRISK_EXIT_WALK_CHILD"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        // The child gets 30 seconds to start its QApplication, open the windows and end.
        QVERIFY(child.waitForFinished(30000));
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        // Six windows: the main window, the four players that Command1_Click loads, and the
        // confirmation.
        QVERIFY2(out.contains(QStringLiteral("confirmation open with 6 windows loaded")), qPrintable(out));
        QVERIFY2(!out.contains(QStringLiteral("still running")), qPrintable(out));
        // exitWalkChild itself only returns 3 or 4, so code 0 can come only from the program's own
        // end inside the click.
        QCOMPARE(child.exitCode(), 0);
    }

    void yesUnloadsTheLastLoadedFirstThenEnds()
    {
        frmMain &main = forms::frmMain().Show();
        // Loads frmKuran, frmNamaz and frmTajwid hidden, then frmArab.
        main.Command1_Click();
        QVERIFY(activate(&main));
        main.Command7_Click();
        QCoreApplication::processEvents();
        QVERIFY(forms::Dialog().IsLoaded());

        QList<platform::Form *> loaded;
        // Forms lists the loaded windows in load order, which expected spells out.
        for (int i = 0; i < platform::Forms::Count(); ++i)
            loaded << platform::Forms::Item(i);
        const QList<platform::Form *> expected{forms::frmMain().instanceIfLoaded(), forms::frmKuran().instanceIfLoaded(),
                                               forms::frmNamaz().instanceIfLoaded(), forms::frmTajwid().instanceIfLoaded(),
                                               forms::frmArab().instanceIfLoaded(), forms::Dialog().instanceIfLoaded()};
        QCOMPARE(loaded, expected);

        // The windows are destroyed in the order in which they were unloaded.
        QList<int> order;
        // Each frame's destruction appends its index in loaded, so order records the sequence of
        // destruction.
        for (int i = 0; i < loaded.size(); ++i)
            connect(loaded[i]->frame(), &QObject::destroyed, this, [&order, i] { order << i; });
        forms::Dialog()->OKButton->click();
        QCOMPARE(ends, 1);
        QCOMPARE(countAtEnd, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Last loaded is destroyed first: the confirmation (5), then frmArab (4), back to the main
        // window (0).
        QCOMPARE(order, (QList<int>{5, 4, 3, 2, 1, 0}));
        QVERIFY(!forms::frmMain().IsLoaded());
        QVERIFY(!forms::frmArab().IsLoaded());
    }
};

QTEST_MAIN(TestExitDialog)
#include "tst_exitdialog.moc"
