// The lesson player windows: frame, texts, fonts, places, focus order, pointers
// and the one-caption page list.
#include "lessonsupport.h"

#include "PlayerControls.h"
#include "platform/twips.h"
#include "shared/richtextbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace lessontest;
using platform::twipsRect;

namespace {

// Searches the player's children recursively by objectName and returns the first match, or null;
// places() checks for null.
QWidget *control(LessonPlayer &player, const QString &name)
{
    return player.findChild<QWidget *>(name);
}

} // namespace

// Each test starts and ends with resetProgram, so no lesson player stays loaded from one data row
// to the next.
class TestLessonWindows : public QObject
{
    Q_OBJECT
    platform::ScopedServices services;
    tamrisk::ScopedPageLoaderHook loaderHook;

    QTemporaryDir content_;

private slots:
    void initTestCase()
    {
        QVERIFY(content_.isValid());
        QVERIFY(writeContent(content_.path()));
        // Needs the content already written, since the fakes are pointed at that folder.
        installFakes(services, loaderHook, content_.path());
    }
    void init() { resetProgram(); }
    void cleanup() { resetProgram(); }

    void frame_data()
    {
        QTest::addColumn<Lesson>("lesson");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("clientWidth");
        QTest::addColumn<int>("clientHeight");
        // Captions are compared exactly, blanks included: Namaz has two blanks after the dash and
        // Kuran two on each side. Sizes are the player's client area in twips.
        QTest::newRow("frmArab") << Lesson::Arab << " Тамриск - Арабский" << 11880 << 6750;
        QTest::newRow("frmTajwid") << Lesson::Tajwid << " Тамриск - Тажвид" << 11910 << 6765;
        QTest::newRow("frmNamaz") << Lesson::Namaz << " Тамриск -  Намаз" << 11685 << 6300;
        QTest::newRow("frmKuran") << Lesson::Kuran << " Тамриск  -  Коран" << 11940 << 6765;
    }
    // A fixed dialog frame with a close box, a child window of the main window.
    void frame()
    {
        QFETCH(Lesson, lesson);
        QFETCH(QString, caption);
        QFETCH(int, clientWidth);
        QFETCH(int, clientHeight);

        tamrisk::frmMain &main = tamrisk::forms::frmMain().Show();
        LessonPlayer &player = slotOf(lesson).Show();
        QMdiSubWindow *sub = player.subWindow();
        QVERIFY(sub);
        QCOMPARE(sub->mdiArea(), main.mdiArea);
        QCOMPARE(sub->widget(), &player);
        QCOMPARE(sub->windowTitle(), caption);
        QVERIFY(!sub->windowIcon().isNull());
        // The player widget, not the sub-window with its frame, must keep the client size.
        QCOMPARE(player.size(), platform::twipsSize(clientWidth, clientHeight));

        const Qt::WindowFlags flags = sub->windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::MSWindowsFixedSizeDialogHint);

        // The frame cannot be resized, by the program's toolkit or the user.
        const QSize before = sub->size();
        // Equal minimum and maximum sizes make the resize below a no-op.
        QCOMPARE(sub->minimumSize(), sub->maximumSize());
        sub->resize(before + QSize(80, 60));
        QCOMPARE(sub->size(), before);
        QCOMPARE(player.size(), platform::twipsSize(clientWidth, clientHeight));

        // A double-click on the title bar neither maximizes nor shades it.
        QTest::mouseDClick(sub, Qt::LeftButton, {}, QPoint(sub->width() / 2, sub->contentsMargins().top() / 2));
        QVERIFY(!sub->isMaximized());
        QVERIFY(!sub->isShaded());
        QCOMPARE(sub->size(), before);

