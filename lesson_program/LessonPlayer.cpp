/*
 * Builds the one window that all four lesson players share, from a PlayerDesign chosen by lesson,
 * and ties its controls to that design's page loader. The constructor creates the frame, picture,
 * buttons, page list, auto-play box, optional text box and hidden page table. It then sets the tab
 * order, the connections and the fixed MDI frame size. Every navigation handler only sets the
 * shared CurrentPage and calls design_.loader, which shows that row and selects it in List1; that
 * selection re-enters List1_Click. The sound buttons play or stop CurrentWavPath, the path built
 * by the last loader run.
 */
#include "LessonPlayer.h"

#include "FormControls.h"

#include "LessonForms.h"
#include "LessonNames.h"
#include "ModulFunkciy.h"
#include "ModulZvuka.h"
#include "PlayerControls.h"
#include "frmMain.h"

#include "platform/formhelpers.h"
#include "platform/system.h"
#include "platform/twips.h"
#include "shared/richtextbox.h"

#include <QGroupBox>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace tamrisk {

using platform::designFont;
using platform::twipsRect;
using platform::twipsSize;

namespace {

// The eight buttons stand alike in the three players with text pages: two rows of four.
constexpr ButtonBoxes RowArrangement{
    .Predidushiy = {120, 4920, 1935, 855},
    .Play = {2160, 4920, 1935, 855},
    .Next = {4200, 4920, 1815, 855},
    .Stop = {6120, 4920, 1575, 855},
    .VNachalo = {120, 5880, 1935, 735},
    .Povtor = {2160, 5880, 1935, 735},
    .VKonec = {4200, 5880, 1815, 735},
    .cmdClose = {6120, 5880, 1575, 735},
};

// The prayer player's buttons: two columns of four beside its larger picture, so
// that each row pairs a button with the one under it in the row arrangement.
constexpr ButtonBoxes ColumnArrangement{
    .Predidushiy = {7800, 360, 1815, 855},
    .Play = {7800, 1320, 1815, 855},
    .Next = {7800, 2280, 1815, 855},
    .Stop = {7800, 3240, 1815, 855},
    .VNachalo = {9720, 360, 1815, 855},
    .Povtor = {9720, 1320, 1815, 855},
    .VKonec = {9720, 2280, 1815, 855},
    .cmdClose = {9720, 3240, 1815, 855},
};

// PlayTip and PlayTipBlank differ only by a trailing blank, and VKonecRows and VKonecColumns by
// one blank between their two words; each design points at the one it shows.
const char *const PlayTip = "Звуковое проигрывание";
const char *const PlayTipBlank = "Звуковое проигрывание ";
const char *const VKonecRows = "   В конец      TO END";
const char *const VKonecColumns = "   В конец       TO END";

// The Arab design has a text box beside a 4560-twip picture, bold 14.25-point text, and buttons in
// two rows.
const PlayerDesign ArabDesign{
    .name = "frmArab",
    .caption = " Тамриск - Арабский",
    .frameTitle = "Учимся читать по арабски",
    .clientWidth = 11880,
    .clientHeight = 6750,
    .fraBig = {0, 0, 11895, 6735},
    .label1Caption = "Выбор страницы :",
    .rtfPointSize = 14.25,
    .rtfBold = true,
    .Image1 = {120, 360, 4560, 4440},
    .rtfBox = {4800, 360, 6975, 4455},
    .Label1 = {7920, 5040, 1455, 735},
    .List1 = {9480, 4920, 2295, 780},
    .Avto = {8400, 5760, 3135, 855},
    .buttons = RowArrangement,
    .playToolTip = PlayTip,
    .vKonecCaption = VKonecRows,
    .closeToolTip = "Выход из Арабского",
    .pages = &arabPages,
    .soundFolder = lessons::Arab.soundFolderText,
    .textFolder = lessons::Arab.textFolderText,
    .loader = &LoadArabPage,
};

// The Tajwid design uses the same picture, text box and font as the Arab design, but its label,
// list and auto-play box sit 120 twips lower: for example, Label1's top is 5160 against 5040.
const PlayerDesign TajwidDesign{
    .name = "frmTajwid",
    .caption = " Тамриск - Тажвид",
    .frameTitle = "Наука чтения Корана",
    .clientWidth = 11910,
    .clientHeight = 6765,
    .fraBig = {0, 0, 11895, 6735},
    .label1Caption = "Выбор страницы :",
    .rtfPointSize = 14.25,
    .rtfBold = true,
    .Image1 = {120, 360, 4560, 4440},
    .rtfBox = {4800, 360, 6975, 4455},
    .Label1 = {7920, 5160, 1455, 735},
    .List1 = {9480, 5040, 2295, 780},
    .Avto = {8400, 5880, 2775, 855},
    .buttons = RowArrangement,
    .playToolTip = PlayTipBlank,
    .vKonecCaption = VKonecRows,
    .closeToolTip = "Выход из Тажвида",
    .pages = &tajwidPages,
    .soundFolder = lessons::Tajwid.soundFolderText,
    .textFolder = lessons::Tajwid.textFolderText,
    .loader = &LoadTajwidPage,
};

// The prayer player: no text box, the buttons in two columns beside a larger picture.
const PlayerDesign NamazDesign{
    .name = "frmNamaz",
    .caption = " Тамриск -  Намаз",
    .frameTitle = "Уроки молитвы",
    .clientWidth = 11685,
    .clientHeight = 6300,
    .fraBig = {0, 0, 11655, 6255},
    .label1Caption = "Выбор слайда:",
    .Image1 = {120, 360, 7560, 5760},
    .Label1 = {7920, 4320, 1095, 735},
    .List1 = {9120, 4320, 2415, 780},
    .Avto = {8760, 5280, 2775, 855},
    .buttons = ColumnArrangement,
    .playToolTip = PlayTipBlank,
    .vKonecCaption = VKonecColumns,
    .closeToolTip = "Выход из Намаза",
    .pages = &namazPages,
    .soundFolder = lessons::Namaz.soundFolderText,
    .textFolder = lessons::Namaz.textFolderText,
    .loader = &LoadNamazPage,
};

// The Kuran design widens the picture to 7560 twips, which leaves a text box 4095 wide with
// smaller, non-bold text; its label narrows to 855 and its list widens to 2895.
const PlayerDesign KuranDesign{
    .name = "frmKuran",
    .caption = " Тамриск  -  Коран",
    .frameTitle = "Короткие суры Корана",
    .clientWidth = 11940,
    .clientHeight = 6765,
    .fraBig = {0, 0, 11895, 6735},
    .label1Caption = "Выбор суры :",
    .rtfPointSize = 11.25,
    .rtfBold = false,
    .Image1 = {120, 360, 7560, 4440},
    .rtfBox = {7680, 360, 4095, 4455},
    .Label1 = {7920, 5040, 855, 735},
    .List1 = {8880, 4920, 2895, 780},
    .Avto = {8400, 5760, 3015, 855},
    .buttons = RowArrangement,
    .playToolTip = PlayTip,
    .vKonecCaption = VKonecRows,
    .closeToolTip = "Выход из Корана",
    .pages = &kuranPages,
    .soundFolder = lessons::Kuran.soundFolderText,
    .textFolder = lessons::Kuran.textFolderText,
    .loader = &LoadKuranPage,
};

// The design strings are UTF-8 literals, so they go through fromUtf8; only the ASCII object names
// use fromLatin1.
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// Converts a design box given in twips into the pixel rectangle that setGeometry takes, via
// twipsRect.
QRect boxRect(const TwipsBox &b)
{
    return twipsRect(b.left, b.top, b.width, b.height);
}

} // namespace

