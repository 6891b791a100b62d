#include "frmMain.h"

#include "ArticleNames.h"
#include "Module1.h"
#include "frmDocument.h"
#include "frmLogin.h"

#include "platform/paths.h"
#include "platform/settings.h"
#include "platform/system.h"
#include "platform/twips.h"
#include "shared/richtextbox.h"

#include <QActionGroup>
#include <QBitmap>
#include <QDate>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vorelan {

using platform::twipsSize;
using platform::twipsToPixels;

namespace {

const QString SettingsSection = QStringLiteral("Settings");

struct PlacementKey
{
    const char *key;
    float fallback;
    void (platform::Form::*apply)(float);
};

// Read and written in this order.
const PlacementKey Placement[] = {
    {"MainLeft", 1000.0f, &platform::Form::setLeft},
    {"MainTop", 1000.0f, &platform::Form::setTop},
    {"MainWidth", 6500.0f, &platform::Form::setWidth},
    {"MainHeight", 6500.0f, &platform::Form::setHeight},
};

// Beyond this a position or size is no window placement at all, only garbage.
constexpr double LargestTwips = 16777215.0 * platform::TwipsPerPixel;

// The decimal text of a single-precision number, as the user's locale writes it.
QString singleText(float value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(static_cast<double>(value), 'g', 7);
}

// A stored text as a number; a text that is no usable number gives the fallback.
float singleValue(const QString &text, float fallback)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    double value = QLocale().toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value) || std::abs(value) > LargestTwips)
        return fallback;
    return static_cast<float>(value);
}

struct Chapter
{
    QMenu *frmMain::*menu;
    QAction *frmMain::*item;
    void (frmMain::*handler)();
    const char *name;
    const char *caption;
};

// In menu order; in the last menu mnu35 stands above mnu34.
const Chapter Chapters[] = {
    {&frmMain::mnu1, &frmMain::mnu11, &frmMain::mnu11_Click, articles::mnu11.item, articles::mnu11.caption},
    {&frmMain::mnu1, &frmMain::mnu12, &frmMain::mnu12_Click, articles::mnu12.item, articles::mnu12.caption},
    {&frmMain::mnu1, &frmMain::mnu13, &frmMain::mnu13_Click, articles::mnu13.item, articles::mnu13.caption},
    {&frmMain::mnu1, &frmMain::mnu14, &frmMain::mnu14_Click, articles::mnu14.item, articles::mnu14.caption},
    {&frmMain::mnu1, &frmMain::mnu15, &frmMain::mnu15_Click, articles::mnu15.item, articles::mnu15.caption},
    {&frmMain::mnu1, &frmMain::mnu16, &frmMain::mnu16_Click, articles::mnu16.item, articles::mnu16.caption},
    {&frmMain::mnu1, &frmMain::mnu17, &frmMain::mnu17_Click, articles::mnu17.item, articles::mnu17.caption},
    {&frmMain::mnu2, &frmMain::mnu21, &frmMain::mnu21_Click, articles::mnu21.item, articles::mnu21.caption},
    {&frmMain::mnu2, &frmMain::mnu22, &frmMain::mnu22_Click, articles::mnu22.item, articles::mnu22.caption},
    {&frmMain::mnu2, &frmMain::mnu23, &frmMain::mnu23_Click, articles::mnu23.item, articles::mnu23.caption},
    {&frmMain::mnu2, &frmMain::mnu24, &frmMain::mnu24_Click, articles::mnu24.item, articles::mnu24.caption},
    {&frmMain::mnu2, &frmMain::mnu25, &frmMain::mnu25_Click, articles::mnu25.item, articles::mnu25.caption},
    {&frmMain::mnu3, &frmMain::mnu31, &frmMain::mnu31_Click, articles::mnu31.item, articles::mnu31.caption},
    {&frmMain::mnu3, &frmMain::mnu32, &frmMain::mnu32_Click, articles::mnu32.item, articles::mnu32.caption},
    {&frmMain::mnu3, &frmMain::mnu33, &frmMain::mnu33_Click, articles::mnu33.item, articles::mnu33.caption},
    {&frmMain::mnuKuran, &frmMain::mnu35, &frmMain::mnu35_Click, articles::mnu35.item, articles::mnu35.caption},
    {&frmMain::mnuKuran, &frmMain::mnu34, &frmMain::mnu34_Click, articles::mnu34.item, articles::mnu34.caption},
};

// A tool bar picture: light grey is the transparent colour.
QIcon toolbarPicture(const QString &file)
{
    QPixmap picture(file);
    if (picture.isNull())
        return {};
    picture.setMask(picture.createMaskFromColor(QColor(0xC0, 0xC0, 0xC0), Qt::MaskInColor));
    return QIcon(picture);
}

} // namespace

