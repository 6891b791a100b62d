// Start-up and the greeting window.
#include "readerfixture.h"

#include "Module1.h"
#include "frmLogin.h"
#include "frmMain.h"

#include "platform/twips.h"

#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace vorelan;
using platform::Forms;
using platform::twipsRect;

namespace {

// Tests the greeting window frmLogin: its label and picture layout in twips, which clicks and keys
// close it, how Main() shows it over a maximized main window, how the About item and the Help
// button reuse the shared instance, and that the process ends only when its last window is
// unloaded. greetingWindows scans the Forms registry for frmLogin instances;
// waitForGreetingInFront uses it, hence the early declaration. Tests hold windows in a QPointer
// and ask isLoaded, so a deleted window reads as not loaded instead of dangling. Each test gets a
// fresh Sandbox, whose destruction unloads whatever windows remain.
QList<frmLogin *> greetingWindows();

// Waits until Main's greeting window is on screen and the active window, as
// the user finds it after start.
void waitForGreetingInFront()
{
    // value(0) gives null when no greeting is loaded, which the next check then fails.
    frmLogin *greeting = greetingWindows().value(0);
    QVERIFY(greeting);
    QVERIFY(QTest::qWaitForWindowActive(greeting));
    // Both the platform's active window and the registry's own active form must be the greeting;
    // QTRY allows the registry to catch up after the activation event.
    QTRY_COMPARE(Forms::ActiveForm(), static_cast<platform::Form *>(greeting));
}

QList<frmLogin *> greetingWindows()
{
    QList<frmLogin *> found;
    // The dynamic_cast filters the registry down to greeting windows, in the order they were
    // loaded.
    for (int i = 0; i < Forms::Count(); ++i) {
        if (auto *g = dynamic_cast<frmLogin *>(Forms::Item(i)))
            found << g;
    }
    return found;
}

bool isLoaded(const QPointer<frmLogin> &window)
{
    // False both when the window has been deleted and when it still exists but is no longer
    // loaded.
    return window && window->isLoaded();
}

} // namespace

class TestReaderGreeting : public QObject
{
    Q_OBJECT

