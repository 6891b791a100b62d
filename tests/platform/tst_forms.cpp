/*
 * Exercises the form model: tests drive FormSlot objects through load, show, hide and unload, and
 * query the Forms collection, then check the order of handler calls, the collection's order and
 * count, activation between the program's own windows, MDI children inside a frame, the click
 * filter, centring and design fonts. Every Recorder, Frame and Child appends "name:event" strings
 * to one global journal, so a test reads the order in which handlers ran from it. init and cleanup
 * clear the journal, and cleanup also unloads every form still loaded and runs the deferred
 * deletions, so each test starts with an empty collection.
 */
#include "platform/forms.h"
#include "platform/formhelpers.h"
#include "platform/services.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMainWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using platform::Form;
using platform::Forms;
using platform::FormSlot;

namespace {

// Shared by all forms and all tests; a test compares it to an expected list, so the order of its
// entries is the order in which the handlers were called.
QStringList journal;

class Recorder : public QWidget, public Form
{
public:
    // The Form base is given this widget; the title and size make the window easy to tell apart
    // when it is on screen.
    explicit Recorder(QString name) : Form(this), name_(std::move(name)) { setWindowTitle(name_); resize(200, 100); }
    // Records whether the widget is already visible when the load handler runs, which is how tests
    // tell a load done before showing from one done after it.
    void Form_Load() override { journal << name_ + ":load:" + (isVisible() ? "visible" : "hidden"); }
    void Form_Unload() override { journal << name_ + ":unload"; }
    void Form_Activate() override { journal << name_ + ":activate"; }
    void Form_Deactivate() override { journal << name_ + ":deactivate"; }
    QString name_;
};

// Closes itself when another window of the program becomes active.
class SelfClosing : public Recorder
{
public:
    using Recorder::Recorder;
    // Records the deactivation before unloading, so the entry is in the journal even though the
    // form is unloaded by the end of this call.
    void Form_Deactivate() override
    {
        Recorder::Form_Deactivate();
        Forms::Unload(this);
    }
};

// A main window whose central QMdiArea hosts the Child forms; it records only its own unload, so
// tests can check that its children unload before it does.
class Frame : public QMainWindow, public Form
{
public:
    Frame() : Form(this), area(new QMdiArea(this)) { setCentralWidget(area); resize(800, 600); }
    void Form_Unload() override { journal << QStringLiteral("frame:unload"); }
    QMdiArea *area;
};

class Child : public QWidget, public Form
{
public:
    // Size and MDI parent are set in the constructor, so they are already in place when the load
    // handler runs.
    Child(QString name, QMdiArea *area) : Form(this), name_(std::move(name))
    {
        setFixedSize(300, 200);
        setMdiParent(area);
    }
    // Reports the visibility of the window returned by frame(), not of this widget.
    void Form_Load() override { journal << name_ + ":load:" + (frame()->isVisible() ? "visible" : "hidden"); }
    void Form_Unload() override { journal << name_ + ":unload"; }
    QString name_;
};

// Runs the deletions queued by deleteLater now; without it, unloaded widgets would stay alive
// until the event loop next ran.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// The slots a, b and c are members, so the same slots serve every test; cleanup leaves them
// unloaded between tests.
class TestForms : public QObject
{
    Q_OBJECT

    FormSlot<Recorder> a{[] { return new Recorder(QStringLiteral("a")); }};
    FormSlot<Recorder> b{[] { return new Recorder(QStringLiteral("b")); }};
    FormSlot<SelfClosing> c{[] { return new SelfClosing(QStringLiteral("c")); }};

private slots:
    void init() { journal.clear(); }
    void cleanup()
    {
        // Unloads from the highest index down, so the index used is always valid while the
        // collection closes its gaps: with three forms, Item(2), then Item(1), then Item(0), and
        // the loop stops at zero.
        while (Forms::Count() > 0)
            Forms::Unload(Forms::Item(Forms::Count() - 1));
        flushDeletes();
        journal.clear();
    }

    // Show on an unloaded slot loads first: the load handler sees the widget still hidden, and
    // only after it returns is the widget made visible.
    void loadRunsHandlerBeforeVisibility()
    {
        a.Show();
        QCOMPARE(journal.value(0), QStringLiteral("a:load:hidden"));
        QVERIFY(a.instanceIfLoaded()->isVisible());
    }

    // Hide on an unloaded slot also loads, but leaves the widget hidden.
    void hideOfUnloadedWindowLoadsItInvisible()
    {
        b.Hide();
        QVERIFY(b.IsLoaded());
        QVERIFY(!b.instanceIfLoaded()->isVisible());
        QCOMPARE(journal, QStringList{QStringLiteral("b:load:hidden")});
        // A later show runs no load handler again.
        journal.clear();
        b.Show();
        QVERIFY(!journal.contains(QStringLiteral("b:load:hidden")));
        QVERIFY(b.instanceIfLoaded()->isVisible());
    }

