// Times a page change of the lesson players as the user makes it: "Следующий NEXT"
// on a loaded player, through every page of each lesson, with the nested second
// loader run, the page picture from the compiled-in bitmaps and the RTF page from
// the content folder. Then reads the resident memory of the process with all four
// players loaded, after the first pass and after the last, to show whether memory
// grows with page changes.
//
//   lesson_page_change [--runs N] [content folder]
//
// The content folder defaults to the program folder of the build, where the build
// lays out the sample lessons beside Tamrisk. Each run (pass) pages every lesson
// from its first page to its last, once with auto-play off and once with it ticked,
// the sounds playing through the real sound device. N defaults to 16.
#include "contentargs.h"
#include "LessonForms.h"
#include "LessonPlayer.h"
#include "ModulFunkciy.h"
#include "PlayerControls.h"
#include "frmMain.h"
#include "shared/richtextbox.h"

#include "platform/forms.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/sound.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace {

using tamrisk::LessonPlayer;

struct Lesson
{
    const char *name;
    void (tamrisk::frmMain::*command)();
    platform::FormSlot<LessonPlayer> &(*slot)();
};

const Lesson Lessons[] = {
    {"frmArab", &tamrisk::frmMain::Command1_Click, &tamrisk::forms::frmArab},
    {"frmTajwid", &tamrisk::frmMain::Command2_Click, &tamrisk::forms::frmTajwid},
    {"frmNamaz", &tamrisk::frmMain::Command3_Click, &tamrisk::forms::frmNamaz},
    {"frmKuran", &tamrisk::frmMain::Command4_Click, &tamrisk::forms::frmKuran},
};

struct Figures
{
    QList<double> handled; // Next_Click, from the click to the handler's return
    QList<double> drawn;   // the same, until the event loop has drawn the new page
};

double percentile(QList<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    const auto rank = static_cast<qsizetype>(std::ceil(fraction * static_cast<double>(values.size())));
    return values.at(std::clamp<qsizetype>(rank - 1, 0, values.size() - 1));
}

void printFigures(const char *what, const Figures &f)
{
    std::printf("%-34s %4lld changes: median %6.2f ms, p90 %6.2f ms; drawn: median %6.2f ms, p90 %6.2f ms\n", what,
                static_cast<long long>(f.handled.size()), percentile(f.handled, 0.5), percentile(f.handled, 0.9),
                percentile(f.drawn, 0.5), percentile(f.drawn, 0.9));
}

// A line of /proc/self/status in megabytes ("VmRSS", "VmHWM"), or -1.
double statusMegabytes(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// What the user sees after a page change: the row chosen, its picture and its text.
bool pageShown(const LessonPlayer &player, int row)
{
    if (tamrisk::CurrentPage != row || player.List1->currentRow() != row || player.Image1->pixmap().isNull())
        return false;
    return !player.rtfBox || !player.rtfBox->document()->isEmpty();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tamrisk"));
    platform::SoundService sound(platform::makeRealAudioDevice());
    int runs = 16;
    QString folder = QStringLiteral(TAMRISK_CONTENT);
    bench::takeContentArgs(&runs, &folder);
    if (!QFileInfo(QDir(folder).filePath(QStringLiteral("Arab/001.rtf"))).isFile()) {
        std::fprintf(stderr, "no lesson content in %s\n", qPrintable(folder));
        return 1;
    }
    platform::ScopedServices services;
    services.contentRoot(QDir::toNativeSeparators(QDir(folder).absolutePath()));
    std::printf("content %s, %d runs through every lesson\n", qPrintable(QDir(folder).absolutePath()), runs);

    tamrisk::frmMain &main = tamrisk::forms::frmMain().Show();
    QElapsedTimer wait;
    wait.start();
    while (!(main.windowHandle() && main.windowHandle()->isExposed()) && wait.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    // "Закрыть окно" loads the four players, each at its first page.
    main.Zakrit_Click();
    QCoreApplication::processEvents();
    const double loadedRss = statusMegabytes("VmRSS");

    double firstPassRss = -1;
    Figures all[2];
    Figures perLesson[2][std::size(Lessons)];
    for (int run = 0; run < runs; ++run) {
        for (const bool autoPlay : {false, true}) {
            for (const Lesson &lesson : Lessons) {
                (main.*lesson.command)();
                LessonPlayer &player = lesson.slot().Load();
                player.Avto->setChecked(autoPlay);
                QCoreApplication::processEvents();
                Figures figures;
                for (int row = 1; row < player.List1->count(); ++row) {
                    QElapsedTimer t;
                    t.start();
                    player.Next_Click();
                    const double handled = t.nsecsElapsed() / 1e6;
                    QCoreApplication::processEvents();
                    const double drawn = t.nsecsElapsed() / 1e6;
                    if (!pageShown(player, row)) {
                        std::fprintf(stderr, "%s did not show page %d\n", lesson.name, row);
                        return 1;
                    }
                    figures.handled.append(handled);
                    figures.drawn.append(drawn);
                }
                Figures &mine = perLesson[autoPlay][&lesson - Lessons];
                mine.handled += figures.handled;
                mine.drawn += figures.drawn;
                all[autoPlay].handled += figures.handled;
                all[autoPlay].drawn += figures.drawn;
            }
        }
        if (run == 0)
            firstPassRss = statusMegabytes("VmRSS");
    }
    for (const bool autoPlay : {false, true})
        for (const Lesson &lesson : Lessons) {
            const QByteArray what = QByteArray(lesson.name) + (autoPlay ? ", auto-play" : "");
            printFigures(what.constData(), perLesson[autoPlay][&lesson - Lessons]);
        }
    printFigures("all lessons", all[0]);
    printFigures("all lessons, auto-play", all[1]);

    // Every player is loaded now, each at its last page.
    for (const Lesson &lesson : Lessons)
        if (!lesson.slot().IsLoaded()) {
            std::fprintf(stderr, "%s is not loaded\n", lesson.name);
            return 1;
        }
    std::printf("resident memory with all four players loaded: %.1f MB at their first pages, %.1f MB after paging "
                "through every page (peak %.1f MB)\n",
                loadedRss, statusMegabytes("VmRSS"), statusMegabytes("VmHWM"));

    const double lastPassRss = statusMegabytes("VmRSS");
    std::printf("resident memory after 1 pass: %.1f MB; after %d passes: %.1f MB (%+.1f MB)\n", firstPassRss, runs,
                lastPassRss, lastPassRss - firstPassRss);

    tamrisk::forms::unloadAll();
    return 0;
}
