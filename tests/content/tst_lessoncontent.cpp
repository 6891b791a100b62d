// The lesson program run over the content tree that the build lays out beside
// it: every row of every player's page table is loaded by the real page
// loader, and every file that the loader's paths name must be there and be
// usable: the picture compiled in at its size, a sound that plays and holds
// speech, a page of text that the rich-text box reads. The greeting and the
// farewell sound are taken from the paths the program itself plays.
#include "contentchecks.h"

#include "Dialog.h"
#include "LessonForms.h"
#include "LessonPageTables.h"
#include "LessonPlayer.h"
#include "ModulFunkciy.h"
#include "ModulZvuka.h"
#include "PlayerControls.h"

#include "platform/paths.h"
#include "platform/services.h"
#include "platform/sound.h"
#include "shared/richtextbox.h"
#include "support/lessonslots.h"
#include "support/recordingdevice.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QtTest>

using lessontest::Lesson;
using lessontest::LessonPlayer;
using lessontest::runLoaderOf;
using lessontest::slotOf;

namespace {

const QString programDir = QStringLiteral(TAMRISK_PROGRAM_DIR);

// The host files that reached the device, and how often the default sound stood in.
struct Played
{
    QStringList files;
    int defaults = 0;
};

Played &played()
{
    static Played p;
    return p;
}

std::unique_ptr<testsupport::RecordingDevice> recordingDevice()
{
    return std::make_unique<testsupport::RecordingDevice>([](const testsupport::SoundCall &call) {
        if (call.kind == testsupport::SoundCall::Start)
            played().files << call.file;
        else if (call.kind == testsupport::SoundCall::Default)
            ++played().defaults;
    });
}

using contentcheck::contents;

void resetProgram()
{
    lessontest::resetLessonProgram();
    played() = Played();
}

// Bits per pixel in a Windows bitmap file's header.
int bmpBits(const QByteArray &bmp)
{
    return bmp.size() >= 30 && bmp.startsWith("BM") ? qFromLittleEndian<quint16>(bmp.constData() + 28) : 0;
}

} // namespace

class TestLessonContent : public QObject
{
    Q_OBJECT
    platform::ScopedServices services;

private slots:
    void initTestCase()
    {
        QVERIFY2(QFileInfo(programDir).isDir(), "the build lays out the program folder");
        services.contentRoot(QDir::toNativeSeparators(programDir));
        services.audioDevice(recordingDevice());
    }
    void init() { resetProgram(); }
    void cleanup() { resetProgram(); }

    void everyPageOfEveryLesson_data();
    void everyPageOfEveryLesson();
    void greetingAndFarewell();
    void helpPicture();
};

void TestLessonContent::everyPageOfEveryLesson_data()
{
    QTest::addColumn<Lesson>("lesson");
    QTest::addColumn<int>("row");
    for (const Lesson lesson : {Lesson::Kuran, Lesson::Tajwid, Lesson::Arab, Lesson::Namaz}) {
        const tamrisk::PlayerDesign &design = LessonPlayer::designOf(lesson);
        for (int row = 0; row < design.pages().size(); ++row)
            QTest::addRow("%s row %d", design.name, row) << lesson << row;
    }
}

void TestLessonContent::everyPageOfEveryLesson()
{
    QFETCH(Lesson, lesson);
    QFETCH(int, row);
    LessonPlayer &player = slotOf(lesson).Hide();
    const tamrisk::PlayerDesign &design = player.design();
    const tamrisk::PageRow &page = design.pages().at(row);

    tamrisk::CurrentPage = qint16(row);
    runLoaderOf(lesson);
    QCOMPARE(player.List1->currentRow(), row);

    // The picture: the compiled-in bitmap that the row names, at its size and depth.
    const tamrisk::BitmapInfo *info = tamrisk::pageBitmap(page.bitmap.toInt());
    QVERIFY2(info, qPrintable(page.bitmap));
    const QPixmap shown = player.Image1->pixmap();
    QVERIFY2(!shown.isNull(), "the page picture is compiled in");
    QCOMPARE(shown.size(), QSize(info->width, info->height));
    QCOMPARE(bmpBits(contents(QStringLiteral(":/bitmaps/%1.bmp").arg(info->number))), info->bits);

    // The sound: the file the loader's path names plays, and it is speech.
    const QString wav = platform::hostPath(tamrisk::CurrentWavPath);
    QVERIFY2(QFileInfo(wav).isFile(), qPrintable(wav));
    const QString waveProblem = contentcheck::waveProblem(contents(wav));
    QVERIFY2(waveProblem.isEmpty(), qPrintable(wav + QStringLiteral(": ") + waveProblem));
    QVERIFY(platform::isPlayableWave(wav));
    played() = Played();
    player.Play_Click();
    QCOMPARE(played().files, QStringList{wav});
    QCOMPARE(played().defaults, 0);

    // The text: an RTF file the box has read, which names the lesson and the page.
    if (!design.hasText()) {
        QVERIFY(!player.rtfBox);
        return;
    }
    const QString rtf = platform::hostPath(tamrisk::CurrentRtfPath);
    QVERIFY2(QFileInfo(rtf).isFile(), qPrintable(rtf));
    QVERIFY(contents(rtf).startsWith("{\\rtf1"));
    const QString text = player.rtfBox->toPlainText();
    QVERIFY2(text.contains(QString::fromUtf8(design.frameTitle)), qPrintable(text.left(200)));
    QVERIFY2(text.contains(page.caption.trimmed()), qPrintable(text.left(200)));
    QVERIFY2(text.size() > 200, "a page of text, not a line");
}

void TestLessonContent::greetingAndFarewell()
{
    // The start procedure plays the greeting before anything else.
    tamrisk::Main();
    QVERIFY(!played().files.isEmpty());
    const QString greeting = played().files.first();
    QCOMPARE(QFileInfo(greeting).fileName(), QStringLiteral("bismillahi.wav"));

    played() = Played();
    tamrisk::Dialog &dialog = tamrisk::forms::Dialog().Load();
    dialog.Image1_Click();
    QCOMPARE(played().files.size(), 1);
    const QString farewell = played().files.first();
    QCOMPARE(QFileInfo(farewell).fileName(), QStringLiteral("Huruj.wav"));

    QCOMPARE(played().defaults, 0);
    for (const QString &file : {greeting, farewell}) {
        QCOMPARE(QFileInfo(file).absolutePath(), QFileInfo(programDir).absoluteFilePath());
        const QString problem = contentcheck::waveProblem(contents(file));
        QVERIFY2(problem.isEmpty(), qPrintable(file + QStringLiteral(": ") + problem));
    }
}

void TestLessonContent::helpPicture()
{
    // The help window's picture is compiled in beside the page pictures.
    const QByteArray bmp = contents(QStringLiteral(":/bitmaps/233.bmp"));
    QCOMPARE(bmpBits(bmp), 24);
    QImage picture;
    QVERIFY(picture.loadFromData(bmp, "BMP"));
    QCOMPARE(picture.size(), QSize(385, 124));
}

QTEST_MAIN(TestLessonContent)
#include "tst_lessoncontent.moc"