// Kuran breaks out of the switch, so the return after it also covers any value outside the four
// enumerators. Each design is a static object, so the reference stays valid for as long as design_
// holds it.
const PlayerDesign &LessonPlayer::designOf(Lesson lesson)
{
    switch (lesson) {
    case Lesson::Arab: return ArabDesign;
    case Lesson::Tajwid: return TajwidDesign;
    case Lesson::Namaz: return NamazDesign;
    case Lesson::Kuran: break;
    }
    return KuranDesign;
}

// Centres the player horizontally, then shifts it 100 twips left; if player width plus 300 exceeds
// the main width, it goes to 0 instead. With main 15000 and player 11880, the result is 3120 / 2 -
// 100 = 1460; with main 12000, the result is 0, because 12180 > 12000.
float lessonPlayerLeft(float mainWidth, float playerWidth)
{
    if (playerWidth + 300.0f > mainWidth)
        return 0.0f;
    return (mainWidth - playerWidth) / 2.0f - 100.0f;
}

// Applies the same rule vertically, with a margin of 1799 and a shift of 699. With main 9000 and
// player 6750, 8549 fits, so the result is 2250 / 2 - 699 = 426; with main 8000, the result is 0.
float lessonPlayerTop(float mainHeight, float playerHeight)
{
    if (playerHeight + 1799.0f > mainHeight)
        return 0.0f;
    return (mainHeight - playerHeight) / 2.0f - 699.0f;
}

