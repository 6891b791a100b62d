// A FIFO in place of the greeting, a page sound or the farewell: the program
// goes on at once and the real device sounds the default sound, as it does for
// a missing file.
#include "lessonsupport.h"
#include "support/sinkrecorder.h"

#include "Dialog.h"
#include "LessonForms.h"

#include <QElapsedTimer>
#include <QTest>

#include <sys/stat.h>

using namespace lessontest;
using namespace sinktest;

// Puts named pipes where the greeting, the first Arab page sound and the farewell files would be,
// times each entry point, and listens through the recorder for the default tone.
class TestLessonSoundFiles : public QObject
{
    Q_OBJECT
    QTemporaryDir root;
    // Started in initTestCase before the sound service is made. It is stopped last in
    // cleanupTestCase, after the service is reset.
    SinkRecorder ear;
    std::unique_ptr<platform::SoundService> service;
    platform::ScopedServices services;

    // Removes the file that writeContent left, because mkfifo fails on an existing path. It then
    // makes a pipe readable and writable by the owner only. Returns false on any mkfifo failure.
    bool fifoInPlaceOf(const QString &relative)
    {
        const QString path = root.filePath(relative);
        QFile::remove(path);
        return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
    }

private slots:
    void initTestCase()
    {
        SINKTEST_REQUIRE_SERVER();
        QVERIFY(root.isValid());
        // Content is written first so that the next three calls replace real files with pipes.
        QVERIFY(writeContent(root.path()));
        QVERIFY(fifoInPlaceOf("bismillahi.wav"));
        QVERIFY(fifoInPlaceOf("Huruj.wav"));
        // The first Arab page's sound name; the "page" row checks CurrentWavPath against it.
        QVERIFY(fifoInPlaceOf(QStringLiteral("Arab/%1.wav").arg(tamrisk::arabPages().first().wav)));
        services.contentRoot(QDir::toNativeSeparators(root.path()));
        QString error;
        QVERIFY2(ear.start(&error), qPrintable(error));
        service = std::make_unique<platform::SoundService>(platform::makeRealAudioDevice());
    }

    void cleanupTestCase()
    {
        resetProgram();
        service.reset();
        ear.stop();
    }

    void cleanup() { resetProgram(); }

    void theDefaultSoundPlaysAtOnce_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("greeting") << "greeting";
        QTest::newRow("page sound") << "page";
        QTest::newRow("farewell") << "farewell";
    }

    void theDefaultSoundPlaysAtOnce()
    {
        QFETCH(QString, where);
        tamrisk::LessonPlayer *player = nullptr;
        // The "page" and "farewell" rows open the main window first. The wait lets any sound from
        // that settle before the mark.
        if (where == "page") {
            tamrisk::forms::frmMain().Show().Command1_Click();
            player = tamrisk::forms::frmArab().instanceIfLoaded();
            QVERIFY(player);
            QVERIFY(tamrisk::CurrentWavPath.endsWith(tamrisk::arabPages().first().wav + ".wav"));
        } else if (where == "farewell") {
            tamrisk::forms::frmMain().Show();
        }
        QTest::qWait(500);

        // The listening window starts here, after the wait, so earlier sounds fall outside it.
        const qint64 from = ear.mark();
        QElapsedTimer t;
        t.start();
        if (where == "greeting")
            tamrisk::Main();
        else if (where == "page")
            player->Play_Click();
        else
            tamrisk::forms::Dialog().Show().Form_Activate();
        // A plain open of a pipe for reading waits for a writer, so any read of one would break
        // this one-second bound.
        QVERIFY2(t.elapsed() < 1000, qPrintable(QStringLiteral("took %1 ms").arg(t.elapsed())));
        if (where == "greeting")
            QVERIFY(tamrisk::forms::frmMain()->isVisible());

        // Looks for an 880 Hz tone in the 1200 ms after the mark. It must last 0.15 to 0.21 s,
        // that is 0.18 ± 0.03.
        const Heard bell = heardTone(ear.listen(from, 1200), 880);
        QVERIFY2(qAbs(bell.seconds() - 0.18) <= 0.03, qPrintable(QString::number(bell.seconds())));
    }
};

QTEST_MAIN(TestLessonSoundFiles)
#include "tst_lesson_soundfiles.moc"
