#include "NachalnoeOkno.h"

#include "platform/formhelpers.h"
#include "platform/twips.h"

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
    centreOnScreen();
    // The window has no controls: a click with any button anywhere in it is the window's.
    connect(new platform::ClickFilter(this, Qt::AllButtons), &platform::ClickFilter::Click, this,
            &NachalnoeOkno::Form_Click);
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

} // namespace tamrisk
