#pragma once
// What the lesson player suites share: a small content tree in a temporary
// folder, a recording audio device, and counters on the beep and the loaders.
#include "support/lessonslots.h"
#include "support/recordingdevice.h"
#include "support/wavfixture.h"

#include "LessonForms.h"
#include "LessonPageTables.h"
#include "LessonPlayer.h"
#include "ModulFunkciy.h"
#include "ModulZvuka.h"
#include "frmMain.h"

#include "platform/forms.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/sound.h"
#include "platform/system.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

namespace lessontest {

using tamrisk::LessonPlayer;
using Lesson = tamrisk::LessonPlayer::Lesson;

// Every sound call that reaches the device: "play <base name>", "loop <base name>",
// "default" or "stop".
inline QStringList &soundLog()
{
    static QStringList log;
    return log;
}

inline std::unique_ptr<testsupport::RecordingDevice> recordingDevice()
{
    return testsupport::loggingDevice(&soundLog(), [](const testsupport::SoundCall &call) {
        return (call.loop ? QStringLiteral("loop ") : QStringLiteral("play ")) + QFileInfo(call.file).completeBaseName();
    });
}

struct Counters
{
    int beeps = 0;
    QStringList loaderRuns; // the name of the player, one entry per loader run
};

inline Counters &counters()
{
    static Counters c;
    return c;
}

struct LessonFolders
{
    Lesson lesson;
    const char *sound; // folder under the content root
    const char *text;  // nullptr: no text pages
};

inline const LessonFolders Folders[] = {
    {Lesson::Arab, "Arab", "Arab"},
    {Lesson::Tajwid, "WavTajwid", "RtfTajwid"},
    {Lesson::Namaz, "Namaz", nullptr},
    {Lesson::Kuran, "WavKuran", "RtfKuran"},
};

inline const QList<tamrisk::PageRow> &pagesOf(Lesson lesson)
{
    switch (lesson) {
    case Lesson::Arab: return tamrisk::arabPages();
    case Lesson::Tajwid: return tamrisk::tajwidPages();
    case Lesson::Namaz: return tamrisk::namazPages();
    case Lesson::Kuran: break;
    }
    return tamrisk::kuranPages();
}

// The text a fixture page shows: its folder and base name.
inline QString pageMark(const QString &folder, const QString &name)
{
    return QStringLiteral("Page %1 %2").arg(folder, name);
}

inline QByteArray pageRtf(const QString &folder, const QString &name)
{
    return "{\\rtf1\\ansi\\ansicpg1251\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset204 Arial;}}\\f0\\fs24 "
           + pageMark(folder, name).toLatin1() + "\\par}";
}

// A sound and (where the lesson has them) a text file for every row of every table.
inline bool writeContent(const QString &root)
{
    const QByteArray wave = makeWave(16, 8000, 5);
    QDir dir(root);
    for (const LessonFolders &f : Folders) {
        const QString sound = QString::fromLatin1(f.sound);
        if (!dir.mkpath(sound))
            return false;
        if (f.text && !dir.mkpath(QString::fromLatin1(f.text)))
            return false;
        for (const tamrisk::PageRow &row : pagesOf(f.lesson)) {
            if (!writeFile(dir.filePath(sound + QLatin1Char('/') + row.wav + QStringLiteral(".wav")), wave))
                return false;
            if (f.text) {
                const QString text = QString::fromLatin1(f.text);
                if (!writeFile(dir.filePath(text + QLatin1Char('/') + row.rtf + QStringLiteral(".rtf")),
                               pageRtf(text, row.rtf)))
                    return false;
            }
        }
    }
    return true;
}

// Hooks on, for as long as services and loaderHook live; the content root pinned to root.
inline void installFakes(platform::ScopedServices &services, tamrisk::ScopedPageLoaderHook &loaderHook,
                         const QString &root)
{
    services.contentRoot(root).audioDevice(recordingDevice()).beep([] { ++counters().beeps; });
    loaderHook.set(
        [](LessonPlayer &player) { counters().loaderRuns << player.objectName(); });
}

// A suite's own content written into dir and the fakes installed over it; root gets
// the folder's path. False when the folder or its content could not be made.
inline bool setUpContent(const QTemporaryDir &dir, QString &root, platform::ScopedServices &services,
                         tamrisk::ScopedPageLoaderHook &loaderHook)
{
    if (!dir.isValid())
        return false;
    root = dir.path();
    if (!writeContent(root))
        return false;
    installFakes(services, loaderHook, root);
    return true;
}

inline void clearRecords()
{
    soundLog().clear();
    counters() = Counters();
}

// Every window unloaded and destroyed, the shared state back at its start values.
inline void resetProgram()
{
    resetLessonProgram();
    clearRecords();
}

// A case for each lesson, named after its player's window.
inline void addLessonRows()
{
    QTest::addColumn<Lesson>("lesson");
    QTest::newRow("frmArab") << Lesson::Arab;
    QTest::newRow("frmTajwid") << Lesson::Tajwid;
    QTest::newRow("frmNamaz") << Lesson::Namaz;
    QTest::newRow("frmKuran") << Lesson::Kuran;
}

} // namespace lessontest
