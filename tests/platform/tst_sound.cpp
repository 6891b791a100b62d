/*
 * Checks the choices sndPlaySound makes by replacing the audio device with a RecordingDevice that
 * reports each start, stop and default-sound call. describe turns those calls into short strings
 * such as "start b.wav loop", collected in calls. initTestCase writes one set of fixtures into a
 * temporary folder: two valid waves, files damaged in their RIFF headers at the standard offsets,
 * and things that are no regular file at all. init installs a new device before every test and
 * keeps a raw pointer to it, so tests can read its playing and looping state after ownership has
 * moved to services.
 */
#include "platform/services.h"
#include "platform/sound.h"
#include "support/recordingdevice.h"
#include "support/wavfixture.h"
#include "support/windowspath.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace platform;

using testsupport::RecordingDevice;
using testsupport::SoundCall;

namespace {

// What reached the audio device, call by call.
QString describe(const SoundCall &call)
{
    switch (call.kind) {
    case SoundCall::Start:
        return QStringLiteral("start %1%2").arg(QFileInfo(call.file).fileName(), call.loop ? " loop" : "");
    case SoundCall::Default: return QStringLiteral("default");
    // Stop breaks out to the shared return below, so every kind yields a string.
    case SoundCall::Stop: break;
    }
    return QStringLiteral("stop");
}

} // namespace

