/*
 * Tests the start-up picture form that Main shows and the about form that the main window's
 * command opens. Services are bound once to a temporary root in initTestCase, and cleanup unloads
 * every form after each test, so each test begins again from Main or from Load. startUp runs Main
 * and returns the picture form once it is shown and active, and about opens the form through
 * frmMain::Oprog_Click as a user would. The tests compare sizes and positions converted from
 * twips, fonts, window flags and icons, and check how each form closes on clicks, keys and
 * activation. The tests of stacking order and of a real user click are skipped unless a desktop
 * session is present.
 */
#include "windowsfixture.h"

#include "ModulFunkciy.h"
#include "NachalnoeOkno.h"
#include "OProgramme.h"
#include "frmMain.h"

#include "platform/twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

using namespace tamrisk;
using namespace windowstest;

namespace {

// Centred on the screen; the window system's frame, not known before the window
// shows, may shift the client area by its width.
void verifyCentred(const QWidget &w)
{
    // availableGeometry leaves out the screen's reserved areas such as task bars, so the target is
    // the centre of the usable area.
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    const QPoint centre = w.geometry().center();
    // The larger frame excess widens the tolerance; for example, a 810 x 630 frame around an 800 x
    // 600 widget gives max(10, 30) = 30, so the centres may differ by up to 31 pixels in each
    // direction.
    const int frame = qMax(w.frameGeometry().width() - w.width(), w.frameGeometry().height() - w.height());
    QVERIFY2(qAbs(centre.x() - screenCentre.x()) <= 1 + frame && qAbs(centre.y() - screenCentre.y()) <= 1 + frame,
             qPrintable(QStringLiteral("centre %1,%2").arg(centre.x()).arg(centre.y())));
}

} // namespace

class TestStartupAndAbout : public QObject
{
    Q_OBJECT
    platform::ScopedServices services;
    // Kept as a member so that the root the services point at lasts as long as the test case.
    QTemporaryDir root;

    // Runs the whole start-up sequence and returns the picture form, which must be loaded, shown
    // and active by then.
    NachalnoeOkno &startUp()
    {
        Main();
        return shownAndActive(forms::NachalnoeOkno().instanceIfLoaded());
    }

    OProgramme &about()
    {
        // Goes through the main window's menu handler instead of Load, so the activation of the
        // main window comes first, as it does for a user.
        return openFromMain(&frmMain::Oprog_Click, [] { return forms::OProgramme().instanceIfLoaded(); });
    }

private slots:
    void initTestCase()
    {
        QVERIFY(useServices(services, root));
    }

    // Unloading after every test makes each Main or Load begin with no forms, and the Forms::Count
    // checks rely on that.
    void cleanup() { unloadEverything(); }

    // Start-up picture.

    void startUpPictureWindow()
    {
        NachalnoeOkno &w = startUp();
        // Activation arrives through the event loop, so the check is retried until it holds.
        QTRY_COMPARE(platform::Forms::ActiveForm(), static_cast<platform::Form *>(&w));
        QVERIFY(w.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(w.windowTitle().isEmpty());
        QVERIFY(w.windowIcon().isNull());
        QCOMPARE(w.clientRect().size(), platform::twipsSize(10170, 6705));
        // A thin border that cannot be dragged.
        QCOMPARE(w.frameWidth(), 1);
        // Equal minimum and maximum sizes fix the window's size.
        QCOMPARE(w.minimumSize(), w.maximumSize());
        // No child widgets, so everything in the client area is drawn by the form itself.
        QVERIFY(w.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).isEmpty());
        verifyCentred(w);
    }

    void startUpPictureStaysOnTopAndActiveUntilClicked()
    {
        if (!onDesktop())
            QSKIP("needs the session's display and window manager");
        Main();
        QPointer<NachalnoeOkno> picture(forms::NachalnoeOkno().instanceIfLoaded());
        frmMain &main = *forms::frmMain().instanceIfLoaded();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // The maximized main window is mapped and activated by the window manager
        // after the picture; that late answer must not close the picture.
        QTest::qWait(2000);
        QVERIFY(forms::NachalnoeOkno().IsLoaded());
        QVERIFY(picture);
        NachalnoeOkno &w = *picture;
        QVERIFY(w.isVisible());
        QVERIFY(main.isMaximized());
        QCOMPARE(QGuiApplication::focusWindow(), w.windowHandle());
        QCOMPARE(platform::Forms::ActiveForm(), static_cast<platform::Form *>(&w));
        // The picture's index must be greater than the main window's; otherwise the failure
        // reports that the main window covers the picture.
        const QList<WId> stacking = stackingOrder();
        QVERIFY(stacking.contains(main.winId()));
        QVERIFY2(stacking.indexOf(w.winId()) > stacking.indexOf(main.winId()), "the main window covers the picture");
        // The user's click reaches the picture, which closes, and nothing else.
        QVERIFY(userClick(w.mapToGlobal(w.rect().center())));
        QTRY_VERIFY(!forms::NachalnoeOkno().IsLoaded());
        // Only the main window is left loaded.
        QCOMPARE(platform::Forms::Count(), 1);
        QVERIFY(main.isVisible());
    }