StatusBar::StatusBar(QWidget *parent) : QStatusBar(parent)
{
    const int panelMinimum = twipsToPixels(1440);
    panelText = new QLabel(QStringLiteral("Status"), this);
    panelText->setObjectName(QStringLiteral("panelText"));
    panelText->setMinimumWidth(panelMinimum);
    addPermanentWidget(panelText, 1);
    panelDate = new QLabel(this);
    panelDate->setObjectName(QStringLiteral("panelDate"));
    panelDate->setMinimumWidth(panelMinimum);
    addPermanentWidget(panelDate);
    panelTime = new QLabel(this);
    panelTime->setObjectName(QStringLiteral("panelTime"));
    panelTime->setMinimumWidth(panelMinimum);
    addPermanentWidget(panelTime);

    clock_ = new QTimer(this);
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, &StatusBar::updateClock);
    clock_->start();
    updateClock();
}

void StatusBar::updateClock()
{
    const QLocale locale;
    panelDate->setText(locale.toString(QDate::currentDate(), QLocale::ShortFormat));
    if (clockLocale_ != locale || clockFormat_.isEmpty()) {
        clockLocale_ = locale;
        clockFormat_ = timeFormat(locale);
    }
    panelTime->setText(locale.toString(QTime::currentTime(), clockFormat_));
}

QString StatusBar::timeFormat(const QLocale &locale)
{
    // Some locales (the C locale among them) give seconds in their short format.
    QString format = locale.timeFormat(QLocale::ShortFormat);
    format.remove(QRegularExpression(QStringLiteral("[:.]?s+")));
    return format.trimmed();
}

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
    tbToolBar->setFixedHeight(twipsToPixels(420));
    addToolBar(Qt::TopToolBarArea, tbToolBar);

    auto button = [this](const QString &key, const QString &toolTip) {
        QAction *a = tbToolBar->addAction(imlToolbarIcons.value(key), key);
        a->setObjectName(QStringLiteral("tbButton") + key);
        a->setData(key);
        a->setToolTip(toolTip);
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
    auto top = [this](const char *name, const char *caption) {
        QMenu *m = menuBar()->addMenu(QString::fromUtf8(caption));
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        return m;
    };
    auto item = [](QMenu *menu, const char *name, const char *caption) {
        QAction *a = menu->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    auto bar = [](QMenu *menu, const char *name) {
        QAction *a = menu->addSeparator();
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };

    mnuFile = top("mnuFile", "&Программа");
    mnuFileNew = item(mnuFile, "mnuFileNew", "&Новое окно");
    mnuFileNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    mnuFileBar1 = bar(mnuFile, "mnuFileBar1");
    mnuFilePrint = item(mnuFile, "mnuFilePrint", "&Распечатать на принтере");
    mnuFileBar2 = bar(mnuFile, "mnuFileBar2");
    mnuFileExit = item(mnuFile, "mnuFileExit", "Выход из программы");

    mnuView = top("mnuView", "&Отображение");
    mnuViewToolbar = item(mnuView, "mnuViewToolbar", "Строка кнопок");
    mnuViewToolbar->setCheckable(true);
    mnuViewToolbar->setChecked(true);
    mnuViewStatusBar = item(mnuView, "mnuViewStatusBar", "Строка состояния (внизу)");
    mnuViewStatusBar->setCheckable(true);
    mnuViewStatusBar->setChecked(true);

    mnu1 = top("mnu1", "Ворелан и вера");
    mnu2 = top("mnu2", "История");
    mnu3 = top("mnu3", "Короткие суры");
    mnuKuran = top("mnuKuran", "Перевод Корана");
    for (const Chapter &c : Chapters)
        this->*(c.item) = item(this->*(c.menu), c.name, c.caption);

    mnuWindow = top("mnuWindow", "Окна");
    mnuWindowNewWindow = item(mnuWindow, "mnuWindowNewWindow", "Новое окно");
    mnuWindowBar0 = bar(mnuWindow, "mnuWindowBar0");
    mnuWindowCascade = item(mnuWindow, "mnuWindowCascade", "Расположить каскадно");
    mnuWindowTileHorizontal = item(mnuWindow, "mnuWindowTileHorizontal", "Расположить горизонтально");
    mnuWindowTileVertical = item(mnuWindow, "mnuWindowTileVertical", "Расположить вертикально");
    // The list marks its active window with a check mark; an exclusive group
    // would draw a radio dot. The menu is built anew each time it opens.
    windowList_ = new QActionGroup(this);
    windowList_->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);

    mnuHelp = top("mnuHelp", "Справка");
    mnuHelpAbout = item(mnuHelp, "mnuHelpAbout", "О программе");
}

