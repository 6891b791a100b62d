#pragma once
// Checks on the sample content files that the content suites share: a sound
// file that a player can really play and that holds speech, a text whose
// sentences differ from each other; and a file's bytes to check.
#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QtEndian>
#include <QtMath>

namespace contentcheck {

// The whole of a file (a resource path too), or nothing when it cannot be read.
inline QByteArray contents(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// What is wrong with a RIFF WAVE file as a sound to be played, or an empty
// string: the header must be whole and agree with itself (sizes, PCM format,
// block alignment, byte rate), the samples must last between half a second
// and half a minute, and they must be sound, not silence: a loud enough peak,
// and loud stretches over a good part of the file, as speech has.
inline QString waveProblem(const QByteArray &file)
{
    if (file.size() < 44)
        return QStringLiteral("shorter than a WAVE header");
    const auto u16 = [&file](qsizetype at) { return qFromLittleEndian<quint16>(file.constData() + at); };
    const auto u32 = [&file](qsizetype at) { return qFromLittleEndian<quint32>(file.constData() + at); };
    if (!file.startsWith("RIFF") || file.mid(8, 4) != "WAVE")
        return QStringLiteral("no RIFF WAVE signature");
    if (qsizetype(u32(4)) + 8 != file.size())
        return QStringLiteral("RIFF size %1 does not match the file's %2 bytes").arg(u32(4)).arg(file.size());

    int channels = 0, rate = 0, bits = 0;
    qsizetype dataAt = -1, dataSize = 0;
    for (qsizetype at = 12; at + 8 <= file.size();) {
        const QByteArray id = file.mid(at, 4);
        const qsizetype size = u32(at + 4);
        if (at + 8 + size > file.size())
            return QStringLiteral("chunk %1 runs past the end").arg(QString::fromLatin1(id));
        if (id == "fmt ") {
            if (size < 16)
                return QStringLiteral("fmt chunk too short");
            if (u16(at + 8) != 1)
                return QStringLiteral("not PCM (format %1)").arg(u16(at + 8));
            channels = u16(at + 10);
            rate = int(u32(at + 12));
            const quint32 byteRate = u32(at + 16);
            const int blockAlign = u16(at + 20);
            bits = u16(at + 22);
            if (channels < 1 || channels > 2)
                return QStringLiteral("%1 channels").arg(channels);
            if (rate < 8000 || rate > 48000)
                return QStringLiteral("sample rate %1").arg(rate);
            if (bits != 8 && bits != 16)
                return QStringLiteral("%1 bits per sample").arg(bits);
            if (blockAlign != channels * bits / 8 || byteRate != quint32(rate * blockAlign))
                return QStringLiteral("block align or byte rate disagree with the format");
        } else if (id == "data") {
            if (channels == 0)
                return QStringLiteral("data before fmt");
            dataAt = at + 8;
            dataSize = size;
        }
        at += 8 + size + (size & 1);
    }
    if (dataAt < 0)
        return QStringLiteral("no data chunk");
    const int blockAlign = channels * bits / 8;
    if (dataSize % blockAlign != 0)
        return QStringLiteral("data is not a whole number of frames");
    const qsizetype frames = dataSize / blockAlign;
    const double seconds = double(frames) / rate;
    if (seconds < 0.5 || seconds > 30)
        return QStringLiteral("lasts %1 s").arg(seconds);

    // Loudness of the first channel in windows of 20 ms, full scale 1.0.
    const auto sample = [&](qsizetype frame) {
        const qsizetype at = dataAt + frame * blockAlign;
        return bits == 16 ? qFromLittleEndian<qint16>(file.constData() + at) / 32768.0
                          : (uchar(file.at(at)) - 128) / 128.0;
    };
    const qsizetype window = rate / 50;
    int windows = 0, loud = 0;
    double peak = 0;
    for (qsizetype start = 0; start + window <= frames; start += window) {
        double energy = 0;
        for (qsizetype f = start; f < start + window; ++f) {
            const double s = sample(f);
            energy += s * s;
            peak = qMax(peak, qAbs(s));
        }
        ++windows;
        if (qSqrt(energy / window) > 0.02)
            ++loud;
    }
    if (peak < 0.1)
        return QStringLiteral("nearly silent (peak %1)").arg(peak);
    if (loud * 4 < windows)
        return QStringLiteral("sound in only %1 of %2 stretches").arg(loud).arg(windows);
    return {};
}

// The sentences of a text, digits left out (so that numbered verses of the
// same words count as the same sentence), blanks collapsed.
inline QStringList sentencesOf(const QString &text)
{
    static const QRegularExpression boundary(QStringLiteral("(?<=[.!?])\\s+|\\n+|\\x{2029}+"));
    static const QRegularExpression digits(QStringLiteral("[0-9:]+"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QStringList sentences;
    for (QString s : text.split(boundary, Qt::SkipEmptyParts)) {
        s = s.remove(digits).replace(blanks, QStringLiteral(" ")).trimmed();
        if (s.count(u' ') >= 3) // headings and verse numbers are not sentences
            sentences << s;
    }
    return sentences;
}

} // namespace contentcheck
