#pragma once
#include "StatusBar.h"

#include "platform/forms.h"
#include "platform/pictureclientarea.h"
#include "platform/printdialog.h"

#include <QHash>
#include <QIcon>
#include <QMainWindow>
#include <QMdiArea>
#include <QPixmap>
#include <QPointer>


class QAction;
class QActionGroup;
class QLabel;
class QMdiSubWindow;
class QMenu;
class QToolBar;

namespace vorelan {

class frmDocument;

class frmMain : public QMainWindow, public platform::Form
{
    Q_OBJECT
public:
    frmMain();
    ~frmMain() override;

    // Arrangements of the frame's child windows.
    static constexpr int vbCascade = 0;
    static constexpr int vbTileHorizontal = 1;
    static constexpr int vbTileVertical = 2;

    // The client area: the workspace colour with the background picture at its top-left corner.
    platform::PictureClientArea *mdiArea = nullptr;
    QToolBar *tbToolBar = nullptr;
    QAction *tbButtonPrint = nullptr;
    QAction *tbButtonHelp = nullptr;
    QHash<QString, QIcon> imlToolbarIcons;
    StatusBar *sbStatusBar = nullptr;
    platform::CommonDialog dlgCommonDialog;

    QMenu *mnuFile = nullptr;
    QAction *mnuFileNew = nullptr;
    QAction *mnuFileBar1 = nullptr;
    QAction *mnuFilePrint = nullptr;
    QAction *mnuFileBar2 = nullptr;
    QAction *mnuFileExit = nullptr;
    QMenu *mnuView = nullptr;
    QAction *mnuViewToolbar = nullptr;
    QAction *mnuViewStatusBar = nullptr;
    QMenu *mnu1 = nullptr;
    QAction *mnu11 = nullptr;
    QAction *mnu12 = nullptr;
    QAction *mnu13 = nullptr;
    QAction *mnu14 = nullptr;
    QAction *mnu15 = nullptr;
    QAction *mnu16 = nullptr;
    QAction *mnu17 = nullptr;
    QMenu *mnu2 = nullptr;
    QAction *mnu21 = nullptr;
    QAction *mnu22 = nullptr;
    QAction *mnu23 = nullptr;
    QAction *mnu24 = nullptr;
    QAction *mnu25 = nullptr;
    QMenu *mnu3 = nullptr;
    QAction *mnu31 = nullptr;
    QAction *mnu32 = nullptr;
    QAction *mnu33 = nullptr;
    QMenu *mnuKuran = nullptr;
    QAction *mnu35 = nullptr;
    QAction *mnu34 = nullptr;
    QMenu *mnuWindow = nullptr;
    QAction *mnuWindowNewWindow = nullptr;
    QAction *mnuWindowBar0 = nullptr;
    QAction *mnuWindowCascade = nullptr;
    QAction *mnuWindowTileHorizontal = nullptr;
    QAction *mnuWindowTileVertical = nullptr;
    QMenu *mnuHelp = nullptr;
    QAction *mnuHelpAbout = nullptr;

    void Form_Load() override;
    void Form_Unload() override;
    void MDIForm_Load();
    void MDIForm_Unload();

    void mnuFileNew_Click();
    void mnuFilePrint_Click();
    void mnuFileExit_Click();
    // The item's check mark has already been inverted by the click.
    void mnuViewToolbar_Click();
    void mnuViewStatusBar_Click();
    void mnuWindowNewWindow_Click();
    void mnuWindowCascade_Click();
    void mnuWindowTileHorizontal_Click();
    void mnuWindowTileVertical_Click();
    void mnuHelpAbout_Click();
    void tbToolBar_ButtonClick(QAction *Button);

    void mnu11_Click();
    void mnu12_Click();
    void mnu13_Click();
    void mnu14_Click();
    void mnu15_Click();
    void mnu16_Click();
    void mnu17_Click();
    void mnu21_Click();
    void mnu22_Click();
    void mnu23_Click();
    void mnu24_Click();
    void mnu25_Click();
    void mnu31_Click();
    void mnu32_Click();
    void mnu33_Click();
    void mnu34_Click();
    void mnu35_Click();

    // Creates, numbers, captions and shows a new empty document window.
    void CreateDocumentWindow();
    // Opens the article fileName (relative to the content root) in a new document window.
    void OpenArticle(const QString &fileName);

    // The frame's active document window (nullptr when none is open).
    frmDocument *ActiveForm() const;
    void Arrange(int arrangement);

    // The Window menu's list of document windows, rebuilt whenever the menu opens.
    void refreshWindowList();
    void WindowList_Click(QAction *item);
    QList<QAction *> windowListItems() const { return windowListItems_; }

private:
    void createClientArea();
    void createToolBar();
    void createStatusBar();
    void createMenus();
    void createChapterMenus();
    void connectHandlers();
    void connectChapters();
    void tile(Qt::Orientation direction);
    void keepTitleBarOnScreens();

    qint32 DocumentCount = 0;
    QActionGroup *windowList_ = nullptr;
    QAction *windowListBar_ = nullptr;
    QList<QAction *> windowListItems_;
    QHash<QAction *, QPointer<QMdiSubWindow>> windowListTargets_;
};

} // namespace vorelan
