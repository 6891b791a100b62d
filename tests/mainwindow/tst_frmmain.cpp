/*
 * Checks program start and the main window. Main() must play the greeting, or the default sound
 * when the content root has no greeting file, then show the maximized main window and the start-up
 * picture. Further tests cover the toolbar's captions, places, fonts and tab order, the menus, the
 * reader launch, and that each button, menu item or key opens exactly one window. Before each
 * test, a device writing to soundLog and a starter recording into starts are installed. The
 * fixture's message box records into messages and answers OK, and cleanup unloads every form.
 * Windows are looked up in load order through platform::Forms and identified by objectName.
 */
#include "Dialog.h"
#include "Form1.h"
#include "LessonForms.h"
#include "ModulFunkciy.h"
#include "NachalnoeOkno.h"
#include "OProgramme.h"
#include "frmMain.h"

#include "platform/paths.h"
#include "platform/services.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "platform/twips.h"
#include "support/lessonslots.h"
#include "support/recordingdevice.h"
#include "support/recordingstarter.h"

#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tamrisk;

namespace {

// At file scope so the device's log callback can reach it; init clears it before each test.
QStringList soundLog;

// Each call also tells whether the main window was already on screen then.
QString mainWindowState()
{
    const frmMain *w = forms::frmMain().instanceIfLoaded();
    // instanceIfLoaded does not load the main window, so asking for its state never creates it.
    return w && w->isVisible() ? QStringLiteral(" (main window shown)") : QString();
}

// Each call to the device: "start <file>[ loop]", "default" or "stop", and whether
// the main window was on screen then.
std::unique_ptr<testsupport::RecordingDevice> recordingDevice()
{
    return testsupport::loggingDevice(&soundLog, testsupport::startWithFile, mainWindowState);
}

// Filled by the RecordingStarter that init installs, one entry per launch.
QList<testsupport::Start> starts;

using lessontest::unloadEverything;

// The names of the visible windows other than main, in the order they were loaded.
QStringList shownBesides(const QWidget *main)
{
    QStringList shown;
    // Walks the forms in load order, skipping the main window and any hidden form.
    for (int i = 0; i < platform::Forms::Count(); ++i) {
        QWidget *form = platform::Forms::Item(i)->widget();
        if (form != main && form->isVisible())
            shown << form->objectName();
    }
    return shown;
}

} // namespace

class TestFrmMain : public QObject
{
    Q_OBJECT
    QTemporaryDir root;
    QStringList messages;
    platform::ScopedServices services;

private slots:
    void initTestCase()
    {
        QVERIFY(root.isValid());
        services.contentRoot(QDir::toNativeSeparators(root.path()));
        // Each message is kept as "title: text" and answered with OK, so tests can require that
        // none appeared.
        services.messageBox([this](const QString &text, int, const QString &title) {
            messages << title + ": " + text;
            return platform::vbOK;
        });
        // Installs a no-op end handler.
        services.end([] {});
    }

    void init()
    {
        soundLog.clear();
        starts.clear();
        messages.clear();
        // A fresh logging device and starter for every test, since each is handed over by
        // unique_ptr.
        services.audioDevice(recordingDevice());
        services.processStarter(std::make_unique<testsupport::RecordingStarter>(&starts));
    }

    void cleanup() { unloadEverything(); }

    void mainStartsSoundThenMainWindowThenStartupPicture()
    {
        // The temporary root has no greeting file, so the single log entry is "default".
        Main();
        // One sound, started before the main window shows, and left playing
        // while the start-up picture comes up: no greeting file in this root.
        QCOMPARE(soundLog, QStringList{QStringLiteral("default")});
        // Exactly two forms, the main window loaded first. Activation of the picture arrives
        // later, hence the retried comparison.
        QCOMPARE(platform::Forms::Count(), 2);
        QCOMPARE(platform::Forms::Item(0), static_cast<platform::Form *>(forms::frmMain().instanceIfLoaded()));
        QCOMPARE(platform::Forms::Item(1), static_cast<platform::Form *>(forms::NachalnoeOkno().instanceIfLoaded()));
        QVERIFY(forms::frmMain()->isVisible());
        QVERIFY(forms::frmMain()->windowState() & Qt::WindowMaximized);
        QVERIFY(forms::NachalnoeOkno()->isVisible());
        QTRY_COMPARE(platform::Forms::ActiveForm(),
                     static_cast<platform::Form *>(forms::NachalnoeOkno().instanceIfLoaded()));
    }

    void greetingSoundPlaysFromTheContentRoot()
    {
        QFile wav(root.filePath("bismillahi.wav"));
        QVERIFY(wav.open(QIODevice::WriteOnly));
        // The smallest playable wave: 8-bit PCM, one sample.
        wav.write(QByteArray::fromHex("52494646250000005741564566" "6d7420100000000100010022560000225600000100080064617461010000008000"));
        wav.close();
        Main();
        // The entry has neither a loop nor a "(main window shown)" suffix, so the sound started
        // once, before the main window appeared.
        QCOMPARE(soundLog, QStringList{"start " + root.filePath("bismillahi.wav")});
        // Removed so later tests again find no greeting file.
        wav.remove();
    }

