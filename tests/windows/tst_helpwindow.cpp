/*
 * Checks the help window Form1: each control's twips rectangle, text and font, its frame and focus
 * rules, the HelpLine pointers and their paint order, and help picture 233, which must match a
 * fresh cut of the lesson player so that each line end lands on the player control it points at.
 * onPlayer and inPlayer bring both into the player's client coordinates. Tests open the window by
 * Load or through the main window with help(); initTestCase sets up services once, and cleanup
 * calls unloadEverything after each test.
 */
#include "windowsfixture.h"

#include "Form1.h"
#include "LessonPlayer.h"
#include "frmMain.h"
#include "helppicture.h"

#include "platform/system.h"
#include "platform/twips.h"

#include <QCheckBox>
#include <QPointer>
#include <QtEndian>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionButton>

using namespace tamrisk;
using namespace windowstest;

namespace {

// Where Form1 places the help picture, in twips.
constexpr double PictureLeft = 960;
// PictureLeft and PictureTop equal Image1's own row below, 960 and 1200 twips.
constexpr double PictureTop = 1200;

// A point of the help window, in twips, as a pixel of the lesson player's client area.
QPoint onPlayer(double x, double y)
{
    // A point is moved from Form1's coordinates into the picture, then by the cut's offset into
    // the player, all in twips before twipsPoint turns it into pixels; Line3's end (1800, 1440)
    // becomes (840 + CutLeft, 240 + CutTop).
    return platform::twipsPoint(x - PictureLeft + helppicture::CutLeft, y - PictureTop + helppicture::CutTop);
}

QRect inPlayer(QWidget *player, const QString &name)
{
    auto *control = player->findChild<QWidget *>(name);
    // Gives an empty rect when the control is missing, so a later contains() check fails.
    if (!control)
        return {};
    // mapTo gives the control's corner in the player's client area even when it sits inside
    // another child.
    return QRect(control->mapTo(player, QPoint(0, 0)), control->size());
}

} // namespace

class TestHelpWindow : public QObject
{
    Q_OBJECT
    platform::ScopedServices services;
    QTemporaryDir root;

    Form1 &help()
    {
        // Opens help through the main window's Command6_Click and returns the loaded Form1.
        return openFromMain(&frmMain::Command6_Click, [] { return forms::Form1().instanceIfLoaded(); });
    }

private slots:
    void initTestCase()
    {
        QVERIFY(useServices(services, root));
    }

