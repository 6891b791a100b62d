/*
 * Builds the main window: a picture client area for document windows, a tool bar, the status bar
 * and the menus, created in that order and only then wired in connectHandlers, which needs every
 * action and menu to exist. Form_Load restores the stored normal placement, caps it to the
 * screens, moves it so its title bar stays reachable and then maximizes; Form_Unload saves the
 * placement unless the window is minimized. Print and Help reach the same handlers from the menus
 * and from the tool bar, the tool bar going by each button's key.
 */
#include "frmMain.h"

#include "Module1.h"
#include "WindowPlacement.h"
#include "frmDocument.h"
#include "frmLogin.h"

#include "platform/formhelpers.h"
#include "platform/twips.h"
#include "shared/richtextbox.h"

#include <QActionGroup>
#include <QBitmap>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QToolBar>

namespace vorelan {

using platform::addMenuItem;
using platform::addMenuSeparator;
using platform::twipsSize;
using platform::twipsToPixels;

namespace {

// A tool bar picture: light grey is the transparent colour.
QIcon toolbarPicture(const QString &file)
{
    QPixmap picture(file);
    // A picture that fails to load gives an empty icon instead of masking a null pixmap.
    if (picture.isNull())
        return {};
    // Only pixels of exactly this grey become transparent; every other colour stays.
    picture.setMask(picture.createMaskFromColor(QColor(0xC0, 0xC0, 0xC0), Qt::MaskInColor));
    return QIcon(picture);
}

} // namespace

frmMain::frmMain() : platform::Form(this)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral(" Ворелан"));
    setWindowIcon(ReaderIcon());
    // The bars are shown and hidden from the View menu only.
    setContextMenuPolicy(Qt::PreventContextMenu);
    createClientArea();
    createToolBar();
    createStatusBar();
    createMenus();
    connectHandlers();
    resize(twipsSize(7335, 4635));
}

frmMain::~frmMain() = default;

void frmMain::createClientArea()
{
    // The dark palette brush fills the workspace around the background picture.
    mdiArea = new platform::PictureClientArea(QStringLiteral(":/vorelan/vorelan_background.bmp"),
                                             palette().brush(QPalette::Dark), this);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdiArea);
}

void frmMain::createToolBar()
{
    imlToolbarIcons.insert(QStringLiteral("Print"), toolbarPicture(QStringLiteral(":/vorelan/tb_print.bmp")));
    imlToolbarIcons.insert(QStringLiteral("Help"), toolbarPicture(QStringLiteral(":/vorelan/tb_help.bmp")));

    tbToolBar = new QToolBar(this);
    tbToolBar->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar->setMovable(false);
    tbToolBar->setFloatable(false);
    tbToolBar->setIconSize(QSize(16, 16));
    tbToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The bar's height is fixed at 420 twips, converted to pixels for the current screen.
    tbToolBar->setFixedHeight(twipsToPixels(420));
    addToolBar(Qt::TopToolBarArea, tbToolBar);

    // The key is the action's text, its data and the lookup into imlToolbarIcons; an unknown key
    // gives an empty icon, and tbToolBar_ButtonClick dispatches on the data.
    auto button = [this](const QString &key, const QString &toolTip) {
        QAction *a = tbToolBar->addAction(imlToolbarIcons.value(key), key);
        a->setObjectName(QStringLiteral("tbButton") + key);
        a->setData(key);
        a->setToolTip(toolTip);
        // The size is set only when the tool bar has made a widget for the action.
        if (QWidget *w = tbToolBar->widgetForAction(a))
            w->setFixedSize(twipsSize(345, 330));
        return a;
    };
    tbButtonPrint = button(QStringLiteral("Print"), QStringLiteral("Распечатать на принтере"));
    tbToolBar->addSeparator();
    tbButtonHelp = button(QStringLiteral("Help"), QStringLiteral("О программе"));
}

void frmMain::createStatusBar()
{
    sbStatusBar = new StatusBar(this);
    sbStatusBar->setObjectName(QStringLiteral("sbStatusBar"));
    sbStatusBar->setMinimumHeight(twipsToPixels(270));
    setStatusBar(sbStatusBar);
}

