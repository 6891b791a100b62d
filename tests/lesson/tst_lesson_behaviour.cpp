// What the lesson players do: navigation and its guards, the nested loader run,
// the sound buttons and auto-play, placement, hiding, closing, and the main
// window's lesson commands that drive them.
#include "lessonsupport.h"

#include "PlayerControls.h"
#include "shared/richtextbox.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

using namespace lessontest;
using tamrisk::CurrentPage;
using tamrisk::CurrentWavPath;
namespace forms = tamrisk::forms;

namespace {

// The player held in the lesson's slot. Every caller uses it right after a command or action that
// loaded that player.
LessonPlayer *loadedPlayer(Lesson lesson)
{
    return slotOf(lesson).instanceIfLoaded();
}

// Names of the windows loaded, in load order.
QStringList loadOrder()
{
    // Index 0 is the first window loaded, which the expected lists give as frmMain.
    QStringList names;
    for (int i = 0; i < platform::Forms::Count(); ++i)
        names << platform::Forms::Item(i)->widget()->objectName();
    return names;
}

} // namespace

// The services and the loader hook are members, so the fakes that initTestCase installs stay in
// force for every slot. content_ holds the written tree, and root_ is its path; expected sound
// paths are built on root_ with backslashes.
class TestLessonBehaviour : public QObject
{
    Q_OBJECT
    platform::ScopedServices services;
    tamrisk::ScopedPageLoaderHook loaderHook;

    QTemporaryDir content_;
    QString root_;

    // A player shown from the main window as the user opens it, the records cleared.
    LessonPlayer &open(Lesson lesson)
    {
        // Each case starts from a shown player at page 0 with empty records, so counts and sound
        // logs measure only the action under test.
        forms::frmMain().Show();
        LessonPlayer &p = slotOf(lesson).Show();
        CurrentPage = 0;
        runLoaderOf(lesson);
        clearRecords();
        return p;
    }

private slots:
    void initTestCase()
    {
        // If the content tree or the fakes cannot be set up, the whole suite fails here.
        QVERIFY(setUpContent(content_, root_, services, loaderHook));
    }
    // Resetting before and after each case keeps loaded windows and the shared page globals from
    // leaking between cases.
    void init() { resetProgram(); }
    void cleanup() { resetProgram(); }

    // last is the row count less one: Arabic 56 → 55, Tajweed 23 → 22, prayer 18 → 17 (caption
    // "18", the row number plus one), and suras 16 → 15 (caption "114").
    void lastPage_data()
    {
        QTest::addColumn<Lesson>("lesson");
        QTest::addColumn<int>("last");
        QTest::addColumn<QString>("caption");
        QTest::newRow("frmArab") << Lesson::Arab << 55 << "55";
        QTest::newRow("frmTajwid") << Lesson::Tajwid << 22 << "22";
        QTest::newRow("frmNamaz") << Lesson::Namaz << 17 << "18";
        QTest::newRow("frmKuran") << Lesson::Kuran << 15 << "114";
    }
    void lastPage()
    {
        QFETCH(Lesson, lesson);
        QFETCH(int, last);
        QFETCH(QString, caption);
        LessonPlayer &p = open(lesson);
        QTest::mouseClick(p.VKonec, Qt::LeftButton);
        QCOMPARE(CurrentPage, last);
        QCOMPARE(p.List1->currentRow(), last);
        QCOMPARE(p.List1->currentItem()->text(), caption);
        // Moving from page 0 to the last page enters the loader twice, the nested pair that
        // loaderRuns describes.
        QCOMPARE(counters().loaderRuns.size(), 2);
        QCOMPARE(counters().beeps, 0);

        // Once more on the last page: the page loads again, once, without a beep.
        clearRecords();
        QTest::mouseClick(p.VKonec, Qt::LeftButton);
        QCOMPARE(CurrentPage, last);
        QCOMPARE(counters().loaderRuns.size(), 1);
        QCOMPARE(counters().beeps, 0);

        QTest::mouseClick(p.VNachalo, Qt::LeftButton);
        QCOMPARE(CurrentPage, 0);
        QCOMPARE(p.List1->currentRow(), 0);
    }

