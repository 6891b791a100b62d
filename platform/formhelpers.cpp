/*
 * Small builders shared by the windows: fonts by design name, named menus and menu items, and
 * ClickFilter, which turns a press and a matching release into a Click signal. ClickFilter keeps
 * the pressed button in pressed_ between the two events and never consumes an event, so the
 * widget's own mouse handling goes on.
 */
#include "formhelpers.h"

#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWidget>

namespace platform {

QFont designFont(const QString &family, qreal points, bool bold, bool italic)
{
    QFont f(family);
    // Where MS Sans Serif is missing, Arial's metrics come closest to it.
    if (family == QLatin1String("MS Sans Serif"))
        f.setFamilies({family, QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Arial"),
                       QStringLiteral("Liberation Sans")});
    // The fractional setter keeps sizes such as 14.25 points exact.
    f.setPointSizeF(points);
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    f.setItalic(italic);
    return f;
}

QMenu *addMenu(QMenuBar *bar, const char *name, const char *caption)
{
    QMenu *m = bar->addMenu(QString::fromUtf8(caption));
    m->setObjectName(QString::fromLatin1(name));
    // The bar shows the menu's action: it carries the name as well.
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    return m;
}

QAction *addMenuItem(QMenu *menu, const char *name, const char *caption)
{
    QAction *a = menu->addAction(QString::fromUtf8(caption));
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

QAction *addMenuSeparator(QMenu *menu, const char *name)
{
    QAction *a = menu->addSeparator();
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

// Parented to the watched widget, so it is deleted along with it.
ClickFilter::ClickFilter(QWidget *watched, Qt::MouseButtons buttons, Where where)
    : QObject(watched), watched_(watched), buttons_(buttons), where_(std::move(where))
{
    watched->installEventFilter(this);
}

bool ClickFilter::counts(const QPoint &pos) const
{
    // Both the press and the release must land inside the widget and, where where_ is set, be
    // accepted by it.
    return watched_->rect().contains(pos) && (!where_ || where_(pos));
}

bool ClickFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != watched_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *e = static_cast<QMouseEvent *>(event);
        // A press of an unwatched button, or one outside the area, clears pressed_: after a left
        // press followed by a right press that does not count, the left release emits nothing.
        pressed_ = (buttons_ & e->button()) && counts(e->position().toPoint()) ? e->button() : Qt::NoButton;
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto *e = static_cast<QMouseEvent *>(event);
        // A click is one button pressed and released, not one pressed and another released.
        const bool click = pressed_ != Qt::NoButton && e->button() == pressed_ && counts(e->position().toPoint());
        // Cleared on every release, so a second release without a new press emits nothing.
        pressed_ = Qt::NoButton;
        if (click)
            emit Click();
        break;
    }
    default:
        break;
    }
    // False on every path, so each event still reaches the widget.
    return false;
}

} // namespace platform
