#include "sound.h"
#include "paths.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QtEndian>

namespace platform {

void AudioDevice::beep()
{
    QApplication::beep();
}

SoundService::SoundService(std::unique_ptr<AudioDevice> device) : device_(std::move(device)) {}
SoundService::~SoundService() = default;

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
    QFile f(hostFile);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = f.size();
    char head[12];
    if (f.read(head, 12) != 12 || memcmp(head, "RIFF", 4) != 0 || memcmp(head + 8, "WAVE", 4) != 0)
        return false;
    // Walk the chunks up to "fmt " and "data"; both must be present and sane.
    bool haveFmt = false;
    bool haveData = false;
    quint16 bytesPerSample = 0;
    for (int guard = 0; guard < 64 && !(haveFmt && haveData); ++guard) {
        char ch[8];
        if (f.read(ch, 8) != 8)
            return false;
        const quint32 len = qFromLittleEndian<quint32>(ch + 4);
        const qint64 bodyStart = f.pos();
        if (memcmp(ch, "fmt ", 4) == 0) {
            if (len < 16)
                return false;
            char fmt[16];
            if (f.read(fmt, 16) != 16)
                return false;
            const quint16 tag = qFromLittleEndian<quint16>(fmt);
            const quint16 channels = qFromLittleEndian<quint16>(fmt + 2);
            const quint32 rate = qFromLittleEndian<quint32>(fmt + 4);
            const quint16 bits = qFromLittleEndian<quint16>(fmt + 14);
            if (tag != 1 || channels == 0 || channels > 8 || rate == 0 || rate > 384000
                || (bits != 8 && bits != 16))
                return false;
            bytesPerSample = bits / 8;
            haveFmt = true;
        } else if (memcmp(ch, "data", 4) == 0) {
            // Samples cut short, or a last sample cut in half, would leave the
            // decoder waiting for the rest for ever, and the next sound call
            // would wait with it.
            if (!haveFmt || len == 0 || len > size - bodyStart || len % bytesPerSample != 0)
                return false;
            haveData = true;
            break;
        }
        // After a chunk of odd length and its pad byte the decoder loses its
        // place in the samples and waits for ever, as for samples cut short.
        if (len & 1)
            return false;
        const qint64 next = bodyStart + len;
        if (next > size || !f.seek(next))
            return false;
    }
    return haveFmt && haveData;
}

namespace {
std::unique_ptr<SoundService> &service()
{
    static std::unique_ptr<SoundService> s;
    return s;
}

// The audio objects must go before the application object that they live in.
void releaseAtExit()
{
    static bool registered = false;
    if (!registered && QCoreApplication::instance()) {
        registered = true;
        qAddPostRoutine([] { service().reset(); });
    }
}
} // namespace

SoundService &sound()
{
    auto &s = service();
    if (!s)
        s = std::make_unique<SoundService>(makeRealAudioDevice());
    releaseAtExit();
    return *s;
}

void setAudioDeviceForTesting(std::unique_ptr<AudioDevice> device)
{
    service() = std::make_unique<SoundService>(std::move(device));
    releaseAtExit();
}

} // namespace platform