    void beepAtTheEnds_data()
    {
        QTest::addColumn<Lesson>("lesson");
        QTest::addColumn<bool>("atEnd"); // true: Next on the last row; false: back on row 0
        for (Lesson l : {Lesson::Arab, Lesson::Tajwid, Lesson::Namaz, Lesson::Kuran}) {
            const QByteArray name = LessonPlayer::designOf(l).name;
            QTest::newRow(name + " next on the last page") << l << true;
            QTest::newRow(name + " back on the first page") << l << false;
        }
    }
    // A refused step beeps and changes nothing: no page, no selection, no sound.
    void beepAtTheEnds()
    {
        QFETCH(Lesson, lesson);
        QFETCH(bool, atEnd);
        LessonPlayer &p = open(lesson);
        // For the Next case the player is first moved to its last row; the Back case stays on row
        // 0, where open left it.
        if (atEnd)
            p.VKonec_Click();
        // With auto-play ticked and a looping sound running, the case can show that a refused step
        // neither plays, stops the loop, nor clears the tick.
        p.Avto->setChecked(true);
        p.Povtor_Click();
        const int row = p.List1->currentRow();
        const QString wav = CurrentWavPath;
        const QString rtf = tamrisk::CurrentRtfPath;
        const QImage picture = p.Image1->pixmap().toImage();
        const QString text = p.rtfBox ? p.rtfBox->toPlainText() : QString();
        QVERIFY(!picture.isNull());
        // Only the prayer player has no text box, so only its text stays empty.
        QCOMPARE(text.isEmpty(), lesson == Lesson::Namaz);
        clearRecords();

        QTest::mouseClick(atEnd ? p.Next : p.Predidushiy, Qt::LeftButton);

        QCOMPARE(counters().beeps, 1);
        QCOMPARE(CurrentPage, row);
        QCOMPARE(p.List1->currentRow(), row);
        QCOMPARE(CurrentWavPath, wav);
        QCOMPARE(tamrisk::CurrentRtfPath, rtf);
        QCOMPARE(p.Image1->pixmap().toImage(), picture);
        if (p.rtfBox)
            QCOMPARE(p.rtfBox->toPlainText(), text);
        QVERIFY(p.Avto->isChecked());
        QVERIFY(counters().loaderRuns.isEmpty());
        QVERIFY2(soundLog().isEmpty(), "the looping sound goes on untouched");
    }

    // runs is 2 when a button moves the page, 1 for a choice in the list or for VNachalo already
    // on row 0, and 0 when the list is set to its current row. QListWidget reports no change in
    // that last case.
    void loaderRuns_data()
    {
        QTest::addColumn<Lesson>("lesson");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("startRow");
        QTest::addColumn<int>("endRow");
        QTest::addColumn<int>("runs");
        QTest::newRow("next") << Lesson::Arab << "Next" << 0 << 1 << 2;
        QTest::newRow("next, prayer") << Lesson::Namaz << "Next" << 4 << 5 << 2;
        QTest::newRow("back") << Lesson::Tajwid << "Predidushiy" << 7 << 6 << 2;
        QTest::newRow("first page from elsewhere") << Lesson::Kuran << "VNachalo" << 9 << 0 << 2;
        QTest::newRow("first page on the first page") << Lesson::Kuran << "VNachalo" << 0 << 0 << 1;
        QTest::newRow("last page from elsewhere") << Lesson::Namaz << "VKonec" << 3 << 17 << 2;
        QTest::newRow("row chosen in the list") << Lesson::Arab << "list" << 0 << 7 << 1;
        QTest::newRow("same row set again") << Lesson::Arab << "same row" << 7 << 7 << 0;
    }
    // Entering the loader: twice for a step that starts outside the list (one run nested
    // in the other), once for a choice in the list, never a third time.
    void loaderRuns()
    {
        QFETCH(Lesson, lesson);
        QFETCH(QString, action);
        QFETCH(int, startRow);
        QFETCH(int, endRow);
        QFETCH(int, runs);
        LessonPlayer &p = open(lesson);
        // Moving the list to startRow already runs the loader, before the records are cleared, so
        // only the action's own runs are counted.
        if (startRow != 0)
            p.List1->setCurrentRow(startRow);
        QCOMPARE(CurrentPage, startRow);
        clearRecords();

        if (action == QLatin1String("list"))
            p.List1->setCurrentRow(endRow);
        else if (action == QLatin1String("same row"))
            p.List1->setCurrentRow(startRow);
        else
            QTest::mouseClick(p.findChild<QPushButton *>(action), Qt::LeftButton);

        // QStringList(runs, name) repeats the player's name runs times, so the order and count of
        // loader entries are both checked.
        QCOMPARE(counters().loaderRuns, QStringList(runs, p.objectName()));
        QCOMPARE(CurrentPage, endRow);
        QCOMPARE(p.List1->currentRow(), endRow);
        // mid(1) drops the first character of the design's sound folder text before it is appended
        // to root_ and a backslash. Compare the literal paths elsewhere, such as root_ +
        // "\WavKuran\0.wav" for suras page 0.
        QCOMPARE(CurrentWavPath, root_ + QLatin1Char('\\')
                                     + QLatin1String(LessonPlayer::designOf(lesson).soundFolder).mid(1)
                                     + pagesOf(lesson)[endRow].wav + QStringLiteral(".wav"));
        QCOMPARE(counters().beeps, 0);
    }