void frmMain::createMenus()
{
    mnuFile = platform::addMenu(menuBar(), "mnuFile", "&Программа");
    mnuFileNew = addMenuItem(mnuFile, "mnuFileNew", "&Новое окно");
    mnuFileNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuFileBar1 = addMenuSeparator(mnuFile, "mnuFileBar1");
    mnuFilePrint = addMenuItem(mnuFile, "mnuFilePrint", "&Распечатать на принтере");
    mnuFileBar2 = addMenuSeparator(mnuFile, "mnuFileBar2");
    mnuFileExit = addMenuItem(mnuFile, "mnuFileExit", "Выход из программы");

    mnuView = platform::addMenu(menuBar(), "mnuView", "&Отображение");
    mnuViewToolbar = addMenuItem(mnuView, "mnuViewToolbar", "Строка кнопок");
    mnuViewToolbar->setCheckable(true);
    mnuViewToolbar->setChecked(true);
    mnuViewStatusBar = addMenuItem(mnuView, "mnuViewStatusBar", "Строка состояния (внизу)");
    mnuViewStatusBar->setCheckable(true);
    mnuViewStatusBar->setChecked(true);

    // Menus appear on the bar in the order they are added, so the chapter menus fall between View
    // and Window.
    createChapterMenus();

    mnuWindow = platform::addMenu(menuBar(), "mnuWindow", "Окна");
    mnuWindowNewWindow = addMenuItem(mnuWindow, "mnuWindowNewWindow", "Новое окно");
    mnuWindowBar0 = addMenuSeparator(mnuWindow, "mnuWindowBar0");
    mnuWindowCascade = addMenuItem(mnuWindow, "mnuWindowCascade", "Расположить каскадно");
    mnuWindowTileHorizontal = addMenuItem(mnuWindow, "mnuWindowTileHorizontal", "Расположить горизонтально");
    mnuWindowTileVertical = addMenuItem(mnuWindow, "mnuWindowTileVertical", "Расположить вертикально");
    // The list marks its active window with a check mark; an exclusive group
    // would draw a radio dot. The menu is built anew each time it opens.
    windowList_ = new QActionGroup(this);
    // With no exclusion, clicking an item never unchecks the others by itself; the list's check
    // marks are set when the menu is rebuilt.
    windowList_->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);

    mnuHelp = platform::addMenu(menuBar(), "mnuHelp", "Справка");
    mnuHelpAbout = addMenuItem(mnuHelp, "mnuHelpAbout", "О программе");
}

void frmMain::connectHandlers()
{
    // Each connect needs the action already made by createMenus; a null sender would leave that
    // item with no handler.
    connect(mnuFileNew, &QAction::triggered, this, &frmMain::mnuFileNew_Click);
    connect(mnuFilePrint, &QAction::triggered, this, &frmMain::mnuFilePrint_Click);
    connect(mnuFileExit, &QAction::triggered, this, &frmMain::mnuFileExit_Click);
    connect(mnuViewToolbar, &QAction::triggered, this, &frmMain::mnuViewToolbar_Click);
    connect(mnuViewStatusBar, &QAction::triggered, this, &frmMain::mnuViewStatusBar_Click);
    connectChapters();
    connect(mnuWindowNewWindow, &QAction::triggered, this, &frmMain::mnuWindowNewWindow_Click);
    connect(mnuWindowCascade, &QAction::triggered, this, &frmMain::mnuWindowCascade_Click);
    connect(mnuWindowTileHorizontal, &QAction::triggered, this, &frmMain::mnuWindowTileHorizontal_Click);
    connect(mnuWindowTileVertical, &QAction::triggered, this, &frmMain::mnuWindowTileVertical_Click);
    // Rebuilt just before the menu opens, so the list shows the windows open at that moment.
    connect(mnuWindow, &QMenu::aboutToShow, this, &frmMain::refreshWindowList);
    connect(windowList_, &QActionGroup::triggered, this, &frmMain::WindowList_Click);
    connect(mnuHelpAbout, &QAction::triggered, this, &frmMain::mnuHelpAbout_Click);
    // Fires for every tool bar action; tbToolBar_ButtonClick picks the work by the action's data.
    connect(tbToolBar, &QToolBar::actionTriggered, this, &frmMain::tbToolBar_ButtonClick);
}

void frmMain::Form_Load()
{
    // The placement is set while the window is still normal, so it becomes the geometry the window
    // returns to when it is restored from maximized.
    MDIForm_Load();
    // The restored placement is the normal one; the window opens maximized.
    setWindowState(windowState() | Qt::WindowMaximized);
}

