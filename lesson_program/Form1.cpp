/*
 * Builds the help window: a picture of a lesson player with boxed notes and lines that point at
 * its controls, all placed in twips and converted to pixels. HelpShape and HelpLine are outline
 * widgets that ignore the mouse and paint only a thin stroke, so they can lie over the labels and
 * the picture. The constructor sets up the window, then creates the controls from back to front
 * and connects the close button; the main picture is set only in Form_Load. The window unloads
 * when its button is clicked or when it loses activation.
 */
#include "Form1.h"

#include "FormControls.h"

#include "platform/formhelpers.h"
#include "platform/system.h"
#include "platform/twips.h"

#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace tamrisk {

using platform::designFont;
using platform::twipsPoint;
using platform::twipsRect;
using platform::twipsSize;

namespace {

QLabel *makeImage(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    // At its natural size from the top-left corner, never stretched.
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setGeometry(geometry);
    return l;
}

} // namespace

HelpShape::HelpShape(QWidget *parent, double left, double top, double width, double height) : QWidget(parent)
{
    // Mouse events pass through to whatever lies under the frame, so it never takes clicks from
    // the controls it surrounds.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(twipsRect(left, top, width, height));
}

void HelpShape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // A pen of width 0 is cosmetic, one pixel wide at any scale.
    p.setPen(QPen(palette().color(QPalette::WindowText), 0));
    p.setBrush(Qt::NoBrush);
    // A one-pixel outline of the full rect would put its right and bottom edges one pixel outside
    // the widget; shrinking the rect by one keeps all four edges visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

HelpLine::HelpLine(QWidget *parent, double x1, double y1, double x2, double y2)
    : QWidget(parent), x1_(x1), y1_(y1), x2_(x2), y2_(y2)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The endpoints can run upward or leftward: Line1 goes from y 3120 up to 2760, so normalized()
    // turns the pair into a rectangle with a real top-left corner.
    setGeometry(QRect(twipsPoint(x1, y1), twipsPoint(x2, y2)).normalized());
}

void HelpLine::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(QPen(palette().color(QPalette::WindowText), 0));
    // The endpoints are in parent coordinates; subtracting pos() moves them into the widget's own,
    // where the line runs from one corner of its box to the other.
    p.drawLine(twipsPoint(x1_, y1_) - pos(), twipsPoint(x2_, y2_) - pos());
}

Form1::Form1() : platform::Form(this)
{
    setObjectName(QStringLiteral("Form1"));
    // A sizable window with its own task bar entry; resizing moves nothing.
    setWindowFlags(Qt::Window);
    setWindowTitle(QStringLiteral("Тамриск - Помощь - Справка"));
    setWindowIcon(QIcon(QStringLiteral(":/pictures/tamrisk_icon.png")));
    setFont(designFont(QStringLiteral("MS Sans Serif"), 9.75, true));
    resize(twipsSize(6960, 5400));
    centreOnScreen();
    createControls();
    connectHandlers();
}

void Form1::createControls()
{
    const QFont labelFont = designFont(QStringLiteral("MS Sans Serif"), 8.25, false);

    // Back to front: each control is created over the ones before it.
    Image1 = makeImage(this, "Image1", twipsRect(960, 1200, 5775, 1860));
    Label1 = makeLabel(this, "Label1", QStringLiteral("Кнопка Стоп останавливает звуковое проигрывание"),
                       twipsRect(240, 360, 2415, 495), labelFont);
    Label2 = makeLabel(this, "Label2",
                       QStringLiteral("Кнопка Закрыть закрывает текущее окно, но не закрывает программу. "
                                      "Для закрытия программы пользуйтесь кнопкой Выход."),
                       twipsRect(240, 3240, 2535, 975), labelFont);
    Label3 = makeLabel(this, "Label3",
                       QStringLiteral("Если поставить в белом квадратике галочку, то при переходе  на новую "
                                      "страницу будет автоматически  запускаться звуковое проигрывание."),
                       twipsRect(3120, 3240, 3615, 975), labelFont);
    Label4 = makeLabel(this, "Label4",
                       QStringLiteral("Вы имеете возможность сразу перескочить на нужную страницу."),
                       twipsRect(3360, 360, 3375, 495), labelFont);
    // The frames are created after the labels, so they sit over them; they draw only an outline,
    // so the text still shows.
    Shape1 = new HelpShape(this, 120, 240, 2535, 735);
    // Widened to the right so that it frames the whole of its text box, with the same
    // margin on both sides: the text ran past its right edge.
    Shape2 = new HelpShape(this, 3240, 240, 3615, 735);
    Shape3 = new HelpShape(this, 120, 3120, 2655, 1215);
    Shape4 = new HelpShape(this, 3000, 3120, 3735, 1095);
    Line1 = new HelpLine(this, 1680, 3120, 1800, 2760);
    Line2 = new HelpLine(this, 3600, 3120, 3480, 2640);
    Line3 = new HelpLine(this, 1560, 960, 1800, 1440);
    Line4 = new HelpLine(this, 4560, 960, 5280, 1920);
    Label5 = makeLabel(this, "Label5",
                       QStringLiteral("Когда курсор превращается в такую стрелку, то для прослушивания можно "
                                      "делать двойной щелчёк по картинке"),
                       twipsRect(720, 4560, 3615, 735), labelFont);
    Shape5 = new HelpShape(this, 120, 4440, 4335, 855);
    Image2 = makeImage(this, "Image2", twipsRect(240, 4560, 375, 495));
    // The up arrow that the lesson players show over their page picture.
    Image2->setPixmap(QPixmap(QStringLiteral(":/pictures/help_uparrow.bmp")));

    // The button is created last, so it lies above every other control.
    cmdOk = new QPushButton(QStringLiteral("Закрыть окно справки"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setGeometry(twipsRect(4560, 4440, 2295, 855));
    // Not the window's default button: Enter presses it because it has the focus
    // (the window model makes Enter press the focused button).
    cmdOk->setAutoDefault(false);
    cmdOk->setFocus(Qt::OtherFocusReason);

    // HelpShape and HelpLine take no name when they are built, so their object names are set here
    // in one pass.
    const struct
    {
        QWidget *w;
        const char *name;
    } named[] = {{Shape1, "Shape1"}, {Shape2, "Shape2"}, {Shape3, "Shape3"}, {Shape4, "Shape4"}, {Shape5, "Shape5"},
                 {Line1, "Line1"},   {Line2, "Line2"},   {Line3, "Line3"},   {Line4, "Line4"}};
    for (const auto &n : named)
        n.w->setObjectName(QString::fromLatin1(n.name));
}

void Form1::connectHandlers()
{
    connect(cmdOk, &QPushButton::clicked, this, &Form1::cmdOk_Click);
}

void Form1::Form_Load()
{
    // The picture is loaded here and not in createControls, so constructing the window alone
    // leaves Image1 empty.
    Image1->setPixmap(platform::LoadResPicture(233));
}

void Form1::Form_Deactivate()
{
    // Switching to another window closes the help window, just as its button does.
    platform::Forms::Unload(this);
}

void Form1::cmdOk_Click()
{
    platform::Forms::Unload(this);
}

} // namespace tamrisk
