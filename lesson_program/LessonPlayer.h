#pragma once
#include "LessonPageTables.h"
#include "platform/forms.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMdiArea;
class QPushButton;

namespace richtext {
class RichTextBox;
}

namespace tamrisk {

class PictureBox;

// Where a control stands, in twips: inside the player's frame, or the frame inside the window.
struct TwipsBox
{
    int left;
    int top;
    int width;
    int height;
};

// Where the eight buttons stand inside the player's frame.
struct ButtonBoxes
{
    TwipsBox Predidushiy, Play, Next, Stop, VNachalo, Povtor, VKonec, cmdClose;
};

// Everything in which the four lesson players differ: layout, texts, page table,
// content folders and page loader. The behaviour is the same for all four.
struct PlayerDesign
{
    const char *name; // the window's name: frmArab, frmTajwid, frmNamaz, frmKuran
    const char *caption;
    const char *frameTitle;
    int clientWidth;
    int clientHeight;
    TwipsBox fraBig;
    const char *label1Caption;
    // Text box font and place; a player without text pages has no text box.
    double rtfPointSize = 0;
    bool rtfBold = false;
    // Geometry inside fraBig.
    TwipsBox Image1;
    TwipsBox rtfBox{};
    TwipsBox Label1;
    TwipsBox List1;
    TwipsBox Avto;
    ButtonBoxes buttons;
    // The texts that differ between the players.
    const char *playToolTip;
    const char *vKonecCaption;
    const char *closeToolTip;
    // The page table and the folders the page files lie in ("\WavKuran\"...);
    // textFolder is null for a player without text pages.
    const QList<PageRow> &(*pages)();
    const char *soundFolder;
    const char *textFolder;
    // The page loader that every page change of this player runs.
    void (*loader)();

    bool hasText() const { return textFolder != nullptr; }
};

// The one window design of the four lesson players.
class LessonPlayer : public QWidget, public platform::Form
{
    Q_OBJECT
public:
    enum class Lesson { Arab, Tajwid, Namaz, Kuran };
    LessonPlayer(Lesson lesson, QMdiArea *parent);

    Lesson lesson() const { return lesson_; }
    const PlayerDesign &design() const { return design_; }
    static const PlayerDesign &designOf(Lesson lesson);

    QGroupBox *fraBig = nullptr;
    PictureBox *Image1 = nullptr;
    richtext::RichTextBox *rtfBox = nullptr; // none in frmNamaz
    QLabel *Label1 = nullptr;
    QListWidget *List1 = nullptr;
    QCheckBox *Avto = nullptr;
    QPushButton *Predidushiy = nullptr;
    QPushButton *Play = nullptr;
    QPushButton *Next = nullptr;
    QPushButton *Stop = nullptr;
    QPushButton *VNachalo = nullptr;
    QPushButton *Povtor = nullptr;
    QPushButton *VKonec = nullptr;
    QPushButton *cmdClose = nullptr;
    // The page table's columns, never visible.
    QListWidget *listResNomBMP = nullptr;
    QListWidget *listPathNameWAV = nullptr;
    QListWidget *ListPathNameRTF = nullptr; // none in frmNamaz

    void Form_Load() override;
    void List1_Click();
    void VNachalo_Click();
    void Predidushiy_Click();
    void Next_Click();
    void VKonec_Click();
    void Play_Click();
    void Povtor_Click();
    void Stop_Click();
    void Image1_DblClick();
    void cmdClose_Click();
    void rtfBox_Change();

private:
    void createFrame();
    void createPicture();
    void createTextBox();
    void createButtons();
    void createPageList();
    void createAutoPlay();
    void createPageTable();
    void setFocusOrder();
    void connectHandlers();
    void fixFrame();

    Lesson lesson_;
    const PlayerDesign &design_;
};

// Placement on load, in twips: from the main window's outer width (height) and the
// player's own; single precision, halves kept.
float lessonPlayerLeft(float mainWidth, float playerWidth);
float lessonPlayerTop(float mainHeight, float playerHeight);

} // namespace tamrisk
