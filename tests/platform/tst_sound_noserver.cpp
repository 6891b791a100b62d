#include "platform/sound.h"
#include "wavfixture.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

using namespace platform;

class TestSoundNoServer : public QObject
{
    Q_OBJECT
private slots:
    void everyCallReturnsAtOnce()
    {
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath("tone.wav"), makeWave()));
        QElapsedTimer t;
        t.start();
        sound().sndPlaySound(dir.filePath("tone.wav"), SND_ASYNC);
        sound().sndPlaySound(dir.filePath("tone.wav"), SND_ASYNC | SND_LOOP);
        sound().sndPlaySound(dir.filePath("missing.wav"), SND_ASYNC);
        sound().sndPlaySound(QString(), SND_ASYNC);
        QVERIFY2(t.elapsed() < 2000, qPrintable(QString::number(t.elapsed())));
        // Let the toolkit report the missing device; nothing may crash or block.
        QTest::qWait(500);
        sound().sndPlaySound(dir.filePath("tone.wav"), SND_ASYNC);
        QTest::qWait(200);
    }
};

QTEST_GUILESS_MAIN(TestSoundNoServer)
#include "tst_sound_noserver.moc"