        // Its system menu offers neither minimize, maximize nor size.
        for (QAction *a : sub->systemMenu()->actions()) {
            // Ampersand markers are removed before matching. An action passes if it is either
            // hidden or disabled.
            const QString text = a->text().remove(QLatin1Char('&'));
            if (text.contains(QLatin1String("Minimize")) || text.contains(QLatin1String("Maximize"))
                || text == QLatin1String("Size") || text.contains(QLatin1String("Shade")))
                QVERIFY2(!a->isVisible() || !a->isEnabled(), qPrintable(text));
        }
        // Auto-play starts unticked on a fresh player.
        QVERIFY(!player.Avto->isChecked());
    }

    void texts_data()
    {
        QTest::addColumn<Lesson>("lesson");
        QTest::addColumn<QString>("frameTitle");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("playTip");
        QTest::addColumn<QString>("lastCaption");
        QTest::addColumn<QString>("closeTip");
        // Tajwid and Namaz carry a trailing blank in the Play tip. Namaz's last-page caption has
        // seven blanks before TO END where the others have six.
        QTest::newRow("frmArab") << Lesson::Arab << "Учимся читать по арабски" << "Выбор страницы :"
                                 << "Звуковое проигрывание" << "   В конец      TO END" << "Выход из Арабского";
        QTest::newRow("frmTajwid") << Lesson::Tajwid << "Наука чтения Корана" << "Выбор страницы :"
                                   << "Звуковое проигрывание " << "   В конец      TO END" << "Выход из Тажвида";
        QTest::newRow("frmNamaz") << Lesson::Namaz << "Уроки молитвы" << "Выбор слайда:"
                                  << "Звуковое проигрывание " << "   В конец       TO END" << "Выход из Намаза";
        QTest::newRow("frmKuran") << Lesson::Kuran << "Короткие суры Корана" << "Выбор суры :"
                                  << "Звуковое проигрывание" << "   В конец      TO END" << "Выход из Корана";
    }
    // Captions and tool tips, blanks included.
    void texts()
    {
        QFETCH(Lesson, lesson);
        QFETCH(QString, frameTitle);
        QFETCH(QString, label);
        QFETCH(QString, playTip);
        QFETCH(QString, lastCaption);
        QFETCH(QString, closeTip);
        LessonPlayer &p = slotOf(lesson).Hide();

        QCOMPARE(p.fraBig->title(), frameTitle);
        QCOMPARE(p.Label1->text(), label);
        QCOMPARE(p.Avto->text(), QStringLiteral("Автоматическое прослушивание при переходе AutoPlay"));
        QCOMPARE(p.Avto->toolTip(), QString());
        QCOMPARE(p.List1->toolTip(), QString());

        // Pairs each of the eight buttons with its exact caption and tip, so one loop checks them
        // all.
        const struct
        {
            QPushButton *button;
            QString caption;
            QString tip;
        } buttons[] = {
            {p.Predidushiy, "Предыдущий  BACK", "На предыдущую страницу"},
            {p.Play, "Прослушать PLAY", playTip},
            {p.Next, "Следующий NEXT", "На следующую страницу"},
            {p.Stop, " Стоп   STOP", "Остановить проигрывание"},
            {p.VNachalo, "   В начало     TO START", "На первую страницу"},
            {p.Povtor, "Повторять REPEAT", "Повторение звукового проигрывания пока не остановите кнопкой СТОП"},
            {p.VKonec, lastCaption, "На последнюю страницу"},
            {p.cmdClose, "Закрыть CLOSE", closeTip},
        };
        for (const auto &b : buttons) {
            QCOMPARE(b.button->text(), b.caption);
            QCOMPARE(b.button->toolTip(), b.tip);
            // No button may be default or auto-default, so Enter never presses a button other than
            // the focused one.
            QVERIFY(!b.button->isDefault());
            QVERIFY(!b.button->autoDefault());
        }
    }

    void captionsWrap_data()
    {
        addLessonRows();
    }
    // Captions wrap at blanks within the button: at their widths the Russian words stand
    // on the first line and the English words on the second, blanks inside a line kept;
    // only the wider stop button of the column arrangement holds its caption on one line.
    void captionsWrap()
    {
        QFETCH(Lesson, lesson);
        LessonPlayer &p = slotOf(lesson).Hide();
        const struct
        {
            QPushButton *button;
            QStringList lines;
        } buttons[] = {
            {p.Predidushiy, {"Предыдущий", "BACK"}},
            {p.Play, {"Прослушать", "PLAY"}},
            {p.Next, {"Следующий", "NEXT"}},
            {p.Stop, lesson == Lesson::Namaz ? QStringList{" Стоп   STOP"} : QStringList{" Стоп", "STOP"}},
            {p.VNachalo, {"   В начало", "TO START"}},
            {p.Povtor, {"Повторять", "REPEAT"}},
            {p.VKonec, {"   В конец", "TO END"}},
            {p.cmdClose, {"Закрыть", "CLOSE"}},
        };
        for (const auto &b : buttons) {
            // qobject_cast gives null for a plain QPushButton; the message then names the button.
            auto *wrap = qobject_cast<tamrisk::WrapButton *>(b.button);
            QVERIFY2(wrap, qPrintable(b.button->objectName()));
            QCOMPARE(wrap->captionLines(), b.lines);
            // Both lines fit the button's face.
            for (const QString &line : b.lines)
                QVERIFY2(wrap->fontMetrics().horizontalAdvance(line) < wrap->width(), qPrintable(line));
        }
    }

    void fonts_data()
    {
        QTest::addColumn<Lesson>("lesson");
        QTest::addColumn<double>("textSize"); // 0: no text box
        QTest::addColumn<bool>("textBold");
        QTest::newRow("frmArab") << Lesson::Arab << 14.25 << true;
        QTest::newRow("frmTajwid") << Lesson::Tajwid << 14.25 << true;
        QTest::newRow("frmNamaz") << Lesson::Namaz << 0.0 << false;
        QTest::newRow("frmKuran") << Lesson::Kuran << 11.25 << false;
    }
    void fonts()
    {
        QFETCH(Lesson, lesson);
        QFETCH(double, textSize);
        QFETCH(bool, textBold);
        LessonPlayer &p = slotOf(lesson).Hide();
        auto check = [](QWidget *w, const QString &family, double size, bool bold) {
            QVERIFY2(w, "control exists");
            QCOMPARE(w->font().family(), family);
            // Sizes are compared exactly; 14.25, 15.75 and 11.25 are quarter-point values.
            QCOMPARE(w->font().pointSizeF(), size);
            QCOMPARE(w->font().bold(), bold);
        };
        check(p.fraBig, QStringLiteral("MS Sans Serif"), 12, true);
        check(p.List1, QStringLiteral("Arial"), 15.75, false);
        check(p.Label1, QStringLiteral("Arial"), 12, true);
        check(p.Avto, QStringLiteral("Arial"), 11.25, true);
        for (QPushButton *b : {p.Predidushiy, p.Play, p.Next, p.Stop, p.VNachalo, p.Povtor, p.VKonec, p.cmdClose})
            check(b, QStringLiteral("Arial"), 12, true);
        // A zero size (the Namaz row) instead demands that the player has no rich text box at all.
        if (textSize > 0)
            check(p.rtfBox, QStringLiteral("Arial"), textSize, textBold);
        else
            QVERIFY(!p.findChild<richtext::RichTextBox *>());
    }

    void places_data()
    {
        QTest::addColumn<Lesson>("lesson");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("twips"); // left, top, width, height

        // The frame is 11895 twips wide against an 11880 client width, so it runs 15 twips past
        // the player.
        QTest::newRow("frmArab frame wider than the window") << Lesson::Arab << "fraBig" << QRect(0, 0, 11895, 6735);
        QTest::newRow("frmArab text") << Lesson::Arab << "rtfBox" << QRect(4800, 360, 6975, 4455);
        QTest::newRow("frmArab label") << Lesson::Arab << "Label1" << QRect(7920, 5040, 1455, 735);
        QTest::newRow("frmArab list") << Lesson::Arab << "List1" << QRect(9480, 4920, 2295, 780);
        QTest::newRow("frmArab auto") << Lesson::Arab << "Avto" << QRect(8400, 5760, 3135, 855);
        QTest::newRow("frmArab back") << Lesson::Arab << "Predidushiy" << QRect(120, 4920, 1935, 855);
        QTest::newRow("frmArab last") << Lesson::Arab << "VKonec" << QRect(4200, 5880, 1815, 735);
        QTest::newRow("frmTajwid label lower") << Lesson::Tajwid << "Label1" << QRect(7920, 5160, 1455, 735);
        QTest::newRow("frmTajwid list lower") << Lesson::Tajwid << "List1" << QRect(9480, 5040, 2295, 780);
        QTest::newRow("frmTajwid auto") << Lesson::Tajwid << "Avto" << QRect(8400, 5880, 2775, 855);
        QTest::newRow("frmTajwid close") << Lesson::Tajwid << "cmdClose" << QRect(6120, 5880, 1575, 735);
        QTest::newRow("frmKuran narrow text") << Lesson::Kuran << "rtfBox" << QRect(7680, 360, 4095, 4455);
        QTest::newRow("frmKuran label") << Lesson::Kuran << "Label1" << QRect(7920, 5040, 855, 735);
        QTest::newRow("frmKuran list") << Lesson::Kuran << "List1" << QRect(8880, 4920, 2895, 780);
        QTest::newRow("frmKuran auto") << Lesson::Kuran << "Avto" << QRect(8400, 5760, 3015, 855);
        QTest::newRow("frmKuran stop") << Lesson::Kuran << "Stop" << QRect(6120, 4920, 1575, 855);
        // Namaz puts the buttons in two columns at lefts 7800 and 9720. The rows fall at tops 360,
        // 1320, 2280 and 3240, 960 twips apart.
        QTest::newRow("frmNamaz frame") << Lesson::Namaz << "fraBig" << QRect(0, 0, 11655, 6255);
        QTest::newRow("frmNamaz back") << Lesson::Namaz << "Predidushiy" << QRect(7800, 360, 1815, 855);
        QTest::newRow("frmNamaz first") << Lesson::Namaz << "VNachalo" << QRect(9720, 360, 1815, 855);
        QTest::newRow("frmNamaz play") << Lesson::Namaz << "Play" << QRect(7800, 1320, 1815, 855);
        QTest::newRow("frmNamaz repeat") << Lesson::Namaz << "Povtor" << QRect(9720, 1320, 1815, 855);
        QTest::newRow("frmNamaz next") << Lesson::Namaz << "Next" << QRect(7800, 2280, 1815, 855);
        QTest::newRow("frmNamaz last") << Lesson::Namaz << "VKonec" << QRect(9720, 2280, 1815, 855);
        QTest::newRow("frmNamaz stop") << Lesson::Namaz << "Stop" << QRect(7800, 3240, 1815, 855);
        QTest::newRow("frmNamaz close") << Lesson::Namaz << "cmdClose" << QRect(9720, 3240, 1815, 855);
        QTest::newRow("frmNamaz label") << Lesson::Namaz << "Label1" << QRect(7920, 4320, 1095, 735);
        QTest::newRow("frmNamaz list") << Lesson::Namaz << "List1" << QRect(9120, 4320, 2415, 780);
        QTest::newRow("frmNamaz auto") << Lesson::Namaz << "Avto" << QRect(8760, 5280, 2775, 855);
    }
    void places()
    {
        QFETCH(Lesson, lesson);
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        LessonPlayer &p = slotOf(lesson).Hide();
        QWidget *w = control(p, name);
        QVERIFY2(w, qPrintable(name));
        // Only fraBig sits directly on the player; every other control is a child of fraBig.
        QCOMPARE(w->parentWidget(), name == QLatin1String("fraBig") ? static_cast<QWidget *>(&p) : p.fraBig);
        // Twip values are converted with the same helper the player uses, so only the values in
        // the table matter.
        QCOMPARE(w->geometry(), twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    }

    // The picture stands at its place and takes the page bitmap's natural size.
    void pictureAtNaturalSize_data()
    {
        QTest::addColumn<Lesson>("lesson");
        QTest::addColumn<QSize>("pixels");
        QTest::newRow("frmArab") << Lesson::Arab << QSize(300, 300);
        QTest::newRow("frmTajwid") << Lesson::Tajwid << QSize(300, 300);
        QTest::newRow("frmNamaz") << Lesson::Namaz << QSize(504, 360);
        QTest::newRow("frmKuran") << Lesson::Kuran << QSize(500, 300);
    }
    void pictureAtNaturalSize()
    {
        QFETCH(Lesson, lesson);
        QFETCH(QSize, pixels);
        LessonPlayer &p = slotOf(lesson).Hide();
        // Image1 sits at 120, 360 twips; its size must equal the pixmap's, with no scaling.
        QCOMPARE(p.Image1->pos(), platform::twipsPoint(120, 360));
        QCOMPARE(p.Image1->pixmap().size(), pixels);
        QCOMPARE(p.Image1->size(), pixels);
        QVERIFY(!p.Image1->hasScaledContents());
    }

    void focusOrder_data()
    {
        addLessonRows();
    }
    void focusOrder()
    {
        QFETCH(Lesson, lesson);
        tamrisk::forms::frmMain().Show();
        LessonPlayer &p = slotOf(lesson).Show();
        // Eleven stops, or ten for Namaz, which has no text box.
        QStringList expected{"Predidushiy", "Play", "Next", "Stop", "VNachalo", "Povtor", "VKonec", "cmdClose", "Avto", "List1"};
        if (lesson != Lesson::Namaz)
            expected << QStringLiteral("rtfBox");

        // The focus enters the player at its first control...
        QVERIFY(QTest::qWaitForWindowActive(tamrisk::forms::frmMain()->windowHandle()));
        // Focus arrives after activation, so the comparison is retried.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(p.Predidushiy));
        // ... and the Tab key visits the controls in their order, then comes round again.
        QStringList visited{QApplication::focusWidget()->objectName()};
        // One Tab press per expected name yields one extra name. For Namaz, 10 presses give 11
        // names; the first 10 must match and the 11th must be Predidushiy again.
        for (int i = 0; i < expected.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(visited.mid(0, expected.size()), expected);
        QCOMPARE(visited.last(), QStringLiteral("Predidushiy"));
    }

    void pointers_data()
    {
        addLessonRows();
    }
    // The up arrow over the picture, the loudspeaker over Play, the circling arrows over Povtor.
    void pointers()
    {
        QFETCH(Lesson, lesson);
        LessonPlayer &p = slotOf(lesson).Hide();
        QCOMPARE(p.Image1->cursor().shape(), Qt::UpArrowCursor);
        // Both custom pointers are 32 by 32 bitmaps compared against the resource images.
        QCOMPARE(p.Play->cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(p.Play->cursor().pixmap().size(), QSize(32, 32));
        QCOMPARE(p.Povtor->cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(p.Povtor->cursor().pixmap().size(), QSize(32, 32));
        // Converting both sides to ARGB32 keeps a difference in image format from failing a
        // pixel-equal comparison.
        const auto argb = [](const QImage &image) { return image.convertToFormat(QImage::Format_ARGB32); };
        QCOMPARE(argb(p.Play->cursor().pixmap().toImage()), argb(QImage(QStringLiteral(":/cursors/cursor_play32.png"))));
        QCOMPARE(argb(p.Povtor->cursor().pixmap().toImage()), argb(QImage(QStringLiteral(":/cursors/cursor_repeat32.png"))));
        // The casts give the braced list one element type.
        for (QWidget *plain : {static_cast<QWidget *>(p.Next), static_cast<QWidget *>(p.List1), static_cast<QWidget *>(p.Avto)})
            QCOMPARE(plain->cursor().shape(), Qt::ArrowCursor);
    }

    void pageListShowsOneCaption_data()
    {
        QTest::addColumn<Lesson>("lesson");
        QTest::addColumn<QString>("first");
        QTest::newRow("frmArab") << Lesson::Arab << "Введение";
        QTest::newRow("frmTajwid") << Lesson::Tajwid << "Введение";
        QTest::newRow("frmNamaz") << Lesson::Namaz << "1";
        QTest::newRow("frmKuran") << Lesson::Kuran << "Обложка";
    }
    // One caption in view, selected; scrolling chooses nothing, a click chooses.
    void pageListShowsOneCaption()
    {
        QFETCH(Lesson, lesson);
        QFETCH(QString, first);
        tamrisk::forms::frmMain().Show();
        LessonPlayer &p = slotOf(lesson).Show();
        QListWidget *list = p.List1;
        QVERIFY(QTest::qWaitForWindowExposed(tamrisk::forms::frmMain()->windowHandle()));
        QVERIFY(list->isVisible());

        // Every position check below is made relative to this viewport rectangle.
        const QRect view = list->viewport()->rect();
        QCOMPARE(list->currentItem()->text(), first);
        QVERIFY(list->currentItem()->isSelected());
        QCOMPARE(list->selectedItems().size(), 1);
        // The scroll bar runs under the caption row, across the list.
        QVERIFY(list->horizontalScrollBar()->isVisible());
        QVERIFY(!list->verticalScrollBar()->isVisible());
        // The scroll bar's top lies below the viewport's bottom edge.
        QVERIFY(list->horizontalScrollBar()->mapTo(list, QPoint(0, 0)).y() > list->viewport()->geometry().bottom());
        QVERIFY(list->horizontalScrollBar()->width() >= view.width());
        // The caption in view fills the view: one caption high, as wide as the list...
        QCOMPARE(list->visualItemRect(list->item(0)), view);
        QVERIFY(list->fontMetrics().horizontalAdvance(first) <= view.width());
        // ... and the next caption stands in the next column, out of view.
        QCOMPARE(list->visualItemRect(list->item(1)), view.translated(view.width(), 0));

        // Clears the records so loaderRuns counts only what follows.
        clearRecords();
        // Each scroll step moves one column, so value 3 brings item 3 into view. Neither the
        // current row nor any page load changes.
        list->horizontalScrollBar()->setValue(3);
        QCoreApplication::processEvents();
        const QRect third = list->visualItemRect(list->item(3));
        QCOMPARE(third, view);
        QVERIFY(!view.contains(list->visualItemRect(list->item(0)).center()));
        QVERIFY(counters().loaderRuns.isEmpty());
        QCOMPARE(list->currentRow(), 0);

        // Clicking the caption in view makes row 3 current, sets CurrentPage to 3 and runs the
        // loader once for this player.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
        QCOMPARE(list->currentRow(), 3);
        QCOMPARE(tamrisk::CurrentPage, 3);
        QCOMPARE(counters().loaderRuns, QStringList{p.objectName()});

        // Ctrl+click on the chosen caption does not leave the list without a choice.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, third.center());
        QVERIFY(list->item(3)->isSelected());
        // The Ctrl+click neither clears the choice nor loads the page a second time.
        QCOMPARE(counters().loaderRuns.size(), 1);

        // A key that moves the choice chooses the page.
        list->setFocus();
        // In this left-to-right flow, Right moves to row 4. That loads a second page and scrolls
        // item 4 into view.
        QTest::keyClick(list, Qt::Key_Right);
        QCOMPARE(list->currentRow(), 4);
        QCOMPARE(tamrisk::CurrentPage, 4);
        QCOMPARE(counters().loaderRuns.size(), 2);
        QCOMPARE(list->visualItemRect(list->item(4)), view);

        // A page chosen by a button comes into view in the list too.
        p.VKonec_Click();
        QCOMPARE(list->visualItemRect(list->item(list->count() - 1)), view);
        p.Predidushiy_Click();
        QCOMPARE(list->visualItemRect(list->item(list->count() - 2)), view);
    }

    // The auto-play box's caption takes the click, as its box does.
    void autoPlayCaptionTakesClick()
    {
        tamrisk::forms::frmMain().Show();
        LessonPlayer &p = tamrisk::forms::frmKuran().Show();
        QVERIFY(QTest::qWaitForWindowExposed(tamrisk::forms::frmMain()->windowHandle()));
        clearRecords();
        // A click 10 pixels from the right edge lands on the caption text, away from the box.
        QTest::mouseClick(p.Avto, Qt::LeftButton, {}, QPoint(p.Avto->width() - 10, p.Avto->height() / 2));
        QVERIFY(p.Avto->isChecked());
        QVERIFY2(soundLog().isEmpty(), "ticking the box plays nothing");
        // A click at x = 5 lands on the box itself and unticks it.
        QTest::mouseClick(p.Avto, Qt::LeftButton, {}, QPoint(5, p.Avto->height() / 2));
        QVERIFY(!p.Avto->isChecked());
    }
};

QTEST_MAIN(TestLessonWindows)
#include "tst_lesson_windows.moc"