    void soundSequence_data()
    {
        // Under auto-play each loader run plays the page once. That is why a Next gives "play 1"
        // twice and VKonec from page 0 and then again gives three "play 114". Without auto-play a
        // Next leaves a running loop alone, cmdClose logs a stop, and the close box does not.
        QTest::addColumn<bool>("autoPlay");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("sounds");
        // Short suras: page 0 is "0", page 1 is "1", page 15 is "114".
        QTest::newRow("play") << false << QStringList{"Play"} << QStringList{"play 0"};
        QTest::newRow("stop while nothing plays") << false << QStringList{"Stop"} << QStringList{"stop"};
        QTest::newRow("repeat then next") << false << QStringList{"Povtor", "Next"} << QStringList{"loop 0"};
        QTest::newRow("repeat, next, play") << false << QStringList{"Povtor", "Next", "Play"}
                                            << QStringList{"loop 0", "play 1"};
        QTest::newRow("repeat then next, auto-play") << true << QStringList{"Povtor", "Next"}
                                                     << QStringList{"loop 0", "play 1", "play 1"};
        QTest::newRow("auto-play, choice in the list") << true << QStringList{"list 1"} << QStringList{"play 1"};
        QTest::newRow("auto-play, first page again") << true << QStringList{"VNachalo"} << QStringList{"play 0"};
        QTest::newRow("auto-play, last page twice") << true << QStringList{"VKonec", "VKonec"}
                                                    << QStringList{"play 114", "play 114", "play 114"};
        QTest::newRow("play once ends the loop") << false << QStringList{"Povtor", "Play"}
                                                 << QStringList{"loop 0", "play 0"};
        QTest::newRow("repeat then stop") << false << QStringList{"Povtor", "Stop"} << QStringList{"loop 0", "stop"};
        QTest::newRow("repeat then close") << false << QStringList{"Povtor", "cmdClose"}
                                           << QStringList{"loop 0", "stop"};
        QTest::newRow("repeat then close box") << false << QStringList{"Povtor", "close box"} << QStringList{"loop 0"};
        QTest::newRow("repeat then close, auto-play") << true << QStringList{"Povtor", "cmdClose"}
                                                      << QStringList{"loop 0", "stop"};
        QTest::newRow("repeat then close box, auto-play") << true << QStringList{"Povtor", "close box"}
                                                          << QStringList{"loop 0"};
        QTest::newRow("auto-play, next, back, repeat, stop") << true << QStringList{"Next", "Predidushiy", "Povtor", "Stop"}
                                                             << QStringList{"play 1", "play 1", "play 0", "play 0", "loop 0", "stop"};
        QTest::newRow("double-click on the picture") << false << QStringList{"double-click"} << QStringList{"play 0"};
        QTest::newRow("single click on the picture") << false << QStringList{"click"} << QStringList{};
        QTest::newRow("ticking auto-play") << false << QStringList{"tick"} << QStringList{};
        QTest::newRow("ticking auto-play, then next") << false << QStringList{"tick", "Next"}
                                                      << QStringList{"play 1", "play 1"};
    }
    // The sound calls that reach the device, clicking the real controls.
    void soundSequence()
    {
        QFETCH(bool, autoPlay);
        QFETCH(QStringList, actions);
        QFETCH(QStringList, sounds);
        LessonPlayer &p = open(Lesson::Kuran);
        // The window must be exposed before the mouse events go to the real widgets.
        QVERIFY(QTest::qWaitForWindowExposed(forms::frmMain()->windowHandle()));
        p.Avto->setChecked(autoPlay);
        clearRecords();

        for (const QString &a : actions) {
            if (a == QLatin1String("close box")) {
                // The sub-window's own close box, as opposed to the cmdClose button.
                p.subWindow()->close();
            } else if (a == QLatin1String("double-click")) {
                QTest::mouseDClick(p.Image1, Qt::LeftButton, {}, QPoint(20, 20));
            } else if (a == QLatin1String("click")) {
                QTest::mouseClick(p.Image1, Qt::LeftButton, {}, QPoint(20, 20));
            } else if (a == QLatin1String("tick")) {
                // This clicks near the box's left end at mid-height instead of the widget's
                // centre.
                QTest::mouseClick(p.Avto, Qt::LeftButton, {}, QPoint(8, p.Avto->height() / 2));
            } else if (a.startsWith(QLatin1String("list "))) {
                p.List1->setCurrentRow(a.mid(5).toInt());
            } else {
                // Any other action is taken as a button's object name. A missing button fails with
                // that name.
                QPushButton *button = p.findChild<QPushButton *>(a);
                QVERIFY2(button, qPrintable(a));
                QTest::mouseClick(button, Qt::LeftButton);
            }
        }
        QCOMPARE(soundLog(), sounds);

        // Either way of closing unloads the player, while the main window stays loaded.
        const bool closed = actions.contains(QStringLiteral("cmdClose")) || actions.contains(QStringLiteral("close box"));
        QCOMPARE(forms::frmKuran().IsLoaded(), !closed);
        if (closed) {
            // An index of -1 means the closed player is gone from the loaded-forms list.
            QCOMPARE(platform::Forms::IndexOf(&p), -1);
            QVERIFY(forms::frmMain().IsLoaded());
        }
    }

