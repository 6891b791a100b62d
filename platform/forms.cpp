#include "forms.h"
#include "buttonkeys.h"
#include "windowroles.h"
#include "twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {

struct Runtime
{
    QList<Form *> loaded;
    Form *active = nullptr;
    // The window that the last Show asked to become active, while it waits to be
    // mapped: an earlier window's request must never overtake a later one's.
    Form *pendingActivation = nullptr;
    std::function<void()> endHook;
    bool tracking = false;
};

Runtime &rt()
{
    static Runtime r;
    return r;
}

} // namespace

// A close from the window system (close box, system menu) is an unload. The same
// filter sees the window being mapped, when a waiting activation can be asked for.
class FormCloseFilter : public QObject
{
public:
    FormCloseFilter(Form *form, QObject *parent) : QObject(parent), form_(form) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && rt().pendingActivation == form_) {
            auto *window = qobject_cast<QWindow *>(watched);
            if (window && window->isExposed())
                Forms::activateNow(form_);
            return false;
        }
        if (event->type() == QEvent::Close && watched == form_->frame()) {
            if (form_->isUnloading() || !form_->isLoaded())
                return false;
            event->ignore();
            Forms::Unload(form_);
            return true;
        }
        return false;
    }

private:
    Form *form_;
};

Form::Form(QWidget *self) : self_(self)
{
    closeFilter_ = new FormCloseFilter(this, self_);
    self_->installEventFilter(closeFilter_);
    pressFocusedButtonOnEnter(self_);
    exposeWindowRole(self_);
}

Form::~Form()
{
    Runtime &r = rt();
    r.loaded.removeAll(this);
    if (r.active == this)
        r.active = nullptr;
    if (r.pendingActivation == this)
        r.pendingActivation = nullptr;
    if (onUnloaded_) {
        auto cb = std::move(onUnloaded_);
        onUnloaded_ = nullptr;
        cb();
    }
}

QWidget *Form::frame() const
{
    return sub_ ? static_cast<QWidget *>(sub_) : self_;
}

void Form::setMdiParent(QMdiArea *area, Qt::WindowFlags flags)
{
    area_ = area;
    sub_ = area->addSubWindow(self_, flags);
    sub_->hide();
    sub_->installEventFilter(closeFilter_);
}

float Form::Left() const
{
    QWidget *f = frame();
    if (haveLeft_ && f->pos().x() == leftTopPixels_.x())
        return leftTwips_;
    return static_cast<float>(pixelsToTwips(f->pos().x()));
}

float Form::Top() const
{
    QWidget *f = frame();
    if (haveTop_ && f->pos().y() == leftTopPixels_.y())
        return topTwips_;
    return static_cast<float>(pixelsToTwips(f->pos().y()));
}

float Form::Width() const
{
    const QWidget *f = frame();
    return static_cast<float>(pixelsToTwips(f->isWindow() ? f->frameGeometry().width() : f->width()));
}

float Form::Height() const
{
    const QWidget *f = frame();
    return static_cast<float>(pixelsToTwips(f->isWindow() ? f->frameGeometry().height() : f->height()));
}

void Form::setLeft(float twips)
{
    QWidget *f = frame();
    f->move(twipsToPixels(twips), f->pos().y());
    leftTwips_ = twips;
    haveLeft_ = true;
    leftTopPixels_ = f->pos();
    if (haveTop_ && f->pos().y() != twipsToPixels(topTwips_))
        haveTop_ = false;
}

void Form::setTop(float twips)
{
    QWidget *f = frame();
    f->move(f->pos().x(), twipsToPixels(twips));
    topTwips_ = twips;
    haveTop_ = true;
    leftTopPixels_ = f->pos();
    if (haveLeft_ && f->pos().x() != twipsToPixels(leftTwips_))
        haveLeft_ = false;
}

void Form::setWidth(float twips)
{
    QWidget *f = frame();
    const int extra = f->isWindow() ? f->frameGeometry().width() - f->width() : 0;
    f->resize(qMax(0, twipsToPixels(twips) - extra), f->height());
}

void Form::setHeight(float twips)
{
    QWidget *f = frame();
    const int extra = f->isWindow() ? f->frameGeometry().height() - f->height() : 0;
    f->resize(f->width(), qMax(0, twipsToPixels(twips) - extra));
}

int Forms::Count()
{
    return static_cast<int>(rt().loaded.size());
}

Form *Forms::Item(int index)
{
    const auto &l = rt().loaded;
    return index >= 0 && index < l.size() ? l.at(index) : nullptr;
}

