// The main window's placement as a value: read from its stored texts, held to
// the screens, and its title bar brought onto a screen, with no window shown.
// The window suites see one screen only; here the arrangements of several.
#include "WindowPlacement.h"

#include <QTest>

using vorelan::WindowPlacement;

// Checks WindowPlacement as plain values, with data-driven Qt tests and no widgets. parse turns up
// to four stored texts into left, top, width and height. heldTo limits the size against one
// rectangle spanning the screens. titleBarOnScreens gives the point to move a window to when its
// title bar lies off every screen. Each _data slot fills a table whose rows run through the slot
// of the same name, and the metatype declarations let QList<QRect> and std::optional<QPoint> serve
// as table columns.
Q_DECLARE_METATYPE(QList<QRect>)
Q_DECLARE_METATYPE(std::optional<QPoint>)

class TestReaderPlacement : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<float>>("expected");
        // Fields are compared in the order left, top, width and height; with no texts stored, each
        // takes its default.
        QTest::newRow("nothing stored") << QStringList{} << QList<float>{1000, 1000, 6500, 6500};
        QTest::newRow("stored values") << QStringList{"1200", "300", "5000", "4000"}
                                       << QList<float>{1200, 300, 5000, 4000};
        QTest::newRow("negative position") << QStringList{"-60", "-15", "6500", "6500"}
                                           << QList<float>{-60, -15, 6500, 6500};
        // Texts are taken by position: two give left and top, and the missing width and height
        // keep their defaults.
        QTest::newRow("two keys stored") << QStringList{"1200", "300"} << QList<float>{1200, 300, 6500, 6500};
        // Each of these texts, including the finite but huge 1e30 and a lone blank, falls back to
        // its field's default.
        QTest::newRow("texts that are no placement") << QStringList{"left", "1e30", "--5", " "}
                                                     << QList<float>{1000, 1000, 6500, 6500};
        // Non-finite values, and -1e999 and 1e999, which overflow to infinity, are refused just
        // like unreadable text.
        QTest::newRow("not a number and infinity") << QStringList{"nan", "inf", "-1e999", "1e999"}
                                                   << QList<float>{1000, 1000, 6500, 6500};
    }
    void parse()
    {
        QFETCH(QStringList, texts);
        QFETCH(QList<float>, expected);
        const WindowPlacement p = WindowPlacement::parse(texts);
        QCOMPARE((QList<float>{p.left, p.top, p.width, p.height}), expected);
    }

    void heldTo_data()
    {
        QTest::addColumn<QRect>("screens");
        QTest::addColumn<QList<float>>("stored");
        QTest::addColumn<QList<float>>("expected");
        // One rectangle spanning two screens side by side, 3200 by 1080.
        const QRect twoScreens(0, 0, 1920 + 1280, 1080);
        QTest::newRow("within the screens") << twoScreens << QList<float>{1000, 1000, 6500, 6500}
                                            << QList<float>{1000, 1000, 6500, 6500};
        // Only the size is held, and the negative left stays. The limits are fifteen times the
        // rectangle: 3200 × 15 = 48000 and 1080 × 15 = 16200.
        QTest::newRow("wider and higher than both screens")
            << twoScreens << QList<float>{-60, 20, 200000, 90000} << QList<float>{-60, 20, 48000, 16200};
        // An empty rectangle means the screens are unknown, and the stored size passes unchanged.
        QTest::newRow("screens unknown") << QRect() << QList<float>{1000, 1000, 200000, 90000}
                                         << QList<float>{1000, 1000, 200000, 90000};
    }
    void heldTo()
    {
        QFETCH(QRect, screens);
        QFETCH(QList<float>, stored);
        QFETCH(QList<float>, expected);
        const WindowPlacement p = WindowPlacement{stored[0], stored[1], stored[2], stored[3]}.heldTo(screens);
        QCOMPARE((QList<float>{p.left, p.top, p.width, p.height}), expected);
    }

    void titleBarOnScreens_data()
    {
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<QRect>("outer");
        QTest::addColumn<std::optional<QPoint>>("expected");
        const QList<QRect> one{QRect(0, 0, 1920, 1080)};
        const QList<QRect> sideBySide{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 720)};
        // An unset optional means no move is needed.
        QTest::newRow("on the screen") << one << QRect(67, 67, 433, 433) << std::optional<QPoint>();
        // With a bar height of 20, a top of -19 puts the bar on rows -19 to 0; row 0 is on the
        // screen, so the window stays.
        QTest::newRow("only the bar's lowest line on the screen")
            << one << QRect(67, -19, 433, 433) << std::optional<QPoint>();
        // The window moves down only as far as y 0, and its x is kept.
        QTest::newRow("above the screen") << one << QRect(67, -100, 433, 433) << std::optional(QPoint(67, 0));
        // The window is moved so its right edge meets the screen's: 1920 − 433 = 1487.
        QTest::newRow("right of the screen") << one << QRect(13333, 67, 433, 433)
                                             << std::optional(QPoint(1487, 67));
        // Too large to fit, the window goes to the screen's top-left corner.
        QTest::newRow("larger than the screen, above it")
            << one << QRect(-500, -500, 3000, 2000) << std::optional(QPoint(0, 0));
        QTest::newRow("on the second screen") << sideBySide << QRect(2000, 100, 400, 300) << std::optional<QPoint>();
        // The window is held to the second screen's right edge: 1920 + 1280 − 400 = 2800.
        QTest::newRow("right of the second screen")
            << sideBySide << QRect(4000, 100, 400, 300) << std::optional(QPoint(2800, 100));
        // At x 2000 only the second screen counts, and its height is 720, so y = 720 − 200 = 520,
        // even though the first screen reaches down to 1080.
        QTest::newRow("below the smaller second screen, beside the first")
            << sideBySide << QRect(2000, 800, 400, 200) << std::optional(QPoint(2000, 520));
        // With no screens there is nothing to move onto, so no point is given.
        QTest::newRow("no screens") << QList<QRect>{} << QRect(-9000, -9000, 433, 433) << std::optional<QPoint>();
    }
    void titleBarOnScreens()
    {
        QFETCH(QList<QRect>, screens);
        QFETCH(QRect, outer);
        QFETCH(std::optional<QPoint>, expected);
        // The 20 is the title bar's height in every row.
        QCOMPARE(WindowPlacement::titleBarOnScreens(outer, 20, screens), expected);
    }
};

// The tests touch only values, so a guiless application object is enough.
QTEST_GUILESS_MAIN(TestReaderPlacement)
#include "tst_reader_placement.moc"
