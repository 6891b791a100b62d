#include "forms.h"
#include "buttonkeys.h"
#include "windowroles.h"
#include "services.h"
#include "twips.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <utility>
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
        // The window's frame shows and changes: a requested outer rectangle may be given now.
        const QEvent::Type type = event->type();
        if ((type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize
             || type == QEvent::WindowStateChange)
            && watched == form_->frame())
            form_->frameEvent(type);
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

namespace {

bool inNormalState(const QWidget *window)
{
    return !(window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

// The frame as the platform knows it now: null before the window manager has
// framed the window, and that of the former state for a moment after a change
// of state. (A widget keeps the frame of its last move or resize.)
QMargins frameMarginsOf(const QWidget *window)
{
    if (const QWindow *handle = window->windowHandle())
        return handle->frameMargins();
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// An X window manager tells a window's frame through a property of the window,
// which the toolkit reads again after the window's next configure notice; when
// only the frame changed, no move or resize reaches the window with it.
class FrameNoticeWatch : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override
    {
        constexpr quint8 ConfigureNotify = 22;
        constexpr quint8 PropertyNotify = 28;
        if (eventType != "xcb_generic_event_t")
            return false;
        const quint8 type = *static_cast<const quint8 *>(message) & 0x7f;
        if (type == ConfigureNotify)
            configured_ = true;
        if ((type == ConfigureNotify || type == PropertyNotify) && !queued_) {
            queued_ = true;
            // After the toolkit has taken the notice in.
            QTimer::singleShot(0, qApp, [this] {
                queued_ = false;
                const bool configured = std::exchange(configured_, false);
                Forms::frameMayHaveChanged(configured);
            });
        }
        return false;
    }

private:
    bool queued_ = false;
    bool configured_ = false;
};

} // namespace

QRect Form::requestedFrame(const QMargins &margins) const
{
    const QWidget *f = frame();
    const QRect inner = f->geometry();
    QRect outer(inner.topLeft() - QPoint(margins.left(), margins.top()),
                QSize(requested_.width.value_or(inner.width() + margins.left() + margins.right()),
                      requested_.height.value_or(inner.height() + margins.top() + margins.bottom())));
    if (requested_.centred) {
        if (const QScreen *screen = f->screen() ? f->screen() : QGuiApplication::primaryScreen())
            outer.moveCenter(screen->availableGeometry().center());
    } else {
        outer.moveTopLeft(QPoint(requested_.left.value_or(outer.left()), requested_.top.value_or(outer.top())));
    }
    return outer;
}

// Gives the requested outer rectangle to a top-level window in its normal
// state, with the frame as it is known now. Once the window is on screen the
// request stays until the window manager, having framed the window, answers
// with a configure notice while the frame is still the one the request was
// given with; a frame that changes before then (the window is framed at last,
// or it has just left its maximized state) gets the request again.
void Form::requestFrame(bool configured)
{
    QWidget *f = frame();
    if (!f->isWindow() || !requested_.pending() || !inNormalState(f))
        return;
    const bool onScreen = f->isVisible();
    const QMargins margins = frameMarginsOf(f);
    const QRect want = requestedFrame(margins);
    const QSize inner(std::max(0, want.width() - margins.left() - margins.right()),
                      std::max(0, want.height() - margins.top() - margins.bottom()));
    if (onScreen && requestMargins_ == margins) {
        if (configured && !margins.isNull()) {
            requested_ = {};
            requestMargins_.reset();
            requestGeometry_.reset();
        }
        return;
    }
    // The toolkit reports the window's own resize and move at once; they are
    // no answer of the window manager's.
    givingRequest_ = true;
    if (onScreen) {
        f->setGeometry(QRect(want.topLeft() + QPoint(margins.left(), margins.top()), inner));
    } else {
        // Not on screen: the position is the frame's, whatever frame it gets.
        f->resize(inner);
        f->move(want.topLeft());
    }
    givingRequest_ = false;
    if (onScreen)
        requestMargins_ = margins;
    else
        requestGeometry_ = f->geometry();
}

void Form::frameEvent(QEvent::Type type)
{
    QWidget *f = frame();
    if (!f->isWindow() || !requested_.pending() || givingRequest_)
        return;
    // Resized or moved by other means before it came on screen: the request is void.
    if (type == QEvent::Show && requestGeometry_ && f->geometry() != *requestGeometry_) {
        requested_ = {};
        requestGeometry_.reset();
        return;
    }
    if (type == QEvent::WindowStateChange) {
        // The frame that comes with a change of state may still be that of the
        // former state; the geometry events that follow bring the new one.
        QTimer::singleShot(0, f, [this] { requestFrame(); });
        return;
    }
    if (type != QEvent::Show && !f->isVisible())
        return;
    requestFrame(type != QEvent::Show);
}

void Form::centreOnScreen()
{
    requested_.left.reset();
    requested_.top.reset();
    requested_.centred = true;
    requestMargins_.reset();
    requestFrame();
}

// The outer frame of a top-level window on screen, as the platform tells it now.
QRect Form::outerFrame() const
{
    const QWidget *f = frame();
    if (const QWindow *handle = f->windowHandle(); handle && f->isVisible())
        return handle->frameGeometry();
    return f->frameGeometry();
}

float Form::Left() const
{
    QWidget *f = frame();
    const int x = f->isWindow() ? outerFrame().x() : f->pos().x();
    if (haveLeft_ && x == leftTopPixels_.x())
        return leftTwips_;
    return static_cast<float>(pixelsToTwips(x));
}

float Form::Top() const
{
    QWidget *f = frame();
    const int y = f->isWindow() ? outerFrame().y() : f->pos().y();
    if (haveTop_ && y == leftTopPixels_.y())
        return topTwips_;
    return static_cast<float>(pixelsToTwips(y));
}

float Form::Width() const
{
    const QWidget *f = frame();
    if (!f->isWindow())
        return static_cast<float>(pixelsToTwips(f->width()));
    if (!f->isVisible() && requested_.width)
        return static_cast<float>(pixelsToTwips(*requested_.width));
    return static_cast<float>(pixelsToTwips(outerFrame().width()));
}

float Form::Height() const
{
    const QWidget *f = frame();
    if (!f->isWindow())
        return static_cast<float>(pixelsToTwips(f->height()));
    if (!f->isVisible() && requested_.height)
        return static_cast<float>(pixelsToTwips(*requested_.height));
    return static_cast<float>(pixelsToTwips(outerFrame().height()));
}

void Form::setLeft(float twips)
{
    QWidget *f = frame();
    if (f->isWindow()) {
        leftTwips_ = twips;
        haveLeft_ = true;
        leftTopPixels_.setX(twipsToPixels(twips));
        requested_.left = leftTopPixels_.x();
        requested_.centred = false;
        requestMargins_.reset();
        requestFrame();
        return;
    }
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
    if (f->isWindow()) {
        topTwips_ = twips;
        haveTop_ = true;
        leftTopPixels_.setY(twipsToPixels(twips));
        requested_.top = leftTopPixels_.y();
        requested_.centred = false;
        requestMargins_.reset();
        requestFrame();
        return;
    }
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
    if (f->isWindow()) {
        requested_.width = std::max(0, twipsToPixels(twips));
        requestMargins_.reset();
        requestFrame();
        return;
    }
    // A window inside the MDI area is sized by its sub-window, frame included.
    f->resize(qMax(0, twipsToPixels(twips)), f->height());
}

void Form::setHeight(float twips)
{
    QWidget *f = frame();
    if (f->isWindow()) {
        requested_.height = std::max(0, twipsToPixels(twips));
        requestMargins_.reset();
        requestFrame();
        return;
    }
    f->resize(f->width(), qMax(0, twipsToPixels(twips)));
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
    if (const auto &end = Services::current().end) {
        end();
        return;
    }
    std::fflush(nullptr);
    std::_Exit(0);
}

Form *Forms::ActiveForm()
{
    return rt().active;
}

void Forms::frameMayHaveChanged(bool configured)
{
    for (Form *f : std::as_const(rt().loaded)) {
        if (f->requested_.pending() && f->frame()->isWindow() && f->frame()->isVisible())
            f->requestFrame(configured);
    }
}

void Forms::ensureActivationTracking()
{
    Runtime &r = rt();
    if (r.tracking || !qApp)
        return;
    r.tracking = true;
    static FrameNoticeWatch frameNoticeWatch;
    qApp->installNativeEventFilter(&frameNoticeWatch);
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
