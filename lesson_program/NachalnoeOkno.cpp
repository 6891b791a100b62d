#include "NachalnoeOkno.h"

#include "platform/twips.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

namespace tamrisk {

NachalnoeOkno::NachalnoeOkno()
    : platform::Form(this), picture_(QStringLiteral(":/pictures/startup.bmp"))
{
    setObjectName(QStringLiteral("NachalnoeOkno"));
    // No title bar at all; the thin border is drawn by the window itself.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(platform::twipsSize(10170, 6705));
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(), size());
        r.moveCenter(screen->geometry().center());
        move(r.topLeft());
    }
}

void NachalnoeOkno::Form_Click()
{
    platform::Forms::Unload(this);
}

void NachalnoeOkno::Form_Deactivate()
{
    platform::Forms::Unload(this);
}

void NachalnoeOkno::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    // Unscaled from the top-left corner; what does not fit is cut off.
    if (!picture_.isNull())
        p.drawPixmap(0, 0, picture_);
    p.setPen(palette().windowText().color());
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void NachalnoeOkno::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Form_Click();
}

} // namespace tamrisk
