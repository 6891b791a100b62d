/*
 * Builds the four chapter menus and connects their items from one table, Chapters, which ties each
 * menu and item member of frmMain to its click handler and its entry in the article names. Each
 * handler passes its article's file name to OpenArticle, which opens a new empty document window,
 * loads the file from the content root into it and captions it with the path, or shows a message
 * box when loading fails. createChapterMenus must run before connectChapters, since connecting
 * uses the actions that creating stored.
 */
#include "frmMain.h"

#include "ArticleNames.h"
#include "Module1.h"
#include "frmDocument.h"

#include "platform/formhelpers.h"
#include "platform/paths.h"
#include "platform/system.h"
#include "shared/richtextbox.h"

#include <QMenuBar>

// The chapters: the four article menus, each item opening its article.
namespace vorelan {

namespace {

// One row per menu item, held as member pointers so the same row can fill and connect fields of
// whichever frmMain runs the loop.
struct Chapter
{
    QMenu *frmMain::*menu;
    QAction *frmMain::*item;
    void (frmMain::*handler)();
    // Gives the item's object name and caption; the handlers read the file name from the same
    // article objects by name.
    const articles::Article *article;
};

// In menu order; in the last menu mnu35 stands above mnu34.
const Chapter Chapters[] = {
    {&frmMain::mnu1, &frmMain::mnu11, &frmMain::mnu11_Click, &articles::mnu11},
    {&frmMain::mnu1, &frmMain::mnu12, &frmMain::mnu12_Click, &articles::mnu12},
    {&frmMain::mnu1, &frmMain::mnu13, &frmMain::mnu13_Click, &articles::mnu13},
    {&frmMain::mnu1, &frmMain::mnu14, &frmMain::mnu14_Click, &articles::mnu14},
    {&frmMain::mnu1, &frmMain::mnu15, &frmMain::mnu15_Click, &articles::mnu15},
    {&frmMain::mnu1, &frmMain::mnu16, &frmMain::mnu16_Click, &articles::mnu16},
    {&frmMain::mnu1, &frmMain::mnu17, &frmMain::mnu17_Click, &articles::mnu17},
    {&frmMain::mnu2, &frmMain::mnu21, &frmMain::mnu21_Click, &articles::mnu21},
    {&frmMain::mnu2, &frmMain::mnu22, &frmMain::mnu22_Click, &articles::mnu22},
    {&frmMain::mnu2, &frmMain::mnu23, &frmMain::mnu23_Click, &articles::mnu23},
    {&frmMain::mnu2, &frmMain::mnu24, &frmMain::mnu24_Click, &articles::mnu24},
    {&frmMain::mnu2, &frmMain::mnu25, &frmMain::mnu25_Click, &articles::mnu25},
    {&frmMain::mnu3, &frmMain::mnu31, &frmMain::mnu31_Click, &articles::mnu31},
    {&frmMain::mnu3, &frmMain::mnu32, &frmMain::mnu32_Click, &articles::mnu32},
    {&frmMain::mnu3, &frmMain::mnu33, &frmMain::mnu33_Click, &articles::mnu33},
    {&frmMain::mnuKuran, &frmMain::mnu35, &frmMain::mnu35_Click, &articles::mnu35},
    {&frmMain::mnuKuran, &frmMain::mnu34, &frmMain::mnu34_Click, &articles::mnu34},
};

} // namespace

void frmMain::createChapterMenus()
{
    // The four menus are added first because each row's item goes into a menu that must already
    // exist.
    mnu1 = platform::addMenu(menuBar(), "mnu1", "Ворелан и вера");
    mnu2 = platform::addMenu(menuBar(), "mnu2", "История");
    mnu3 = platform::addMenu(menuBar(), "mnu3", "Короткие суры");
    mnuKuran = platform::addMenu(menuBar(), "mnuKuran", "Перевод Корана");
    // Items are stored into their frmMain fields here, in table order.
    for (const Chapter &c : Chapters)
        this->*(c.item) = platform::addMenuItem(this->*(c.menu), c.article->item, c.article->caption);
}

void frmMain::connectChapters()
{
    // Each row's handler is connected to the action created from that same row.
    for (const Chapter &c : Chapters)
        connect(this->*(c.item), &QAction::triggered, this, c.handler);
}

// Each handler opens the file of the article with its own name, matching the row the table pairs
// it with.
void frmMain::mnu11_Click() { OpenArticle(QString::fromUtf8(articles::mnu11.file)); }
void frmMain::mnu12_Click() { OpenArticle(QString::fromUtf8(articles::mnu12.file)); }
void frmMain::mnu13_Click() { OpenArticle(QString::fromUtf8(articles::mnu13.file)); }
void frmMain::mnu14_Click() { OpenArticle(QString::fromUtf8(articles::mnu14.file)); }
void frmMain::mnu15_Click() { OpenArticle(QString::fromUtf8(articles::mnu15.file)); }
void frmMain::mnu16_Click() { OpenArticle(QString::fromUtf8(articles::mnu16.file)); }
void frmMain::mnu17_Click() { OpenArticle(QString::fromUtf8(articles::mnu17.file)); }
void frmMain::mnu21_Click() { OpenArticle(QString::fromUtf8(articles::mnu21.file)); }
void frmMain::mnu22_Click() { OpenArticle(QString::fromUtf8(articles::mnu22.file)); }
void frmMain::mnu23_Click() { OpenArticle(QString::fromUtf8(articles::mnu23.file)); }
void frmMain::mnu24_Click() { OpenArticle(QString::fromUtf8(articles::mnu24.file)); }
void frmMain::mnu25_Click() { OpenArticle(QString::fromUtf8(articles::mnu25.file)); }
void frmMain::mnu31_Click() { OpenArticle(QString::fromUtf8(articles::mnu31.file)); }
void frmMain::mnu32_Click() { OpenArticle(QString::fromUtf8(articles::mnu32.file)); }
void frmMain::mnu33_Click() { OpenArticle(QString::fromUtf8(articles::mnu33.file)); }
void frmMain::mnu34_Click() { OpenArticle(QString::fromUtf8(articles::mnu34.file)); }
void frmMain::mnu35_Click() { OpenArticle(QString::fromUtf8(articles::mnu35.file)); }

void frmMain::OpenArticle(const QString &fileName)
{
    // The new window becomes the frame's active one, which ActiveForm then returns.
    CreateDocumentWindow();
    // The root and the file name are joined with a literal backslash.
    const QString path = platform::contentRoot() + QStringLiteral("\\") + fileName;
    frmDocument *document = ActiveForm();
    if (!document)
        return;
    // On failure the empty window stays open with the caption CreateDocumentWindow gave it.
    if (!document->rtfText->LoadFile(path)) {
        platform::MsgBox(QStringLiteral("Не удалось открыть файл\n%1").arg(platform::displayPath(path)),
                         platform::vbExclamation, AppTitle);
        return;
    }
    // The caption becomes the file's display path only after a successful load.
    if (frmDocument *loaded = ActiveForm())
        loaded->setWindowTitle(platform::displayPath(path));
}

} // namespace vorelan
