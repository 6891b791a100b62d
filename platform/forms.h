#pragma once
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QMdiArea;
class QMdiSubWindow;

// The forms runtime that both programs were designed against: windows that are
// loaded before they show, a collection of loaded windows in load order, and
// activate/deactivate events that only count moves between a program's own windows.
namespace platform {

class Form
{
public:
    explicit Form(QWidget *self);
    virtual ~Form();
    Form(const Form &) = delete;
    Form &operator=(const Form &) = delete;

    // Handlers a window may override.
    virtual void Form_Load() {}
    virtual void Form_Unload() {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}

    QWidget *widget() const { return self_; }
    // The outer frame: the MDI sub-window of a child window, else the window itself.
    QWidget *frame() const;
    QMdiSubWindow *subWindow() const { return sub_; }
    bool isMdiChild() const { return sub_ != nullptr; }

    // Makes this window a child window of an MDI frame; call in the constructor.
    void setMdiParent(QMdiArea *area, Qt::WindowFlags flags = {});

    bool isLoaded() const { return loaded_; }
    bool isUnloading() const { return unloading_; }

    // Outer frame in twips: on the screen for a top-level window, in the parent's
    // client area for a child. A position set here is read back exactly, halves
    // included, until the window moves by other means.
    // The frame around a top-level window is the window manager's, known only
    // once the window is on screen in its normal state: until then the outer
    // rectangle set here is kept and then given to the window, frame included;
    // a hidden window reads back the outer size that was set.
    float Left() const;
    float Top() const;
    float Width() const;
    float Height() const;
    void setLeft(float twips);
    void setTop(float twips);
    void setWidth(float twips);
    void setHeight(float twips);
    // Centres the outer frame of a top-level window on its screen's free area
    // (the task bar and docks left out), once the frame is known.
    void centreOnScreen();

private:
    void requestFrame(bool configured = false);
    void frameEvent(QEvent::Type type);
    QRect requestedFrame(const QMargins &margins) const;
    QRect outerFrame() const;

    friend class Forms;
    QWidget *self_;
    QPointer<QMdiArea> area_;
    QMdiSubWindow *sub_ = nullptr;
    bool loaded_ = false;
    bool unloading_ = false;
    std::function<void()> onUnloaded_;
    QObject *closeFilter_ = nullptr;
    // The last position set through setLeft/setTop and the pixel it became.
    float leftTwips_ = 0, topTwips_ = 0;
    QPoint leftTopPixels_{-1000000, -1000000};
    bool haveLeft_ = false, haveTop_ = false;
    // The outer rectangle asked for (pixels), kept until the window shows it.
    struct RequestedFrame
    {
        std::optional<int> left, top, width, height;
        bool centred = false;
        bool pending() const { return left || top || width || height || centred; }
    } requested_;
    // The frame margins the request was last given with, and the client
    // rectangle it gave a window that was not on screen yet.
    std::optional<QMargins> requestMargins_;
    std::optional<QRect> requestGeometry_;
    bool givingRequest_ = false;
    friend class FormCloseFilter;
    template <class T> friend class FormSlot;
};

// The collection of loaded windows and the window operations.
class Forms
{
public:
    static int Count();
    static Form *Item(int index);
    static int IndexOf(const Form *form);

    // Appends the window to the collection and runs its load handler; the window stays invisible.
    static void Load(Form *form);
    static void Show(Form *form);
    static void Hide(Form *form);
    // Runs the unload handler, takes the window out of the collection and destroys it.
    // Unloading raises no deactivation.
    static void Unload(Form *form);
    // Unloads every loaded window, the last loaded first: the count is read once,
    // and each step takes the window at its position in the collection as it is then.
    static void UnloadAll();

    // Ends the process at once, unloading nothing further.
    static void End();

    // The platform may have told a window's frame anew (`configured`: with a
    // configure notice): windows waiting for their requested outer rectangle
    // look again.
    static void frameMayHaveChanged(bool configured);

    // The window of the program that is active now (nullptr before any).
    static Form *ActiveForm();

private:
    friend class FormCloseFilter;
    static void unloadFromLast(const std::function<bool(const Form *)> &which);
    static void requestActivation(Form *form);
    static void activateNow(Form *form);
    static void ensureActivationTracking();
    static void focusWindowChanged(QWindow *window);
};

// One instance per window class, loaded by the first operation on it.
template <class T>
class FormSlot
{
public:
    explicit FormSlot(std::function<T *()> make) : make_(std::move(make)) {}
    FormSlot(const FormSlot &) = delete;
    FormSlot &operator=(const FormSlot &) = delete;

    bool IsLoaded() const { return instance_ != nullptr; }
    T *instanceIfLoaded() const { return instance_; }

    T &Load()
    {
        if (!instance_) {
            instance_ = make_();
            static_cast<Form *>(instance_)->onUnloaded_ = [this] { instance_ = nullptr; };
            Forms::Load(instance_);
        }
        return *instance_;
    }
    T &Show()
    {
        T &f = Load();
        Forms::Show(&f);
        return f;
    }
    T &Hide()
    {
        T &f = Load();
        Forms::Hide(&f);
        return f;
    }
    void Unload()
    {
        if (instance_)
            Forms::Unload(instance_);
    }
    T *operator->() { return &Load(); }

private:
    std::function<T *()> make_;
    T *instance_ = nullptr;
};

} // namespace platform
