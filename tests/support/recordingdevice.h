#pragma once
// The audio device the suites play into: it makes no noise, keeps what would be
// audible now, and tells each call to the suite, which words it as its checks read.
#include "platform/sound.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace testsupport {

struct SoundCall
{
    enum Kind { Start, Default, Stop };
    Kind kind;
    QString file; // the host file a start plays
    bool loop = false;
};

class RecordingDevice : public platform::AudioDevice
{
public:
    using Listener = std::function<void(const SoundCall &)>;
    explicit RecordingDevice(Listener heard = {});

    void start(const QString &hostFile, bool loop) override;
    void startDefault() override;
    void stop() override;

    QString playing; // empty: silence; "<default>" for the default sound
    bool looping = false;

private:
    void tell(const SoundCall &call);
    Listener heard_;
};

// A start as the window suites word it: "start <host file>", and " loop" when it loops.
inline QString startWithFile(const SoundCall &call)
{
    return QStringLiteral("start ") + call.file + (call.loop ? QStringLiteral(" loop") : QString());
}

// A device that writes each call to log as one line: a start as wordStart words it
// (suites differ in what of the file and the loop they check), "default" or "stop";
// then, where given, what `moment` tells of the program at the time of the call.
inline std::unique_ptr<RecordingDevice> loggingDevice(QStringList *log,
                                                      std::function<QString(const SoundCall &)> wordStart,
                                                      std::function<QString()> moment = {})
{
    return std::make_unique<RecordingDevice>(
        [log, wordStart = std::move(wordStart), moment = std::move(moment)](const SoundCall &call) {
            QString line;
            switch (call.kind) {
            case SoundCall::Start: line = wordStart(call); break;
            case SoundCall::Default: line = QStringLiteral("default"); break;
            case SoundCall::Stop: line = QStringLiteral("stop"); break;
            }
            *log << (moment ? line + moment() : line);
        });
}

} // namespace testsupport
