#pragma once
// What was heard, not merely that a stream exists: a null sink of the test's
// own on the test's sound server, made the default sink of this process, and
// its monitor recorded as 16-bit mono at 48 kHz. Lengths and levels are
// measured on the recording.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QVector>

#include <cmath>
#include <cstdlib>

namespace sinktest {

constexpr int Rate = 48000;
// 1 % of full scale, as sox's silence trimming takes it.
constexpr int Threshold = 328;

inline bool run(const QString &program, const QStringList &args, QByteArray *out = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(10000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return false;
    if (out)
        *out = p.readAllStandardOutput().trimmed();
    return true;
}

inline bool serverRunning()
{
    return run(QStringLiteral("pactl"), {QStringLiteral("info")});
}

// Without a sound server a suite that listens is skipped, unless the run demands
// sound (the test command starts a server and says so), where the absence is the
// failure. A macro, because QSKIP and QFAIL must return from the test function.
#define SINKTEST_REQUIRE_SERVER()                                                              \
    do {                                                                                       \
        if (!sinktest::serverRunning()) {                                                      \
            if (qEnvironmentVariableIsSet("TAMRISK_REQUIRE_AUDIO"))                            \
                QFAIL("no PulseAudio server; the test command starts one");                    \
            QSKIP("no PulseAudio server running");                                             \
        }                                                                                      \
    } while (false)

class SinkRecorder
{
public:
    ~SinkRecorder() { stop(); }

    // Sets PULSE_SINK, so that sound devices opened after this play into the sink.
    bool start(QString *error)
    {
        sink_ = QStringLiteral("tamrisk_rec_%1").arg(QCoreApplication::applicationPid());
        QByteArray module;
        if (!run(QStringLiteral("pactl"), {QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                                           QStringLiteral("sink_name=") + sink_},
                 &module)) {
            *error = QStringLiteral("cannot load a null sink");
            return false;
        }
        module_ = QString::fromLatin1(module);
        qputenv("PULSE_SINK", sink_.toLatin1());
        recorder_.start(QStringLiteral("parecord"),
                        {QStringLiteral("--raw"), QStringLiteral("--latency-msec=20"), QStringLiteral("--format=s16le"),
                         QStringLiteral("--rate=48000"), QStringLiteral("--channels=1"),
                         QStringLiteral("--device=") + sink_ + QStringLiteral(".monitor")});
        if (!recorder_.waitForStarted(5000)) {
            *error = QStringLiteral("cannot start parecord");
            return false;
        }
        // An idle null sink renders in blocks of up to two seconds; once the
        // recording asks for short ones, the monitor delivers steadily.
        QElapsedTimer t;
        t.start();
        qint64 steadyFrom = -1;
        while (t.elapsed() < 8000) {
            QTest::qWait(50);
            drain();
            if (samples_.size() > 0 && steadyFrom < 0)
                steadyFrom = t.elapsed();
            if (steadyFrom >= 0 && t.elapsed() - steadyFrom > 1000)
                return true;
        }
        *error = QStringLiteral("the sink's monitor delivers nothing");
        return false;
    }

    void stop()
    {
        if (recorder_.state() != QProcess::NotRunning) {
            recorder_.terminate();
            if (!recorder_.waitForFinished(3000))
                recorder_.kill();
            recorder_.waitForFinished(3000);
        }
        if (!module_.isEmpty())
            run(QStringLiteral("pactl"), {QStringLiteral("unload-module"), module_});
        module_.clear();
    }

    // The position of now in the recording.
    qint64 mark()
    {
        drain();
        return samples_.size();
    }

    // Waits, then gives what was recorded from the mark on.
    QVector<qint16> listen(qint64 from, int millis)
    {
        QTest::qWait(millis);
        drain();
        return samples_.mid(from);
    }

private:
    void drain()
    {
        recorder_.waitForReadyRead(0);
        pending_ += recorder_.readAllStandardOutput();
        const qsizetype n = pending_.size() / 2;
        const auto *p = reinterpret_cast<const qint16 *>(pending_.constData());
        samples_.append(QVector<qint16>(p, p + n));
        pending_.remove(0, n * 2);
    }

    QString sink_;
    QString module_;
    QProcess recorder_;
    QByteArray pending_;
    QVector<qint16> samples_;
};

// Where the recording is louder than the threshold: first and last sample.
struct Heard
{
    double start = 0; // seconds from the mark
    double end = 0;
    double seconds() const { return end - start; }
    int peak = 0;
    bool any() const { return peak > Threshold; }
};

inline Heard heard(const QVector<qint16> &s)
{
    Heard h;
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const int v = std::abs(int(s[i]));
        h.peak = std::max(h.peak, v);
        if (v > Threshold) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first >= 0) {
        h.start = double(first) / Rate;
        h.end = double(last + 1) / Rate;
    }
    return h;
}

// Where a tone of the given frequency sounds, measured in windows of 10 ms
// (Goertzel over a Hann window, so that another tone a few hundred hertz away
// does not leak in): from the first to the last window where it is present.
inline Heard heardTone(const QVector<qint16> &s, double frequency)
{
    constexpr int Window = Rate / 100;
    Heard h;
    qsizetype first = -1, last = -1;
    const double coeff = 2 * std::cos(2 * M_PI * frequency / Rate);
    for (qsizetype w = 0; w + Window <= s.size(); w += Window) {
        double s1 = 0, s2 = 0;
        for (int i = 0; i < Window; ++i) {
            const double hann = 0.5 - 0.5 * std::cos(2 * M_PI * i / (Window - 1));
            const double s0 = hann * s[w + i] + coeff * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
        // Amplitude of the tone in the window, in sample units (the Hann
        // window halves what it lets through).
        const int amplitude = int(4 * std::sqrt(std::max(0.0, power)) / Window);
        h.peak = std::max(h.peak, amplitude);
        if (amplitude > 4 * Threshold) {
            if (first < 0)
                first = w;
            last = w;
        }
    }
    if (first >= 0) {
        h.start = double(first) / Rate;
        h.end = double(last + Window) / Rate;
    }
    return h;
}

} // namespace sinktest
