#include "platform/sound.h"
#include "wavfixture.h"

#include <QTemporaryDir>
#include <QTest>

using namespace platform;

namespace {

// Records what reaches the audio device, and what would be audible now.
class RecordingDevice : public AudioDevice
{
public:
    QStringList calls;
    QString playing; // empty: silence
    bool looping = false;

    void start(const QString &file, bool loop) override
    {
        calls << QStringLiteral("start %1%2").arg(QFileInfo(file).fileName(), loop ? " loop" : "");
        playing = file;
        looping = loop;
    }
    void startDefault() override
    {
        calls << QStringLiteral("default");
        playing = QStringLiteral("<default>");
        looping = false;
    }
    void stop() override
    {
        calls << QStringLiteral("stop");
        playing.clear();
        looping = false;
    }
};

} // namespace

class TestSound : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;
    RecordingDevice *device = nullptr;

    QString winPath(const QString &name) const
    {
        // The programs pass Windows-style paths; the service maps them itself.
        return QString(dir.path() + "/" + name).replace('/', '\\');
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY(writeFile(dir.filePath("a.wav"), makeWave(16)));
        QVERIFY(writeFile(dir.filePath("b.wav"), makeWave(8)));
        QVERIFY(writeFile(dir.filePath("float.wav"), makeWave(16, 22050, 100, 1, 3)));
        QVERIFY(writeFile(dir.filePath("garbage.wav"), QByteArray(5000, 'x')));
        QVERIFY(writeFile(dir.filePath("empty.wav"), QByteArray()));
        QByteArray truncated = makeWave(16);
        truncated.truncate(30);
        QVERIFY(writeFile(dir.filePath("truncated.wav"), truncated));
        QByteArray hugeChunk = makeWave(16);
        qToLittleEndian<quint32>(0xfffffff0u, hugeChunk.data() + 16); // fmt chunk claims 4 GB
        QVERIFY(writeFile(dir.filePath("hugechunk.wav"), hugeChunk));
        // Shapes that leave the decoder waiting for bytes that never come.
        QByteArray cutShort = makeWave(16, 22050, 400);
        cutShort.truncate(cutShort.size() / 2);
        QVERIFY(writeFile(dir.filePath("cutshort.wav"), cutShort));
        QByteArray halfSample = makeWave(16, 22050, 400);
        halfSample.chop(1);
        qToLittleEndian<quint32>(qFromLittleEndian<quint32>(halfSample.constData() + 40) - 1, halfSample.data() + 40);
        qToLittleEndian<quint32>(halfSample.size() - 8, halfSample.data() + 4);
        QVERIFY(writeFile(dir.filePath("halfsample.wav"), halfSample));
        QByteArray oddChunk = makeWave(16, 22050, 400);
        oddChunk.insert(36, QByteArray::fromHex("4c495354" "03000000" "616263" "00")); // odd length and its pad byte
        qToLittleEndian<quint32>(oddChunk.size() - 8, oddChunk.data() + 4);
        QVERIFY(writeFile(dir.filePath("oddchunk.wav"), oddChunk));
    }

    void init()
    {
        auto d = std::make_unique<RecordingDevice>();
        device = d.get();
        setAudioDeviceForTesting(std::move(d));
    }

    void playOnceLoopAndStop()
    {
        sound().sndPlaySound(winPath("a.wav"), SND_ASYNC);
        QCOMPARE(device->calls, QStringList{"start a.wav"});
        sound().sndPlaySound(winPath("b.wav"), SND_ASYNC | SND_LOOP);
        QVERIFY(device->looping);
        QCOMPARE(QFileInfo(device->playing).fileName(), QStringLiteral("b.wav"));
        sound().sndPlaySound(QString(), SND_ASYNC);
        QVERIFY(device->playing.isEmpty());
        QCOMPARE(device->calls, (QStringList{"start a.wav", "start b.wav loop", "stop"}));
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
        sound().sndPlaySound(winPath("a.wav"), SND_ASYNC);
        QCOMPARE(device->calls, (QStringList{"start a.wav", "start a.wav"}));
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
        QTest::newRow("chunk longer than file") << "hugechunk.wav" << unsigned(SND_ASYNC);
        QTest::newRow("float samples") << "float.wav" << unsigned(SND_ASYNC);
        QTest::newRow("a folder") << "" << unsigned(SND_ASYNC);
        QTest::newRow("samples cut short") << "cutshort.wav" << unsigned(SND_ASYNC);
        QTest::newRow("last sample cut in half") << "halfsample.wav" << unsigned(SND_ASYNC);
        QTest::newRow("odd chunk before the samples") << "oddchunk.wav" << unsigned(SND_ASYNC | SND_LOOP);
    }

    void unplayableFilesGiveTheDefaultSound()
    {
        QFETCH(QString, name);
        QFETCH(unsigned, flags);
        sound().sndPlaySound(winPath("a.wav"), SND_ASYNC | SND_LOOP);
        const int result = sound().sndPlaySound(winPath(name), flags);
        Q_UNUSED(result);
        QCOMPARE(device->calls.last(), QStringLiteral("default"));
        QVERIFY(!device->looping); // whatever played before has ended
    }

    void playableFormats()
    {
        QVERIFY(isPlayableWave(dir.filePath("a.wav")));
        QVERIFY(isPlayableWave(dir.filePath("b.wav")));
        QVERIFY(!isPlayableWave(dir.filePath("float.wav")));
    }
};

QTEST_GUILESS_MAIN(TestSound)
#include "tst_sound.moc"