    // Item is indexed from zero in load order and gives nullptr past the end. With a, b and c at
    // 0, 1 and 2, unloading b moves c to 1 and leaves 2 empty; loading b again puts it at 2.
    void collectionKeepsLoadOrderAndClosesGaps()
    {
        a.Load();
        b.Load();
        c.Load();
        QCOMPARE(Forms::Count(), 3);
        QCOMPARE(Forms::Item(0), static_cast<Form *>(a.instanceIfLoaded()));
        QCOMPARE(Forms::Item(2), static_cast<Form *>(c.instanceIfLoaded()));
        b.Unload();
        QCOMPARE(Forms::Count(), 2);
        QCOMPARE(Forms::Item(1), static_cast<Form *>(c.instanceIfLoaded()));
        QCOMPARE(Forms::Item(2), nullptr);
        // Loading again appends at the end.
        b.Load();
        QCOMPARE(Forms::Item(2), static_cast<Form *>(b.instanceIfLoaded()));
    }

    // A second Load returns the same instance, runs no handler and adds no entry to the
    // collection.
    void loadOfLoadedWindowChangesNothing()
    {
        Recorder &first = a.Load();
        journal.clear();
        QCOMPARE(&a.Load(), &first);
        QVERIFY(journal.isEmpty());
        QCOMPARE(Forms::Count(), 1);
    }

    // The dynamic property set on the first instance is missing after the next Show, which proves
    // that Show after Unload builds a new instance rather than reusing the old one.
    void unloadThenShowLoadsAfresh()
    {
        a.Show();
        a.instanceIfLoaded()->setProperty("state", 7);
        a.Unload();
        QVERIFY(!a.IsLoaded());
        QVERIFY(journal.contains(QStringLiteral("a:unload")));
        // Deletes the old instance before the new load, so its events cannot mix into the journal
        // that is checked next.
        flushDeletes();
        journal.clear();
        a.Show();
        QCOMPARE(journal.value(0), QStringLiteral("a:load:hidden"));
        QVERIFY(!a.instanceIfLoaded()->property("state").isValid());
    }

    // QTRY waits because activation arrives from the window system after Show returns. The
    // expected order is: b loads, a is deactivated, then b is activated.
    void activationMovesOnlyBetweenOwnWindows()
    {
        a.Show();
        QTRY_COMPARE(Forms::ActiveForm(), static_cast<Form *>(a.instanceIfLoaded()));
        journal.clear();
        b.Show();
        QTRY_COMPARE(Forms::ActiveForm(), static_cast<Form *>(b.instanceIfLoaded()));
        QCOMPARE(journal, (QStringList{QStringLiteral("b:load:hidden"), QStringLiteral("a:deactivate"),
                                       QStringLiteral("b:activate")}));
    }

    // Emitting focusWindowChanged with nullptr and then with c's window stands in for the focus
    // leaving for another program and coming back. No handler may run, and c, which unloads itself
    // on deactivation, must stay loaded.
    void switchingToAnotherProgramRaisesNothing()
    {
        c.Show();
        QTRY_COMPARE(Forms::ActiveForm(), static_cast<Form *>(c.instanceIfLoaded()));
        journal.clear();
        // The focus leaves every window of ours, then comes back.
        emit qApp->focusWindowChanged(nullptr);
        c.instanceIfLoaded()->activateWindow();
        emit qApp->focusWindowChanged(c.instanceIfLoaded()->windowHandle());
        // Delivers any queued reaction to the focus change before the journal is checked.
        QCoreApplication::processEvents();
        QVERIFY2(journal.isEmpty(), qPrintable(journal.join(',')));
        QVERIFY(c.IsLoaded());
    }

    // Activating a deactivates c, whose handler unloads it; QTRY_VERIFY waits for the activation
    // change to arrive.
    void deactivationClosesSelfClosingWindow()
    {
        c.Show();
        QTRY_COMPARE(Forms::ActiveForm(), static_cast<Form *>(c.instanceIfLoaded()));
        a.Show();
        QTRY_VERIFY(!c.IsLoaded());
        QVERIFY(journal.contains(QStringLiteral("c:deactivate")));
        QVERIFY(journal.contains(QStringLiteral("c:unload")));
    }

    // Unloading the active form records its unload first and no deactivation for it, even after
    // pending events are processed.
    void unloadRaisesNoDeactivation()
    {
        a.Show();
        c.Show();
        QTRY_COMPARE(Forms::ActiveForm(), static_cast<Form *>(c.instanceIfLoaded()));
        journal.clear();
        c.Unload();
        QCoreApplication::processEvents();
        QVERIFY2(!journal.contains(QStringLiteral("c:deactivate")), qPrintable(journal.join(',')));
        QCOMPARE(journal.value(0), QStringLiteral("c:unload"));
    }