class TestSound : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    // Raw view of the device owned by services; it points at the current device only until the
    // next init replaces it.
    RecordingDevice *device = nullptr;
    QStringList calls;
    ScopedServices services;

    QString winPath(const QString &name) const
    {
        return testsupport::windowsPath(dir.filePath(name));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY(writeFile(dir.filePath("a.wav"), makeWave(16)));
        QVERIFY(writeFile(dir.filePath("b.wav"), makeWave(8)));
        // The arguments after the sample width are rate, milliseconds, channels and a format tag;
        // tag 3 is the WAVE tag for IEEE float, which contradicts the 16-bit samples.
        QVERIFY(writeFile(dir.filePath("float.wav"), makeWave(16, 22050, 100, 1, 3)));
        QVERIFY(writeFile(dir.filePath("garbage.wav"), QByteArray(5000, 'x')));
        QVERIFY(writeFile(dir.filePath("empty.wav"), QByteArray()));
        QByteArray truncated = makeWave(16);
        // Thirty bytes end inside the fmt chunk's body, before any sample data.
        truncated.truncate(30);
        QVERIFY(writeFile(dir.filePath("truncated.wav"), truncated));
        QByteArray hugeChunk = makeWave(16);
        qToLittleEndian<quint32>(0xfffffff0u, hugeChunk.data() + 16); // fmt chunk claims 4 GB
        QVERIFY(writeFile(dir.filePath("hugechunk.wav"), hugeChunk));
        // Shapes that leave the decoder waiting for bytes that never come.
        QByteArray cutShort = makeWave(16, 22050, 400);
        // The header still announces all 400 ms while only the first half of the bytes is there.
        cutShort.truncate(cutShort.size() / 2);
        QVERIFY(writeFile(dir.filePath("cutshort.wav"), cutShort));
        QByteArray halfSample = makeWave(16, 22050, 400);
        halfSample.chop(1);
        // The data size at offset 40 shrinks by one to match the chopped byte, leaving an odd byte
        // count for 16-bit samples; then the RIFF size at offset 4 is recomputed as file size
        // minus 8.
        qToLittleEndian<quint32>(qFromLittleEndian<quint32>(halfSample.constData() + 40) - 1, halfSample.data() + 40);
        qToLittleEndian<quint32>(halfSample.size() - 8, halfSample.data() + 4);
        QVERIFY(writeFile(dir.filePath("halfsample.wav"), halfSample));
        QByteArray oddChunk = makeWave(16, 22050, 400);
        oddChunk.insert(36, QByteArray::fromHex("4c495354" "03000000" "616263" "00")); // odd length and its pad byte
        // The insert at offset 36 puts the extra chunk between the fmt chunk and the data chunk,
        // so the RIFF size must be recomputed to cover it.
        qToLittleEndian<quint32>(oddChunk.size() - 8, oddChunk.data() + 4);
        QVERIFY(writeFile(dir.filePath("oddchunk.wav"), oddChunk));
        QByteArray claims4gb = makeWave(16, 22050, 400);
        // Only the data size at offset 40 is inflated; the file still holds 400 ms, so decoding
        // must end at end of file.
        qToLittleEndian<quint32>(0xfffffff0u, claims4gb.data() + 40);
        QVERIFY(writeFile(dir.filePath("claims4gb.wav"), claims4gb));
        // Zero milliseconds gives a valid header with an empty data chunk.
        QVERIFY(writeFile(dir.filePath("nosamples.wav"), makeWave(16, 22050, 0)));
        QByteArray aiff = makeWave(16);
        // The RIFF and WAVE tags at offsets 0 and 8 are swapped for AIFF's, so the file is no WAVE
        // file.
        aiff.replace(0, 4, "FORM");
        aiff.replace(8, 4, "AIFF");
        QVERIFY(writeFile(dir.filePath("aiff.wav"), aiff));
        QVERIFY(QDir(dir.path()).mkdir("folder.wav"));
        // A plain open for reading blocks on a FIFO that has no writer, which the half-second
        // bound in unplayableFilesGiveTheDefaultSound would catch.
        QVERIFY(::mkfifo(QFile::encodeName(dir.filePath("fifo.wav")).constData(), 0600) == 0);
        // A link to /dev/zero gives bytes without end.
        QVERIFY(QFile::link("/dev/zero", dir.filePath("device.wav")));
    }

    void init()
    {
        calls.clear();
        auto d = std::make_unique<RecordingDevice>([this](const SoundCall &call) { calls << describe(call); });
        // The pointer is taken before the move into services, which owns the device from then on.
        device = d.get();
        services.audioDevice(std::move(d));
    }

    void playOnceLoopAndStop()
    {
        sound().sndPlaySound(winPath("a.wav"), SND_ASYNC);
        QCOMPARE(calls, QStringList{"start a.wav"});
        sound().sndPlaySound(winPath("b.wav"), SND_ASYNC | SND_LOOP);
        QVERIFY(device->looping);
        QCOMPARE(QFileInfo(device->playing).fileName(), QStringLiteral("b.wav"));
        // A null file name with SND_ASYNC is the stop request.
        sound().sndPlaySound(QString(), SND_ASYNC);
        QVERIFY(device->playing.isEmpty());
        QCOMPARE(calls, (QStringList{"start a.wav", "start b.wav loop", "stop"}));
    }

    void playOnceWhileLoopEndsTheLoop()
    {
        sound().sndPlaySound(winPath("a.wav"), SND_ASYNC | SND_LOOP);
        sound().sndPlaySound(winPath("b.wav"), SND_ASYNC);
        QVERIFY(!device->looping);
        QCOMPARE(QFileInfo(device->playing).fileName(), QStringLiteral("b.wav"));
    }

    void sameFileStartsAgainFromTheBeginning()
    {
        sound().sndPlaySound(winPath("a.wav"), SND_ASYNC);
        // Starting the file that is already playing must produce a second start, not be ignored.
        sound().sndPlaySound(winPath("a.wav"), SND_ASYNC);
        QCOMPARE(calls, (QStringList{"start a.wav", "start a.wav"}));
    }

    void stopWhileSilentIsHarmless()
    {
        sound().sndPlaySound(QString(), SND_ASYNC);
        sound().sndPlaySound(QString(), SND_ASYNC);
        QVERIFY(device->playing.isEmpty());
    }

    void unplayableFilesGiveTheDefaultSound_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<unsigned>("flags");
        QTest::newRow("missing") << "nothing-here.wav" << unsigned(SND_ASYNC);
        QTest::newRow("missing, loop") << "nothing-here.wav" << unsigned(SND_ASYNC | SND_LOOP);
        QTest::newRow("garbage") << "garbage.wav" << unsigned(SND_ASYNC);
        QTest::newRow("zero length") << "empty.wav" << unsigned(SND_ASYNC);
        QTest::newRow("truncated header") << "truncated.wav" << unsigned(SND_ASYNC);
        QTest::newRow("fmt chunk longer than file") << "hugechunk.wav" << unsigned(SND_ASYNC);
        QTest::newRow("no samples") << "nosamples.wav" << unsigned(SND_ASYNC);
        QTest::newRow("float tag on 16-bit samples") << "float.wav" << unsigned(SND_ASYNC);
        QTest::newRow("not a WAVE file") << "aiff.wav" << unsigned(SND_ASYNC);
        // An empty name makes winPath point at the temporary folder itself.
        QTest::newRow("a folder") << "" << unsigned(SND_ASYNC);
        QTest::newRow("a folder by the name") << "folder.wav" << unsigned(SND_ASYNC | SND_LOOP);
        QTest::newRow("a FIFO") << "fifo.wav" << unsigned(SND_ASYNC);
        QTest::newRow("a FIFO, loop") << "fifo.wav" << unsigned(SND_ASYNC | SND_LOOP);
        QTest::newRow("a device") << "device.wav" << unsigned(SND_ASYNC);
    }

    // Whatever is in the file's place, the call returns at once; what cannot be
    // played sounds the default sound and ends what played before.
    void unplayableFilesGiveTheDefaultSound()
    {
        QFETCH(QString, name);
        QFETCH(unsigned, flags);
        // A looping sound starts first, so the test can see that the call which fails also ends
        // the loop.
        sound().sndPlaySound(winPath("a.wav"), SND_ASYNC | SND_LOOP);
        QElapsedTimer t;
        t.start();
        sound().sndPlaySound(winPath(name), flags);
        // The bound covers every row, the FIFO and the device included.
        QVERIFY2(t.elapsed() < 500, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(calls.last(), QStringLiteral("default"));
        QVERIFY(!device->looping);
    }

    // Damaged files play what can be decoded of them, as the original platform does.
    void damagedFilesPlayWhatDecodes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("samples cut short") << "cutshort.wav";
        QTest::newRow("last sample cut in half") << "halfsample.wav";
        QTest::newRow("odd chunk before the samples") << "oddchunk.wav";
        QTest::newRow("claims 4 GB of samples") << "claims4gb.wav";
    }

    void damagedFilesPlayWhatDecodes()
    {
        QFETCH(QString, name);
        // The fixture's own check must accept each damaged file; then sndPlaySound must start it
        // rather than fall back to the default sound.
        QVERIFY(isPlayableWave(dir.filePath(name)));
        sound().sndPlaySound(winPath(name), SND_ASYNC);
        QCOMPARE(calls, QStringList{"start " + name});
    }
};

QTEST_GUILESS_MAIN(TestSound)
#include "tst_sound.moc"
