#pragma once
// What the window suites share: a recording sound device, a content root of their
// own, and the two ways activation can move (between our windows, or away to
// another program).
#include "LessonForms.h"
#include "frmMain.h"

#include "platform/forms.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/sound.h"
#include "support/lessonslots.h"
#include "support/recordingdevice.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <functional>

namespace windowstest {

inline QStringList &soundLog()
{
    static QStringList log;
    return log;
}

// A device that writes each call to soundLog(): "start <file>[ loop]", "default" or "stop".
inline std::unique_ptr<testsupport::RecordingDevice> recordingDevice()
{
    return testsupport::loggingDevice(&soundLog(), testsupport::startWithFile);
}

// The smallest playable wave: 8-bit PCM, one sample.
inline bool writeWave(const QString &fileName)
{
    QFile wav(fileName);
    if (!wav.open(QIODevice::WriteOnly))
        return false;
    wav.write(QByteArray::fromHex("52494646250000005741564566"
                                  "6d7420100000000100010022560000225600000100080064617461010000008000"));
    return true;
}

using lessontest::unloadEverything;

// Makes a window of the program the active one, as a click on it would. Under a
// window manager the activation is the manager's answer and comes a moment later,
// and a window that closes itself on deactivation may be unloaded (and deleted)
// while the answer is awaited: that is a failure to report, not a pointer to follow.
inline bool activate(QWidget *window)
{
    if (!window) {
        qWarning("no window to activate");
        return false;
    }
    QPointer<QWidget> alive(window);
    const auto active = [&] {
        QWindow *handle = alive->window()->windowHandle();
        return handle && handle->isActive();
    };
    window->activateWindow();
    const bool answered = QTest::qWaitFor([&] { return !alive || active(); });
    if (!alive) {
        qWarning("the window was unloaded while it was being activated");
        return false;
    }
    return answered;
}

// A window that a command of the main window has just shown becomes active once the
// window manager has mapped it; the next step of a test must not overtake that.
template <class T>
T &shownAndActive(T *window)
{
    if (!window)
        qFatal("the window to be shown is not loaded");
    if (!QTest::qWaitForWindowActive(window))
        QTest::qFail(qPrintable(window->objectName() + QStringLiteral(" never became active")), __FILE__, __LINE__);
    return *window;
}

// The services a window suite runs under: the content root it has made, the
// recording sound device, and what the program's end does instead of quitting (by
// default nothing, so that a window that ends the program cannot end the run).
inline bool useServices(platform::ScopedServices &services, const QTemporaryDir &root,
                        std::function<void()> onEnd = [] {})
{
    if (!root.isValid())
        return false;
    services.contentRoot(QDir::toNativeSeparators(root.path()));
    services.audioDevice(recordingDevice());
    services.end(std::move(onEnd));
    return true;
}

// Opens a window as the user does: the main window is shown and made active, then one
// of its commands shows the window, which the step after must find active.
template <class Loaded>
auto &openFromMain(void (tamrisk::frmMain::*command)(), Loaded loaded)
{
    tamrisk::frmMain &main = tamrisk::forms::frmMain().Show();
    if (!activate(&main))
        QTest::qFail("the main window never became active", __FILE__, __LINE__);
    (main.*command)();
    return shownAndActive(loaded());
}

// The user goes to another program: no window of ours has the focus any more.
inline void switchToOtherProgram()
{
    emit qApp->focusWindowChanged(nullptr);
    QCoreApplication::processEvents();
}

// The suites run on the session's X display under its window manager; without one
// the checks that ask the window manager are skipped.
inline bool onDesktop()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// The window manager's stacking of the top-level windows, bottom first, by X window.
inline QList<WId> stackingOrder()
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {"-root", "-notype", "_NET_CLIENT_LIST_STACKING"});
    xprop.waitForFinished(5000);
    QList<WId> ids;
    const QString out = QString::fromLatin1(xprop.readAllStandardOutput());
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    for (auto it = hex.globalMatch(out); it.hasNext();)
        ids << WId(it.next().captured().toULongLong(nullptr, 16));
    return ids;
}

// A click as the user makes it: the X server gives it to whichever window is on top
// at that point of the screen. A synchronous move waits for the pointer to move, so
// it is left out when the pointer is already there (as after an earlier run),
// where it would only wait for its own timeout.
inline bool userClick(const QPoint &global)
{
    QStringList args;
    if (QCursor::pos() != global)
        args << "mousemove" << "--sync" << QString::number(global.x()) << QString::number(global.y());
    args << "click" << "1";
    return QProcess::execute(QStringLiteral("xdotool"), args) == 0;
}

// A window that is not one of the program's (a toolkit window, or another program's
// window as far as the forms runtime can tell) takes the focus.
class ForeignWindow
{
public:
    ForeignWindow()
    {
        widget_.setWindowTitle(QStringLiteral("another program"));
        widget_.resize(100, 100);
        widget_.show();
        activate(&widget_);
    }

private:
    QWidget widget_;
};

// The user clicks the main window, which becomes the active one.
inline bool activateMainWindow()
{
    return activate(tamrisk::forms::frmMain().instanceIfLoaded());
}

// The user goes to another program and comes back to the window while the other
// program's window is still there. Were that window closed first, the window manager
// would choose which window takes the focus it held, and it may well choose the main
// window (over a tool window of the same program, always), which closes a window that
// closes on deactivation.
inline bool backFromOtherProgram(QWidget *window)
{
    switchToOtherProgram();
    ForeignWindow other;
    return activate(window);
}

// The columns of a table of ways to leave a window, "how" (as leaveBy below names
// them) and whether the window then "closed", with the rows that every secondary
// window of the main window shares: its button (the row named buttonRow), its close
// box and the main window close it; a trip to another program and back does not.
inline void addLeavingRows(const char *buttonRow)
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("closed");
    QTest::newRow(buttonRow) << "button" << true;
    QTest::newRow("close box") << "closebox" << true;
    QTest::newRow("the main window becomes active") << "main" << true;
    QTest::newRow("switching programs") << "otherprogram" << false;
}

// The ways every secondary window of the main window may be left, as the suites name
// them: "button" (a click on its button), "closebox", "main" (the main window becomes
// active) and "otherprogram" (away to another program and back). False where the step
// could not be taken, or the way has no such name.
inline bool leaveBy(const QString &how, QWidget *window, QWidget *button)
{
    if (how == QLatin1String("button")) {
        QTest::mouseClick(button, Qt::LeftButton);
        return true;
    }
    if (how == QLatin1String("closebox")) {
        window->close();
        return true;
    }
    if (how == QLatin1String("main"))
        return activateMainWindow();
    if (how == QLatin1String("otherprogram"))
        return backFromOtherProgram(window);
    qWarning("no way of leaving a window is called %s", qPrintable(how));
    return false;
}

} // namespace windowstest
