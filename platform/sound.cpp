#include "sound.h"
#include "paths.h"
#include "soundfile.h"

#include <QApplication>

namespace platform {

void AudioDevice::beep()
{
    QApplication::beep();
}

namespace {

SoundService *&current()
{
    static SoundService *s = nullptr;
    return s;
}

class SilentDevice final : public AudioDevice
{
public:
    void start(const QString &, bool) override {}
    void startDefault() override {}
    void stop() override {}
    void beep() override {}
};

} // namespace

SoundService::SoundService(std::unique_ptr<AudioDevice> device) : device_(std::move(device)), previous_(current())
{
    current() = this;
}

SoundService::~SoundService()
{
    if (current() == this)
        current() = previous_;
}

void SoundService::setDevice(std::unique_ptr<AudioDevice> device)
{
    device_ = std::move(device);
}

int SoundService::sndPlaySound(const QString &name, unsigned flags)
{
    if (name.isNull()) {
        device_->stop();
        return 1;
    }
    const QString file = hostPath(name);
    if (isPlayableWave(file)) {
        device_->start(file, (flags & SND_LOOP) != 0);
        return 1;
    }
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
    if (SoundService *s = current())
        return *s;
    static SoundService silent(std::make_unique<SilentDevice>());
    return silent;
}

void setAudioDeviceForTesting(std::unique_ptr<AudioDevice> device)
{
    sound().setDevice(std::move(device));
}

} // namespace platform
