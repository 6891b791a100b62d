#include "NachalnoeOkno.h"

#include "FormControls.h"

#include "platform/twips.h"

#include <QMouseEvent>
#include <QPainter>

namespace tamrisk {

NachalnoeOkno::NachalnoeOkno()
    : platform::Form(this), picture_(QStringLiteral(":/pictures/startup.bmp"))
{
    setObjectName(QStringLiteral("NachalnoeOkno"));
    // No title bar at all; the thin border is the frame's single plain line around the client area.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    const int border = frameWidth();
    setFixedSize(platform::twipsSize(10170, 6705) + QSize(2 * border, 2 * border));
    centerOnScreen(this);
}

void NachalnoeOkno::Form_Click()
{
    platform::Forms::Unload(this);
}

void NachalnoeOkno::Form_Deactivate()
{
    platform::Forms::Unload(this);
}

void NachalnoeOkno::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (picture_.isNull())
        return;
    // Unscaled from the client area's top-left corner; what does not fit is cut off.
    QPainter p(this);
    const QRect client = contentsRect();
    p.setClipRect(client);
    p.drawPixmap(client.topLeft(), picture_);
}

void NachalnoeOkno::mousePressEvent(QMouseEvent *event)
{
    pressed_ = true;
    QFrame::mousePressEvent(event);
}

void NachalnoeOkno::mouseReleaseEvent(QMouseEvent *event)
{
    const bool clicked = pressed_ && rect().contains(event->position().toPoint());
    pressed_ = false;
    QFrame::mouseReleaseEvent(event);
    if (clicked)
        Form_Click();
}

} // namespace tamrisk