void frmMain::connectHandlers()
{
    connect(mnuFileNew, &QAction::triggered, this, &frmMain::mnuFileNew_Click);
    connect(mnuFilePrint, &QAction::triggered, this, &frmMain::mnuFilePrint_Click);
    connect(mnuFileExit, &QAction::triggered, this, &frmMain::mnuFileExit_Click);
    connect(mnuViewToolbar, &QAction::triggered, this, &frmMain::mnuViewToolbar_Click);
    connect(mnuViewStatusBar, &QAction::triggered, this, &frmMain::mnuViewStatusBar_Click);
    for (const Chapter &c : Chapters)
        connect(this->*(c.item), &QAction::triggered, this, c.handler);
    connect(mnuWindowNewWindow, &QAction::triggered, this, &frmMain::mnuWindowNewWindow_Click);
    connect(mnuWindowCascade, &QAction::triggered, this, &frmMain::mnuWindowCascade_Click);
    connect(mnuWindowTileHorizontal, &QAction::triggered, this, &frmMain::mnuWindowTileHorizontal_Click);
    connect(mnuWindowTileVertical, &QAction::triggered, this, &frmMain::mnuWindowTileVertical_Click);
    connect(mnuWindow, &QMenu::aboutToShow, this, &frmMain::refreshWindowList);
    connect(windowList_, &QActionGroup::triggered, this, &frmMain::WindowList_Click);
    connect(mnuHelpAbout, &QAction::triggered, this, &frmMain::mnuHelpAbout_Click);
    connect(tbToolBar, &QToolBar::actionTriggered, this, &frmMain::tbToolBar_ButtonClick);
}

void frmMain::Form_Load()
{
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
    // A stored size larger than the screens would cost the window's memory in
    // proportion and no user could reach its edges: it is held to the screens.
    const QScreen *primary = QGuiApplication::primaryScreen();
    const QRect screens = primary ? primary->availableVirtualGeometry() : QRect();
    for (const PlacementKey &p : Placement) {
        const QString text = platform::GetSetting(AppTitle, SettingsSection, QString::fromLatin1(p.key),
                                                  singleText(p.fallback));
        float value = singleValue(text, p.fallback);
        if (!screens.isEmpty() && p.apply == &platform::Form::setWidth)
            value = std::min(value, static_cast<float>(platform::pixelsToTwips(screens.width())));
        if (!screens.isEmpty() && p.apply == &platform::Form::setHeight)
            value = std::min(value, static_cast<float>(platform::pixelsToTwips(screens.height())));
        (this->*(p.apply))(value);
    }
    keepTitleBarOnScreens();
}

// A window whose title bar lies on no screen cannot be moved, restored or
// closed by the user: it is brought onto the screen nearest to it. The stored
// values stay as they are until the window's own placement is saved at exit.
void frmMain::keepTitleBarOnScreens()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return;
    const QRect outer(twipsToPixels(Left()), twipsToPixels(Top()), twipsToPixels(Width()), twipsToPixels(Height()));
    // The frame is the window manager's and unknown yet: the style's title bar stands for it.
    const QRect titleBar(outer.topLeft(), QSize(outer.width(), style()->pixelMetric(QStyle::PM_TitleBarHeight)));
    for (const QScreen *screen : screens) {
        if (screen->availableGeometry().intersects(titleBar))
            return;
    }
    const QScreen *nearest = screens.first();
    qint64 shortest = std::numeric_limits<qint64>::max();
    for (const QScreen *screen : screens) {
        const QPoint d = screen->availableGeometry().center() - outer.center();
        const qint64 distance = qint64(d.x()) * d.x() + qint64(d.y()) * d.y();
        if (distance < shortest) {
            shortest = distance;
            nearest = screen;
        }
    }
    const QRect area = nearest->availableGeometry();
    const int left = std::clamp(outer.left(), area.left(), std::max(area.left(), area.right() + 1 - outer.width()));
    const int top = std::clamp(outer.top(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height()));
    setLeft(static_cast<float>(platform::pixelsToTwips(left)));
    setTop(static_cast<float>(platform::pixelsToTwips(top)));
}

void frmMain::MDIForm_Unload()
{
    if (windowState() & Qt::WindowMinimized)
        return;
    const float values[] = {Left(), Top(), Width(), Height()};
    for (int i = 0; i < 4; ++i)
        platform::SaveSetting(AppTitle, SettingsSection, QString::fromLatin1(Placement[i].key),
                              singleText(values[i]));
}

void frmMain::mnuFileNew_Click()
{
    CreateDocumentWindow();
}

