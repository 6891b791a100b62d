#include "buttonkeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

namespace platform {

namespace {

// Sees the Enter that a focused button without the default role passed up to its
// window, and presses that button.
class EnterPressesFocusedButton : public QObject
{
public:
    explicit EnterPressesFocusedButton(QWidget *window) : QObject(window), window_(window) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        auto *button = qobject_cast<QPushButton *>(QApplication::focusWidget());
        if (!button || !button->isEnabled() || !button->isVisible() || !window_->isAncestorOf(button))
            return false;
        event->accept();
        if (!key->isAutoRepeat())
            button->click();
        return true;
    }

private:
    QWidget *window_;
};

} // namespace

void pressFocusedButtonOnEnter(QWidget *window)
{
    window->installEventFilter(new EnterPressesFocusedButton(window));
}

} // namespace platform