    // Closing the widget unloads the form at once (checked without waiting) and removes it from
    // the collection.
    void closeBoxUnloads()
    {
        a.Show();
        a.instanceIfLoaded()->close();
        QVERIFY(!a.IsLoaded());
        QVERIFY(journal.contains(QStringLiteral("a:unload")));
        QCOMPARE(Forms::Count(), 0);
    }

    void childWindowsLiveInTheFrameAndGoWithIt()
    {
        // These slots are locals whose lambdas capture f by reference, so the child slots are used
        // only while the frame is loaded.
        FormSlot<Frame> frame([] { return new Frame; });
        Frame &f = frame.Show();
        FormSlot<Child> one([&] { return new Child(QStringLiteral("one"), f.area); });
        FormSlot<Child> two([&] { return new Child(QStringLiteral("two"), f.area); });
        // one is loaded hidden and two is shown; both load handlers see a hidden window, two
        // becomes the active subwindow, and one's frame() stays invisible.
        one.Hide();
        two.Show();
        QCOMPARE(journal.mid(0, 2), (QStringList{QStringLiteral("one:load:hidden"), QStringLiteral("two:load:hidden")}));
        QVERIFY(two.instanceIfLoaded()->isMdiChild());
        QCOMPARE(f.area->activeSubWindow(), two.instanceIfLoaded()->subWindow());
        QVERIFY(!one.instanceIfLoaded()->frame()->isVisible());

        // Half twips set by the program read back as set.
        two.instanceIfLoaded()->setLeft(200.5f);
        two.instanceIfLoaded()->setTop(50.0f);
        QCOMPARE(two.instanceIfLoaded()->Left(), 200.5f);
        QCOMPARE(two.instanceIfLoaded()->Top(), 50.0f);

        journal.clear();
        // Closing the frame from outside unloads its children first, the last loaded first.
        f.close();
        QCOMPARE(journal, (QStringList{QStringLiteral("two:unload"), QStringLiteral("one:unload"),
                                       QStringLiteral("frame:unload")}));
        QVERIFY(!one.IsLoaded());
        QVERIFY(!two.IsLoaded());
        QVERIFY(!frame.IsLoaded());
        flushDeletes();
    }

    // Closing the MDI subwindow unloads only that child and removes the subwindow from the area;
    // the frame stays loaded.
    void childCloseBoxUnloadsOnlyTheChild()
    {
        FormSlot<Frame> frame([] { return new Frame; });
        Frame &f = frame.Show();
        FormSlot<Child> one([&] { return new Child(QStringLiteral("one"), f.area); });
        one.Show();
        one.instanceIfLoaded()->subWindow()->close();
        QVERIFY(!one.IsLoaded());
        QVERIFY(frame.IsLoaded());
        QVERIFY(f.area->subWindowList().isEmpty());
        frame.Unload();
        flushDeletes();
    }

    // Load order is a, frame, one, b; UnloadAll goes in reverse. one is unloaded in its own turn,
    // so it is gone before the frame's turn comes and appears only once in the journal.
    void unloadAllUnloadsTheLastLoadedFirst()
    {
        a.Show();
        FormSlot<Frame> frame([] { return new Frame; });
        Frame &f = frame.Show();
        FormSlot<Child> one([&] { return new Child(QStringLiteral("one"), f.area); });
        one.Show();
        b.Hide();
        QCOMPARE(Forms::Count(), 4);
        journal.clear();
        // The frame's child is gone before the frame's turn: it is not unloaded twice.
        Forms::UnloadAll();
        QCOMPARE(journal, (QStringList{QStringLiteral("b:unload"), QStringLiteral("one:unload"),
                                       QStringLiteral("frame:unload"), QStringLiteral("a:unload")}));
        QCOMPARE(Forms::Count(), 0);
        QVERIFY(!a.IsLoaded() && !frame.IsLoaded() && !one.IsLoaded() && !b.IsLoaded());
        flushDeletes();
    }