    void startUpPictureDrawnUnscaledFromTheTopLeft()
    {
        NachalnoeOkno &w = startUp();
        // Both images use RGB32 so that the comparison depends on the pixels and not on the image
        // format.
        const QImage shown = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect client = w.clientRect();
        QImage expected(client.size(), QImage::Format_RGB32);
        expected.fill(w.palette().color(QPalette::Window));
        if (!w.picture().isNull()) {
            QCOMPARE(w.picture().size(), QSize(678, 451));
            QPainter p(&expected);
            p.drawPixmap(0, 0, w.picture());
        }
        // A missing picture leaves the client area plain.
        QCOMPARE(shown.copy(client), expected);
    }

    void startUpPictureClosesOnAClick_data()
    {
        QTest::addColumn<int>("button");
        QTest::newRow("left") << int(Qt::LeftButton);
        QTest::newRow("right") << int(Qt::RightButton);
    }

    void startUpPictureClosesOnAClick()
    {
        QFETCH(int, button);
        NachalnoeOkno &w = startUp();
        // The click point lies inside the client area, and either button must unload the form at
        // once, leaving only the main window.
        QTest::mouseClick(&w, Qt::MouseButton(button), {}, QPoint(300, 200));
        QVERIFY(!forms::NachalnoeOkno().IsLoaded());
        QCOMPARE(platform::Forms::Count(), 1);
    }

    void startUpPictureIgnoresKeys()
    {
        NachalnoeOkno &w = startUp();
        // None of these keys, Escape and Return included, closes the picture.
        for (Qt::Key key : {Qt::Key_A, Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space})
            QTest::keyClick(&w, key);
        QVERIFY(forms::NachalnoeOkno().IsLoaded());
    }

    void startUpPictureClosesWhenTheMainWindowBecomesActive()
    {
        startUp();
        QTRY_VERIFY(platform::Forms::ActiveForm() == forms::NachalnoeOkno().instanceIfLoaded());
        // The picture is checked right after activation without a retry, so closing has to happen
        // during the activation itself.
        QVERIFY(activateMainWindow());
        QVERIFY(!forms::NachalnoeOkno().IsLoaded());
        QVERIFY(forms::frmMain()->isVisible());
    }

    void startUpPictureStaysWhenSwitchingPrograms()
    {
        NachalnoeOkno &w = startUp();
        QTRY_VERIFY(platform::Forms::ActiveForm() == &w);
        // Coming back from another program reactivates the picture itself, so it stays loaded and
        // visible.
        QVERIFY(backFromOtherProgram(&w));
        QVERIFY(forms::NachalnoeOkno().IsLoaded());
        QVERIFY(w.isVisible());
    }

    // About window.

    void aboutLabels_data()
    {
        // Rows give a control's name, its exact text (spaces included), its rectangle in twips and
        // its font; twipsRect converts the rectangle before it is compared with the control's
        // geometry.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::newRow("Label1") << "Label1" << "Во имя  Аллаха Милостивого Милосердного." << QRect(240, 120, 5295, 375)
                                << "MS Sans Serif" << 12.0 << false << false;
        QTest::newRow("lblTitle") << "lblTitle" << " Тамриск" << QRect(1200, 480, 4335, 840) << "Arial" << 36.0 << true
                                  << true;
        QTest::newRow("lblVersion") << "lblVersion" << "Версия 1.0" << QRect(2400, 1320, 1695, 345)
                                    << "MS Sans Serif" << 12.0 << true << false;
        QTest::newRow("lblDescription") << "lblDescription" << "Программа обучения" << QRect(1440, 1680, 3375, 450)
                                        << "MS Sans Serif" << 13.5 << true << false;
        QTest::newRow("cmdOk") << "cmdOk" << "Закрыть" << QRect(2280, 2280, 1467, 465) << "MS Sans Serif" << 12.0
                               << true << false;
    }