    void captionLayoutAndColours()
    {
        frmMain &w = forms::frmMain().Load();
        QCOMPARE(w.windowTitle(), QStringLiteral(" Тамриск -  Главное окно программы"));
        QCOMPARE(w.Toolbar1->height(), platform::twipsToPixels(660));
        QCOMPARE(w.mdiArea->background().color(), QColor(0, 170, 0));
    }

    void backgroundPictureAtTheTopLeft()
    {
        frmMain &w = forms::frmMain().Show();
        QCoreApplication::processEvents();
        const QImage shot = w.mdiArea->viewport()->grab().toImage();
        QVERIFY(!shot.isNull());
        // The picture covers the top left corner; the green shows only beyond it.
        QVERIFY(shot.pixelColor(5, 5) != QColor(0, 170, 0));
    }

    void restoredClientArea()
    {
        frmMain &w = forms::frmMain().Show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.setWindowState(Qt::WindowNoState);
        // The window manager answers the restore a moment later.
        QTRY_COMPARE(w.centralWidget()->size(), platform::twipsSize(9945, 5115));
    }

    void buttons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("width");
        QTest::newRow("Command1") << "Command1" << "Арабский" << "Обучение чтению по арабски" << 0 << 1575;
        QTest::newRow("Command2") << "Command2" << "Тажвид" << "Тажвид - наука правильного чтения Корана." << 1680 << 1215;
        QTest::newRow("Command3") << "Command3" << "Намаз" << "Заучивание основных частей молитвы" << 3000 << 1095;
        QTest::newRow("Command4") << "Command4" << "Коран" << "Заучивание коротких сур Корана." << 4200 << 1095;
        QTest::newRow("Command5") << "Command5" << "Ворелан" << "Запуск программы  Ворелан 1.0" << 5460 << 1215;
        QTest::newRow("Command6") << "Command6" << "Справка" << "О программе." << 6840 << 1335;
        QTest::newRow("Command7") << "Command7" << "Выход" << "Закрытие программы." << 8400 << 1095;
    }

    void buttons()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QString, toolTip);
        QFETCH(int, left);
        QFETCH(int, width);
        frmMain &w = forms::frmMain().Load();
        auto *b = w.Toolbar1->findChild<QPushButton *>(name);
        QVERIFY(b);
        QCOMPARE(b->text(), caption);
        QCOMPARE(b->toolTip(), toolTip);
        // Every toolbar button sits 80 twips down and is 495 twips high; only left and width vary.
        QCOMPARE(b->geometry(), platform::twipsRect(left, 80, width, 495));
        QCOMPARE(b->font().family(), QStringLiteral("Arial"));
        QCOMPARE(b->font().pointSizeF(), 14.25);
        QVERIFY(b->font().italic());
        QVERIFY(!b->font().bold());
    }

    void buttonsKeepTheirPlaceWhateverTheWidth()
    {
        frmMain &w = forms::frmMain().Show();
        w.setWindowState(Qt::WindowNoState);
        // At 300 pixels wide, the window is narrower than Command7's right edge. The button must
        // still keep its twips rectangle rather than follow the width.
        w.resize(300, 400);
        QCoreApplication::processEvents();
        QCOMPARE(w.Command7->geometry(), platform::twipsRect(8400, 80, 1095, 495));
    }

    void tabOrder()
    {
        frmMain &w = forms::frmMain().Load();
        // Command6 and Command7 come before Command5 in the focus chain.
        const QList<QWidget *> expected{w.Command1, w.Command2, w.Command3, w.Command4, w.Command6, w.Command7, w.Command5};
        QWidget *at = w.Command1;
        for (int i = 1; i < expected.size(); ++i) {
            // Walks the focus chain, skipping widgets that cannot take focus.
            at = at->nextInFocusChain();
            while (at->focusPolicy() == Qt::NoFocus)
                at = at->nextInFocusChain();
            QCOMPARE(at, expected[i]);
        }
    }

    void menus()
    {
        frmMain &w = forms::frmMain().Load();
        QStringList bar;
        QStringList items;
        for (QAction *top : w.menuBar()->actions()) {
            bar << top->text();
            for (QAction *a : top->menu()->actions()) {
                QVERIFY(!a->isSeparator());
                QVERIFY(a->shortcut().isEmpty());
                QVERIFY(!a->isCheckable());
                QVERIFY(a->isEnabled() && a->isVisible());
                // Records each item as "objectName=text", so both the name and the caption are
                // checked in order.
                items << a->objectName() + "=" + a->text();
            }
        }
        QCOMPARE(bar, (QStringList{"Программа", "Обучение", "Ворелан", "Помощь"}));
        QCOMPARE(items, (QStringList{"Zakrit=Закрыть окно", "Vihod=Выход из программы", "Arab=Арабский",
                                     "Tajwid=Тажвид", "Namaz=Намаз", "Kuran=Коран",
                                     "mnuVorelanStart=Статьи по Ворелану, перевод Корана.", "Spravka=Справка",
                                     "Oprog=О программе"}));
    }

    void readerStartsThroughTheShellEveryTime()
    {
        // Creates an empty file, made executable for its owner, where the reader program is looked
        // for.
        QDir(root.path()).mkpath("Vorelan");
        QFile program(root.filePath("Vorelan/Vorelan"));
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.close();
        program.setPermissions(program.permissions() | QFileDevice::ExeOwner);
        frmMain &w = forms::frmMain().Show();
        QTest::mouseClick(w.Command5, Qt::LeftButton);
        w.mnuVorelanStart->trigger();
        // The button and the menu item each launch once, so there are two starts. Each runs from
        // the program's folder with the argument "0".
        QCOMPARE(starts.size(), 2);
        QCOMPARE(starts[0].arguments, QStringList{"0"});
        QCOMPARE(QDir(starts[0].workingDirectory).canonicalPath(), QDir(root.filePath("Vorelan")).canonicalPath());
        QVERIFY(messages.isEmpty());
        program.remove();
    }

    void missingReaderIsSilent()
    {
        frmMain &w = forms::frmMain().Show();
        w.Command5_Click();
        // With no program file present, nothing is started and no message is shown.
        QVERIFY(starts.isEmpty());
        QVERIFY(messages.isEmpty());
    }

    // Enter, keypad Enter and the blank press the button that has the focus; the main
    // window has no default button.
    void keysPressTheFocusedButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("window");
        QTest::newRow("Enter on Command1") << "Command1" << int(Qt::Key_Return) << "frmArab";
        QTest::newRow("keypad Enter on Command4") << "Command4" << int(Qt::Key_Enter) << "frmKuran";
        QTest::newRow("Enter on Command6") << "Command6" << int(Qt::Key_Return) << "Form1";
        QTest::newRow("Enter on Command7") << "Command7" << int(Qt::Key_Return) << "Dialog";
        QTest::newRow("blank on Command3") << "Command3" << int(Qt::Key_Space) << "frmNamaz";
    }

    void keysPressTheFocusedButton()
    {
        QFETCH(QString, button);
        QFETCH(int, key);
        QFETCH(QString, window);
        frmMain &w = forms::frmMain().Show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // No button is default, so Enter only presses the button that has focus.
        for (QPushButton *b : w.findChildren<QPushButton *>())
            QVERIFY(!b->isDefault() && !b->autoDefault());
        auto *b = w.findChild<QPushButton *>(button);
        QVERIFY(b);
        b->setFocus(Qt::TabFocusReason);
        // Focus is set asynchronously after activation, hence the retried comparison.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(b));
        QTest::keyClick(b, Qt::Key(key));
        // Exactly one window besides the main one must be showing.
        QCOMPARE(shownBesides(&w), QStringList{window});
    }

    // Every button and menu item, pressed as the user presses it, opens its window.
    void commandsOpenTheirWindows_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("window");
        QTest::newRow("Command1") << "Command1" << "frmArab";
        QTest::newRow("Command2") << "Command2" << "frmTajwid";
        QTest::newRow("Command3") << "Command3" << "frmNamaz";
        QTest::newRow("Command4") << "Command4" << "frmKuran";
        QTest::newRow("Command6") << "Command6" << "Form1";
        QTest::newRow("Command7") << "Command7" << "Dialog";
        QTest::newRow("menu Arab") << "Arab" << "frmArab";
        QTest::newRow("menu Tajwid") << "Tajwid" << "frmTajwid";
        QTest::newRow("menu Namaz") << "Namaz" << "frmNamaz";
        QTest::newRow("menu Kuran") << "Kuran" << "frmKuran";
        QTest::newRow("menu Spravka") << "Spravka" << "Form1";
        QTest::newRow("menu Oprog") << "Oprog" << "OProgramme";
        QTest::newRow("menu Vihod") << "Vihod" << "Dialog";
    }

    void commandsOpenTheirWindows()
    {
        QFETCH(QString, control);
        QFETCH(QString, window);
        frmMain &w = forms::frmMain().Show();
        // The control is looked up as a button first, then as a menu action; an unknown name fails
        // the row.
        if (auto *button = w.findChild<QPushButton *>(control))
            QTest::mouseClick(button, Qt::LeftButton);
        else if (auto *item = w.findChild<QAction *>(control))
            item->trigger();
        else
            QFAIL("no such control");
        QCOMPARE(shownBesides(&w), QStringList{window});
    }
};

QTEST_MAIN(TestFrmMain)
#include "tst_frmmain.moc"
