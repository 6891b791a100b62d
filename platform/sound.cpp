/*
 * Plays WAVE files through an exchangeable AudioDevice. Each SoundService installs itself in
 * Services on creation and hands back the one before it on destruction. sound() falls back to a
 * silent service when none is installed.
 */
#include "sound.h"
#include "paths.h"
#include "services.h"
#include "soundfile.h"

#include <QApplication>

namespace platform {

void AudioDevice::beep()
{
    QApplication::beep();
}

namespace {

class SilentDevice final : public AudioDevice
{
public:
    void start(const QString &, bool) override {}
    void startDefault() override {}
    void stop() override {}
    void beep() override {}
};

} // namespace

SoundService::SoundService(std::unique_ptr<AudioDevice> device)
    : device_(std::move(device)), previous_(Services::current().sound)
{
    Services::edit().sound = this;
}

SoundService::~SoundService()
{
    // Only the service on top hands back its predecessor.
    if (Services::current().sound == this)
        Services::edit().sound = previous_;
}

void SoundService::setDevice(std::unique_ptr<AudioDevice> device)
{
    device_ = std::move(device);
}

int SoundService::sndPlaySound(const QString &name, unsigned flags)
{
    // Only a null name stops; an empty, non-null one goes on as a file name.
    if (name.isNull()) {
        device_->stop();
        return 1;
    }
    const QString file = hostPath(name);
    if (isPlayableWave(file)) {
        device_->start(file, (flags & SND_LOOP) != 0);
        return 1;
    }
    // With SND_NODEFAULT, an unplayable file stops the current sound and reports 0.
    if (flags & SND_NODEFAULT) {
        device_->stop();
        return 0;
    }
    // A file that cannot be played is replaced by the default sound, never reported.
    device_->startDefault();
    return 1;
}

bool isPlayableWave(const QString &hostFile)
{
    return SoundFile::open(hostFile) != nullptr;
}

SoundService &sound()
{
    if (SoundService *s = Services::current().sound)
        return *s;
    static SoundService silent(std::make_unique<SilentDevice>());
    return silent;
}

} // namespace platform