int Forms::IndexOf(const Form *form)
{
    return static_cast<int>(rt().loaded.indexOf(const_cast<Form *>(form)));
}

void Forms::Load(Form *form)
{
    ensureActivationTracking();
    if (form->loaded_)
        return;
    form->loaded_ = true;
    rt().loaded.append(form);
    form->Form_Load();
}

void Forms::Show(Form *form)
{
    Load(form);
    if (!form->loaded_)
        return; // the load handler unloaded it again
    QWidget *f = form->frame();
    if (form->sub_) {
        form->self_->show();
        form->sub_->show();
        if (form->area_)
            form->area_->setActiveSubWindow(form->sub_);
        form->sub_->raise();
    } else {
        // Which window is active is the window model's decision, not the window
        // manager's: a manager that focuses every window it maps would hand the
        // activation back to a window shown earlier (a maximized frame is mapped
        // after a small window shown over it) and so close a window that closes
        // itself on deactivation.
        f->setAttribute(Qt::WA_ShowWithoutActivating);
        f->show();
        f->raise();
        requestActivation(form);
    }
}

void Forms::requestActivation(Form *form)
{
    Runtime &r = rt();
    QWidget *f = form->frame();
    QWindow *window = f->windowHandle();
    if (!window || window->isExposed()) {
        r.pendingActivation = nullptr;
        f->activateWindow();
        return;
    }
    // Not mapped yet: ask once it is, unless a later Show has asked for another window by then.
    r.pendingActivation = form;
    window->installEventFilter(form->closeFilter_);
}

void Forms::activateNow(Form *form)
{
    rt().pendingActivation = nullptr;
    if (form->loaded_ && !form->unloading_ && form->frame()->isVisible()) {
        form->frame()->raise();
        form->frame()->activateWindow();
    }
}

void Forms::Hide(Form *form)
{
    Load(form);
    if (form->loaded_)
        form->frame()->hide();
}

void Forms::Unload(Form *form)
{
    if (!form || !form->loaded_ || form->unloading_)
        return;
    Runtime &r = rt();
    form->unloading_ = true;

    // An MDI frame takes its loaded child windows with it, the last loaded first.
    unloadFromLast([form](const Form *child) {
        return child != form && child->area_ && form->self_->isAncestorOf(child->area_);
    });

    form->Form_Unload();

    r.loaded.removeAll(form);
    if (r.active == form)
        r.active = nullptr;
    if (r.pendingActivation == form)
        r.pendingActivation = nullptr;
    form->loaded_ = false;

    QWidget *f = form->frame();
    f->hide();
    if (form->sub_ && form->area_)
        form->area_->removeSubWindow(form->sub_);
    f->deleteLater();

    if (form->onUnloaded_) {
        auto cb = std::move(form->onUnloaded_);
        form->onUnloaded_ = nullptr;
        cb();
    }
    if (r.loaded.isEmpty())
        QCoreApplication::quit();
}

void Forms::UnloadAll()
{
    unloadFromLast([](const Form *) { return true; });
}

void Forms::unloadFromLast(const std::function<bool(const Form *)> &which)
{
    // An unload may take other windows with it: a position that the collection
    // no longer reaches holds nothing to unload.
    for (int i = Count() - 1; i >= 0; --i) {
        Form *form = Item(i);
        if (form && which(form))
            Unload(form);
    }
}

void Forms::End()
{
    if (rt().endHook) {
        rt().endHook();
        return;
    }
    std::fflush(nullptr);
    std::_Exit(0);
}

void Forms::setEndHookForTesting(std::function<void()> hook)
{
    rt().endHook = std::move(hook);
}

Form *Forms::ActiveForm()
{
    return rt().active;
}

void Forms::ensureActivationTracking()
{
    Runtime &r = rt();
    if (r.tracking || !qApp)
        return;
    r.tracking = true;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, &Forms::focusWindowChanged);
}

void Forms::focusWindowChanged(QWindow *window)
{
    // No window of ours has the focus: the user went to another program, which counts for nothing.
    if (!window)
        return;
    Runtime &r = rt();
    Form *now = nullptr;
    for (Form *f : r.loaded) {
        QWidget *fr = f->frame();
        if (fr->isWindow() && fr->windowHandle() == window && !f->unloading_) {
            now = f;
            break;
        }
    }
    // Message boxes, menus and dialogs of the toolkit are not windows of the program.
    if (!now || now == r.active)
        return;
    Form *before = r.active;
    r.active = now;
    if (before && before->loaded_ && !before->unloading_)
        before->Form_Deactivate();
    if (now->loaded_ && !now->unloading_ && r.active == now)
        now->Form_Activate();
}

} // namespace platform
