/*
 * Plays real files through the real audio device, built once in initTestCase and kept in service,
 * while a SinkRecorder captures what the server's null sink outputs. Each test marks the
 * recorder's position, makes sndPlaySound or the device act, then listens for a span of
 * milliseconds. It measures the recording with heard, for any sound, or heardTone, for one
 * frequency, judging start, end, length and peak. writeTone supplies fixtures in the WAVE
 * encodings of libsndfile, and cleanup stops any sound after every test so that nothing leaks into
 * the next recording.
 */
#include "platform/sound.h"
#include "platform/system.h"
#include "support/residentmemory.h"
#include "support/sinkrecorder.h"
#include "support/wavfixture.h"
#include "support/windowspath.h"

#include <QTemporaryDir>
#include <QTest>

#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform;
using namespace sinktest;
using testsupport::residentKb;

namespace {

// A tone written by libsndfile in the given WAVE encoding.
bool writeTone(const QString &path, int subtype, int channels, int rate, double seconds, double frequency = 440)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    // The subtype picks the sample encoding inside the WAVE container; if libsndfile rejects the
    // combination, sf_open returns null and writeTone returns false.
    info.format = SF_FORMAT_WAV | subtype;
    SNDFILE *f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!f)
        return false;
    // Frames are truncated toward zero, e.g. 0.1 s at 22050 Hz gives 2205 frames.
    const auto frames = static_cast<sf_count_t>(seconds * rate);
    std::vector<float> pcm(static_cast<size_t>(frames * channels));
    for (sf_count_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            pcm[static_cast<size_t>(i * channels + c)] = static_cast<float>(0.4 * std::sin(2 * M_PI * frequency * i / rate));
    const bool ok = sf_writef_float(f, pcm.data(), frames) == frames;
    // sf_close runs before ok is tested, so the file is closed even after a short write.
    return sf_close(f) == 0 && ok;
}

const auto winPath = testsupport::windowsPath;

} // namespace

// Plays through the real device onto a null sink of the server that the test
// command starts, and judges what the sink's monitor heard.
class TestSoundPulse : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    SinkRecorder ear;
    // One service for the whole suite, so every test plays through the same device.
    std::unique_ptr<SoundService> service;

    QString path(const QString &name) const { return dir.filePath(name); }

