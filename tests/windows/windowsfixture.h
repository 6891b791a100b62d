#pragma once
// What the window suites share: a recording sound device, a content root of their
// own, and the two ways activation can move (between our windows, or away to
// another program).
#include "LessonForms.h"

#include "platform/forms.h"
#include "platform/paths.h"
#include "platform/sound.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace windowstest {

inline QStringList &soundLog()
{
    static QStringList log;
    return log;
}

class RecordingDevice : public platform::AudioDevice
{
public:
    void start(const QString &file, bool loop) override { soundLog() << "start " + file + (loop ? " loop" : ""); }
    void startDefault() override { soundLog() << QStringLiteral("default"); }
    void stop() override { soundLog() << QStringLiteral("stop"); }
};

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

inline void unloadEverything()
{
    tamrisk::forms::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Makes a window of the program the active one, as a click on it would.
inline void activate(QWidget *window)
{
    window->activateWindow();
    QCoreApplication::processEvents();
}

// The user goes to another program: no window of ours has the focus any more.
inline void switchToOtherProgram()
{
    emit qApp->focusWindowChanged(nullptr);
    QCoreApplication::processEvents();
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

} // namespace windowstest
