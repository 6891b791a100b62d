/*
 * Builds the program's main window: a strip of seven push buttons above a picture client area,
 * with a menu bar over both, and every button and menu item routed to a handler. The four lesson
 * buttons share one table-driven path: each handler passes its LessonCommand entry to
 * runLessonCommand, which hides the other three lesson players, shows one, sets the shared
 * CurrentPage to zero and runs that player's page loader. The lesson menu items call the matching
 * button handlers, so both routes behave alike. The constructor's build steps must run in their
 * order, because each later step uses widgets an earlier one stored.
 */
#include "frmMain.h"

#include "Dialog.h"
#include "Form1.h"
#include "LessonForms.h"
#include "LessonPlayer.h"
#include "ModulFunkciy.h"
#include "Module1.h"
#include "OProgramme.h"

#include "platform/formhelpers.h"
#include "platform/paths.h"
#include "platform/twips.h"

#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tamrisk {

using platform::addMenu;
using platform::addMenuItem;
using platform::twipsRect;
using platform::twipsSize;
using platform::twipsToPixels;

namespace {

// Fills the client area wherever the background picture does not reach.
const QColor BackColour(0, 170, 0);

// One button of the strip: the field that receives it, its object name, caption, tool tip, and its
// left edge and width in twips; top and height are the same for all and are set in
// createButtonStrip.
struct ButtonSpec
{
    // A pointer to member, so that one loop can store each new button in its own field through
    // this->*member.
    QPushButton *frmMain::*member;
    const char *name;
    const char *caption;
    const char *toolTip;
    int left;
    int width;
};

// Tab order is not this table's order: see createButtonStrip().
const ButtonSpec Buttons[] = {
    {&frmMain::Command1, "Command1", "Арабский", "Обучение чтению по арабски", 0, 1575},
    {&frmMain::Command2, "Command2", "Тажвид", "Тажвид - наука правильного чтения Корана.", 1680, 1215},
    {&frmMain::Command3, "Command3", "Намаз", "Заучивание основных частей молитвы", 3000, 1095},
    {&frmMain::Command4, "Command4", "Коран", "Заучивание коротких сур Корана.", 4200, 1095},
    // Wider about its centre, into the gaps beside it, so that its caption is not cut.
    {&frmMain::Command5, "Command5", "Ворелан", "Запуск программы  Ворелан 1.0", 5460, 1215},
    {&frmMain::Command6, "Command6", "Справка", "О программе.", 6840, 1335},
    {&frmMain::Command7, "Command7", "Выход", "Закрытие программы.", 8400, 1095},
};

// What a lesson command does: hide three players, show one, run its page loader.
using PlayerSlot = platform::FormSlot<LessonPlayer> &(*)();
struct LessonCommand
{
    // Called in array order, each returning the player slot whose Hide() runs.
    PlayerSlot hides[3];
    PlayerSlot shows;
    // Runs after CurrentPage has been set to 0, so it loads the shown player's first page.
    void (*loader)();
};

// The four lesson commands, Command1 to Command4: the players each one hides, in
// this order, the player it shows, and that player's page loader.
const LessonCommand LessonCommands[4] = {
    {.hides = {&forms::frmKuran, &forms::frmNamaz, &forms::frmTajwid}, .shows = &forms::frmArab,
     .loader = &LoadArabPage},
    {.hides = {&forms::frmNamaz, &forms::frmArab, &forms::frmKuran}, .shows = &forms::frmTajwid,
     .loader = &LoadTajwidPage},
    {.hides = {&forms::frmArab, &forms::frmKuran, &forms::frmTajwid}, .shows = &forms::frmNamaz,
     .loader = &LoadNamazPage},
    {.hides = {&forms::frmArab, &forms::frmNamaz, &forms::frmTajwid}, .shows = &forms::frmKuran,
     .loader = &LoadKuranPage},
};

// The other players are hidden first, and any of them that is not loaded yet loads
// (and shows its first page) invisibly; the player shown then always starts at its
// first page, even when it was showing another one.
void runLessonCommand(const LessonCommand &command)
{
    for (PlayerSlot hide : command.hides)
        hide().Hide();
    command.shows().Show();
    // CurrentPage is shared with the page loaders; zeroing it here, before the loader runs, is
    // what makes the loader start from the first page.
    CurrentPage = 0;
    command.loader();
}

} // namespace

// Form receives this window as its widget, and its constructor installs the close filter and the
// Enter-key handling on it.
frmMain::frmMain() : platform::Form(this)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral(" Тамриск -  Главное окно программы"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/tamrisk_icon.png")));
    // Order matters: the buttons are parented on Toolbar1, which createClientArea makes, and
    // connectHandlers needs the buttons and menu actions stored by the two steps before it.
    createClientArea();
    createButtonStrip();
    createMenus();
    connectHandlers();
    // The restored client area; the window opens maximized.
    resize(twipsSize(9945, 5115) + QSize(0, menuBar()->sizeHint().height()));
    setWindowState(Qt::WindowMaximized);
}

void frmMain::createClientArea()
{
    auto *central = new QWidget(this);
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Toolbar1 = new QWidget(central);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    // 660 twips holds buttons placed at top 80 and 495 high (bottom edge 575), with a margin
    // below.
    Toolbar1->setFixedHeight(twipsToPixels(660));
    Toolbar1->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(Toolbar1);

    mdiArea = new platform::PictureClientArea(QStringLiteral(":/pictures/main_background.bmp"), BackColour, central);
    mdiArea->setObjectName(QStringLiteral("mdiArea"));
    mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The client area is no control of its own: the focus goes to the buttons.
    mdiArea->setFocusPolicy(Qt::NoFocus);
    // Stretch factor 1 gives the client area all the height left below the fixed-height strip.
    layout->addWidget(mdiArea, 1);
    setCentralWidget(central);
}

