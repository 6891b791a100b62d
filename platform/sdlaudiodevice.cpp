#include "sound.h"
#include "soundfile.h"

#include <QCoreApplication>
#include <QDebug>

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

// The real sound device. One thread of ours owns SDL's audio device: it opens
// it, turns the program's calls into what the device's callback mixes, and
// closes it again, so that the program's calls never wait on the sound server
// and nothing of the device outlives the object. Files are read by the callback
// as they play.
namespace platform {

namespace {

// The device's own format; every file is converted to it as it is read.
constexpr int DeviceRate = 48000;
constexpr int DeviceChannels = 2;
// About 43 ms a period: short enough for a sound to start at once, long enough
// for it not to break up on a busy machine.
constexpr int DeviceFrames = 2048;
constexpr int ReadFrames = 1024;

// The platform's default sound: a short soft beep of 880 Hz.
std::vector<float> makeDefaultSound()
{
    const int frames = DeviceRate * 18 / 100;
    std::vector<float> pcm(static_cast<size_t>(frames) * DeviceChannels);
    for (int i = 0; i < frames; ++i) {
        const double envelope = std::min(1.0, std::min(i, frames - i) / 400.0);
        const auto v = static_cast<float>(0.27 * envelope * std::sin(2 * M_PI * 880 * i / DeviceRate));
        for (int c = 0; c < DeviceChannels; ++c)
            pcm[static_cast<size_t>(i) * DeviceChannels + c] = v;
    }
    return pcm;
}

// Something that sounds: it adds its next frames, in the device's format, to
// the mix, and says when it has ended.
class Voice
{
public:
    virtual ~Voice() = default;
    // Adds up to `frames` frames to `mix`; false once nothing is left to sound.
    virtual bool mixInto(float *mix, int frames) = 0;
};

class ToneVoice final : public Voice
{
public:
    explicit ToneVoice(const std::vector<float> &pcm) : pcm_(pcm) {}

    bool mixInto(float *mix, int frames) override
    {
        const size_t n = std::min(pcm_.size() - pos_, static_cast<size_t>(frames) * DeviceChannels);
        for (size_t i = 0; i < n; ++i)
            mix[i] += pcm_[pos_ + i];
        pos_ += n;
        return pos_ < pcm_.size();
    }

private:
    const std::vector<float> &pcm_;
    size_t pos_ = 0;
};

class FileVoice final : public Voice
{
public:
    static std::unique_ptr<FileVoice> make(std::unique_ptr<SoundFile> file, bool loop)
    {
        SDL_AudioStream *stream = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(file->channels()),
                                                     file->rate(), AUDIO_F32SYS, DeviceChannels, DeviceRate);
        if (!stream)
            return nullptr;
        return std::unique_ptr<FileVoice>(new FileVoice(std::move(file), stream, loop));
    }

    ~FileVoice() override { SDL_FreeAudioStream(stream_); }

    bool mixInto(float *mix, int frames) override
    {
        const int wanted = frames * DeviceChannels * static_cast<int>(sizeof(float));
        while (!flushed_ && SDL_AudioStreamAvailable(stream_) < wanted) {
            const std::int64_t n = file_->read(in_.data(), ReadFrames);
            if (n > 0) {
                readSinceStart_ = true;
                if (SDL_AudioStreamPut(stream_, in_.data(),
                                       static_cast<int>(n * file_->channels() * sizeof(float))) != 0)
                    flushed_ = true;
                continue;
            }
            // A loop goes on from the beginning, unless a whole pass gave nothing.
            if (loop_ && readSinceStart_ && file_->rewind()) {
                readSinceStart_ = false;
                continue;
            }
            // SDL's stream loses the tail of some resampled sounds on a flush
            // (a quarter of a 0.5 s sound at 8000 Hz); an eighth of a second of
            // silence behind the samples carries them all through.
            std::fill(in_.begin(), in_.end(), 0.0f);
            for (int pad = file_->rate() / 8; pad > 0; pad -= ReadFrames)
                SDL_AudioStreamPut(stream_, in_.data(),
                                   static_cast<int>(std::min(pad, ReadFrames) * file_->channels() * sizeof(float)));
            SDL_AudioStreamFlush(stream_);
            flushed_ = true;
        }
        out_.resize(static_cast<size_t>(frames) * DeviceChannels);
        const int got = SDL_AudioStreamGet(stream_, out_.data(), wanted);
        const int samples = got > 0 ? got / static_cast<int>(sizeof(float)) : 0;
        for (int i = 0; i < samples; ++i)
            mix[i] += out_[static_cast<size_t>(i)];
        return !(flushed_ && SDL_AudioStreamAvailable(stream_) == 0);
    }

private:
    FileVoice(std::unique_ptr<SoundFile> file, SDL_AudioStream *stream, bool loop)
        : file_(std::move(file)), stream_(stream), loop_(loop),
          in_(static_cast<size_t>(ReadFrames) * static_cast<size_t>(file_->channels()))
    {
    }

