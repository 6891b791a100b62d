#pragma once
#include <QString>

#include <memory>

// Asynchronous WAVE playback with the meaning of the Windows multimedia call the
// programs were written against: one sound at a time, a new start replaces what
// plays, a null name stops, and every call returns at once.
namespace platform {

constexpr unsigned SND_ASYNC = 0x0001;
constexpr unsigned SND_NODEFAULT = 0x0002;
constexpr unsigned SND_LOOP = 0x0008;

// The outer edge: whatever makes noise. Tests put a recording device here.
class AudioDevice
{
public:
    virtual ~AudioDevice() = default;
    // Ends whatever plays and starts the file from its beginning.
    virtual void start(const QString &hostFile, bool loop) = 0;
    // Ends whatever plays and sounds the short default sound once.
    virtual void startDefault() = 0;
    virtual void stop() = 0;
    // The short warning sound, beside whatever plays: it neither ends nor
    // replaces the current sound. Devices without their own ring the desktop's bell.
    virtual void beep();
};

// The program's one sound service. `main` makes it after the application object
// and it ends before it; while it lives, sound() reaches it.
class SoundService
{
public:
    explicit SoundService(std::unique_ptr<AudioDevice> device);
    ~SoundService();
    SoundService(const SoundService &) = delete;
    SoundService &operator=(const SoundService &) = delete;

    // name is a Windows-style full path, or a null string to stop.
    int sndPlaySound(const QString &name, unsigned flags);

    AudioDevice &device() { return *device_; }
    void setDevice(std::unique_ptr<AudioDevice> device);

private:
    std::unique_ptr<AudioDevice> device_;
    SoundService *previous_ = nullptr;
};

// True when the file is a WAVE file whose samples the device decodes. Never
// blocks, whatever is in the file's place.
bool isPlayableWave(const QString &hostFile);

// The service that `main` made; where none lives (tools, suites that need no
// sound) a silent one stands in.
SoundService &sound();
// The real device: libsndfile reads, SDL's audio device plays. Its start and
// shutdown are its own: nothing of it outlives its destruction.
std::unique_ptr<AudioDevice> makeRealAudioDevice();

} // namespace platform
