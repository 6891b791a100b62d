#include "FormControls.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace tamrisk {

QFont designFont(const QString &family, qreal points, bool bold, bool italic)
{
    QFont f(family);
    // Where MS Sans Serif is missing, Arial's metrics come closest to it.
    if (family == QLatin1String("MS Sans Serif"))
        f.setFamilies({family, QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                       QStringLiteral("Liberation Sans")});
    f.setPointSizeF(points);
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    f.setItalic(italic);
    return f;
}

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
    if (picture.isNull())
        return QCursor(Qt::ArrowCursor);
    if (dense)
        picture.setDevicePixelRatio(picture.width() / 32.0);
    return QCursor(picture);
}

void centerOnScreen(QWidget *window)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(), window->size());
        r.moveCenter(screen->availableGeometry().center());
        window->move(r.topLeft());
    }
}

} // namespace tamrisk