    std::unique_ptr<SoundFile> file_;
    SDL_AudioStream *stream_;
    bool loop_;
    bool flushed_ = false;
    bool readSinceStart_ = false;
    std::vector<float> in_;
    std::vector<float> out_;
};

struct Command
{
    enum Kind { Start, Default, Stop, Beep, Quit } kind;
    QString file;
    bool loop = false;
};

// What the thread and the device's callback share. The callback runs under
// SDL's device lock; the thread swaps voices under the same lock and frees
// them outside it.
struct State
{
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::deque<Command> commands;
    bool opening = true;
    bool done = false;

    const std::vector<float> defaultSound = makeDefaultSound();
    SDL_AudioDeviceID device = 0;
    std::unique_ptr<Voice> main;
    std::unique_ptr<Voice> bell;
    bool mainEnded = false;
    bool bellEnded = false;
    std::string appName;
};

void mixCallback(void *user, Uint8 *stream, int len)
{
    auto *s = static_cast<State *>(user);
    auto *mix = reinterpret_cast<float *>(stream);
    const int frames = len / static_cast<int>(DeviceChannels * sizeof(float));
    std::fill(mix, mix + static_cast<ptrdiff_t>(frames) * DeviceChannels, 0.0f);
    if (s->main && !s->mainEnded)
        s->mainEnded = !s->main->mixInto(mix, frames);
    if (s->bell && !s->bellEnded)
        s->bellEnded = !s->bell->mixInto(mix, frames);
    for (int i = 0; i < frames * DeviceChannels; ++i)
        mix[i] = std::clamp(mix[i], -1.0f, 1.0f);
}

bool openDevice(State &s)
{
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, s.appName.c_str());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        qInfo("no sound: %s", SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = DeviceRate;
    want.format = AUDIO_F32SYS;
    want.channels = DeviceChannels;
    want.samples = DeviceFrames;
    want.callback = &mixCallback;
    want.userdata = &s;
    SDL_AudioSpec have{};
    s.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!s.device) {
        qInfo("no sound: %s", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(s.device, 0);
    return true;
}

void closeDevice(State &s)
{
    if (!s.device)
        return;
    SDL_CloseAudioDevice(s.device);
    s.device = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Swaps a voice under the device's lock; the old one is freed by the caller,
// outside it.
std::unique_ptr<Voice> swapVoice(State &s, std::unique_ptr<Voice> next, bool bell)
{
    SDL_LockAudioDevice(s.device);
    std::unique_ptr<Voice> &slot = bell ? s.bell : s.main;
    bool &ended = bell ? s.bellEnded : s.mainEnded;
    std::swap(slot, next);
    ended = false;
    SDL_UnlockAudioDevice(s.device);
    return next;
}

// Frees the voices that have sounded to their end, files closed with them.
void reapEnded(State &s)
{
    std::unique_ptr<Voice> mainDone, bellDone;
    SDL_LockAudioDevice(s.device);
    if (s.main && s.mainEnded)
        mainDone = std::move(s.main);
    if (s.bell && s.bellEnded)
        bellDone = std::move(s.bell);
    SDL_UnlockAudioDevice(s.device);
}

void run(std::shared_ptr<State> state)
{
    State &s = *state;
    const bool open = openDevice(s);
    {
        std::lock_guard lock(s.mutex);
        s.opening = false;
    }
    for (;;) {
        Command c;
        {
            std::unique_lock lock(s.mutex);
            // While a voice sounds, look back now and then to free it once it has ended.
            const bool sounding = open && (s.main || s.bell);
            if (sounding)
                s.wake.wait_for(lock, std::chrono::milliseconds(200), [&] { return !s.commands.empty(); });
            else
                s.wake.wait(lock, [&] { return !s.commands.empty(); });
            if (s.commands.empty()) {
                lock.unlock();
                reapEnded(s);
                continue;
            }
            c = std::move(s.commands.front());
            s.commands.pop_front();
        }
        if (c.kind == Command::Quit)
            break;
        if (!open)
            continue;
        std::unique_ptr<Voice> next;
        switch (c.kind) {
        case Command::Start:
            // The file was checked by the service, but it may have changed since.
            if (auto file = SoundFile::open(c.file))
                next = FileVoice::make(std::move(file), c.loop);
            if (!next)
                next = std::make_unique<ToneVoice>(s.defaultSound);
            break;
        case Command::Default:
            next = std::make_unique<ToneVoice>(s.defaultSound);
            break;
        case Command::Beep:
            swapVoice(s, std::make_unique<ToneVoice>(s.defaultSound), true);
            continue;
        case Command::Stop:
        case Command::Quit:
            break;
        }
        swapVoice(s, std::move(next), false);
        reapEnded(s);
    }
    // Voices go before the device that plays them: the callback has stopped once
    // the device is closed.
    closeDevice(s);
    s.main.reset();
    s.bell.reset();
    std::lock_guard lock(s.mutex);
    s.done = true;
    s.finished.notify_all();
}

class SdlAudioDevice final : public AudioDevice
{
public:
    SdlAudioDevice() : state_(std::make_shared<State>())
    {
        const QString name = QCoreApplication::applicationName();
        state_->appName = (name.isEmpty() ? QStringLiteral("Tamrisk") : name).toStdString();
        thread_ = std::thread(run, state_);
    }

    ~SdlAudioDevice() override
    {
        post({Command::Quit, {}, false});
        // A sound server that stops answering must not hold the program's exit:
        // after a while the thread is left to end with the process. A device
        // that is still opening has met a server that does not answer at all;
        // one that is open may need a moment to hand its last samples over.
        std::unique_lock lock(state_->mutex);
        const auto patience = state_->opening ? std::chrono::seconds(1) : std::chrono::seconds(5);
        if (state_->finished.wait_for(lock, patience, [&] { return state_->done; })) {
            lock.unlock();
            thread_.join();
        } else {
            qWarning("the sound device did not close in time");
            lock.unlock();
            thread_.detach();
        }
    }

    void start(const QString &hostFile, bool loop) override { post({Command::Start, hostFile, loop}); }
    void startDefault() override { post({Command::Default, {}, false}); }
    void stop() override { post({Command::Stop, {}, false}); }
    void beep() override { post({Command::Beep, {}, false}); }

private:
    void post(Command c)
    {
        {
            std::lock_guard lock(state_->mutex);
            // A new sound ends what plays: earlier starts and stops still
            // waiting have nothing left to do.
            if (c.kind == Command::Start || c.kind == Command::Default || c.kind == Command::Stop)
                std::erase_if(state_->commands, [](const Command &q) {
                    return q.kind == Command::Start || q.kind == Command::Default || q.kind == Command::Stop;
                });
            state_->commands.push_back(std::move(c));
        }
        state_->wake.notify_one();
    }

    std::shared_ptr<State> state_;
    std::thread thread_;
};

} // namespace

std::unique_ptr<AudioDevice> makeRealAudioDevice()
{
    return std::make_unique<SdlAudioDevice>();
}

} // namespace platform
