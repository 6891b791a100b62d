/*
 * Paints an MDI client area's background and then its picture, unscaled, at the viewport's
 * top-left, so child windows draw over it.
 */
#include "pictureclientarea.h"

#include <QPainter>

namespace platform {

PictureClientArea::PictureClientArea(const QString &picturePath, const QBrush &background, QWidget *parent)
    : QMdiArea(parent), picture_(picturePath)
{
    setBackground(background);
}

void PictureClientArea::paintEvent(QPaintEvent *event)
{
    QMdiArea::paintEvent(event);
    if (picture_.isNull())
        return;
    QPainter p(viewport());
    p.drawPixmap(0, 0, picture_);
}

} // namespace platform
