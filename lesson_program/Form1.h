#pragma once
#include "platform/forms.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace tamrisk {

// A rectangle of the help window: a thin border in the window-text colour, clear inside.
class HelpShape : public QWidget
{
    Q_OBJECT
public:
    HelpShape(QWidget *parent, double left, double top, double width, double height);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A thin line of the help window between two points given in twips.
class HelpLine : public QWidget
{
    Q_OBJECT
public:
    HelpLine(QWidget *parent, double x1, double y1, double x2, double y2);

    double X1() const { return x1_; }
    double Y1() const { return y1_; }
    double X2() const { return x2_; }
    double Y2() const { return y2_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double x1_, y1_, x2_, y2_;
};

// The help window: a picture of part of a lesson player and boxed notes joined to
// the controls they explain.
class Form1 : public QWidget, public platform::Form
{
    Q_OBJECT
public:
    Form1();

    // Front to back.
    QPushButton *cmdOk = nullptr;
    QLabel *Image2 = nullptr;
    HelpShape *Shape5 = nullptr;
    QLabel *Label5 = nullptr;
    HelpLine *Line4 = nullptr;
    HelpLine *Line3 = nullptr;
    HelpLine *Line2 = nullptr;
    HelpLine *Line1 = nullptr;
    HelpShape *Shape4 = nullptr;
    HelpShape *Shape3 = nullptr;
    HelpShape *Shape2 = nullptr;
    HelpShape *Shape1 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Image1 = nullptr;

    void Form_Load() override;
    void Form_Deactivate() override;
    void cmdOk_Click();

private:
    void createControls();
    void connectHandlers();
};

} // namespace tamrisk
