#include "platform/sound.h"
#include "support/wavfixture.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace platform;

namespace {

// A socket that takes connections and never answers them.
class MuteServer
{
public:
    ~MuteServer()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool listen(const QString &path)
    {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        const QByteArray p = QFile::encodeName(path);
        if (fd_ < 0 || size_t(p.size()) >= sizeof(addr.sun_path))
            return false;
        memcpy(addr.sun_path, p.constData(), size_t(p.size()));
        return ::bind(fd_, reinterpret_cast<sockaddr *>(&addr), sizeof(addr)) == 0 && ::listen(fd_, 8) == 0;
    }

private:
    int fd_ = -1;
};

} // namespace

// No sound server to be had: the real device stays silent, and neither its
// start, nor a call, nor its end waits for one.
class TestSoundNoServer : public QObject
{
    Q_OBJECT
private slots:
    void everyCallReturnsAtOnce_data()
    {
        QTest::addColumn<bool>("listening");
        QTest::addColumn<int>("closeBound");
        QTest::newRow("no server") << false << 1000;
        // It takes the connection and never answers.
        QTest::newRow("a server that never answers") << true << 2000;
    }

    void everyCallReturnsAtOnce()
    {
        QFETCH(bool, listening);
        QFETCH(int, closeBound);
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath("tone.wav"), makeWave()));
        QVERIFY(::mkfifo(QFile::encodeName(dir.filePath("fifo.wav")).constData(), 0600) == 0);
        MuteServer mute;
        if (listening)
            QVERIFY(mute.listen(dir.filePath("pulse")));
        qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(dir.filePath("pulse")));

        QElapsedTimer t;
        t.start();
        {
            SoundService service(makeRealAudioDevice());
            sound().sndPlaySound(dir.filePath("tone.wav"), SND_ASYNC);
            sound().sndPlaySound(dir.filePath("tone.wav"), SND_ASYNC | SND_LOOP);
            sound().sndPlaySound(dir.filePath("missing.wav"), SND_ASYNC);
            sound().sndPlaySound(dir.filePath("fifo.wav"), SND_ASYNC);
            sound().device().start(dir.filePath("fifo.wav"), false);
            sound().device().beep();
            sound().sndPlaySound(QString(), SND_ASYNC);
            QVERIFY2(t.elapsed() < 500, qPrintable(QString::number(t.elapsed())));
            // Let the device find that there is no server; nothing may crash or block.
            QTest::qWait(500);
            t.restart();
            sound().sndPlaySound(dir.filePath("tone.wav"), SND_ASYNC);
            QVERIFY2(t.elapsed() < 100, qPrintable(QString::number(t.elapsed())));
            t.restart();
        }
        QVERIFY2(t.elapsed() < closeBound, qPrintable(QStringLiteral("closing took %1 ms").arg(t.elapsed())));
    }
};

QTEST_GUILESS_MAIN(TestSoundNoServer)
#include "tst_sound_noserver.moc"
