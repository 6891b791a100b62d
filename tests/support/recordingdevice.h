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

// A device that writes each call to log as one line: a start as wordStart words it
// (suites differ in what of the file and the loop they check), "default" or "stop".
inline std::unique_ptr<RecordingDevice> loggingDevice(QStringList *log,
                                                      std::function<QString(const SoundCall &)> wordStart)
{
    return std::make_unique<RecordingDevice>([log, wordStart = std::move(wordStart)](const SoundCall &call) {
        switch (call.kind) {
        case SoundCall::Start: *log << wordStart(call); break;
        case SoundCall::Default: *log << QStringLiteral("default"); break;
        case SoundCall::Stop: *log << QStringLiteral("stop"); break;
        }
    });
}

} // namespace testsupport