    std::unique_ptr<readertest::Sandbox> box;

private slots:
    void init() { box = std::make_unique<readertest::Sandbox>(); }
    void cleanup() { box.reset(); }

    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<double>("pointSize");
        // Each row gives an object name, the expected text, the rectangle in twips and the point
        // size; the array label lblLabels(n) is found under the name lblLabels_n.
        QTest::newRow("Label2") << "Label2" << QStringLiteral("Программа") << QRect(3480, 1080, 1455, 300) << 12.0;
        QTest::newRow("lblLabels(0)") << "lblLabels_0" << QStringLiteral("ВОРЕЛАН") << QRect(4080, 1440, 2340, 615)
                                      << 24.0;
        QTest::newRow("lblLabels(1)") << "lblLabels_1" << QStringLiteral("Версия 1.0")
                                      << QRect(5520, 2040, 1320, 495) << 12.0;
        QTest::newRow("Label1") << "Label1"
                                << QStringLiteral("Ассалям алейкум всем мусульманам и мусульманкам."
                                                  "           Мир вам и милосердие Аллаха и Его благодать.")
                                << QRect(480, 2640, 6015, 735) << 12.0;
        // Label3 has no fixed expected text here; only that its text is not blank is checked.
        QTest::newRow("Label3") << "Label3" << QString() << QRect(3600, 120, 3135, 735) << 14.25;
    }
    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QRect, twips);
        QFETCH(double, pointSize);
        frmLogin window;
        auto *label = window.findChild<QLabel *>(name);
        QVERIFY(label);
        if (!text.isEmpty())
            QCOMPARE(label->text(), text);
        else
            QVERIFY(!label->text().trimmed().isEmpty());
        // The label's pixel geometry must equal the twips rectangle converted by twipsRect,
        // rounding included.
        QCOMPARE(label->geometry(), twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
        QCOMPARE(label->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(label->font().pointSizeF(), pointSize);
        // All five labels share one font: bold italic Times New Roman, word-wrapped and
        // left-aligned, differing only in size.
        QCOMPARE(label->font().weight(), QFont::Bold);
        QVERIFY(label->font().italic());
        QVERIFY(label->wordWrap());
        QVERIFY(label->alignment() & Qt::AlignLeft);
    }

    void windowAndPicture()
    {
        frmLogin window;
        QCOMPARE(window.windowTitle(), QStringLiteral(" Во имя Аллаха Милостивого Милосердного"));
        QCOMPARE(window.size(), platform::twipsSize(6885, 3465));
        // Equal minimum and maximum sizes fix the window's size, so it cannot be resized.
        QCOMPARE(window.minimumSize(), window.maximumSize());
        const Qt::WindowFlags flags = window.windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(window.isWindow());
        // A top-level window with no parent widget.
        QVERIFY(!window.parentWidget());
        QCOMPARE(window.Image1->geometry(), twipsRect(120, 120, 3195, 2340));
        QCOMPARE(window.lblLabels[0]->text(), QStringLiteral("ВОРЕЛАН"));
        QCOMPARE(window.lblLabels[1]->text(), QStringLiteral("Версия 1.0"));
        QVERIFY2(!window.Image1->pixmap().isNull(), "the greeting picture is compiled in");
        // The pixmap keeps its own 213 by 156 pixels, independent of Image1's twips geometry.
        QCOMPARE(window.Image1->pixmap().size(), QSize(213, 156));
        QVERIFY(!window.windowIcon().isNull());
    }

    void startShowsMaximizedMainWindowAndGreetingInFront()
    {
        // Main() runs the program's start-up: it sets MainWindow and loads one greeting window.
        Main();
        QVERIFY(MainWindow);
        const QList<frmLogin *> greetings = greetingWindows();
        QCOMPARE(greetings.size(), 1);
        frmLogin *greeting = greetings.first();
        // The greeting shown at start-up is a window of its own; the shared instance stays
        // unloaded.
        QVERIFY(!frmLogin::Shared().IsLoaded());
        QVERIFY(QTest::qWaitForWindowExposed(MainWindow));
        QVERIFY(MainWindow->isMaximized());
        QVERIFY(greeting->isVisible());
        QTRY_COMPARE(Forms::ActiveForm(), static_cast<platform::Form *>(greeting));
        QCOMPARE(MainWindow->mdiArea->subWindowList().size(), 0);
        // Centred on the free area of the screen, its frame included, as the window manager shows it.
        const QPoint screenCentre = greeting->screen()->availableGeometry().center();
        // Within 2 pixels of Manhattan distance, so the rounding of an odd size is allowed.
        QTRY_VERIFY((desktop::onScreen(greeting).frame.center() - screenCentre).manhattanLength() <= 2);
        // The main window is the first window loaded; the greeting window comes after it.
        QCOMPARE(Forms::Item(0), static_cast<platform::Form *>(MainWindow.data()));
    }

    void clickOnPictureOrLabelKeepsItOpen_data()
    {
        QTest::addColumn<QString>("control");
        // Row names say what the user clicks; the column holds the control's object name.
        QTest::newRow("picture") << "Image1";
        QTest::newRow("publisher") << "Label3";
        QTest::newRow("name") << "lblLabels_0";
        QTest::newRow("greeting") << "Label1";
    }
    void clickOnPictureOrLabelKeepsItOpen()
    {
        QFETCH(QString, control);
        QPointer<frmLogin> window = new frmLogin;
        Forms::Show(window);
        QWidget *target = window->findChild<QWidget *>(control);
        QVERIFY(target);
        // Clicks at (2, 2) in the control's own coordinates, just inside its corner.
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(isLoaded(window));
    }

    void clickOnBareBackgroundCloses()
    {
        QPointer<frmLogin> window = new frmLogin;
        Forms::Show(window);
        // Between the picture and the name, below the word "Программа".
        const QPoint bare = platform::twipsPoint(3400, 2300);
        // The point must hit no child, or the click would land on a label instead of the
        // background.
        QCOMPARE(window->childAt(bare), nullptr);
        // A right click on the background keeps the window; only the left click that follows
        // closes it.
        QTest::mouseClick(window, Qt::RightButton, {}, bare);
        QVERIFY(isLoaded(window));
        QTest::mouseClick(window, Qt::LeftButton, {}, bare);
        QVERIFY(!isLoaded(window));
    }

    void pressOnLabelReleaseOnBackgroundIsNoClick()
    {
        QPointer<frmLogin> window = new frmLogin;
        Forms::Show(window);
        // Press and release land on different widgets, so neither sees a click and the window
        // stays.
        QTest::mousePress(window->Label1, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseRelease(window, Qt::LeftButton, {}, platform::twipsPoint(3400, 2300));
        QVERIFY(isLoaded(window));
    }

    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("closes");
        // Keys that produce text close the window, Escape, Enter and Backspace included; keys with
        // no text, such as arrows, F1 or Shift alone, keep it.
        QTest::newRow("Escape") << int(Qt::Key_Escape) << QStringLiteral("\x1b") << true;
        QTest::newRow("Enter") << int(Qt::Key_Return) << QStringLiteral("\r") << true;
        QTest::newRow("blank") << int(Qt::Key_Space) << QStringLiteral(" ") << true;
        QTest::newRow("letter") << int(Qt::Key_A) << QStringLiteral("a") << true;
        QTest::newRow("digit") << int(Qt::Key_7) << QStringLiteral("7") << true;
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << QStringLiteral("\b") << true;
        QTest::newRow("arrow") << int(Qt::Key_Left) << QString() << false;
        QTest::newRow("F1") << int(Qt::Key_F1) << QString() << false;
        QTest::newRow("Shift alone") << int(Qt::Key_Shift) << QString() << false;
    }
    void keys()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(bool, closes);
        QPointer<frmLogin> window = new frmLogin;
        Forms::Show(window);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        // Sent straight to the window, so the test does not depend on keyboard focus.
        QApplication::sendEvent(window, &press);
        QCOMPARE(!isLoaded(window), closes);
    }

    void closeBoxCloses()
    {
        QPointer<frmLogin> window = new frmLogin;
        Forms::Show(window);
        // close() takes the same path as the close box.
        window->close();
        QVERIFY(!isLoaded(window));
    }

    void activatingMainWindowClosesGreeting()
    {
        Main();
        QPointer<frmLogin> greeting = greetingWindows().value(0);
        QTRY_COMPARE(Forms::ActiveForm(), static_cast<platform::Form *>(greeting.data()));
        MainWindow->activateWindow();
        // Activating the main window closes the greeting; QTRY waits, since activation arrives
        // through events.
        QTRY_VERIFY(!isLoaded(greeting));
        QVERIFY(MainWindow->isLoaded());
    }

    void switchingToAnotherProgramKeepsGreeting()
    {
        Main();
        QPointer<frmLogin> greeting = greetingWindows().value(0);
        QTRY_COMPARE(Forms::ActiveForm(), static_cast<platform::Form *>(greeting.data()));
        // A window that is none of the reader's, then no window of ours at all.
        QWidget stranger;
        stranger.show();
        stranger.activateWindow();
        // Waits until the platform reports the stranger as the focused window.
        QTRY_VERIFY(QGuiApplication::focusWindow() == stranger.windowHandle());
        // Then reports that no window of the application has focus, as when the user switches to
        // another program.
        emit qApp->focusWindowChanged(nullptr);
        QCoreApplication::processEvents();
        // Neither a foreign window nor the loss of focus closes the greeting; only the main
        // window's activation does.
        QVERIFY(isLoaded(greeting));
    }

    void aboutTwiceShowsAFreshSharedWindowEachTime()
    {
        Main();
        waitForGreetingInFront();
        // QVERIFY in the helper returns from the helper only, so the test checks for a failure
        // itself before going on.
        if (QTest::currentTestFailed())
            return;
        MainWindow->activateWindow();
        // The start-up greeting is gone before About is used.
        QTRY_COMPARE(greetingWindows().size(), 0);

        MainWindow->mnuHelpAbout->trigger();
        // Once About has shown it, the shared instance is available through instanceIfLoaded.
        QPointer<frmLogin> first = frmLogin::Shared().instanceIfLoaded();
        QVERIFY(first);
        QVERIFY(first->isVisible());
        QTRY_COMPARE(Forms::ActiveForm(), static_cast<platform::Form *>(first.data()));
        QCOMPARE(greetingWindows().size(), 1);

        // The click on the main window's menu activates it first.
        MainWindow->activateWindow();
        // Activating the main window closes the shared window as well, leaving it unloaded, so the
        // next About has to show a fresh one.
        QTRY_VERIFY(!isLoaded(first));
        QVERIFY(!frmLogin::Shared().IsLoaded());
        MainWindow->mnuHelpAbout->trigger();
        QVERIFY(frmLogin::Shared().IsLoaded());
        QVERIFY(frmLogin::Shared().instanceIfLoaded()->isVisible());
        QCOMPARE(greetingWindows().size(), 1);
    }

    void helpButtonShowsTheSameSharedWindow()
    {
        Main();
        waitForGreetingInFront();
        if (QTest::currentTestFailed())
            return;
        MainWindow->activateWindow();
        QTRY_COMPARE(greetingWindows().size(), 0);
        // The tool bar's Help button is clicked through its widget, as the user would click it.
        QTest::mouseClick(MainWindow->tbToolBar->widgetForAction(MainWindow->tbButtonHelp), Qt::LeftButton);
        QVERIFY(frmLogin::Shared().IsLoaded());
        frmLogin *shown = frmLogin::Shared().instanceIfLoaded();
        // About while it is open shows that same instance, no second one.
        MainWindow->mnuHelpAbout->trigger();
        // The same pointer: About while the window is open creates no second instance.
        QCOMPARE(frmLogin::Shared().instanceIfLoaded(), shown);
        QCOMPARE(greetingWindows().size(), 1);
    }

    // The reader runs while any of its windows is loaded: the main window closed
    // under the open greeting leaves the reader running until the greeting goes.
    void processEndsWithItsLastWindow()
    {
        Main();
        QVERIFY(QTest::qWaitForWindowExposed(MainWindow));
        QPointer<frmLogin> greeting = greetingWindows().value(0);
        QVERIFY(greeting);
        bool greetingOutlivedTheFrame = false;
        // Closes the main window 100 ms into the event loop started by exec below.
        QTimer::singleShot(100, MainWindow.data(), &QWidget::close);
        // At 1.5 s it records whether MainWindow is gone while the greeting is still loaded and
        // shown, then closes the greeting, which should end exec with 0.
        QTimer::singleShot(1500, qApp, [&] {
            greetingOutlivedTheFrame = !MainWindow && isLoaded(greeting) && greeting->isVisible();
            if (greeting)
                greeting->close();
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        // After 10 s the loop is left with 1, so an application that never quits fails the test
        // instead of hanging.
        connect(&watchdog, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
        watchdog.start(10000);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(greetingOutlivedTheFrame);
        // Nothing remains loaded once the loop has ended.
        QCOMPARE(Forms::Count(), 0);
    }
};

QTEST_MAIN(TestReaderGreeting)
#include "tst_reader_greeting.moc"