    // A press and a release of an accepted button, both on the widget and where it
    // accepts them, make one click; anything else makes none.
    void clickFilter_data()
    {
        // buttons is the mask of accepted buttons, and leftHalfOnly installs a Where that accepts
        // only x < 100 on the 200-pixel-wide widget.
        QTest::addColumn<int>("buttons");
        QTest::addColumn<bool>("leftHalfOnly");
        QTest::addColumn<int>("button");
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<int>("clicks");
        const int left = Qt::LeftButton;
        const int all = int(Qt::AllButtons);
        // outside lies past the widget's 200-pixel width; rightHalf is on the widget but at x >=
        // 100.
        const QPoint in(20, 20), alsoIn(90, 50), outside(250, 20), rightHalf(150, 20);
        QTest::newRow("left click") << left << false << left << in << alsoIn << 1;
        QTest::newRow("right click, left only") << left << false << int(Qt::RightButton) << in << in << 0;
        QTest::newRow("right click, any button") << all << false << int(Qt::RightButton) << in << in << 1;
        QTest::newRow("middle click, any button") << all << false << int(Qt::MiddleButton) << in << in << 1;
        QTest::newRow("released outside") << left << false << left << in << outside << 0;
        QTest::newRow("anywhere on the widget") << left << false << left << rightHalf << rightHalf << 1;
        QTest::newRow("pressed where not accepted") << left << true << left << rightHalf << in << 0;
        QTest::newRow("released where not accepted") << left << true << left << in << rightHalf << 0;
        QTest::newRow("where accepted") << left << true << left << in << alsoIn << 1;
    }

    void clickFilter()
    {
        QFETCH(int, buttons);
        QFETCH(bool, leftHalfOnly);
        QFETCH(int, button);
        QFETCH(QPoint, press);
        QFETCH(QPoint, release);
        QFETCH(int, clicks);
        QWidget w;
        w.resize(200, 100);
        w.show();
        // Left default-constructed when leftHalfOnly is false; the "anywhere on the widget" row
        // shows that every point on the widget then counts.
        platform::ClickFilter::Where where;
        if (leftHalfOnly)
            where = [](const QPoint &pos) { return pos.x() < 100; };
        auto *filter = new platform::ClickFilter(&w, Qt::MouseButtons(buttons), where);
        QSignalSpy clicked(filter, &platform::ClickFilter::Click);
        QTest::mousePress(&w, Qt::MouseButton(button), {}, press);
        QTest::mouseRelease(&w, Qt::MouseButton(button), {}, release);
        QCOMPARE(clicked.size(), clicks);
        // A release alone is never a click, whatever came before it.
        QTest::mouseRelease(&w, Qt::MouseButton(button), {}, press);
        QCOMPARE(clicked.size(), clicks);
    }

    // A left press followed by a right release makes no click, even though both buttons are
    // accepted; the right press and right release that follow make one.
    void clickFilterWantsOneButtonPressedAndReleased()
    {
        QWidget w;
        w.resize(200, 100);
        w.show();
        auto *filter = new platform::ClickFilter(&w, Qt::AllButtons);
        QSignalSpy clicked(filter, &platform::ClickFilter::Click);
        QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(20, 20));
        QTest::mouseRelease(&w, Qt::RightButton, {}, QPoint(20, 20));
        QCOMPARE(clicked.size(), 0);
        QTest::mousePress(&w, Qt::RightButton, {}, QPoint(20, 20));
        QTest::mouseRelease(&w, Qt::RightButton, {}, QPoint(20, 20));
        QCOMPARE(clicked.size(), 1);
    }

    void centerOnScreenUsesTheFreeArea()
    {
        Recorder w(QStringLiteral("centred"));
        // Odd sizes keep the centre from landing exactly on a whole pixel, which is why each axis
        // may be off by one.
        w.resize(301, 201);
        w.centreOnScreen();
        const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(qAbs(w.geometry().center().x() - free.center().x()) <= 1);
        QVERIFY(qAbs(w.geometry().center().y() - free.center().y()) <= 1);
    }

    void designFont_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QStringList>("families");
        QTest::newRow("Arial 14.25 italic") << "Arial" << 14.25 << false << true << QStringList{"Arial"};
        QTest::newRow("Times New Roman 24 bold italic")
            << "Times New Roman" << 24.0 << true << true << QStringList{"Times New Roman"};
        // MS Sans Serif is rarely installed: the faces closest to it stand behind it.
        QTest::newRow("MS Sans Serif 8.25")
            << "MS Sans Serif" << 8.25 << false << false
            << QStringList{"MS Sans Serif", "Microsoft Sans Serif", "Arial", "Liberation Sans"};
    }

    // The families must match exactly and in order, the point size must be unchanged, and the
    // weight must be exactly Bold or Normal.
    void designFont()
    {
        QFETCH(QString, family);
        QFETCH(double, points);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(QStringList, families);
        const QFont f = platform::designFont(family, points, bold, italic);
        QCOMPARE(f.families(), families);
        QCOMPARE(f.pointSizeF(), points);
        QCOMPARE(f.weight(), bold ? QFont::Bold : QFont::Normal);
        QCOMPARE(f.italic(), italic);
    }

    // With the end hook installed, Forms::End runs the hook exactly once; the services scope
    // closes before the count is checked.
    void endRunsTheHook()
    {
        int ended = 0;
        {
            platform::ScopedServices services;
            services.end([&] { ++ended; });
            Forms::End();
        }
        QCOMPARE(ended, 1);
    }
};

QTEST_MAIN(TestForms)
#include "tst_forms.moc"