    void aboutLabels()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QRect, twips);
        QFETCH(QString, family);
        QFETCH(double, points);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        // Loaded directly so that the controls are checked without opening the main window.
        OProgramme &w = forms::OProgramme().Load();
        auto *c = w.findChild<QWidget *>(name);
        QVERIFY(c);
        QCOMPARE(c->property("text").toString(), text);
        QCOMPARE(c->geometry(), platform::twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
        QCOMPARE(c->font().family(), family);
        QCOMPARE(c->font().pointSizeF(), points);
        QCOMPARE(c->font().bold(), bold);
        QCOMPARE(c->font().italic(), italic);
        // Only labels are checked for word wrap and top-left alignment, since cmdOk is a button.
        if (auto *label = qobject_cast<QLabel *>(c)) {
            QVERIFY(label->wordWrap());
            QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
        }
    }

    void aboutWindowAndIcon()
    {
        OProgramme &w = about();
        QCOMPARE(w.windowTitle(), QStringLiteral("О программе"));
        // Equal minimum and maximum sizes fix the window at one twips size, and the flags below
        // remove the minimize and maximize buttons.
        QCOMPARE(w.minimumSize(), platform::twipsSize(5865, 2955));
        QCOMPARE(w.maximumSize(), platform::twipsSize(5865, 2955));
        QVERIFY(!(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(!w.parentWidget());
        QVERIFY(!w.isModal());
        verifyCentred(w);
        // Kept out of the task bar, with the open book of the program's other windows.
        QCOMPARE(w.windowType(), Qt::Tool);
        QVERIFY(!w.windowIcon().isNull());
        // The icon has to match the main window's icon at 16 x 16 pixels.
        QCOMPARE(w.windowIcon().pixmap(16, 16).toImage(),
                 forms::frmMain().instanceIfLoaded()->windowIcon().pixmap(16, 16).toImage());
        // The icon box: 48 x 48 pixels inside a sunken border, on light grey.
        QCOMPARE(w.picIcon->geometry(), platform::twipsRect(240, 600, 780, 780));
        QCOMPARE(w.picIcon->contentsRect().size(), QSize(48, 48));
        QCOMPARE(w.picIcon->frameShadow(), QFrame::Sunken);
        QCOMPARE(w.picIcon->palette().color(QPalette::Window), QColor(192, 192, 192));
        QVERIFY(w.picIcon->autoFillBackground());
        // The main window's command leaves it on its own: modeless and active.
        QTRY_COMPARE(platform::Forms::ActiveForm(), static_cast<platform::Form *>(&w));
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.cmdOk));
    }

    void aboutCloses_data()
    {
        // addLeavingRows, given the close button's caption, fills the how and closed columns; the
        // rows added here cover keys that close the form and clicks that must not.
        addLeavingRows("Закрыть");
        QTest::newRow("Enter") << "enter" << true;
        QTest::newRow("Escape") << "escape" << true;
        QTest::newRow("a click on a label") << "label" << false;
        QTest::newRow("a click on the icon") << "icon" << false;
    }

    void aboutCloses()
    {
        QFETCH(QString, how);
        QFETCH(bool, closed);
        OProgramme &w = about();
        // Keys are sent to the focus widget, so the focus must already be on cmdOk.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.cmdOk));
        if (how == "enter") {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else if (how == "escape") {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        } else if (how == "label") {
            QTest::mouseClick(w.lblTitle, Qt::LeftButton);
            QTest::mouseClick(w.Label1, Qt::LeftButton);
        } else if (how == "icon") {
            QTest::mouseClick(w.picIcon, Qt::LeftButton);
        } else {
            // Any other value of how is handled by leaveBy, with cmdOk as the button.
            QVERIFY(leaveBy(how, &w, w.cmdOk));
        }
        // closed means the about form is unloaded, and in every case the main window stays loaded.
        QCOMPARE(!forms::OProgramme().IsLoaded(), closed);
        QVERIFY(forms::frmMain().IsLoaded());
    }

    void enterAndEscapePressCloseWhereverTheFocusIs()
    {
        OProgramme &w = about();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.cmdOk));
        QVERIFY(w.cmdOk->isDefault());
        // Sent to the window rather than the button: the default and cancel button still answer.
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!forms::OProgramme().IsLoaded());
        OProgramme &again = about();
        // Key_Enter from the keypad must close the form just as Escape did.
        QTest::keyClick(&again, Qt::Key_Enter);
        QVERIFY(!forms::OProgramme().IsLoaded());
    }

    void aboutChosenAgainOpensAFreshOne()
    {
        OProgramme &first = about();
        QPointer<QWidget> old(&first);
        // The menu click activates the main window, which closes the open one first.
        OProgramme &second = about();
        QVERIFY(forms::OProgramme().IsLoaded());
        // The old form is deleted later, so posted deferred deletions are processed before the
        // QPointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(old.isNull());
        QVERIFY(second.isVisible());
        // Only the main window and the new about form are loaded.
        QCOMPARE(platform::Forms::Count(), 2);
    }
};

QTEST_MAIN(TestStartupAndAbout)
#include "tst_startupabout.moc"
