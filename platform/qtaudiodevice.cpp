#include "sound.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSoundEffect>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QtMath>

namespace platform {

namespace {

// The platform's default sound: a short soft beep, written once per run to a
// private temporary folder so that the sound effect can load it like any file.
QString defaultSoundFile()
{
    static QTemporaryDir dir;
    static QString path;
    if (!path.isEmpty() || !dir.isValid())
        return path;
    const int rate = 22050;
    const int samples = rate * 18 / 100;
    QByteArray pcm;
    pcm.resize(samples * 2);
    for (int i = 0; i < samples; ++i) {
        const double t = double(i) / rate;
        const double envelope = qMin(1.0, qMin(i, samples - i) / 400.0);
        const auto v = static_cast<qint16>(9000 * envelope * qSin(2 * M_PI * 880 * t));
        pcm[2 * i] = char(v & 0xff);
        pcm[2 * i + 1] = char((v >> 8) & 0xff);
    }
    QFile f(dir.filePath(QStringLiteral("default.wav")));
    if (!f.open(QIODevice::WriteOnly))
        return path;
    QDataStream out(&f);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    out << quint32(36 + pcm.size());
    out.writeRawData("WAVEfmt ", 8);
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2)
        << quint16(16);
    out.writeRawData("data", 4);
    out << quint32(pcm.size());
    out.writeRawData(pcm.constData(), pcm.size());
    f.close();
    path = f.fileName();
    return path;
}

class QtAudioDevice final : public AudioDevice
{
public:
    // At exit no event loop is left to carry out a deferred delete.
    ~QtAudioDevice() override
    {
        if (current_) {
            current_->stop();
            delete current_.data();
        }
        delete bell_.data();
    }

    void start(const QString &hostFile, bool loop) override { play(hostFile, loop, true); }

    void startDefault() override
    {
        const QString f = defaultSoundFile();
        if (f.isEmpty())
            stop();
        else
            play(f, false, false);
    }

    // The desktop's bell is silent on many systems; the default sound is not.
    // It has its own effect, so that what plays goes on.
    void beep() override
    {
        const QString f = defaultSoundFile();
        if (f.isEmpty()) {
            AudioDevice::beep();
            return;
        }
        if (!bell_) {
            bell_ = new QSoundEffect;
            bell_->setSource(QUrl::fromLocalFile(f));
        }
        bell_->stop();
        bell_->play();
    }

    void stop() override
    {
        if (current_) {
            current_->stop();
            current_->deleteLater();
        }
        current_ = nullptr;
    }

private:
    void play(const QString &file, bool loop, bool fallBackToDefault)
    {
        stop();
        auto *effect = new QSoundEffect;
        current_ = effect;
        effect->setLoopCount(loop ? QSoundEffect::Infinite : 1);
        if (fallBackToDefault) {
            // A file that passed the header check can still fail to decode.
            QObject::connect(effect, &QSoundEffect::statusChanged, effect, [this, effect] {
                if (effect->status() == QSoundEffect::Error && current_ == effect)
                    startDefault();
            });
        }
        effect->setSource(QUrl::fromLocalFile(file));
        effect->play();
    }

    QPointer<QSoundEffect> current_;
    QPointer<QSoundEffect> bell_;
};

} // namespace

std::unique_ptr<AudioDevice> makeRealAudioDevice()
{
    return std::make_unique<QtAudioDevice>();
}

} // namespace platform