// design_ is bound before the body runs, so every create step below reads this lesson's design.
LessonPlayer::LessonPlayer(Lesson lesson, QMdiArea *parent)
    : platform::Form(this), lesson_(lesson), design_(designOf(lesson))
{
    // A fixed dialog frame: a title bar with a close box, no minimize or maximize box.
    setMdiParent(parent, Qt::SubWindow | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                             | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setObjectName(QString::fromLatin1(design_.name));
    setWindowTitle(u(design_.caption));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/tamrisk_icon.png")));
    setFixedSize(twipsSize(design_.clientWidth, design_.clientHeight));

    // fraBig must exist first because it parents every control; setFocusOrder and connectHandlers
    // need all controls built; fixFrame needs the final title, icon and size.
    createFrame();
    createPicture();
    createButtons();
    createPageList();
    createAutoPlay();
    createTextBox();
    createPageTable();
    setFocusOrder();
    connectHandlers();
    fixFrame();
}

void LessonPlayer::createFrame()
{
    // Every other control is a child of this frame, so their design boxes are measured from its
    // corner.
    fraBig = new QGroupBox(u(design_.frameTitle), this);
    fraBig->setObjectName(QStringLiteral("fraBig"));
    fraBig->setFont(designFont(QStringLiteral("MS Sans Serif"), 12, true));
    fraBig->setGeometry(boxRect(design_.fraBig));
}

void LessonPlayer::createPicture()
{
    Image1 = new PictureBox(fraBig);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(boxRect(design_.Image1));
    // The up arrow tells that a double-click on the picture plays the page.
    Image1->setCursor(Qt::UpArrowCursor);
}

void LessonPlayer::createTextBox()
{
    // A design without a text folder keeps rtfBox null, and setFocusOrder and connectHandlers skip
    // it.
    if (!design_.hasText())
        return;
    rtfBox = new richtext::RichTextBox(fraBig);
    rtfBox->setObjectName(QStringLiteral("rtfBox"));
    rtfBox->setFont(designFont(QStringLiteral("Arial"), design_.rtfPointSize, design_.rtfBold));
    rtfBox->setGeometry(boxRect(design_.rtfBox));
    rtfBox->setFocusPolicy(Qt::StrongFocus);
}

void LessonPlayer::createButtons()
{
    // Each Spec pairs the member to fill with the matching box field of ButtonBoxes, so one loop
    // builds all eight buttons for either arrangement.
    struct Spec
    {
        QPushButton *LessonPlayer::*member;
        const char *name;
        const char *caption;
        const char *toolTip;
        TwipsBox ButtonBoxes::*box;
    };
    const Spec buttons[] = {
        {&LessonPlayer::Predidushiy, "Predidushiy", "Предыдущий  BACK", "На предыдущую страницу",
         &ButtonBoxes::Predidushiy},
        {&LessonPlayer::Play, "Play", "Прослушать PLAY", design_.playToolTip, &ButtonBoxes::Play},
        {&LessonPlayer::Next, "Next", "Следующий NEXT", "На следующую страницу", &ButtonBoxes::Next},
        {&LessonPlayer::Stop, "Stop", " Стоп   STOP", "Остановить проигрывание", &ButtonBoxes::Stop},
        {&LessonPlayer::VNachalo, "VNachalo", "   В начало     TO START", "На первую страницу",
         &ButtonBoxes::VNachalo},
        {&LessonPlayer::Povtor, "Povtor", "Повторять REPEAT",
         "Повторение звукового проигрывания пока не остановите кнопкой СТОП", &ButtonBoxes::Povtor},
        {&LessonPlayer::VKonec, "VKonec", design_.vKonecCaption, "На последнюю страницу",
         &ButtonBoxes::VKonec},
        {&LessonPlayer::cmdClose, "cmdClose", "Закрыть CLOSE", design_.closeToolTip,
         &ButtonBoxes::cmdClose},
    };
    const QFont font = designFont(QStringLiteral("Arial"), 12, true);
    for (const Spec &s : buttons) {
        auto *button = new WrapButton(u(s.caption), fraBig);
        button->setObjectName(QString::fromLatin1(s.name));
        button->setToolTip(u(s.toolTip));
        button->setFont(font);
        // Picks this design's box for the button: for example, Play in the column arrangement
        // lands at 7800, 1320.
        button->setGeometry(boxRect(design_.buttons.*(s.box)));
        // The members stay null until this store, and the cursor calls below need Play and Povtor
        // set.
        this->*(s.member) = button;
    }
    Play->setCursor(customPointer(QStringLiteral(":/cursors/cursor_play32.png"),
                            QStringLiteral(":/cursors/cursor_play48.png"), this));
    Povtor->setCursor(customPointer(QStringLiteral(":/cursors/cursor_repeat32.png"), QString(), this));
}

void LessonPlayer::createPageList()
{
    Label1 = new QLabel(u(design_.label1Caption), fraBig);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(designFont(QStringLiteral("Arial"), 12, true));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label1->setWordWrap(true);
    Label1->setGeometry(boxRect(design_.Label1));

    // The list is filled from the same page table as the hidden lists, in the same order, so row i
    // here is row i of every hidden column.
    List1 = new ColumnListBox(fraBig);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setFont(designFont(QStringLiteral("Arial"), 15.75, false));
    List1->setGeometry(boxRect(design_.List1));
    for (const PageRow &row : design_.pages())
        List1->addItem(row.caption);
}

void LessonPlayer::createAutoPlay()
{
    Avto = new WrapCheckBox(u("Автоматическое прослушивание при переходе AutoPlay"), fraBig);
    Avto->setObjectName(QStringLiteral("Avto"));
    Avto->setFont(designFont(QStringLiteral("Arial"), 11.25, true));
    Avto->setGeometry(boxRect(design_.Avto));
}

void LessonPlayer::createPageTable()
{
    // These hidden lists take no focus and serve only as row-indexed storage, which the loader
    // reads at CurrentPage.
    auto hiddenList = [this](const char *name) {
        auto *list = new QListWidget(fraBig);
        list->setObjectName(QString::fromLatin1(name));
        list->setFocusPolicy(Qt::NoFocus);
        list->hide();
        return list;
    };
    listResNomBMP = hiddenList("listResNomBMP");
    listPathNameWAV = hiddenList("listPathNameWAV");
    // Without a text folder this column is never created, and the null check in the loop skips
    // each row's rtf entry.
    if (design_.hasText())
        ListPathNameRTF = hiddenList("ListPathNameRTF");
    for (const PageRow &row : design_.pages()) {
        listResNomBMP->addItem(row.bitmap);
        listPathNameWAV->addItem(row.wav);
        if (ListPathNameRTF)
            ListPathNameRTF->addItem(row.rtf);
    }
}

void LessonPlayer::setFocusOrder()
{
    // One order for every player, over the controls this one has (frmNamaz has no text box).
    QWidget *const controls[] = {Predidushiy, Play, Next, Stop, VNachalo, Povtor, VKonec, cmdClose, Avto, List1, rtfBox};
    // Null entries are dropped, so the chain links only controls that exist: 11 controls give 10
    // setTabOrder pairs, and the prayer player's 10 controls give 9.
    QList<QWidget *> order;
    for (QWidget *control : controls) {
        if (control)
            order << control;
    }
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
    for (QWidget *control : order)
        control->setFocusPolicy(Qt::StrongFocus);
}

void LessonPlayer::connectHandlers()
{
    // Every change of the selected row runs the click handler, the loader's own
    // selection of a new row too: the loader then runs once more from inside
    // itself, as the lesson design relies on. Keep this a direct connection.
    connect(List1, &QListWidget::currentRowChanged, this, &LessonPlayer::List1_Click);
    // The list is connected after createPageList filled it, so filling runs no handler.
    connect(VNachalo, &QPushButton::clicked, this, &LessonPlayer::VNachalo_Click);
    connect(Predidushiy, &QPushButton::clicked, this, &LessonPlayer::Predidushiy_Click);
    connect(Next, &QPushButton::clicked, this, &LessonPlayer::Next_Click);
    connect(VKonec, &QPushButton::clicked, this, &LessonPlayer::VKonec_Click);
    connect(Play, &QPushButton::clicked, this, &LessonPlayer::Play_Click);
    connect(Povtor, &QPushButton::clicked, this, &LessonPlayer::Povtor_Click);
    connect(Stop, &QPushButton::clicked, this, &LessonPlayer::Stop_Click);
    connect(cmdClose, &QPushButton::clicked, this, &LessonPlayer::cmdClose_Click);
    connect(Image1, &PictureBox::DblClick, this, &LessonPlayer::Image1_DblClick);
    // Only players with a text box have its Change signal to connect.
    if (rtfBox)
        connect(rtfBox, &richtext::RichTextBox::Change, this, &LessonPlayer::rtfBox_Change);
}

void LessonPlayer::fixFrame()
{
    QMdiSubWindow *sub = subWindow();
    sub->setWindowTitle(windowTitle());
    sub->setWindowIcon(windowIcon());
    // The frame takes exactly the client area plus its own borders and title bar, and never changes.
    sub->resize(size().grownBy(sub->contentsMargins()));
    // Fixing the frame at its grown size keeps the user from resizing the sub-window.
    sub->setFixedSize(sub->size());
}

// Placement inside the main window, then the first page.
void LessonPlayer::Form_Load()
{
    // The main window is loaded first so that its outer size is known for the placement below.
    const platform::Form &main = forms::frmMain().Load();
    setLeft(lessonPlayerLeft(main.Width(), Width()));
    setTop(lessonPlayerTop(main.Height(), Height()));
    // Each opening starts on row 0, whatever page another player left in the shared CurrentPage.
    CurrentPage = 0;
    design_.loader();
}

void LessonPlayer::List1_Click()
{
    // Takes the row the list now shows; when the loader's own setCurrentRow re-enters here, this
    // is the row it has just set.
    CurrentPage = static_cast<qint16>(List1->currentRow());
    design_.loader();
}

void LessonPlayer::VNachalo_Click()
{
    CurrentPage = 0;
    design_.loader();
}

void LessonPlayer::Predidushiy_Click()
{
    // The test reads the list's row but steps CurrentPage; the two agree because every loader run
    // selects row CurrentPage. On row 0 it only beeps.
    if (static_cast<qint16>(List1->currentRow()) > 0) {
        CurrentPage = static_cast<qint16>(CurrentPage - 1);
        design_.loader();
    } else {
        platform::Beep();
    }
}

void LessonPlayer::Next_Click()
{
    // With 12 rows, rows 0 to 10 advance and row 11 beeps; an empty list compares -1 < -1, which
    // is false, so it beeps.
    if (static_cast<qint16>(List1->currentRow()) < static_cast<qint16>(List1->count() - 1)) {
        CurrentPage = static_cast<qint16>(CurrentPage + 1);
        design_.loader();
    } else {
        platform::Beep();
    }
}

void LessonPlayer::VKonec_Click()
{
    // Sets the last row index, count - 1; an empty list gives -1.
    CurrentPage = static_cast<qint16>(List1->count() - 1);
    design_.loader();
}

void LessonPlayer::Play_Click()
{
    // SND_ASYNC returns at once while the sound of the last loader run plays.
    sndPlaySoundA(CurrentWavPath, SND_ASYNC);
}

void LessonPlayer::Povtor_Click()
{
    // SND_LOOP repeats the file until Stop or Close sends a null name.
    sndPlaySoundA(CurrentWavPath, SND_ASYNC | SND_LOOP);
}

void LessonPlayer::Stop_Click()
{
    // A null name stops whatever is playing.
    sndPlaySoundA(QString(), SND_ASYNC);
}

void LessonPlayer::Image1_DblClick()
{
    // A double-click on the picture does exactly what Play does.
    Play_Click();
}

void LessonPlayer::cmdClose_Click()
{
    // The sound is stopped before unloading, so a looping page sound does not outlive the player.
    sndPlaySoundA(QString(), SND_ASYNC);
    platform::Forms::Unload(this);
}

// Text changes need no action; this handler only gives the text box's Change signal a receiver.
void LessonPlayer::rtfBox_Change() {}

} // namespace tamrisk
