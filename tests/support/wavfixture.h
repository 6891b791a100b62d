/*
 * Builds a WAVE file in memory, a 440 Hz sine tone with a 44-byte header, and writes bytes to a
 * path.
 */
#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>
#include <QtMath>

// A small PCM WAVE file: a tone of the given length.
inline QByteArray makeWave(int bits = 16, int rate = 22050, int millis = 300, int channels = 1, quint16 format = 1)
{
    // With the defaults, 22050 × 300 / 1000 = 6615 frames, 13230 data bytes for 16-bit mono.
    const int frames = rate * millis / 1000;
    const int bytesPerSample = bits / 8;
    QByteArray data(frames * channels * bytesPerSample, '\0');
    for (int i = 0; i < frames; ++i) {
        const double v = qSin(2 * M_PI * 440 * i / rate);
        for (int c = 0; c < channels; ++c) {
            char *p = data.data() + (i * channels + c) * bytesPerSample;
            if (bits == 16)
                qToLittleEndian<qint16>(static_cast<qint16>(v * 12000), p);
            else
                *p = static_cast<char>(static_cast<quint8>(128 + v * 100));
        }
    }
    QByteArray out("RIFF");
    char b4[4];
    char b2[2];
    auto u32 = [&](quint32 x) { qToLittleEndian(x, b4); out.append(b4, 4); };
    auto u16 = [&](quint16 x) { qToLittleEndian(x, b2); out.append(b2, 2); };
    // The RIFF size counts everything after its first 8 bytes: "WAVE", the fmt chunk's 24 bytes
    // and the data header's 8, so 36 plus the data; 13266 for the defaults.
    u32(36 + data.size());
    out.append("WAVEfmt ");
    u32(16);
    // Format 1 is PCM; another value gives a header that is not PCM over the same samples.
    u16(format);
    u16(static_cast<quint16>(channels));
    u32(static_cast<quint32>(rate));
    u32(static_cast<quint32>(rate * channels * bytesPerSample));
    u16(static_cast<quint16>(channels * bytesPerSample));
    u16(static_cast<quint16>(bits));
    out.append("data");
    u32(static_cast<quint32>(data.size()));
    out.append(data);
    return out;
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // True only when the file opened and every byte was written.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
