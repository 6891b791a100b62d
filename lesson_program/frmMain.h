/*
 * Declares the main window, which is both a QMainWindow and a platform::Form, so the forms runtime
 * loads, shows and unloads it like its other windows. Its widget and action pointers are public
 * and stay null until the constructor's build steps fill them. The handlers are plain methods that
 * connectHandlers wires to the buttons' clicked and the actions' triggered signals.
 */
#pragma once
#include "platform/pictureclientarea.h"
#include "platform/forms.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QPixmap>

class QAction;
class QMenu;
class QPushButton;

namespace tamrisk {

class frmMain : public QMainWindow, public platform::Form
{
    Q_OBJECT
public:
    frmMain();

    // The button strip and its buttons.
    QWidget *Toolbar1 = nullptr;
    // Filled by createButtonStrip through the Buttons table's member pointers, in table order.
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    QPushButton *Command3 = nullptr;
    QPushButton *Command4 = nullptr;
    QPushButton *Command5 = nullptr;
    QPushButton *Command6 = nullptr;
    QPushButton *Command7 = nullptr;

    // The menus and their items.
    QMenu *Prog = nullptr;
    // Stored by createMenus, each with an object name equal to its field's name.
    QAction *Zakrit = nullptr;
    QAction *Vihod = nullptr;
    QMenu *Obuchenie = nullptr;
    QAction *Arab = nullptr;
    QAction *Tajwid = nullptr;
    QAction *Namaz = nullptr;
    QAction *Kuran = nullptr;
    QMenu *mnuVorelan = nullptr;
    QAction *mnuVorelanStart = nullptr;
    QMenu *Pomosh = nullptr;
    QAction *Spravka = nullptr;
    QAction *Oprog = nullptr;

    // Parent of the lesson players.
    // The client area: the back colour, with the background picture at its top-left corner.
    platform::PictureClientArea *mdiArea = nullptr;

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Zakrit_Click();
    void Vihod_Click();
    void Arab_Click();
    void Tajwid_Click();
    void Namaz_Click();
    void Kuran_Click();
    void mnuVorelanStart_Click();
    void Spravka_Click();
    void Oprog_Click();

private:
    void createClientArea();
    void createButtonStrip();
    void createMenus();
    void connectHandlers();
};

} // namespace tamrisk