private slots:
    void initTestCase()
    {
        SINKTEST_REQUIRE_SERVER();
        QVERIFY(dir.isValid());
        QString error;
        QVERIFY2(ear.start(&error), qPrintable(error));
        service = std::make_unique<SoundService>(makeRealAudioDevice());
    }

    void cleanupTestCase()
    {
        // The service is destroyed before the recorder stops.
        service.reset();
        ear.stop();
    }

    // A null name stops any sound left playing, so one test's sound never reaches the next test's
    // recording.
    void cleanup() { sound().sndPlaySound(QString(), SND_ASYNC); }

    void missingFileSoundsTheDefaultSound()
    {
        // mark gives the recorder's position now; listen then returns what the sink heard from
        // that point, for the given milliseconds.
        const qint64 from = ear.mark();
        QElapsedTimer t;
        t.start();
        sound().sndPlaySound(winPath(path("not-there.wav")), SND_ASYNC);
        QVERIFY2(t.elapsed() < 100, "the call must return at once");
        // The default sound is expected as an 880 Hz tone of 0.18 s, within 30 ms.
        const Heard h = heardTone(ear.listen(from, 1500), 880);
        QVERIFY2(h.any(), "nothing was heard");
        QVERIFY2(qAbs(h.seconds() - 0.18) < 0.03, qPrintable(QString::number(h.seconds())));
    }

    // Each encoding sounds for its own length, not the default sound's.
    void encodingsSoundForTheirLength_data()
    {
        QTest::addColumn<int>("subtype");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("rate");
        QTest::addColumn<double>("seconds");
        QTest::newRow("a 0.1 s sound, 16-bit PCM") << int(SF_FORMAT_PCM_16) << 1 << 22050 << 0.1;
        QTest::newRow("8-bit PCM, mono, 8000 Hz") << int(SF_FORMAT_PCM_U8) << 1 << 8000 << 0.5;
        QTest::newRow("8-bit PCM, stereo, 11025 Hz") << int(SF_FORMAT_PCM_U8) << 2 << 11025 << 0.3;
        QTest::newRow("16-bit PCM, stereo, 44100 Hz") << int(SF_FORMAT_PCM_16) << 2 << 44100 << 0.6;
        QTest::newRow("24-bit PCM, mono, 48000 Hz") << int(SF_FORMAT_PCM_24) << 1 << 48000 << 0.4;
        QTest::newRow("32-bit PCM, stereo, 32000 Hz") << int(SF_FORMAT_PCM_32) << 2 << 32000 << 0.5;
        QTest::newRow("32-bit float, mono, 16000 Hz") << int(SF_FORMAT_FLOAT) << 1 << 16000 << 0.7;
        QTest::newRow("32-bit float, stereo, 48000 Hz") << int(SF_FORMAT_FLOAT) << 2 << 48000 << 0.3;
        QTest::newRow("IMA ADPCM, mono, 22050 Hz") << int(SF_FORMAT_IMA_ADPCM) << 1 << 22050 << 0.5;
        QTest::newRow("IMA ADPCM, stereo, 44100 Hz") << int(SF_FORMAT_IMA_ADPCM) << 2 << 44100 << 0.2;
        QTest::newRow("MS ADPCM, mono, 11025 Hz") << int(SF_FORMAT_MS_ADPCM) << 1 << 11025 << 0.4;
        QTest::newRow("MS ADPCM, stereo, 22050 Hz") << int(SF_FORMAT_MS_ADPCM) << 2 << 22050 << 0.6;
        QTest::newRow("mu-law, mono, 8000 Hz") << int(SF_FORMAT_ULAW) << 1 << 8000 << 0.5;
        QTest::newRow("A-law, stereo, 8000 Hz") << int(SF_FORMAT_ALAW) << 2 << 8000 << 0.3;
        QTest::newRow("A-law, mono, 16000 Hz") << int(SF_FORMAT_ALAW) << 1 << 16000 << 0.4;
        // Chunks are padded to even lengths; the samples after such a chunk play.
        QTest::newRow("16-bit PCM after an odd-length LIST chunk") << -1 << 1 << 22050 << 0.5;
    }

    void encodingsSoundForTheirLength()
    {
        QFETCH(int, subtype);
        QFETCH(int, channels);
        QFETCH(int, rate);
        QFETCH(double, seconds);
        // The data tag names the file, so each row writes its own fixture.
        const QString file = path(QStringLiteral("%1.wav").arg(QTest::currentDataTag()));
        if (subtype < 0) {
            // Subtype -1 builds the wave by hand, inserts an odd-length chunk at offset 36 between
            // the fmt and data chunks, and rewrites the RIFF size at offset 4.
            QByteArray wave = makeWave(16, rate, int(seconds * 1000), channels);
            wave.insert(36, QByteArray::fromHex("4c495354" "03000000" "616263" "00"));
            qToLittleEndian<quint32>(quint32(wave.size() - 8), wave.data() + 4);
            QVERIFY(writeFile(file, wave));
        } else {
            QVERIFY(writeTone(file, subtype, channels, rate, seconds));
        }
        const qint64 from = ear.mark();
        sound().sndPlaySound(winPath(file), SND_ASYNC);
        // The window is the sound's length plus 1.2 s of slack; the heard length must match within
        // 10%, e.g. 0.45 to 0.55 s for a 0.5 s file.
        const Heard h = heard(ear.listen(from, int(seconds * 1000) + 1200));
        QVERIFY2(h.any(), "nothing was heard");
        QVERIFY2(qAbs(h.seconds() - seconds) <= 0.1 * seconds,
                 qPrintable(QStringLiteral("heard %1 s of %2 s").arg(h.seconds()).arg(seconds)));
        // The peak is read in the 16-bit recording, against roughly 13107 written by writeTone.
        QVERIFY2(h.peak > 8000, qPrintable(QStringLiteral("peak %1").arg(h.peak)));
    }

    void loopIsHeardUntilStopped()
    {
        QVERIFY(writeTone(path("loop.wav"), SF_FORMAT_PCM_16, 1, 22050, 0.25));
        const qint64 from = ear.mark();
        QElapsedTimer t;
        t.start();
        sound().sndPlaySound(winPath(path("loop.wav")), SND_ASYNC | SND_LOOP);
        QTest::qWait(1500);
        // The played time includes the call and the 1.5 s wait, about six passes of the 0.25 s
        // file.
        const double played = t.elapsed() / 1000.0;
        sound().sndPlaySound(QString(), SND_ASYNC);
        const QVector<qint16> rec = ear.listen(from, 1000);
        const Heard h = heard(rec);
        QVERIFY2(qAbs(h.seconds() - played) <= 0.1 * played,
                 qPrintable(QStringLiteral("heard %1 s of %2 s").arg(h.seconds()).arg(played)));
        // Heard throughout: no pass of the loop is missing.
        const Heard tone = heardTone(rec, 440);
        QVERIFY(qAbs(tone.seconds() - h.seconds()) < 0.05);
        // Rate turns h.end from seconds into a sample index; more than half a second of the
        // recording must follow the last sound, which shows the stop took effect.
        QVERIFY2(rec.size() - qsizetype(h.end * Rate) > Rate / 2, "silence after the stop");
    }

    void aNewStartEndsTheLoop()
    {
        QVERIFY(writeTone(path("low.wav"), SF_FORMAT_PCM_16, 1, 22050, 0.4, 440));
        QVERIFY(writeTone(path("high.wav"), SF_FORMAT_PCM_16, 1, 22050, 0.3, 1000));
        const qint64 from = ear.mark();
        sound().sndPlaySound(winPath(path("low.wav")), SND_ASYNC | SND_LOOP);
        // 700 ms falls in the second pass of the 0.4 s loop, so the loop is cut mid-pass.
        QTest::qWait(700);
        sound().sndPlaySound(winPath(path("high.wav")), SND_ASYNC);
        const QVector<qint16> rec = ear.listen(from, 1500);
        const Heard low = heardTone(rec, 440);
        const Heard high = heardTone(rec, 1000);
        QVERIFY(low.any() && high.any());
        // The loop must fall silent within 30 ms of the high tone's start, and the line after next
        // demands that nothing sound after the high tone ends.
        QVERIFY2(low.end <= high.start + 0.03, "the loop sounds on beside the new sound");
        QVERIFY2(qAbs(high.seconds() - 0.3) <= 0.03, qPrintable(QString::number(high.seconds())));
        QVERIFY2(qAbs(heard(rec).end - high.end) < 0.03, "something sounds after the new sound");
    }

    void beepSoundsBesideWhatPlays()
    {
        QVERIFY(writeTone(path("long.wav"), SF_FORMAT_PCM_16, 1, 22050, 1.0, 440));
        const qint64 from = ear.mark();
        sound().sndPlaySound(winPath(path("long.wav")), SND_ASYNC);
        QTest::qWait(400);
        // Beep comes 400 ms into the 1.0 s sound; the 880 Hz bell must lie inside the tone while
        // the tone still lasts its full second, so the beep is mixed in rather than replacing the
        // sound.
        Beep();
        const QVector<qint16> rec = ear.listen(from, 1600);
        const Heard tone = heardTone(rec, 440);
        const Heard bell = heardTone(rec, 880);
        QVERIFY2(qAbs(tone.seconds() - 1.0) <= 0.1, qPrintable(QString::number(tone.seconds())));
        QVERIFY2(qAbs(bell.seconds() - 0.18) <= 0.03, qPrintable(QString::number(bell.seconds())));
        QVERIFY2(bell.start > tone.start && bell.end < tone.end, "the beep must sound while the sound goes on");
    }

    // A FIFO, a device or a folder in a sound's place never holds the device:
    // the default sound plays at once, and so do the sounds after it.
    void filesThatAreNoFilesSoundTheDefaultSound_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("throughTheService");
        QTest::newRow("FIFO") << "fifo.wav" << true;
        QTest::newRow("FIFO, handed to the device") << "fifo.wav" << false;
        QTest::newRow("device, handed to the device") << "zero.wav" << false;
        QTest::newRow("folder, handed to the device") << "folder.wav" << false;
    }

    void filesThatAreNoFilesSoundTheDefaultSound()
    {
        QFETCH(QString, name);
        QFETCH(bool, throughTheService);
        // The fixtures are created once, on the first row, since the temporary folder lasts across
        // rows; the presence of fifo.wav marks that they exist.
        if (!QFileInfo::exists(path("fifo.wav"))) {
            QVERIFY(::mkfifo(QFile::encodeName(path("fifo.wav")).constData(), 0600) == 0);
            QVERIFY(QFile::link("/dev/zero", path("zero.wav")));
            QVERIFY(QDir(dir.path()).mkdir("folder.wav"));
            QVERIFY(writeTone(path("after.wav"), SF_FORMAT_PCM_16, 1, 22050, 0.3, 660));
        }
        qint64 from = ear.mark();
        QElapsedTimer t;
        t.start();
        if (throughTheService)
            sound().sndPlaySound(winPath(path(name)), SND_ASYNC | SND_LOOP);
        else
            sound().device().start(path(name), true);
        QVERIFY2(t.elapsed() < 100, "the call must return at once");
        const Heard bell = heardTone(ear.listen(from, 1200), 880);
        QVERIFY2(qAbs(bell.seconds() - 0.18) <= 0.03, qPrintable(QString::number(bell.seconds())));
        from = ear.mark();
        // A 660 Hz tone afterwards must still play its 0.3 s, showing that the odd file left the
        // device free.
        sound().sndPlaySound(winPath(path("after.wav")), SND_ASYNC);
        QVERIFY2(qAbs(heardTone(ear.listen(from, 1200), 660).seconds() - 0.3) <= 0.03, "the next sound must play");
    }

    // Sounds are read as they play: a long file costs a few megabytes, and
    // nothing of it stays after the stop.
    void longFilesAreStreamed_data()
    {
        QTest::addColumn<qint64>("fileSize");
        QTest::addColumn<quint32>("dataSize");
        // Thirty minutes of 16-bit stereo at 44100 Hz is 1800 × 44100 × 4 = 317,520,000 bytes of
        // samples; the row adds the 44-byte header to get the file size.
        const qint64 thirtyMinutes = qint64(30) * 60 * 44100 * 4;
        QTest::newRow("30 minutes, 16-bit stereo") << thirtyMinutes + 44 << quint32(thirtyMinutes);
        // Just under the 32-bit limit of a RIFF size; the data size leaves room for the 44-byte
        // header.
        QTest::newRow("4 GB") << qint64(0xFFFFFFF0) << quint32(0xFFFFFFF0 - 44);
    }

    void longFilesAreStreamed()
    {
        QFETCH(qint64, fileSize);
        QFETCH(quint32, dataSize);
        // Half a second of tone, then silence that takes no room on the disk.
        QByteArray wave = makeWave(16, 44100, 500, 2);
        qToLittleEndian<quint32>(dataSize, wave.data() + 40);
        // The RIFF size is file size minus 8, clamped to what 32 bits can hold.
        qToLittleEndian<quint32>(quint32(std::min<qint64>(fileSize - 8, 0xFFFFFFFF)), wave.data() + 4);
        const QString file = path("long-" + QString::number(fileSize) + ".wav");
        QVERIFY(writeFile(file, wave));
        // truncate grows the file to fileSize, so the sizes in the header agree with the file on
        // disk.
        QVERIFY(::truncate(QFile::encodeName(file).constData(), fileSize) == 0);

        // A default sound plays first, with half a second to finish, so the baseline reading comes
        // after the device has played once.
        sound().sndPlaySound(winPath(path("not-there.wav")), SND_ASYNC);
        QTest::qWait(500);
        const long before = residentKb();
        const qint64 from = ear.mark();
        QElapsedTimer t;
        t.start();
        sound().sndPlaySound(winPath(file), SND_ASYNC);
        QVERIFY2(t.elapsed() < 100, "the call must return at once");
        const QVector<qint16> rec = ear.listen(from, 2000);
        const long playing = residentKb();
        sound().sndPlaySound(QString(), SND_ASYNC);
        QTest::qWait(500);
        const long after = residentKb();
        qInfo("resident: %ld kB before, %ld kB while it plays, %ld kB after the stop", before, playing, after);
        QVERIFY2(qAbs(heardTone(rec, 440).seconds() - 0.5) <= 0.05, "the file's own sound must play");
        // Growth must stay under 8 MB while playing, against a file of hundreds of megabytes or
        // about 4 GB.
        QVERIFY2(playing - before < 8 * 1024, "a long file must not be held whole");
        // After the stop, growth over the baseline must be under 2 MB.
        QVERIFY2(after - before < 2 * 1024, "nothing may stay after the stop");
    }
};

QTEST_GUILESS_MAIN(TestSoundPulse)
#include "tst_sound_pulse.moc"
