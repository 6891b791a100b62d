// Times a chapter command on the largest article of the reader's folder: from
// the chapter item's command to the article's first screen drawn in its new
// document window, as the event loop draws it.
//
//   reader_open_article [--runs N] [folder]
//
// The folder defaults to the reader's own folder in the build, where the build
// lays out the seventeen sample articles. For comparison it also times the RTF
// import alone (file to document, nothing shown).
#include "contentargs.h"
#include "frmDocument.h"
#include "frmMain.h"

#include "platform/forms.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "shared/richtextbox.h"
#include "shared/rtfreader.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QWindow>

#include <algorithm>
#include <cstdio>

namespace {

// The chapter items and the files they open.
struct ChapterItem
{
    QAction *vorelan::frmMain::*item;
    const char *file;
};

const ChapterItem ChapterItems[] = {
    {&vorelan::frmMain::mnu11, "Stolpi.rtf"}, {&vorelan::frmMain::mnu12, "12.rtf"},
    {&vorelan::frmMain::mnu13, "13.rtf"},     {&vorelan::frmMain::mnu14, "14.rtf"},
    {&vorelan::frmMain::mnu15, "15.rtf"},     {&vorelan::frmMain::mnu16, "16.rtf"},
    {&vorelan::frmMain::mnu17, "17.rtf"},     {&vorelan::frmMain::mnu21, "21.rtf"},
    {&vorelan::frmMain::mnu22, "22.rtf"},     {&vorelan::frmMain::mnu23, "23.rtf"},
    {&vorelan::frmMain::mnu24, "24.rtf"},     {&vorelan::frmMain::mnu25, "25.rtf"},
    {&vorelan::frmMain::mnu31, "31.rtf"},     {&vorelan::frmMain::mnu32, "32.rtf"},
    {&vorelan::frmMain::mnu33, "33.rtf"},     {&vorelan::frmMain::mnu35, "35.rtf"},
    {&vorelan::frmMain::mnu34, "34.rtf"},
};

// Notes the first paint of a rich-text box's page after it is armed.
class FirstPaint : public QObject
{
public:
    bool painted = false;
    QSize area;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            auto *box = qobject_cast<richtext::RichTextBox *>(watched->parent());
            if (box && watched == box->viewport() && !box->document()->isEmpty()) {
                painted = true;
                area = box->viewport()->size();
            }
        }
        return false;
    }
};

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    int runs = 5;
    QString folder = QStringLiteral(VORELAN_CONTENT);
    bench::takeContentArgs(&runs, &folder);

    // The largest article that a chapter item opens.
    const ChapterItem *chapter = nullptr;
    QFileInfo article;
    for (const ChapterItem &c : ChapterItems) {
        const QFileInfo info(QDir(folder).filePath(QString::fromLatin1(c.file)));
        if (info.isFile() && info.isReadable() && (!chapter || info.size() > article.size())) {
            chapter = &c;
            article = info;
        }
    }
    if (!chapter) {
        std::fprintf(stderr, "no article of the chapter menus in %s\n", qPrintable(folder));
        return 1;
    }

    QTemporaryDir scratch;
    platform::ScopedServices services;
    services.settingsFolder(scratch.path());
    services.contentRoot(QDir::toNativeSeparators(article.absolutePath()));
    const QString expectedCaption =
        platform::displayPath(platform::contentRoot() + QLatin1Char('\\') + article.fileName());

    auto *main = new vorelan::frmMain;
    main->resize(1280, 900);
    main->show();
    QElapsedTimer wait;
    wait.start();
    while (!(main->windowHandle() && main->windowHandle()->isExposed()) && wait.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    main->activateWindow();

    FirstPaint watch;
    app.installEventFilter(&watch);
    QAction *command = main->*(chapter->item);
    std::printf("article %s, %lld bytes, opened by %s\n", qPrintable(article.absoluteFilePath()),
                static_cast<long long>(article.size()), qPrintable(command->objectName()));

    QList<double> shown;
    QList<double> handled;
    for (int run = 0; run < runs; ++run) {
        watch.painted = false;
        QElapsedTimer t;
        t.start();
        command->trigger();
        const double handler = t.nsecsElapsed() / 1e6;
        // The article reaches the screen when the event loop has drawn its box.
        while (!watch.painted && t.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
        const double drawn = t.nsecsElapsed() / 1e6;

        QPointer<vorelan::frmDocument> doc = main->ActiveForm();
        if (!watch.painted || !doc || doc->windowTitle() != expectedCaption || doc->rtfText->document()->isEmpty()) {
            std::fprintf(stderr, "the article was not shown\n");
            return 1;
        }
        handled.append(handler);
        shown.append(drawn);
        std::printf("run %d: command handled %.1f ms, first screen drawn %.1f ms (%dx%d)\n", run + 1, handler,
                    drawn, watch.area.width(), watch.area.height());
        platform::Forms::Unload(doc);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    app.removeEventFilter(&watch);

    // The RTF import alone, for comparison.
    QList<double> imported;
    for (int run = 0; run < runs; ++run) {
        QTextDocument document;
        QElapsedTimer t;
        t.start();
        const richtext::RtfReadResult result = richtext::readRtfFile(article.absoluteFilePath(), &document);
        imported.append(t.nsecsElapsed() / 1e6);
        if (!result.ok()) {
            std::fprintf(stderr, "the article is not readable RTF\n");
            return 1;
        }
    }

    std::printf("chapter command to article shown: median %.1f ms (best %.1f, worst %.1f) over %d runs\n",
                median(shown), *std::min_element(shown.cbegin(), shown.cend()),
                *std::max_element(shown.cbegin(), shown.cend()), runs);
    std::printf("of which the command's handler: median %.1f ms; RTF import alone: median %.1f ms\n",
                median(handled), median(imported));
    delete main;
    return 0;
}
