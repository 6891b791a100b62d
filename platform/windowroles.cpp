#include "windowroles.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialog>
#include <QMainWindow>
#include <QWidget>

namespace platform {

namespace {

const char FormProperty[] = "_platform_form";

// Without this the toolkit describes a plain top-level widget as a "filler", which a
// screen reader does not announce as a window that opened.
QAccessibleInterface *windowInterface(const QString &, QObject *object)
{
    auto *w = qobject_cast<QWidget *>(object);
    if (!w || !w->isWindow() || !w->property(FormProperty).toBool())
        return nullptr;
    if (qobject_cast<QDialog *>(w) || qobject_cast<QMainWindow *>(w))
        return nullptr;
    const bool dialog = w->windowType() == Qt::Tool || w->windowType() == Qt::Dialog;
    return new QAccessibleWidget(w, dialog ? QAccessible::Dialog : QAccessible::Window);
}

} // namespace

void exposeWindowRole(QWidget *window)
{
    static const bool installed = [] {
        QAccessible::installFactory(windowInterface);
        return true;
    }();
    Q_UNUSED(installed);
    window->setProperty(FormProperty, true);
}

} // namespace platform