    // Enter, keypad Enter and the blank press the player's button that has the focus;
    // none of the buttons is a default button, so Enter elsewhere presses nothing.
    void keysPressTheFocusedButton_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("page"); // -1: the player closed
        QTest::addColumn<QStringList>("sounds");
        // Space on a button presses it too. Enter on the list or on the check box moves no page
        // and leaves the box unticked.
        QTest::newRow("Enter on Next") << "Next" << int(Qt::Key_Return) << 1 << QStringList{};
        QTest::newRow("keypad Enter on VKonec") << "VKonec" << int(Qt::Key_Enter) << 15 << QStringList{};
        QTest::newRow("blank on Next") << "Next" << int(Qt::Key_Space) << 1 << QStringList{};
        QTest::newRow("Enter on Play") << "Play" << int(Qt::Key_Return) << 0 << QStringList{"play 0"};
        QTest::newRow("Enter on Povtor") << "Povtor" << int(Qt::Key_Return) << 0 << QStringList{"loop 0"};
        QTest::newRow("Enter on Stop") << "Stop" << int(Qt::Key_Return) << 0 << QStringList{"stop"};
        QTest::newRow("Enter on cmdClose") << "cmdClose" << int(Qt::Key_Return) << -1 << QStringList{"stop"};
        QTest::newRow("Enter on the page list") << "List1" << int(Qt::Key_Return) << 0 << QStringList{};
        QTest::newRow("Enter on the auto-play box") << "Avto" << int(Qt::Key_Return) << 0 << QStringList{};
    }
    void keysPressTheFocusedButton()
    {
        QFETCH(QString, control);
        QFETCH(int, key);
        QFETCH(int, page);
        QFETCH(QStringList, sounds);
        LessonPlayer &p = open(Lesson::Kuran);
        // Focus and key events only reach the player once its main window is active.
        QVERIFY(QTest::qWaitForWindowActive(forms::frmMain().instanceIfLoaded()));
        auto *target = p.findChild<QWidget *>(control);
        QVERIFY(target);
        // With no default or auto-default button, Enter on the list or the check box cannot fall
        // through to a button press.
        for (QPushButton *b : p.findChildren<QPushButton *>())
            QVERIFY(!b->isDefault() && !b->autoDefault());
        target->setFocus(Qt::TabFocusReason);
        // QTRY_COMPARE waits until the focus has actually arrived before the key is sent.
        QTRY_COMPARE(QApplication::focusWidget(), target);
        clearRecords();
        QTest::keyClick(target, Qt::Key(key));
        QCOMPARE(soundLog(), sounds);
        if (page < 0) {
            QVERIFY(!forms::frmKuran().IsLoaded());
        } else {
            QVERIFY(forms::frmKuran().IsLoaded());
            QCOMPARE(int(CurrentPage), page);
            QCOMPARE(p.List1->currentRow(), page);
            QVERIFY(!p.Avto->isChecked());
        }
    }

    void placementArithmetic_data()
    {
        // The rows agree with left = (spare − 200) / 2 and top = (spare − 1398) / 2, so 4001 gives
        // 1900.5 and 1301.5. They expect 0 below those points: 299 gives left 0, and 1798 gives
        // top 0 even though the formula would give 200.
        QTest::addColumn<float>("spare"); // main window's outer size less the player's
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("top");
        QTest::newRow("300 spare") << 300.0f << 50.0f << 0.0f;
        QTest::newRow("299 spare") << 299.0f << 0.0f << 0.0f;
        QTest::newRow("4001 spare") << 4001.0f << 1900.5f << 1301.5f;
        QTest::newRow("1799 spare") << 1799.0f << 799.5f << 200.5f;
        QTest::newRow("1798 spare") << 1798.0f << 799.0f << 0.0f;
        QTest::newRow("none spare") << 0.0f << 0.0f << 0.0f;
        QTest::newRow("main window smaller") << -500.0f << 0.0f << 0.0f;
    }
    void placementArithmetic()
    {
        QFETCH(float, spare);
        QFETCH(float, left);
        QFETCH(float, top);
        // Three different player sizes give the same results, so placement depends only on the
        // difference in size.
        for (float size : {11880.0f + 240.0f, 12630.0f, 11685.5f}) {
            QCOMPARE(tamrisk::lessonPlayerLeft(size + spare, size), left);
            QCOMPARE(tamrisk::lessonPlayerTop(size + spare, size), top);
        }
    }

    void placementOnLoad_data()
    {
        QTest::addColumn<Lesson>("lesson");
        // The spare sizes are in the same units as Width() and Height(), in whole-pixel steps of
        // 15. For example, 300 spare gives left (300 − 200) / 2 = 50 and 1800 gives top (1800 −
        // 1398) / 2 = 201.
        QTest::addColumn<int>("spareWidth"); // whole pixels of the main window: multiples of 15 twips
        QTest::addColumn<int>("spareHeight");
        QTest::addColumn<float>("left");
        QTest::addColumn<float>("top");
        QTest::newRow("just room") << Lesson::Arab << 300 << 1800 << 50.0f << 201.0f;
        QTest::newRow("no room") << Lesson::Tajwid << 285 << 1785 << 0.0f << 0.0f;
        QTest::newRow("halves kept") << Lesson::Namaz << 4005 << 1815 << 1902.5f << 208.5f;
        QTest::newRow("large") << Lesson::Kuran << 6000 << 4500 << 2900.0f << 1551.0f;
    }
    // Placed from the main window's outer size when loaded, and not moved by its later changes.
    void placementOnLoad()
    {
        QFETCH(Lesson, lesson);
        QFETCH(int, spareWidth);
        QFETCH(int, spareHeight);
        QFETCH(float, left);
        QFETCH(float, top);
        tamrisk::frmMain &main = forms::frmMain().Load();
        // A probe instance measures the player's outer size. It is then unloaded, and its deferred
        // deletion is flushed, so the next Hide makes a fresh player placed from the new main
        // size.
        const LessonPlayer &probe = slotOf(lesson).Hide();
        const float w = probe.Width();
        const float h = probe.Height();
        // The outer width in these units is more than the inner pixel width times 15, because it
        // includes the frame.
        QVERIFY(w > probe.width() * 15.0f); // the outer frame, borders and title bar included
        slotOf(lesson).Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        main.setWidth(w + spareWidth);
        main.setHeight(h + spareHeight);
        QCOMPARE(main.Width(), w + spareWidth);
        QCOMPARE(main.Height(), h + spareHeight);

        LessonPlayer &p = slotOf(lesson).Hide();
        QCOMPARE(p.Width(), w);
        QCOMPARE(p.Left(), left);
        QCOMPARE(p.Top(), top);
        QCOMPARE(CurrentPage, 0);
        QCOMPARE(p.List1->currentRow(), 0);

        // Widening the main window afterwards and showing the player again must leave its place
        // unchanged.
        main.setWidth(w + spareWidth + 3000);
        slotOf(lesson).Show();
        QCOMPARE(p.Left(), left);
        QCOMPARE(p.Top(), top);
    }

    // Hidden by another lesson, a player keeps its page and its auto-play tick; shown
    // again by its command it comes back at its first page, still ticked.
    void hiddenPlayerKeepsState()
    {
        tamrisk::frmMain &main = forms::frmMain().Show();
        // Command1 shows the Arabic player; three Next clicks then leave it on row 3, looping
        // under auto-play.
        QTest::mouseClick(main.Command1, Qt::LeftButton);
        LessonPlayer &arab = *loadedPlayer(Lesson::Arab);
        arab.Next_Click();
        arab.Next_Click();
        arab.Next_Click();
        arab.Avto->setChecked(true);
        arab.Povtor_Click();
        const QImage page3 = arab.Image1->pixmap().toImage();
        const QString text3 = arab.rtfBox->toPlainText();
        clearRecords();

        // Showing the suras player repoints the shared page globals at that player's page 0, while
        // the hidden Arabic player keeps its own list row, picture and text.
        QTest::mouseClick(main.Command4, Qt::LeftButton);
        QVERIFY(!arab.isVisible());
        QVERIFY(loadedPlayer(Lesson::Kuran)->isVisible());
        QCOMPARE(arab.List1->currentRow(), 3);
        QVERIFY(arab.Avto->isChecked());
        QCOMPARE(arab.Image1->pixmap().toImage(), page3);
        QCOMPARE(arab.rtfBox->toPlainText(), text3);
        QCOMPARE(CurrentPage, 0);
        QCOMPARE(CurrentWavPath, root_ + QStringLiteral("\\WavKuran\\0.wav"));
        QVERIFY2(soundLog().isEmpty(), "the loop of the hidden player goes on");

        // The return from row 3 to row 0 runs the loader twice, as VNachalo from elsewhere does,
        // and auto-play plays page "001" on each run.
        QTest::mouseClick(main.Command1, Qt::LeftButton);
        QCOMPARE(loadedPlayer(Lesson::Arab), &arab);
        QVERIFY(arab.isVisible());
        QVERIFY(!loadedPlayer(Lesson::Kuran)->isVisible());
        QVERIFY(arab.Avto->isChecked());
        QCOMPARE(arab.List1->currentRow(), 0);
        QCOMPARE(CurrentPage, 0);
        QCOMPARE(soundLog(), QStringList({"play 001", "play 001"}));
    }

    void closedPlayerComesBackAfresh_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("close button") << false;
        QTest::newRow("close box") << true;
    }
    // Closed on page 10 and opened again: first page, unticked, placed from the main
    // window's size of that moment.
    void closedPlayerComesBackAfresh()
    {
        QFETCH(bool, closeBox);
        tamrisk::frmMain &main = forms::frmMain().Load();
        // Command2 loads the other three players hidden, in the order Namaz, Arab, Kuran, and then
        // shows Tajweed. Row 10 of that table plays t08.
        main.Command2_Click();
        LessonPlayer *p = loadedPlayer(Lesson::Tajwid);
        p->List1->setCurrentRow(10);
        p->Avto->setChecked(true);
        const float w = p->Width();
        const float h = p->Height();
        const QString page10 = CurrentWavPath;
        QCOMPARE(page10, root_ + QStringLiteral("\\WavTajwid\\t08.wav"));
        if (closeBox)
            p->subWindow()->close();
        else
            p->cmdClose_Click();
        // Either way of closing unloads only this player. The other three stay loaded in their
        // original order.
        QVERIFY(!forms::frmTajwid().IsLoaded());
        // Nothing resets the shared page state on a close.
        QCOMPARE(CurrentPage, 10);
        QCOMPARE(CurrentWavPath, page10);
        QCOMPARE(loadOrder(), QStringList({"frmMain", "frmNamaz", "frmArab", "frmKuran"}));
        // Flushing the deferred deletion destroys the closed window, so the next command builds a
        // new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        main.setWidth(w + 600);
        main.setHeight(h + 2100);
        clearRecords();
        main.Command2_Click();
        p = loadedPlayer(Lesson::Tajwid);
        QVERIFY(p);
        QCOMPARE(loadOrder(), QStringList({"frmMain", "frmNamaz", "frmArab", "frmKuran", "frmTajwid"}));
        QVERIFY(!p->Avto->isChecked());
        QCOMPARE(p->List1->currentRow(), 0);
        QCOMPARE(CurrentPage, 0);
        // New placement from the current main size: (600 − 200) / 2 = 200 and (2100 − 1398) / 2 =
        // 351.
        QCOMPARE(p->Left(), 200.0f);
        QCOMPARE(p->Top(), 351.0f);
        // Two runs from its load handler, one from the command.
        QCOMPARE(counters().loaderRuns, QStringList(3, QStringLiteral("frmTajwid")));
        // The new player starts unticked, so none of its three loader runs plays a sound.
        QVERIFY(soundLog().isEmpty());
    }

    void firstLessonCommand_data()
    {
        // The menu items Arab and Kuran load in the same order as Command1 and Command4.
        QTest::addColumn<QString>("control"); // a button or a menu item of the main window
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QString>("wav");
        QTest::newRow("Command1") << "Command1" << QStringList{"frmKuran", "frmNamaz", "frmTajwid", "frmArab"}
                                  << "\\Arab\\001.wav";
        QTest::newRow("Command2") << "Command2" << QStringList{"frmNamaz", "frmArab", "frmKuran", "frmTajwid"}
                                  << "\\WavTajwid\\t00.wav";
        QTest::newRow("Command3") << "Command3" << QStringList{"frmArab", "frmKuran", "frmTajwid", "frmNamaz"}
                                  << "\\Namaz\\1.wav";
        QTest::newRow("Command4") << "Command4" << QStringList{"frmArab", "frmNamaz", "frmTajwid", "frmKuran"}
                                  << "\\WavKuran\\0.wav";
        QTest::newRow("menu Arab") << "Arab" << QStringList{"frmKuran", "frmNamaz", "frmTajwid", "frmArab"}
                                   << "\\Arab\\001.wav";
        QTest::newRow("menu Kuran") << "Kuran" << QStringList{"frmArab", "frmNamaz", "frmTajwid", "frmKuran"}
                                    << "\\WavKuran\\0.wav";
    }
    // The first lesson command loads the other three hidden, in its order, each at its
    // first page, then shows its own; CurrentWavPath names the shown player's page 0.
    void firstLessonCommand()
    {
        QFETCH(QString, control);
        QFETCH(QStringList, order);
        QFETCH(QString, wav);
        tamrisk::frmMain &main = forms::frmMain().Show();
        QVERIFY(QTest::qWaitForWindowExposed(main.windowHandle()));
        // The control is looked up first as a button, then as a menu action.
        if (auto *button = main.findChild<QPushButton *>(control))
            QTest::mouseClick(button, Qt::LeftButton);
        else
            main.findChild<QAction *>(control)->trigger();

        QCOMPARE(loadOrder(), QStringList{"frmMain"} + order);
        // Items 1 to 4 are the players in load order, and only the last one, the lesson asked for,
        // is visible.
        for (int i = 0; i < 4; ++i) {
            auto *p = static_cast<LessonPlayer *>(platform::Forms::Item(i + 1)->widget());
            QCOMPARE(p->subWindow()->isVisible(), i == 3);
            QCOMPARE(p->List1->currentRow(), 0);
            QVERIFY(!p->Image1->pixmap().isNull());
        }
        QCOMPARE(main.mdiArea->activeSubWindow(), static_cast<LessonPlayer *>(platform::Forms::Item(4)->widget())->subWindow());
        QCOMPARE(CurrentPage, 0);
        QCOMPARE(CurrentWavPath, root_ + wav);
        // Each hidden player ran its loader twice from its load handler; the shown one
        // once more from the command.
        QStringList runs;
        // For example, Command4 gives Arab, Arab, Namaz, Namaz, Tajwid, Tajwid, Kuran, Kuran,
        // Kuran.
        for (const QString &name : order)
            runs << name << name;
        runs << order.last();
        QCOMPARE(counters().loaderRuns, runs);
    }

    // "Закрыть окно" right after start loads all four, invisible; the lesson
    // commands after it load nothing more.
    void closeWindowAfterStart()
    {
        tamrisk::frmMain &main = forms::frmMain().Show();
        main.Zakrit->trigger();
        // CurrentWavPath ends on the Arabic page because Arab is the last player loaded.
        QCOMPARE(loadOrder(), QStringList({"frmMain", "frmKuran", "frmNamaz", "frmTajwid", "frmArab"}));
        for (Lesson l : {Lesson::Arab, Lesson::Tajwid, Lesson::Namaz, Lesson::Kuran})
            QVERIFY(!loadedPlayer(l)->subWindow()->isVisible());
        QCOMPARE(CurrentWavPath, root_ + QStringLiteral("\\Arab\\001.wav"));

        clearRecords();
        QTest::mouseClick(main.Command2, Qt::LeftButton);
        // Tajweed is already loaded at row 0, so the command only shows it and runs its loader
        // once, and no fifth player window is created.
        QCOMPARE(counters().loaderRuns, QStringList{"frmTajwid"});
        QVERIFY(loadedPlayer(Lesson::Tajwid)->isVisible());
        QCOMPARE(platform::Forms::Count(), 5);
    }

    // A lesson command brings its visible player back to its first page; "Закрыть окно"
    // hides it and lets its loop play on.
    void commandOnVisiblePlayer()
    {
        tamrisk::frmMain &main = forms::frmMain().Show();
        main.Command1_Click();
        LessonPlayer &arab = *loadedPlayer(Lesson::Arab);
        // From row 12 the command's return to row 0 adds a list-change run to its own, which gives
        // the two runs counted below.
        arab.List1->setCurrentRow(12);
        arab.Povtor_Click();
        clearRecords();

        main.Command1_Click();
        QVERIFY(arab.isVisible());
        QCOMPARE(arab.List1->currentRow(), 0);
        QCOMPARE(counters().loaderRuns.size(), 2);

        // Zakrit hides the player but keeps it loaded.
        main.Zakrit_Click();
        QVERIFY(!arab.isVisible());
        QVERIFY(forms::frmArab().IsLoaded());
        QVERIFY2(soundLog().isEmpty(), "nothing stops the loop");
    }

    // Showing another lesson lets a playing loop go on, unless that lesson plays its page.
    void commandAndAutoPlay()
    {
        tamrisk::frmMain &main = forms::frmMain().Show();
        main.Command1_Click();
        // The Arabic page loops, and the prayer player is ticked for auto-play before anything
        // else happens.
        loadedPlayer(Lesson::Arab)->Povtor_Click();
        loadedPlayer(Lesson::Namaz)->Avto->setChecked(true);
        clearRecords();
        // The suras player is unticked, so showing it leaves the loop going with no call logged.
        main.Command4_Click();
        QVERIFY(soundLog().isEmpty());
        // The prayer player is already on row 0, so one loader run plays its page "1" once, and no
        // separate stop is logged.
        main.Command3_Click();
        QCOMPARE(soundLog(), QStringList{"play 1"});
    }
};

QTEST_MAIN(TestLessonBehaviour)
#include "tst_lesson_behaviour.moc"
