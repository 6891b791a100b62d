// The main window: menus, bars, document windows, their layout and arrangement.
#include "readerfixture.h"

#include "Module1.h"
#include "frmDocument.h"
#include "frmMain.h"

#include "platform/twips.h"
#include "shared/richtextbox.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QPointer>
#include <QScreen>
#include <QDate>
#include <QLabel>
#include <QLocale>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <QTime>
#include <QToolBar>

#include <algorithm>
#include <functional>

using namespace vorelan;
using platform::Forms;
using platform::pixelsToTwips;

namespace {

// A menu as its captions, a separator as "-".
QStringList captions(const QMenu *menu)
{
    // Tests the main window frmMain: menu captions and order, shortcuts and check states, the tool
    // bar and its masked pictures, the status bar panels and clock, the numbering and first size
    // of document windows, the 100-twip border layout of their text box, the Window menu's list of
    // open windows, and the tile and cascade commands. init gives each test a fresh Sandbox and a
    // shown 900 by 700 main window; cleanup destroys the Sandbox, which unloads the windows.
    // captions, subWindowTitles and documentOf turn menus and the MDI area into lists the tests
    // compare with literals, and markStrip grabs the pixels where a menu draws an item's mark, so
    // marks can be compared as images.
    QStringList list;
    for (const QAction *a : menu->actions())
        list << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return list;
}

QStringList subWindowTitles(const QMdiArea *area)
{
    QStringList list;
    // Creation order, so titles read Document 1, Document 2 and so on whichever window is active.
    for (const QMdiSubWindow *w : area->subWindowList(QMdiArea::CreationOrder))
        list << w->windowTitle();
    return list;
}

frmDocument *documentOf(QMdiSubWindow *w)
{
    // Null for a null sub-window or one that holds no document.
    return w ? qobject_cast<frmDocument *>(w->widget()) : nullptr;
}

// The strip at the left of a menu item, where the menu draws the item's mark,
// as the open menu shows it on screen.
QImage markStrip(QMenu *menu, const std::function<QAction *()> &item)
{
    // Away from the pointer, so that no item is highlighted.
    QCursor::setPos(menu->screen()->geometry().bottomRight());
    // Opened at a fixed spot near the screen's top-left corner.
    menu->popup(menu->screen()->geometry().topLeft() + QPoint(40, 40));
    // An empty image on failure; callers test for it with isNull.
    if (!QTest::qWaitForWindowExposed(menu))
        return {};
    QCoreApplication::processEvents();
    // The item as the opened menu holds it: opening may build items anew.
    const QRect row = menu->actionGeometry(item());
    // Without the row's first and last lines, where the menu's own border may run.
    const QImage shot = menu->grab(QRect(row.left(), row.top() + 2, 24, row.height() - 4)).toImage();
    menu->hide();
    // Waits until the menu is hidden, so the next call can open it again.
    if (!QTest::qWaitFor([menu] { return !menu->isVisible(); }))
        return {};
    return shot;
}

} // namespace

class TestReaderMain : public QObject
{
    Q_OBJECT

    std::unique_ptr<readertest::Sandbox> box;
    // Unloaded by the sandbox in cleanup, never deleted by the test.
    frmMain *main = nullptr;

    // A shown main window of a fixed normal size, as the tests need it.
    void openMain()
    {
        main = readertest::showMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(main));
    }