void frmMain::Form_Unload()
{
    MDIForm_Unload();
}

void frmMain::MDIForm_Load()
{
    const QScreen *primary = QGuiApplication::primaryScreen();
    // The stored size is capped to the primary screen's available virtual desktop; with no primary
    // screen an empty rect leaves it as stored.
    const WindowPlacement stored =
        WindowPlacement::load().heldTo(primary ? primary->availableVirtualGeometry() : QRect());
    setLeft(stored.left);
    setTop(stored.top);
    setWidth(stored.width);
    setHeight(stored.height);
    // Runs after the size is set, so the title bar check uses the final width and height.
    keepTitleBarOnScreens();
}

// The stored values stay as they are until the window's own placement is
// saved at exit.
void frmMain::keepTitleBarOnScreens()
{
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    // The current placement, held in twips, as a pixel rectangle to test against the screens'
    // available areas.
    const QRect outer(twipsToPixels(Left()), twipsToPixels(Top()), twipsToPixels(Width()), twipsToPixels(Height()));
    // The frame is the window manager's and unknown yet: the style's title bar stands for it.
    const int titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // Only the left and top change; the size stays as restored.
    if (const auto moved = WindowPlacement::titleBarOnScreens(outer, titleBar, areas)) {
        setLeft(static_cast<float>(platform::pixelsToTwips(moved->x())));
        setTop(static_cast<float>(platform::pixelsToTwips(moved->y())));
    }
}

void frmMain::MDIForm_Unload()
{
    // Nothing is saved for a minimized window, so the settings keep their earlier placement.
    if (windowState() & Qt::WindowMinimized)
        return;
    // Fields go in declaration order: left, top, width, height.
    WindowPlacement{Left(), Top(), Width(), Height()}.save();
}

void frmMain::mnuFileNew_Click()
{
    CreateDocumentWindow();
}

void frmMain::mnuFilePrint_Click()
{
    // Without an active document the Print command does nothing.
    frmDocument *document = ActiveForm();
    if (!document)
        return;
    dlgCommonDialog.DialogTitle = QStringLiteral("Print");
    dlgCommonDialog.CancelError = true;
    // The selection flag is added only when the document has selected text, so the dialog offers
    // printing the selection.
    dlgCommonDialog.Flags = platform::cdlPDReturnDC + platform::cdlPDNoPageNums;
    if (document->rtfText->SelLength() != 0)
        dlgCommonDialog.Flags = dlgCommonDialog.Flags + platform::cdlPDSelection;
    // CancelError makes Cancel come back as cdlCancel, which ends the command without printing.
    if (dlgCommonDialog.ShowPrinter(this) == platform::cdlCancel)
        return;
    QPrinter *device = dlgCommonDialog.hDC();
    // The active document is looked up again after the dialog; nothing prints if there is then
    // none, or if the dialog gave no device.
    frmDocument *target = ActiveForm();
    if (device && target)
        target->rtfText->SelPrint(device);
}

void frmMain::mnuFileExit_Click()
{
    platform::Forms::Unload(this);
}

void frmMain::mnuViewToolbar_Click()
{
    // Visibility follows the check mark, so the bar and the menu item stay in step.
    tbToolBar->setVisible(mnuViewToolbar->isChecked());
}

void frmMain::mnuViewStatusBar_Click()
{
    sbStatusBar->setVisible(mnuViewStatusBar->isChecked());
}

void frmMain::mnuWindowNewWindow_Click()
{
    CreateDocumentWindow();
}

void frmMain::mnuWindowCascade_Click()
{
    Arrange(vbCascade);
}

void frmMain::mnuWindowTileHorizontal_Click()
{
    Arrange(vbTileHorizontal);
}

void frmMain::mnuWindowTileVertical_Click()
{
    Arrange(vbTileVertical);
}

void frmMain::mnuHelpAbout_Click()
{
    frmLogin::Shared().Show();
}

void frmMain::tbToolBar_ButtonClick(QAction *Button)
{
    // A null action is ignored.
    if (!Button)
        return;
    const QString key = Button->data().toString();
    // The keys are those set in createToolBar; any other key does nothing.
    if (key == QLatin1String("Print"))
        mnuFilePrint_Click();
    else if (key == QLatin1String("Help"))
        frmLogin::Shared().Show();
}

} // namespace vorelan
