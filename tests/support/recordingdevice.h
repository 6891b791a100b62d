#pragma once
// The audio device the suites play into: it makes no noise, keeps what would be
// audible now, and tells each call to the suite, which words it as its checks read.
#include "platform/sound.h"

#include <QString>

#include <functional>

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

} // namespace testsupport