private slots:
    void init()
    {
        box = std::make_unique<readertest::Sandbox>();
        openMain();
    }
    void cleanup()
    {
        box.reset();
        main = nullptr;
    }

    void caption()
    {
        // The caption starts with a space, which is part of the expected text.
        QCOMPARE(main->windowTitle(), QStringLiteral(" Ворелан"));
    }

    void menus_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("File") << "mnuFile"
                              << QStringList{"&Новое окно", "-", "&Распечатать на принтере", "-",
                                             "Выход из программы"};
        QTest::newRow("View") << "mnuView" << QStringList{"Строка кнопок", "Строка состояния (внизу)"};
        QTest::newRow("Window") << "mnuWindow"
                                << QStringList{"Новое окно", "-", "Расположить каскадно", "Расположить горизонтально",
                                               "Расположить вертикально"};
        QTest::newRow("Help") << "mnuHelp" << QStringList{"О программе"};
    }
    void menus()
    {
        QFETCH(QString, menu);
        QFETCH(QStringList, items);
        auto *m = main->findChild<QMenu *>(menu);
        QVERIFY(m);
        // Ampersands mark accelerators and are compared as they stand.
        QCOMPARE(captions(m), items);
    }

    void menuBarOrder()
    {
        QStringList bar;
        for (const QAction *a : main->menuBar()->actions())
            bar << a->text();
        QCOMPARE(bar, (QStringList{"&Программа", "&Отображение", "Ворелан и вера", "История", "Короткие суры",
                                   "Перевод Корана", "Окна", "Справка"}));
    }

    void onlyNewWindowHasAShortcutAndOnlyViewItemsAreChecked()
    {
        // Every item the user can reach: the menus (one level deep) and the tool bar.
        QList<QAction *> items = main->tbToolBar->actions();
        // Each top-level item and its menu's items are collected; submenus further down are not
        // walked.
        for (QAction *top : main->menuBar()->actions()) {
            items << top;
            if (top->menu())
                items << top->menu()->actions();
        }
        // Confirms that a chapter item and the Help item are among those collected.
        QVERIFY(items.contains(main->mnu34) && items.contains(main->mnuHelpAbout));
        for (const QAction *a : std::as_const(items)) {
            if (a == main->mnuFileNew)
                QCOMPARE(a->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
            else
                QVERIFY2(a->shortcut().isEmpty(), qPrintable(a->objectName()));
            const bool viewItem = a == main->mnuViewToolbar || a == main->mnuViewStatusBar;
            // Only the two View items are checkable, and both start checked; every other item is
            // neither.
            QVERIFY2(a->isChecked() == viewItem, qPrintable(a->objectName()));
            QCOMPARE(a->isCheckable(), viewItem);
        }
        // The bars have no context menu of their own that could hide them
        // behind the View items' backs.
        QCOMPARE(main->contextMenuPolicy(), Qt::PreventContextMenu);
    }

    void viewItemsToggleTheirBars_data()
    {
        QTest::addColumn<bool>("toolBar");
        QTest::newRow("Строка кнопок") << true;
        QTest::newRow("Строка состояния (внизу)") << false;
    }
    void viewItemsToggleTheirBars()
    {
        QFETCH(bool, toolBar);
        QAction *item = toolBar ? main->mnuViewToolbar : main->mnuViewStatusBar;
        QWidget *bar = toolBar ? static_cast<QWidget *>(main->tbToolBar) : main->sbStatusBar;
        QWidget *other = toolBar ? static_cast<QWidget *>(main->sbStatusBar) : main->tbToolBar;
        QVERIFY(bar->isVisible());
        // The client height is taken first, so it can be checked to return once the bar is shown
        // again.
        const int clientHeight = main->mdiArea->height();

        item->trigger();
        QVERIFY(!item->isChecked());
        QVERIFY(!bar->isVisible());
        QVERIFY(other->isVisible());
        // The hidden bar's height goes to the client area.
        QTRY_VERIFY(main->mdiArea->height() > clientHeight);

        item->trigger();
        QVERIFY(item->isChecked());
        QVERIFY(bar->isVisible());
        // Showing the bar gives its height back, and the client area returns to its first height.
        QTRY_COMPARE(main->mdiArea->height(), clientHeight);
    }

    void toolBarHasPrintAndHelpApartBySeparator()
    {
        const QList<QAction *> actions = main->tbToolBar->actions();
        // Exactly three actions: Print, a separator, Help.
        QCOMPARE(actions.size(), 3);
        QCOMPARE(actions.at(0), main->tbButtonPrint);
        QVERIFY(actions.at(1)->isSeparator());
        QCOMPARE(actions.at(2), main->tbButtonHelp);
        // The data strings are the keys the buttons carry and that imlToolbarIcons is indexed by;
        // they are case-sensitive, as unknownToolBarKeyDoesNothing shows.
        QCOMPARE(main->tbButtonPrint->data().toString(), QStringLiteral("Print"));
        QCOMPARE(main->tbButtonHelp->data().toString(), QStringLiteral("Help"));
        QCOMPARE(main->tbToolBar->toolButtonStyle(), Qt::ToolButtonIconOnly);
        QCOMPARE(main->tbToolBar->height(), platform::twipsToPixels(420));
        QCOMPARE(main->tbToolBar->widgetForAction(main->tbButtonPrint)->size(), platform::twipsSize(345, 330));
        // The tool bar sits directly below the menu bar, with no gap.
        QCOMPARE(main->tbToolBar->y(), main->menuBar()->geometry().bottom() + 1);
    }

    void toolBarPicturesAreMaskedOnLightGrey()
    {
        for (const QString &key : {QStringLiteral("Print"), QStringLiteral("Help")}) {
            const QIcon icon = main->imlToolbarIcons.value(key);
            QVERIFY2(!icon.isNull(), qPrintable(key));
            // Converted to ARGB32, so each pixel's alpha can be read.
            const QImage image = icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(image.size(), QSize(16, 16));
            QImage source(QStringLiteral(":/vorelan/tb_%1.bmp").arg(key.toLower()));
            QVERIFY(!source.isNull());
            int grey = 0;
            for (int y = 0; y < 16; ++y) {
                for (int x = 0; x < 16; ++x) {
                    // Each light grey (C0C0C0) pixel of the source picture must be fully
                    // transparent in the icon, and every other pixel must not be.
                    const bool isMask = source.pixelColor(x, y) == QColor(0xC0, 0xC0, 0xC0);
                    grey += isMask;
                    QCOMPARE(qAlpha(image.pixel(x, y)) == 0, isMask);
                }
            }
            // At least one masked pixel, so the check above is not passed by a picture without a
            // mask.
            QVERIFY2(grey > 0, "the picture has a transparent ground");
        }
    }

    void unknownToolBarKeyDoesNothing()
    {
        // A key that differs from "Print" only in case, then a null action: neither may open a
        // form.
        QAction stranger(QStringLiteral("print"));
        stranger.setData(QStringLiteral("print"));
        const int before = Forms::Count();
        main->tbToolBar_ButtonClick(&stranger);
        main->tbToolBar_ButtonClick(nullptr);
        QCOMPARE(Forms::Count(), before);
    }

    void timePanelShowsHoursAndMinutes_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("expected");
        // 13:07:42 is shown without seconds; the US locale shows a 12-hour clock with PM.
        QTest::newRow("C") << QLocale::c() << "13:07";
        QTest::newRow("ru_RU") << QLocale(QLocale::Russian, QLocale::Russia) << "13:07";
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << "1:07 PM";
    }

    void timePanelShowsHoursAndMinutes()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, expected);
        const QString shown = locale.toString(QTime(13, 7, 42), StatusBar::timeFormat(locale));
        // simplified collapses whatever whitespace the locale puts before PM into one space.
        QCOMPARE(shown.simplified(), expected);
    }

    void statusBarPanels()
    {
        StatusBar *bar = main->sbStatusBar;
        QCOMPARE(bar->panelText->text(), QStringLiteral("Status"));
        // The date panel uses the default locale's short format.
        QCOMPARE(bar->panelDate->text(), QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
        const QString format = StatusBar::timeFormat(QLocale());
        const QString now = QLocale().toString(QTime::currentTime(), format);
        // The previous minute is accepted too, for when the clock turns over between the panel's
        // update and this check.
        const QString before = QLocale().toString(QTime::currentTime().addSecs(-60), format);
        QVERIFY2(bar->panelTime->text() == now || bar->panelTime->text() == before, qPrintable(bar->panelTime->text()));
        // Each panel is at least 1440 twips wide.
        for (QLabel *panel : {bar->panelText, bar->panelDate, bar->panelTime})
            QVERIFY(panel->width() >= platform::twipsToPixels(1440));
        // The text panel takes the width that the other two leave.
        QVERIFY(bar->panelText->width() > bar->panelDate->width());
        QVERIFY(bar->panelText->x() < bar->panelDate->x());
        QVERIFY(bar->panelDate->x() < bar->panelTime->x());
        QVERIFY(bar->height() >= platform::twipsToPixels(270));
    }

    void statusBarClockKeepsItselfCurrent()
    {
        // Both panels are overwritten and must be refreshed by the bar itself within 3 s.
        main->sbStatusBar->panelTime->setText(QStringLiteral("stale"));
        main->sbStatusBar->panelDate->setText(QStringLiteral("stale"));
        QTRY_VERIFY_WITH_TIMEOUT(main->sbStatusBar->panelTime->text() != QLatin1String("stale"), 3000);
        QVERIFY(main->sbStatusBar->panelDate->text() != QLatin1String("stale"));
    }

    void newWindowItemsShareOneCounter()
    {
        main->mnuFileNew->trigger();
        main->mnuWindowNewWindow->trigger();
        // Both New items draw from one counter: Document 1, then Document 2.
        QCOMPARE(subWindowTitles(main->mdiArea), (QStringList{"Document 1", "Document 2"}));
        frmDocument *active = main->ActiveForm();
        QVERIFY(active);
        QCOMPARE(active->windowTitle(), QStringLiteral("Document 2"));
        QCOMPARE(main->mdiArea->currentSubWindow(), active->subWindow());
        QVERIFY(active->rtfText->toPlainText().isEmpty());
        QVERIFY(active->subWindow()->isVisible());

        // Two windows of the same kind: same flags, same box.
        frmDocument *first = documentOf(main->mdiArea->subWindowList(QMdiArea::CreationOrder).first());
        QCOMPARE(first->subWindow()->windowFlags(), active->subWindow()->windowFlags());
        QVERIFY(first->subWindow()->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(first->subWindow()->windowFlags() & Qt::WindowMaximizeButtonHint);
    }

    void numbersContinueAfterAllWindowsClosed()
    {
        // Three windows take numbers 1 to 3; closing them all does not reset the counter.
        main->CreateDocumentWindow();
        main->CreateDocumentWindow();
        main->CreateDocumentWindow();
        for (QMdiSubWindow *w : main->mdiArea->subWindowList())
            w->close();
        QCOMPARE(main->mdiArea->subWindowList().size(), 0);
        // With no document windows, ActiveForm is null.
        QCOMPARE(main->ActiveForm(), nullptr);
        main->mnuFileNew->trigger();
        QCOMPARE(subWindowTitles(main->mdiArea), QStringList{"Document 4"});
    }

    void ctrlNOpensANewWindow()
    {
        main->activateWindow();
        // The main window must be active before Ctrl+N is sent, so the key reaches its shortcut.
        QTRY_VERIFY(QApplication::activeWindow() == main);
        QTest::keyClick(main, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(subWindowTitles(main->mdiArea), QStringList{"Document 1"});
    }

    void newWindowHasAUsableFirstSize()
    {
        // The frame's first size for a child: at least the layout's client
        // area, and three quarters of the frame's client area when larger.
        main->CreateDocumentWindow();
        frmDocument *doc = main->ActiveForm();
        // Exactly three quarters of the viewport: an 800 by 600 viewport, for one, gives 600 by
        // 450; the width must also be over 4680 twips.
        const QSize room = main->mdiArea->viewport()->size() * 3 / 4;
        QVERIFY(room.width() > platform::twipsToPixels(4680));
        QCOMPARE(doc->size(), room);
        QVERIFY(main->mdiArea->viewport()->rect().contains(doc->subWindow()->geometry()));
    }

    void boxKeepsABorderOf100Twips()
    {
        main->CreateDocumentWindow();
        frmDocument *doc = main->ActiveForm();
        const float clientWidth = pixelsToTwips(doc->width());
        const float clientHeight = pixelsToTwips(doc->height());
        // Large enough that the border and margin rules both apply.
        QVERIFY(clientWidth > 600 && clientHeight > 200);
        // 100 twips of border on each side: a client of 6000 by 4500 twips gives a box at (100,
        // 100), 5800 by 4300.
        QCOMPARE(doc->rtfText->geometry(), platform::twipsRect(100, 100, clientWidth - 200, clientHeight - 200));
        // The right margin is the box's width less 400 twips.
        QCOMPARE(doc->rtfText->rightMargin(), doc->rtfText->WidthTwips() - 400);
    }

    void layoutStepAtSmallSizes_data()
    {
        QTest::addColumn<QSize>("client");       // pixels
        QTest::addColumn<bool>("moves");         // the box takes the new size
        QTest::addColumn<bool>("marginChanges"); // the right margin is set
        // The pixel sizes below convert at 15 twips per pixel, the rate the row comments' numbers
        // imply.
        QTest::newRow("ample") << QSize(300, 200) << true << true;
        // 495 x 300 twips: a box of 295 twips (20 pixels), too narrow for a margin.
        QTest::newRow("500 twips wide") << QSize(33, 20) << true << false;
        // 13 pixels is 195 twips, less than the 200-twip border, so the box keeps its place, yet
        // the margin is still set.
        QTest::newRow("narrower than the border") << QSize(13, 100) << false << true;
        // The same rule applies on the height: 195 twips cannot hold the border.
        QTest::newRow("lower than the border") << QSize(200, 13) << false << true;
        // 14 pixels is 210 twips: the box moves to a 10-twip size, but is too narrow for a margin.
        QTest::newRow("just the border") << QSize(14, 14) << true << false;
    }
    void layoutStepAtSmallSizes()
    {
        QFETCH(QSize, client);
        QFETCH(bool, moves);
        QFETCH(bool, marginChanges);
        main->CreateDocumentWindow();
        frmDocument *doc = main->ActiveForm();
        doc->resize(400, 300);
        // 5800 x 4300 twips: every value lands on the nearest whole pixel.
        QCOMPARE(doc->rtfText->geometry(), platform::twipsRect(100, 100, 5800, 4300));
        // 100 twips rounds to 7 pixels and 5800 twips to 387 at this rate.
        QCOMPARE(doc->rtfText->geometry(), QRect(7, 7, 387, 287));
        // A margin that no layout step would set, to see whether the step sets one.
        doc->rtfText->setRightMargin(123);
        const QRect boxBefore = doc->rtfText->geometry();

        doc->resize(client); // runs the layout step
        QCOMPARE(doc->size(), client);
        if (moves) {
            QCOMPARE(doc->rtfText->geometry(),
                     platform::twipsRect(100, 100, pixelsToTwips(client.width()) - 200,
                                         pixelsToTwips(client.height()) - 200));
        } else {
            QCOMPARE(doc->rtfText->geometry(), boxBefore);
        }
        // The margin follows the box's width as it is after the move.
        if (marginChanges)
            QCOMPARE(doc->rtfText->rightMargin(), doc->rtfText->WidthTwips() - 400);
        else
            QCOMPARE(doc->rtfText->rightMargin(), 123.0);
    }

    void restoringAMinimizedWindowLaysItOutAgain()
    {
        main->CreateDocumentWindow();
        frmDocument *doc = main->ActiveForm();
        QMdiSubWindow *sub = doc->subWindow();
        sub->resize(320, 240);
        sub->showMinimized();
        QTRY_VERIFY(sub->isMinimized());
        sub->showNormal();
        QTRY_VERIFY(!sub->isMinimized());
        QTRY_VERIFY(doc->isVisible());
        // Restoring the window reruns the layout at its restored size.
        QCOMPARE(doc->rtfText->geometry(),
                 platform::twipsRect(100, 100, pixelsToTwips(doc->width()) - 200, pixelsToTwips(doc->height()) - 200));
        QCOMPARE(doc->rtfText->rightMargin(), doc->rtfText->WidthTwips() - 400);
    }

    void windowListFollowsTheFrameItems()
    {
        main->CreateDocumentWindow();
        main->CreateDocumentWindow();
        main->CreateDocumentWindow();
        emit main->mnuWindow->aboutToShow();
        emit main->mnuWindow->aboutToShow(); // rebuilt, not appended twice
        const QStringList items = captions(main->mnuWindow);
        // The list follows a second separator, numbered &1, &2 and so on in creation order.
        QCOMPARE(items, (QStringList{"Новое окно", "-", "Расположить каскадно", "Расположить горизонтально",
                                     "Расположить вертикально", "-", "&1 Document 1", "&2 Document 2",
                                     "&3 Document 3"}));
        const QList<QAction *> list = main->windowListItems();
        QCOMPARE(list.size(), 3);
        QVERIFY(!list.at(0)->isChecked());
        QVERIFY(!list.at(1)->isChecked());
        // Only the active window, the last one created, is checked.
        QVERIFY(list.at(2)->isChecked());

        list.at(0)->trigger();
        QCOMPARE(main->ActiveForm()->windowTitle(), QStringLiteral("Document 1"));
        // The list is rebuilt on each show, so the check moves with the activation.
        emit main->mnuWindow->aboutToShow();
        QVERIFY(main->windowListItems().at(0)->isChecked());
        QVERIFY(!main->windowListItems().at(2)->isChecked());
    }

    // The active document window is marked as the View items are: with a
    // check mark, not a radio dot.
    void windowListMarksTheActiveWindowWithACheckMark()
    {
        main->CreateDocumentWindow();
        main->CreateDocumentWindow();
        main->CreateDocumentWindow();
        // The middle window is made active.
        main->mdiArea->setActiveSubWindow(main->mdiArea->subWindowList(QMdiArea::CreationOrder).at(1));
        emit main->mnuWindow->aboutToShow();
        QVERIFY(!main->windowListItems().at(0)->isChecked());
        QVERIFY(main->windowListItems().at(1)->isChecked());
        // The lambdas fetch the item again after the menu opens, since opening may rebuild the
        // list.
        const QImage marked = markStrip(main->mnuWindow, [this] { return main->windowListItems().at(1); });
        const QImage unmarked = markStrip(main->mnuWindow, [this] { return main->windowListItems().at(0); });
        QVERIFY(main->mnuViewToolbar->isChecked());
        const QImage checkMark = markStrip(main->mnuView, [this] { return main->mnuViewToolbar; });
        QVERIFY(!marked.isNull() && !unmarked.isNull() && !checkMark.isNull());
        QVERIFY2(marked != unmarked, "the active window carries a mark");
        QCOMPARE(marked.size(), checkMark.size());
        // Pixel for pixel the same as the View menu's check mark.
        QVERIFY2(marked == checkMark, "the mark is the View menu's check mark");
    }

    void windowListRestoresAMinimizedWindowAndEscapesAmpersands()
    {
        main->CreateDocumentWindow();
        main->CreateDocumentWindow();
        frmDocument *first = documentOf(main->mdiArea->subWindowList(QMdiArea::CreationOrder).first());
        first->setWindowTitle(QStringLiteral("R&D"));
        first->subWindow()->showMinimized();
        QTRY_VERIFY(first->subWindow()->isMinimized());
        emit main->mnuWindow->aboutToShow();
        // The ampersand is doubled so it shows as a character, and the number prefix is added.
        QCOMPARE(main->windowListItems().at(0)->text(), QStringLiteral("&1 R&&D"));
        main->windowListItems().at(0)->trigger();
        QCOMPARE(main->ActiveForm(), first);
        // Triggering the item both activates the window and restores it from minimized.
        QVERIFY(!first->subWindow()->isMinimized());
    }

    void windowListIsEmptyWithoutDocuments()
    {
        main->CreateDocumentWindow();
        emit main->mnuWindow->aboutToShow();
        main->ActiveForm()->subWindow()->close();
        emit main->mnuWindow->aboutToShow();
        // With no documents, neither the second separator nor the list appears.
        QCOMPARE(captions(main->mnuWindow), (QStringList{"Новое окно", "-", "Расположить каскадно",
                                                         "Расположить горизонтально", "Расположить вертикально"}));
    }

    void arrangingNoWindowsChangesNothing()
    {
        main->mnuWindowCascade->trigger();
        main->mnuWindowTileHorizontal->trigger();
        main->mnuWindowTileVertical->trigger();
        QCOMPARE(main->mdiArea->subWindowList().size(), 0);
        // Only the main window is loaded.
        QCOMPARE(Forms::Count(), 1);
    }

    // "Tile horizontally" stacks full-width windows one above another, "tile
    // vertically" sets full-height windows side by side: a third of the client area each.
    void tilingSharesOutTheClientArea_data()
    {
        QTest::addColumn<bool>("stacked");
        QTest::newRow("horizontally, from a maximized window") << true;
        QTest::newRow("vertically") << false;
    }
    void tilingSharesOutTheClientArea()
    {
        QFETCH(bool, stacked);
        for (int i = 0; i < 3; ++i)
            main->CreateDocumentWindow();
        if (stacked)
            main->mdiArea->subWindowList().first()->showMaximized();
        (stacked ? main->mnuWindowTileHorizontal : main->mnuWindowTileVertical)->trigger();
        // Side by side is stacked with the axes swapped: the checks read one way.
        const auto stackedWay = [stacked](const QRect &r) {
            // For side by side the x and y axes are swapped, so one set of checks serves both.
            return stacked ? r : QRect(r.y(), r.x(), r.height(), r.width());
        };
        const QRect client = stackedWay(main->mdiArea->viewport()->rect());
        QList<QMdiSubWindow *> windows = main->mdiArea->subWindowList();
        std::sort(windows.begin(), windows.end(),
                  [&](auto *a, auto *b) { return stackedWay(a->geometry()).y() < stackedWay(b->geometry()).y(); });
        int nextTop = 0;
        for (QMdiSubWindow *w : windows) {
            const QRect place = stackedWay(w->geometry());
            QVERIFY(!w->isMaximized());
            QCOMPARE(place.x(), 0);
            QCOMPARE(place.width(), client.width());
            QCOMPARE(place.y(), nextTop);
            // Each window is a third of the client height within one pixel, for example 200 of
            // 600; nextTop chains the windows with no gap or overlap, and the last must end at the
            // client's bottom.
            QVERIFY(qAbs(place.height() - client.height() / 3) <= 1);
            nextTop = place.bottom() + 1;
        }
        QCOMPARE(nextTop, client.height());
        // The active window comes first.
        if (!stacked)
            QCOMPARE(windows.first(), main->mdiArea->currentSubWindow());
    }

    void tilingLeavesMinimizedWindowsAlone()
    {
        for (int i = 0; i < 3; ++i)
            main->CreateDocumentWindow();
        QMdiSubWindow *minimized = main->mdiArea->subWindowList().first();
        minimized->showMinimized();
        QTRY_VERIFY(minimized->isMinimized());
        main->mnuWindowTileVertical->trigger();
        // The minimized window stays minimized, and the other two share the width, half each
        // within one pixel.
        QVERIFY(minimized->isMinimized());
        const QRect client = main->mdiArea->viewport()->rect();
        for (QMdiSubWindow *w : main->mdiArea->subWindowList()) {
            if (w != minimized)
                QVERIFY(qAbs(w->width() - client.width() / 2) <= 1);
        }
    }

    void cascadeStepsDownAndRight()
    {
        for (int i = 0; i < 3; ++i)
            main->CreateDocumentWindow();
        // Two windows moved to the origin, so they overlap before the cascade.
        main->mdiArea->subWindowList().at(1)->move(0, 0);
        main->mdiArea->subWindowList().at(2)->move(0, 0);
        main->mnuWindowCascade->trigger();
        QList<QMdiSubWindow *> windows = main->mdiArea->subWindowList();
        std::sort(windows.begin(), windows.end(), [](auto *a, auto *b) { return a->x() < b->x(); });
        for (int i = 1; i < windows.size(); ++i) {
            // Sorted by x, each window must sit strictly right of and below the one before it.
            QVERIFY(windows.at(i)->x() > windows.at(i - 1)->x());
            QVERIFY(windows.at(i)->y() > windows.at(i - 1)->y());
        }
    }

    void closingMainWindowTakesDocumentsAlong()
    {
        main->CreateDocumentWindow();
        main->CreateDocumentWindow();
        // Three forms: the main window and two documents; Exit unloads them all.
        QCOMPARE(Forms::Count(), 3);
        main->mnuFileExit->trigger();
        QCOMPARE(Forms::Count(), 0);
    }

    void backgroundPicture()
    {
        // The background picture keeps its own size of 1657 by 1204 pixels.
        QCOMPARE(main->mdiArea->picture().size(), QSize(1657, 1204));
        QVERIFY(!main->windowIcon().isNull());
    }
};

QTEST_MAIN(TestReaderMain)
#include "tst_reader_main.moc"
