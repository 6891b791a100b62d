// A top-level window's outer rectangle as the window model gives it, under a
// real window manager, whose frame is known only once the window is on screen.
#include "platform/forms.h"
#include "platform/twips.h"

#include "support/onscreen.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

using platform::Form;
using platform::Forms;
using platform::twipsRect;

namespace {

class Window : public QWidget, public Form
{
public:
    Window() : Form(this) { setWindowTitle(QStringLiteral("frame")); }
};

} // namespace

class TestFormsFrame : public QObject
{
    Q_OBJECT

    QPointer<Window> window;

    Window *loaded()
    {
        window = new Window;
        Forms::Load(window);
        return window;
    }

private slots:
    void cleanup()
    {
        if (window)
            Forms::Unload(window);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Set before the window is on screen, the outer rectangle reads back as
    // set and is the frame the window manager then shows, whether the window
    // first shows normal or maximized and is then restored by the user.
    void outerRectangleSetBeforeShowing_data()
    {
        QTest::addColumn<bool>("maximizedFirst");
        QTest::newRow("shown normal") << false;
        QTest::newRow("shown maximized, restored") << true;
    }
    void outerRectangleSetBeforeShowing()
    {
        QFETCH(bool, maximizedFirst);
        Window *w = loaded();
        w->setLeft(1500);
        w->setTop(1200);
        w->setWidth(7200);
        w->setHeight(5400);
        QCOMPARE(w->Left(), 1500.0f);
        QCOMPARE(w->Top(), 1200.0f);
        QCOMPARE(w->Width(), 7200.0f);
        QCOMPARE(w->Height(), 5400.0f);
        if (maximizedFirst)
            w->setWindowState(Qt::WindowMaximized);
        Forms::Show(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        if (maximizedFirst) {
            QTRY_COMPARE(desktop::onScreen(w).frame.size(), w->screen()->availableGeometry().size());
            desktop::doubleClickTitleBar(w);
            QTRY_VERIFY(!w->isMaximized());
        }
        QTRY_COMPARE(desktop::onScreen(w).frame, twipsRect(1500, 1200, 7200, 5400));
        QTRY_COMPARE(w->Width(), 7200.0f);
        QCOMPARE(w->Height(), 5400.0f);
        QCOMPARE(w->Left(), 1500.0f);
        QCOMPARE(w->Top(), 1200.0f);
    }

    void outerRectangleSetWhileShown()
    {
        Window *w = loaded();
        w->resize(300, 200);
        Forms::Show(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTRY_VERIFY(!desktop::onScreen(w).frame.isEmpty() && desktop::onScreen(w).frame != desktop::onScreen(w).client);
        w->setLeft(3000);
        w->setTop(1500);
        w->setWidth(6000);
        w->setHeight(4500);
        QTRY_COMPARE(desktop::onScreen(w).frame, twipsRect(3000, 1500, 6000, 4500));
    }

    // A window resized by other means before it is shown keeps that size.
    void resizedByOtherMeansBeforeShowing()
    {
        Window *w = loaded();
        w->setWidth(7200);
        w->setHeight(5400);
        w->resize(300, 200);
        Forms::Show(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTRY_COMPARE(desktop::onScreen(w).client.size(), QSize(300, 200));
    }

    void centredWithItsFrame()
    {
        Window *w = loaded();
        w->setFixedSize(459, 231);
        w->centreOnScreen();
        Forms::Show(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QPoint centre = w->screen()->availableGeometry().center();
        QTRY_VERIFY2((desktop::onScreen(w).frame.center() - centre).manhattanLength() <= 1,
                     qPrintable(QStringLiteral("%1,%2").arg(desktop::onScreen(w).frame.center().x())
                                    .arg(desktop::onScreen(w).frame.center().y())));
        QCOMPARE(desktop::onScreen(w).client.size(), QSize(459, 231));
    }
};

QTEST_MAIN(TestFormsFrame)
#include "tst_forms_frame.moc"
