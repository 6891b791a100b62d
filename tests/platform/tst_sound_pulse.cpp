#include "platform/sound.h"
#include "platform/system.h"
#include "wavfixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;

namespace {

bool serverRunning()
{
    QProcess p;
    p.start(QStringLiteral("pactl"), {QStringLiteral("info")});
    return p.waitForFinished(5000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Streams that this process plays into the server now; other programs may
// share the server while the suite runs.
int sinkInputs()
{
    QProcess p;
    p.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("sink-inputs")});
    if (!p.waitForFinished(5000))
        return -1;
    const QByteArray mine = "application.process.id = \"" + QByteArray::number(QCoreApplication::applicationPid()) + '"';
    return static_cast<int>(p.readAllStandardOutput().count(mine));
}

} // namespace

// Plays through the real audio path: Qt Multimedia into a PulseAudio null sink.
class TestSoundPulse : public QObject
{
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        if (!serverRunning()) {
            if (qEnvironmentVariableIsSet("TAMRISK_REQUIRE_AUDIO"))
                QFAIL("no PulseAudio server; the test command starts one");
            QSKIP("no PulseAudio server running");
        }
        QVERIFY(writeFile(dir.filePath("tone.wav"), makeWave(16, 22050, 3000)));
    }

    void playingAWaveMakesAStreamOnTheSink()
    {
        const int before = sinkInputs();
        QElapsedTimer t;
        t.start();
        sound().sndPlaySound(QString(dir.path() + "/tone.wav").replace('/', '\\'), SND_ASYNC);
        QVERIFY2(t.elapsed() < 500, "the call must return at once");
        QTRY_VERIFY_WITH_TIMEOUT(sinkInputs() > before, 5000);
        sound().sndPlaySound(QString(), SND_ASYNC);
        QTRY_COMPARE_WITH_TIMEOUT(sinkInputs(), before, 5000);
    }

    void loopKeepsPlayingUntilStopped()
    {
        const int before = sinkInputs();
        sound().sndPlaySound(dir.filePath("tone.wav"), SND_ASYNC | SND_LOOP);
        QTRY_VERIFY_WITH_TIMEOUT(sinkInputs() > before, 5000);
        QTest::qWait(3500); // longer than the file
        QVERIFY(sinkInputs() > before);
        sound().sndPlaySound(QString(), SND_ASYNC);
        QTRY_COMPARE_WITH_TIMEOUT(sinkInputs(), before, 5000);
    }

    void aNewStartEndsTheLoop()
    {
        QVERIFY(writeFile(dir.filePath("short.wav"), makeWave(16, 22050, 800)));
        const int before = sinkInputs();
        sound().sndPlaySound(dir.filePath("tone.wav"), SND_ASYNC | SND_LOOP);
        QTRY_VERIFY_WITH_TIMEOUT(sinkInputs() > before, 5000);
        sound().sndPlaySound(dir.filePath("short.wav"), SND_ASYNC);
        // One sound at a time: the loop's stream never plays beside the new one.
        bool newOnePlays = false;
        for (int i = 0; i < 10; ++i) {
            const int now = sinkInputs();
            QVERIFY(now <= before + 1);
            newOnePlays = newOnePlays || now == before + 1;
            QTest::qWait(60);
        }
        QVERIFY(newOnePlays);
        sound().sndPlaySound(QString(), SND_ASYNC);
        QTRY_COMPARE_WITH_TIMEOUT(sinkInputs(), before, 5000);
    }

    void beepSoundsBesideWhatPlays()
    {
        const int before = sinkInputs();
        sound().sndPlaySound(dir.filePath("tone.wav"), SND_ASYNC | SND_LOOP);
        QTRY_COMPARE_WITH_TIMEOUT(sinkInputs(), before + 1, 5000);
        Beep();
        QTRY_COMPARE_WITH_TIMEOUT(sinkInputs(), before + 2, 5000);
        sound().sndPlaySound(QString(), SND_ASYNC);
    }

    void missingFilePlaysTheDefaultSound()
    {
        const int before = sinkInputs();
        sound().sndPlaySound(dir.filePath("not-there.wav"), SND_ASYNC);
        QTRY_VERIFY_WITH_TIMEOUT(sinkInputs() > before, 5000);
    }
};

QTEST_GUILESS_MAIN(TestSoundPulse)
#include "tst_sound_pulse.moc"