void frmMain::mnuFilePrint_Click()
{
    frmDocument *document = ActiveForm();
    if (!document)
        return;
    dlgCommonDialog.DialogTitle = QStringLiteral("Print");
    dlgCommonDialog.CancelError = true;
    dlgCommonDialog.Flags = platform::cdlPDReturnDC + platform::cdlPDNoPageNums;
    if (document->rtfText->SelLength() != 0)
        dlgCommonDialog.Flags = dlgCommonDialog.Flags + platform::cdlPDSelection;
    if (dlgCommonDialog.ShowPrinter(this) == platform::cdlCancel)
        return;
    QPrinter *device = dlgCommonDialog.hDC();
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
    if (!Button)
        return;
    const QString key = Button->data().toString();
    if (key == QLatin1String("Print"))
        mnuFilePrint_Click();
    else if (key == QLatin1String("Help"))
        frmLogin::Shared().Show();
}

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

void frmMain::CreateDocumentWindow()
{
    // The count never wraps to a negative or reused low number.
    if (DocumentCount < std::numeric_limits<qint32>::max())
        ++DocumentCount;
    auto *document = new frmDocument(mdiArea);
    platform::Forms::Load(document);
    document->setWindowTitle(QStringLiteral("Document ") + QString::number(DocumentCount));
    platform::Forms::Show(document);
}

void frmMain::OpenArticle(const QString &fileName)
{
    CreateDocumentWindow();
    const QString path = platform::contentRoot() + QStringLiteral("\\") + fileName;
    frmDocument *document = ActiveForm();
    if (!document)
        return;
    if (!document->rtfText->LoadFile(path)) {
        platform::MsgBox(QStringLiteral("Не удалось открыть файл\n%1").arg(platform::displayPath(path)),
                         platform::vbExclamation, AppTitle);
        return;
    }
    if (frmDocument *loaded = ActiveForm())
        loaded->setWindowTitle(platform::displayPath(path));
}

frmDocument *frmMain::ActiveForm() const
{
    QMdiSubWindow *sub = mdiArea->currentSubWindow();
    return sub ? qobject_cast<frmDocument *>(sub->widget()) : nullptr;
}

void frmMain::Arrange(int arrangement)
{
    switch (arrangement) {
    case vbCascade:
        mdiArea->cascadeSubWindows();
        break;
    case vbTileHorizontal:
        tile(Qt::Vertical);
        break;
    case vbTileVertical:
        tile(Qt::Horizontal);
        break;
    default:
        break;
    }
}

// Lays the open, not minimized child windows out along one direction, the
// front one first: Qt::Vertical one above another at full width, Qt::Horizontal
// side by side at full height.
void frmMain::tile(Qt::Orientation direction)
{
    QList<QMdiSubWindow *> windows;
    const QList<QMdiSubWindow *> stack = mdiArea->subWindowList(QMdiArea::StackingOrder);
    for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
        if (!(*it)->isHidden() && !(*it)->isMinimized())
            windows.append(*it);
    }
    if (windows.isEmpty())
        return;
    const QRect client = mdiArea->viewport()->rect();
    const int n = static_cast<int>(windows.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *w = windows.at(i);
        if (w->isMaximized())
            w->showNormal();
        if (direction == Qt::Vertical) {
            const int top = client.height() * i / n;
            const int bottom = client.height() * (i + 1) / n;
            w->setGeometry(0, top, client.width(), bottom - top);
        } else {
            const int left = client.width() * i / n;
            const int right = client.width() * (i + 1) / n;
            w->setGeometry(left, 0, right - left, client.height());
        }
    }
}

void frmMain::refreshWindowList()
{
    for (QAction *a : std::as_const(windowListItems_)) {
        windowList_->removeAction(a);
        mnuWindow->removeAction(a);
        delete a;
    }
    windowListItems_.clear();
    windowListTargets_.clear();
    if (windowListBar_) {
        mnuWindow->removeAction(windowListBar_);
        delete windowListBar_;
        windowListBar_ = nullptr;
    }

    const QList<QMdiSubWindow *> windows = mdiArea->subWindowList(QMdiArea::CreationOrder);
    QMdiSubWindow *active = mdiArea->currentSubWindow();
    int number = 0;
    for (QMdiSubWindow *w : windows) {
        if (w->isHidden() && !w->isMinimized())
            continue;
        if (!windowListBar_)
            windowListBar_ = mnuWindow->addSeparator();
        ++number;
        QString caption = w->windowTitle();
        caption.replace(QLatin1Char('&'), QLatin1String("&&"));
        const QString text = number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(caption)
                                         : QStringLiteral("%1 %2").arg(number).arg(caption);
        QAction *a = mnuWindow->addAction(text);
        a->setCheckable(true);
        a->setChecked(w == active);
        windowList_->addAction(a);
        windowListItems_.append(a);
        windowListTargets_.insert(a, w);
    }
}

void frmMain::WindowList_Click(QAction *item)
{
    QMdiSubWindow *w = windowListTargets_.value(item);
    if (!w)
        return;
    if (w->isMinimized())
        w->showNormal();
    mdiArea->setActiveSubWindow(w);
}

} // namespace vorelan