    void cleanup() { unloadEverything(); }

    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("twips");
        // Rows are in twips and controls converts them with twipsRect; shapes and images carry no
        // text, so their text column is empty.
        QTest::newRow("cmdOk") << "cmdOk" << "Закрыть окно справки" << QRect(4560, 4440, 2295, 855);
        QTest::newRow("Image2") << "Image2" << "" << QRect(240, 4560, 375, 495);
        QTest::newRow("Shape5") << "Shape5" << "" << QRect(120, 4440, 4335, 855);
        QTest::newRow("Label5") << "Label5"
                                << "Когда курсор превращается в такую стрелку, то для прослушивания можно делать "
                                   "двойной щелчёк по картинке"
                                << QRect(720, 4560, 3615, 735);
        QTest::newRow("Shape4") << "Shape4" << "" << QRect(3000, 3120, 3735, 1095);
        QTest::newRow("Shape3") << "Shape3" << "" << QRect(120, 3120, 2655, 1215);
        QTest::newRow("Shape2") << "Shape2" << "" << QRect(3240, 240, 3615, 735);
        QTest::newRow("Shape1") << "Shape1" << "" << QRect(120, 240, 2535, 735);
        QTest::newRow("Label4") << "Label4" << "Вы имеете возможность сразу перескочить на нужную страницу."
                                << QRect(3360, 360, 3375, 495);
        QTest::newRow("Label3") << "Label3"
                                << "Если поставить в белом квадратике галочку, то при переходе  на новую страницу "
                                   "будет автоматически  запускаться звуковое проигрывание."
                                << QRect(3120, 3240, 3615, 975);
        QTest::newRow("Label2") << "Label2"
                                << "Кнопка Закрыть закрывает текущее окно, но не закрывает программу. Для закрытия "
                                   "программы пользуйтесь кнопкой Выход."
                                << QRect(240, 3240, 2535, 975);
        QTest::newRow("Label1") << "Label1" << "Кнопка Стоп останавливает звуковое проигрывание"
                                << QRect(240, 360, 2415, 495);
        QTest::newRow("Image1") << "Image1" << "" << QRect(960, 1200, 5775, 1860);
    }

    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QRect, twips);
        Form1 &w = forms::Form1().Load();
        auto *c = w.findChild<QWidget *>(name);
        QVERIFY(c);
        QCOMPARE(c->geometry(), platform::twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
        QCOMPARE(c->property("text").toString(), text);
        // Only labels are checked for wrapping and the regular 8.25-point MS Sans Serif; the
        // button's bold 9.75-point font is checked in windowAndButtonFont.
        if (name.startsWith("Label")) {
            auto *label = qobject_cast<QLabel *>(c);
            QVERIFY(label->wordWrap());
            QCOMPARE(label->font().family(), QStringLiteral("MS Sans Serif"));
            QCOMPARE(label->font().pointSizeF(), 8.25);
            QVERIFY(!label->font().bold());
        }
    }

    void windowAndButtonFont()
    {
        Form1 &w = forms::Form1().Load();
        QCOMPARE(w.windowTitle(), QStringLiteral("Тамриск - Помощь - Справка"));
        QCOMPARE(w.size(), platform::twipsSize(6960, 5400));
        QVERIFY(!w.parentWidget());
        // Sizable, with minimize and maximize boxes.
        QVERIFY(w.minimumSize() != w.maximumSize());
        QVERIFY(w.windowFlags() & Qt::WindowMinMaxButtonsHint);
        // A window of its own in the task bar, with the open book of the program's other windows.
        QCOMPARE(w.windowType(), Qt::Window);
        const QIcon book(QStringLiteral(":/pictures/tamrisk_icon.png"));
        QVERIFY(!book.isNull());
        QCOMPARE(w.windowIcon().pixmap(16, 16).toImage(), book.pixmap(16, 16).toImage());
        QCOMPARE(w.cmdOk->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(w.cmdOk->font().pointSizeF(), 9.75);
        QVERIFY(w.cmdOk->font().bold());
        // cmdOk is not a default button; Enter works on it only because it holds the focus, as
        // keys shows.
        QVERIFY(!w.cmdOk->isDefault());
        // Only the button takes the focus.
        for (QWidget *c : w.findChildren<QWidget *>())
            QCOMPARE(c->focusPolicy() != Qt::NoFocus, c == w.cmdOk);
    }

    void lines_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QLineF>("twips");
        QTest::newRow("Line4") << "Line4" << QLineF(4560, 960, 5280, 1920);
        QTest::newRow("Line3") << "Line3" << QLineF(1560, 960, 1800, 1440);
        QTest::newRow("Line2") << "Line2" << QLineF(3600, 3120, 3480, 2640);
        QTest::newRow("Line1") << "Line1" << QLineF(1680, 3120, 1800, 2760);
    }

    void lines()
    {
        QFETCH(QString, name);
        QFETCH(QLineF, twips);
        Form1 &w = forms::Form1().Load();
        auto *line = w.findChild<HelpLine *>(name);
        QVERIFY(line);
        // The line keeps its ends in twips exactly as given.
        QCOMPARE(QLineF(line->X1(), line->Y1(), line->X2(), line->Y2()), twips);
        // Its widget covers the box between the two ends in pixels; normalized() matters for Line1
        // and Line2, which run upwards, as Line2 does from (3600, 3120) to (3480, 2640).
        const QRect reach = QRect(platform::twipsPoint(twips.x1(), twips.y1()), platform::twipsPoint(twips.x2(), twips.y2()))
                                .normalized();
        QCOMPARE(line->geometry(), reach);
        // Clicks pass through the line to whatever lies under it.
        QVERIFY(line->testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    void frontToBack()
    {
        Form1 &w = forms::Form1().Load();
        const QStringList frontToBack{"cmdOk",  "Image2", "Shape5", "Label5", "Line4",  "Line3",
                                      "Line2",  "Line1",  "Shape4", "Shape3", "Shape2", "Shape1",
                                      "Label4", "Label3", "Label2", "Label1", "Image1"};
        // Siblings paint in the order of the child list: the last is in front.
        QStringList backToFront;
        // Only widgets named in the list count, and prepending turns the back-to-front child order
        // into front-to-back.
        for (QObject *child : w.children())
            if (auto *widget = qobject_cast<QWidget *>(child); widget && frontToBack.contains(widget->objectName()))
                backToFront.prepend(widget->objectName());
        QCOMPARE(backToFront, frontToBack);
    }

    void helpPictureLoadedOnEachShowing()
    {
        // Resource 233 has the size that the helppicture constants give.
        const QPixmap bitmap = platform::LoadResPicture(233);
        QCOMPARE(bitmap.size(), QSize(helppicture::PictureWidth, helppicture::PictureHeight));
        // The picture is loaded on each showing: after an unload, the second window shows the same
        // bitmap again, unscaled from the top-left.
        for (int showing = 0; showing < 2; ++showing) {
            Form1 &w = help();
            QCOMPARE(w.Image1->pixmap().toImage(), bitmap.toImage());
            QVERIFY(!w.Image1->hasScaledContents());
            QCOMPARE(w.Image1->alignment(), Qt::AlignLeft | Qt::AlignTop);
            forms::Form1().Unload();
        }
    }

    void helpPictureIsA24BitBitmap()
    {
        QFile file(QStringLiteral(":/bitmaps/233.bmp"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The first 30 bytes of a BMP reach the width at offset 18, the signed height at 22
        // (negative for rows stored top-down, hence qAbs) and the bits per pixel at 28.
        const QByteArray header = file.read(30);
        QCOMPARE(header.left(2), QByteArray("BM"));
        QCOMPARE(qFromLittleEndian<qint32>(header.constData() + 18), 385);
        QCOMPARE(qAbs(qFromLittleEndian<qint32>(header.constData() + 22)), 124);
        QCOMPARE(qFromLittleEndian<quint16>(header.constData() + 28), quint16(24));
    }

    void linesAreDrawnOverThePicture()
    {
        Form1 &w = help();
        const QImage shown = w.grab().toImage();
        const QColor ink = w.palette().color(QPalette::WindowText);
        // Line4 runs from (304, 64) to (352, 128) pixels; at row 100 it crosses the picture at column 331.
        QVERIFY(w.Image1->geometry().contains(331, 100));
        // The line's colour on the picture shows Line4 is painted in front of Image1.
        QCOMPARE(shown.pixelColor(331, 100), ink);
        // Shape5's border runs over nothing but is drawn all round.
        const QRect s5 = platform::twipsRect(120, 4440, 4335, 855);
        // Both opposite corners of Shape5 carry the border colour.
        QCOMPARE(shown.pixelColor(s5.topLeft()), ink);
        QCOMPARE(shown.pixelColor(s5.bottomRight()), ink);
        // The inside of a rectangle is clear: the window shows through.
        const QRect s1 = platform::twipsRect(120, 240, 2535, 735);
        // Two pixels inside the border the window colour shows, so the shape is not filled.
        QCOMPARE(shown.pixelColor(s1.topLeft() + QPoint(2, 2)), w.palette().color(QPalette::Window));
    }

    void lineEndsLandOnThePlayersControls_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("control");
        // Each line is paired with the player control its end must fall on.
        QTest::newRow("Line3 on Stop") << "Line3" << "Stop";
        QTest::newRow("Line1 on cmdClose") << "Line1" << "cmdClose";
        QTest::newRow("Line4 on List1") << "Line4" << "List1";
        QTest::newRow("Line2 on Avto") << "Line2" << "Avto";
    }

    void lineEndsLandOnThePlayersControls()
    {
        QFETCH(QString, line);
        QFETCH(QString, control);
        Form1 &w = forms::Form1().Load();
        auto *l = w.findChild<HelpLine *>(line);
        QVERIFY(l);
        LessonPlayer &player = forms::frmArab().Load();
        // The whole picture lies inside the player's client area.
        QVERIFY(QRect(QPoint(0, 0), player.size()).contains(helppicture::cutRect()));
        const QPoint end = onPlayer(l->X2(), l->Y2());
        // The end must lie on the picture and then inside the control; the message gives both
        // positions when it does not.
        QVERIFY(helppicture::cutRect().contains(end));
        const QRect target = inPlayer(&player, control);
        QVERIFY2(target.contains(end), qPrintable(QStringLiteral("%1 ends at %2,%3; %4 is %5,%6 %7x%8")
                                                       .arg(line)
                                                       .arg(end.x())
                                                       .arg(end.y())
                                                       .arg(control)
                                                       .arg(target.x())
                                                       .arg(target.y())
                                                       .arg(target.width())
                                                       .arg(target.height())));
    }

    void autoPlayLineEndsAtTheBoxCorner()
    {
        LessonPlayer &player = forms::frmArab().Load();
        auto *avto = player.findChild<QCheckBox *>(QStringLiteral("Avto"));
        QVERIFY(avto);
        QStyleOptionButton option;
        option.initFrom(avto);
        // The indicator rectangle is in the check box's own coordinates, so its corner is mapped
        // into the player.
        const QRect box = avto->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, avto);
        const QPoint corner = avto->mapTo(&player, box.bottomRight());
        // Line2's end from lines_data must come within 8 pixels, by Manhattan distance, of the
        // box's bottom-right corner.
        const QPoint end = onPlayer(3480, 2640);
        QVERIFY2((end - corner).manhattanLength() <= 8,
                 qPrintable(QStringLiteral("line ends at %1,%2, box corner at %3,%4")
                                .arg(end.x()).arg(end.y()).arg(corner.x()).arg(corner.y())));
    }

    void helpPictureIsThePlayerAsItIsNow()
    {
        // The compiled-in picture was cut from the player at build time; rendering it
        // again from the player gives the same pixels.
        const QImage fresh = helppicture::render();
        unloadEverything();
        QCOMPARE(fresh.size(), QSize(helppicture::PictureWidth, helppicture::PictureHeight));
        // The compiled-in resource, converted to RGB888, must equal the fresh rendering pixel for
        // pixel.
        QCOMPARE(platform::LoadResPicture(233).toImage().convertToFormat(QImage::Format_RGB888), fresh);
    }

    void resizingMovesNothing()
    {
        Form1 &w = help();
        // Every descendant's geometry before the change; after growing the window by 300×200
        // pixels and then maximizing it, none may have moved or changed size.
        QHash<QWidget *, QRect> before;
        for (QWidget *c : w.findChildren<QWidget *>())
            before.insert(c, c->geometry());
        w.resize(w.width() + 300, w.height() + 200);
        QCoreApplication::processEvents();
        w.showMaximized();
        QCoreApplication::processEvents();
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            QCOMPARE(it.key()->geometry(), it.value());
    }

    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closed");
        // With cmdOk focused, Enter, keypad Enter and the space bar close the window, while Escape
        // leaves it open.
        QTest::newRow("Enter") << int(Qt::Key_Return) << true;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true;
        QTest::newRow("blank") << int(Qt::Key_Space) << true;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
    }

    void keys()
    {
        QFETCH(int, key);
        QFETCH(bool, closed);
        Form1 &w = help();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(w.cmdOk));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(!forms::Form1().IsLoaded(), closed);
    }

    void closes_data()
    {
        // Rows for leaving by the button come from the fixture, and the row added here fills the
        // same how and closed columns that closes fetches.
        addLeavingRows("button");
        QTest::newRow("clicks on labels and pictures") << "clicks" << false;
    }

    void closes()
    {
        QFETCH(QString, how);
        QFETCH(bool, closed);
        Form1 &w = help();
        // Clicks and leaving are tried only once Form1 is the active form.
        QTRY_COMPARE(platform::Forms::ActiveForm(), static_cast<platform::Form *>(&w));
        if (how == "clicks") {
            for (QWidget *c : QList<QWidget *>{w.Label1, w.Label5, w.Image1, w.Image2})
                QTest::mouseClick(c, Qt::LeftButton);
            // (6900, 200) twips is background: to the right of Shape2's edge at 6855 and above its
            // top at 240.
            QTest::mouseClick(&w, Qt::LeftButton, {}, platform::twipsPoint(6900, 200));
        } else {
            QVERIFY(leaveBy(how, &w, w.cmdOk));
        }
        QCOMPARE(!forms::Form1().IsLoaded(), closed);
    }

    void chosenAgainOpensAFreshOne()
    {
        Form1 &first = help();
        QPointer<QWidget> old(&first);
        // help() left the main window loaded, and it is activated so that Spravka_Click acts as a
        // click there.
        frmMain &main = *forms::frmMain().instanceIfLoaded();
        QVERIFY(activate(&main));
        main.Spravka_Click();
        QCoreApplication::processEvents();
        QVERIFY(forms::Form1().IsLoaded());
        // Running deferred deletes shows the first Form1 was destroyed and replaced rather than
        // reused.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(old.isNull());
        QVERIFY(forms::Form1()->isVisible());
        // The new window carries the 385×124 help picture, the size the bitmap header gives.
        QCOMPARE(forms::Form1()->Image1->pixmap().size(), QSize(385, 124));
    }
};

QTEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