void frmMain::createButtonStrip()
{
    // One font, Arial 14.25 pt, not bold, italic, shared by every button.
    const QFont font = platform::designFont(QStringLiteral("Arial"), 14.25, false, true);
    for (const ButtonSpec &b : Buttons) {
        auto *button = new QPushButton(QString::fromUtf8(b.caption), Toolbar1);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setToolTip(QString::fromUtf8(b.toolTip));
        button->setFont(font);
        // No button becomes the window's default; Enter on a focused button is left to the Form's
        // Enter filter.
        button->setAutoDefault(false);
        // For example, Command2 is placed at left 1680, top 80, 1215 wide and 495 high, in twips,
        // converted to pixels by twipsRect.
        button->setGeometry(twipsRect(b.left, 80, b.width, 495));
        this->*(b.member) = button;
    }
    // Tab order runs Command1 to Command4, then Command6 and Command7, with Command5 last.
    QWidget::setTabOrder(Command1, Command2);
    QWidget::setTabOrder(Command2, Command3);
    QWidget::setTabOrder(Command3, Command4);
    QWidget::setTabOrder(Command4, Command6);
    QWidget::setTabOrder(Command6, Command7);
    QWidget::setTabOrder(Command7, Command5);
    // The first lesson button has the focus when the window opens.
    Command1->setFocus();
}

void frmMain::createMenus()
{
    QMenuBar *bar = menuBar();
    // Each menu and item gets the object name of the field it is stored in.
    Prog = addMenu(bar, "Prog", "Программа");
    Zakrit = addMenuItem(Prog, "Zakrit", "Закрыть окно");
    Vihod = addMenuItem(Prog, "Vihod", "Выход из программы");
    Obuchenie = addMenu(bar, "Obuchenie", "Обучение");
    Arab = addMenuItem(Obuchenie, "Arab", "Арабский");
    Tajwid = addMenuItem(Obuchenie, "Tajwid", "Тажвид");
    Namaz = addMenuItem(Obuchenie, "Namaz", "Намаз");
    Kuran = addMenuItem(Obuchenie, "Kuran", "Коран");
    mnuVorelan = addMenu(bar, "mnuVorelan", "Ворелан");
    mnuVorelanStart = addMenuItem(mnuVorelan, "mnuVorelanStart", "Статьи по Ворелану, перевод Корана.");
    Pomosh = addMenu(bar, "Pomosh", "Помощь");
    Spravka = addMenuItem(Pomosh, "Spravka", "Справка");
    Oprog = addMenuItem(Pomosh, "Oprog", "О программе");
}

void frmMain::connectHandlers()
{
    connect(Command1, &QPushButton::clicked, this, &frmMain::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &frmMain::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &frmMain::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &frmMain::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &frmMain::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &frmMain::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &frmMain::Command7_Click);
    connect(Zakrit, &QAction::triggered, this, &frmMain::Zakrit_Click);
    connect(Vihod, &QAction::triggered, this, &frmMain::Vihod_Click);
    connect(Arab, &QAction::triggered, this, &frmMain::Arab_Click);
    connect(Tajwid, &QAction::triggered, this, &frmMain::Tajwid_Click);
    connect(Namaz, &QAction::triggered, this, &frmMain::Namaz_Click);
    connect(Kuran, &QAction::triggered, this, &frmMain::Kuran_Click);
    connect(mnuVorelanStart, &QAction::triggered, this, &frmMain::mnuVorelanStart_Click);
    connect(Spravka, &QAction::triggered, this, &frmMain::Spravka_Click);
    connect(Oprog, &QAction::triggered, this, &frmMain::Oprog_Click);
}

void frmMain::Command1_Click()
{
    // Entry 0 hides frmKuran, frmNamaz and frmTajwid, then shows frmArab and loads its first page.
    runLessonCommand(LessonCommands[0]);
}

void frmMain::Command2_Click()
{
    runLessonCommand(LessonCommands[1]);
}

void frmMain::Command3_Click()
{
    runLessonCommand(LessonCommands[2]);
}

void frmMain::Command4_Click()
{
    runLessonCommand(LessonCommands[3]);
}

void frmMain::Command5_Click()
{
    // The button and the menu item start the same program by one path.
    mnuVorelanStart_Click();
}

void frmMain::Command6_Click()
{
    forms::Form1().Show();
}

void frmMain::Command7_Click()
{
    forms::Dialog().Show();
}

void frmMain::Zakrit_Click()
{
    // Hides every lesson player; the main window and CurrentPage stay as they are.
    forms::frmKuran().Hide();
    forms::frmNamaz().Hide();
    forms::frmTajwid().Hide();
    forms::frmArab().Hide();
}

void frmMain::Vihod_Click()
{
    forms::Dialog().Show();
}

void frmMain::Arab_Click()
{
    Command1_Click();
}

void frmMain::Tajwid_Click()
{
    Command2_Click();
}

void frmMain::Namaz_Click()
{
    Command3_Click();
}

void frmMain::Kuran_Click()
{
    Command4_Click();
}

void frmMain::mnuVorelanStart_Click()
{
    // The folder path is built with backslash separators under the content root, and the file name
    // is passed separately.
    ShellOpenFile(platform::contentRoot() + QStringLiteral("\\Vorelan\\"), QStringLiteral("Vorelan.exe"));
}

void frmMain::Spravka_Click()
{
    forms::Form1().Show();
}

void frmMain::Oprog_Click()
{
    forms::OProgramme().Show();
}

} // namespace tamrisk
