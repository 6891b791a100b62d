/*
 * Starts the PROBE program 300 times on a short tone, at most six at once, and sorts each life by
 * how it ended: a clean exit, a crash, a nonzero exit code, or still running after the patience
 * limit. Process handles and their start timers live in two parallel vectors that are erased
 * together at the same index. The whole run is capped at five minutes. Any report entry, or fewer
 * than 300 clean lives, fails the test.
 */
#include "support/sinkrecorder.h"
#include "support/wavfixture.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

// Many short lives of a program with sound, each ending with a normal return
// from main: none may abort or hang in the sound device's shutdown.
class TestSoundExit : public QObject
{
    Q_OBJECT
private slots:
    void everyExitIsClean()
    {
        SINKTEST_REQUIRE_SERVER();
        QTemporaryDir dir;
        QVERIFY(writeFile(dir.filePath("tone.wav"), makeWave(16, 22050, 200)));

        constexpr int Runs = 300;
        constexpr int Together = 6;
        constexpr int Patience = 20000; // ms for one life; the device alone may take a few seconds to close
        int started = 0, clean = 0, aborted = 0, failed = 0, hung = 0;
        QStringList report;
        std::vector<std::unique_ptr<QProcess>> running;
        std::vector<QElapsedTimer> since;
        QElapsedTimer all;
        all.start();
        // Runs until every life has started and finished, or until 300 s pass; leaving by the cap
        // leaves clean below Runs, so the final compare fails.
        while ((started < Runs || !running.empty()) && all.elapsed() < 300000) {
            while (started < Runs && int(running.size()) < Together) {
                auto p = std::make_unique<QProcess>();
                p->setProcessChannelMode(QProcess::MergedChannels);
                // Each life gets the tone and its own run number as arguments.
                p->start(QStringLiteral(PROBE), {dir.filePath("tone.wav"), QString::number(started)});
                ++started;
                QElapsedTimer t;
                t.start();
                running.push_back(std::move(p));
                since.push_back(t);
            }
            QTest::qWait(10);
            // i advances only when an entry stays; after an erase, the next process has moved into
            // slot i.
            for (size_t i = 0; i < running.size();) {
                QProcess &p = *running[i];
                const bool done = p.state() == QProcess::NotRunning;
                if (!done && since[i].elapsed() < Patience) {
                    ++i;
                    continue;
                }
                if (!done) {
                    ++hung;
                    p.kill();
                    p.waitForFinished(2000);
                    report << "hung";
                } else if (p.exitStatus() == QProcess::CrashExit) {
                    ++aborted;
                    // The output channels are merged, so the last 400 characters hold the tail of
                    // whatever the crashed life printed.
                    report << "aborted: " + QString::fromLocal8Bit(p.readAll()).right(400);
                } else if (p.exitCode() != 0) {
                    ++failed;
                    report << QStringLiteral("exit code %1").arg(p.exitCode());
                } else {
                    ++clean;
                }
                running.erase(running.begin() + qsizetype(i));
                since.erase(since.begin() + qsizetype(i));
            }
        }
        qInfo("%d lives in %.1f s: %d clean, %d aborted, %d failed, %d hung", started, all.elapsed() / 1000.0, clean,
              aborted, failed, hung);
        // Only the first five entries are shown.
        QVERIFY2(report.isEmpty(), qPrintable(report.mid(0, 5).join('\n')));
        QCOMPARE(clean, Runs);
    }
};

QTEST_GUILESS_MAIN(TestSoundExit)
#include "tst_sound_exit.moc"
