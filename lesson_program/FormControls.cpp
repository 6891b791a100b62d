/*
 * Helpers that the lesson windows use to build their labels and custom pointers.
 */
#include "FormControls.h"

#include <QLabel>
#include <QPixmap>
#include <QWidget>

namespace tamrisk {

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &geometry, const QFont &font)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setWordWrap(true);
    l->setFont(font);
    l->setGeometry(geometry);
    return l;
}

QCursor customPointer(const QString &normal, const QString &large, const QWidget *on)
{
    const bool dense = on->devicePixelRatioF() >= 1.5 && !large.isEmpty();
    QPixmap picture(dense ? large : normal);
    // A picture that fails to load falls back to the plain arrow.
    if (picture.isNull())
        return QCursor(Qt::ArrowCursor);
    if (dense)
        picture.setDevicePixelRatio(picture.width() / 32.0);
    return QCursor(picture);
}

} // namespace tamrisk
