#pragma once
#include <QFont>
#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// What the windows of both programs are built from: fonts by their design
// names, menus, and clicks as the forms runtime knows them.
namespace platform {

// A font by its design name. MS Sans Serif falls back to the faces whose
// metrics come closest where it is missing.
QFont designFont(const QString &family, qreal points, bool bold = false, bool italic = false);

// A top menu of the menu bar and an item of a menu, named so that code and
// tests reach them by the design's names.
QMenu *addMenu(QMenuBar *bar, const char *name, const char *caption);
QAction *addMenuItem(QMenu *menu, const char *name, const char *caption);
QAction *addMenuSeparator(QMenu *menu, const char *name);

// A click as the forms runtime reports it: a press and then a release of one of
// the given buttons, both on the watched widget (and, where a `where` is given,
// both at places it accepts). Installs itself on the widget and lives as long as it;
// the widget's own handling of the mouse goes on unchanged.
class ClickFilter : public QObject
{
    Q_OBJECT
public:
    using Where = std::function<bool(const QPoint &)>;
    explicit ClickFilter(QWidget *watched, Qt::MouseButtons buttons = Qt::LeftButton, Where where = {});

signals:
    void Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool counts(const QPoint &pos) const;

    QWidget *watched_;
    Qt::MouseButtons buttons_;
    Where where_;
    Qt::MouseButton pressed_ = Qt::NoButton;
};

} // namespace platform
