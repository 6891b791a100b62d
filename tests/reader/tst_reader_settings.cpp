// The settings store and the main window's placement kept in it.
#include "readerfixture.h"
#include "support/readerplacement.h"

#include "Module1.h"
#include "frmMain.h"

#include "platform/twips.h"

#include <QApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLocale>
#include <QScreen>
#include <QTest>

using namespace vorelan;
using platform::Forms;
using platform::GetSetting;
using platform::SaveSetting;

namespace {

// Every placement key of the main window lives under this one section of the program's store, and
// every test here reads and writes under it.
const QString Section = QStringLiteral("Settings");
// The order of the keys is the order of the four texts that storePlacement takes and
// storedPlacement returns: left, top, width, height, all in twips.
const QStringList Keys = {QStringLiteral("MainLeft"), QStringLiteral("MainTop"), QStringLiteral("MainWidth"),
                          QStringLiteral("MainHeight")};

// Stores a placement as its four texts, in the order of Keys; an empty text leaves its key missing.
void storePlacement(const QStringList &texts)
{
    // Only as many keys as there are texts are touched, so an empty list stores nothing; the
    // "nothing stored" row of the five-rounds test relies on this to start from a store without
    // any placement.
    for (int i = 0; i < texts.size(); ++i) {
        if (!texts.at(i).isEmpty())
            SaveSetting(AppTitle, Section, Keys.at(i), texts.at(i));
    }
}

// The four stored texts in the order of Keys, with "<missing>" for an absent key, so an absent key
// can be told apart from one stored as an empty text.
QStringList storedPlacement()
{
    QStringList values;
    for (const QString &key : Keys)
        values << GetSetting(AppTitle, Section, key, QStringLiteral("<missing>"));
    return values;
}

using testsupport::onPixelGrid;

} // namespace

// Each test gets a fresh sandbox from init, and cleanup drops it, so the store starts empty every
// time; box->store is the folder where the store's file ends up.
class TestReaderSettings : public QObject
{
    Q_OBJECT

    std::unique_ptr<readertest::Sandbox> box;

    // Starts the window as the reader does (maximized) and restores it as the
    // user does, by a double click on its title bar; the caller ends it.
    void startAndRestore(frmMain *f)
    {
        Forms::Show(f);
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QVERIFY(f->isMaximized());
        // Waits until the frame fills the screen's available area before double-clicking, so the
        // double click restores a window that is already fully maximized rather than arriving
        // while the maximize is still being applied.
        QTRY_VERIFY_WITH_TIMEOUT(desktop::onScreen(f).frame.size() == f->screen()->availableGeometry().size(),
                                 10000);
        desktop::doubleClickTitleBar(f);
        QTRY_VERIFY(!f->isMaximized());
    }

    // A window shown in its normal state, not maximized as the reader starts it; null
    // when it never comes on screen.
    static frmMain *shownNormal()
    {
        // Forms::Load without Forms::Show, then the state is set by hand, so the window comes up
        // normal instead of maximized the way Forms::Show brings it up.
        auto *f = new frmMain;
        Forms::Load(f);
        f->setWindowState(Qt::WindowNoState);
        f->show();
        return QTest::qWaitForWindowExposed(f) ? f : nullptr;
    }

    // The next start restores the outer frame `expected`, frame included, as
    // the window manager shows it.
    void verifyNormalFrameAtNextStart(const QRect &expected)
    {
        auto *f = new frmMain;
        startAndRestore(f);
        // A failed QVERIFY inside startAndRestore only returns from that helper, so the caller has
        // to check for the failure itself and stop before going on with a window that never got
        // restored.
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE(desktop::onScreen(f).frame, expected);
        Forms::Unload(f);
    }

    // The outer frame that a stored placement stands for.
    static QRect storedFrame(const QStringList &texts)
    {
        // Turns the four stored texts into the frame rectangle they describe, the same conversion
        // the tests use to compare a store with the frame the window manager shows.
        return platform::twipsRect(texts.at(0).toDouble(), texts.at(1).toDouble(), texts.at(2).toDouble(),
                                   texts.at(3).toDouble());
    }

private slots:
    // A new sandbox before every test function and every data row, so no test sees placements that
    // another one stored.
    void init() { box = std::make_unique<readertest::Sandbox>(); }
    void cleanup() { box.reset(); }

    void storeGivesDefaultForMissingKey()
    {
        // With a default given, an absent key gives that default; with none, as on the next line,
        // it gives an empty text.
        QCOMPARE(GetSetting(AppTitle, Section, QStringLiteral("MainLeft"), QStringLiteral("1000")),
                 QStringLiteral("1000"));
        QCOMPARE(GetSetting(AppTitle, Section, QStringLiteral("MainLeft")), QString());
    }

    // Values under the same key name but in a different section or under a different program name
    // must not overwrite one another.
    void storeKeepsTextsApartByProgramSectionAndKey()
    {
        SaveSetting(AppTitle, Section, QStringLiteral("MainLeft"), QStringLiteral("-60"));
        SaveSetting(AppTitle, QStringLiteral("Other"), QStringLiteral("MainLeft"), QStringLiteral("7"));
        SaveSetting(QStringLiteral("ANOTHER 2.0"), Section, QStringLiteral("MainLeft"), QStringLiteral("8"));
        // Leading and trailing blanks and a comma have to come back exactly as they were written.
        SaveSetting(AppTitle, Section, QStringLiteral("Note"), QStringLiteral("  text, with a comma  "));
        QCOMPARE(GetSetting(AppTitle, Section, QStringLiteral("MainLeft")), QStringLiteral("-60"));
        QCOMPARE(GetSetting(AppTitle, QStringLiteral("Other"), QStringLiteral("MainLeft")), QStringLiteral("7"));
        QCOMPARE(GetSetting(QStringLiteral("ANOTHER 2.0"), Section, QStringLiteral("MainLeft")), QStringLiteral("8"));
        QCOMPARE(GetSetting(AppTitle, Section, QStringLiteral("Note")), QStringLiteral("  text, with a comma  "));
        // MainTop was never written in this test, so the default "d" comes back.
        QCOMPARE(GetSetting(AppTitle, Section, QStringLiteral("MainTop"), QStringLiteral("d")), QStringLiteral("d"));
    }

    // One save has to create exactly one file inside the sandbox's store folder, with the program
    // title somewhere in its path.
    void storeLivesInTheTestFolder()
    {
        SaveSetting(AppTitle, Section, QStringLiteral("MainTop"), QStringLiteral("1"));
        QDirIterator it(box->store.path(), QDir::Files, QDirIterator::Subdirectories);
        QStringList files;
        while (it.hasNext())
            files << it.next();
        QCOMPARE(files.size(), 1);
        QVERIFY2(files.first().contains(AppTitle), qPrintable(files.first()));
    }

    void firstStartUsesDefaults()
    {
        frmMain f;
        // MDIForm_Load on its own, with no window shown, is enough to read the placement from the
        // store.
        f.MDIForm_Load();
        COMPARE_DEFAULT_READER_PLACEMENT(f);
    }

    // Both ways of leaving the maximized first start have to land on the same default normal
    // frame.
    void firstStartOpensMaximizedWithDefaultNormalPlacement_data()
    {
        QTest::addColumn<bool>("byWindowManager");
        QTest::newRow("title bar double click") << true;
        QTest::newRow("restored by the program") << false;
    }
    void firstStartOpensMaximizedWithDefaultNormalPlacement()
    {
        QFETCH(bool, byWindowManager);
        auto *f = new frmMain;
        if (byWindowManager) {
            startAndRestore(f);
            if (QTest::currentTestFailed())
                return;
        } else {
            Forms::Show(f);
            QVERIFY(QTest::qWaitForWindowExposed(f));
            QVERIFY(f->isMaximized());
            // The program restores the window itself here, with no title bar click.
            f->showNormal();
        }
        QTRY_VERIFY(!f->isMaximized());
        // The default normal frame is 1000, 1000, 6500, 6500 twips, frame included.
        QTRY_COMPARE(desktop::onScreen(f).frame, platform::twipsRect(1000, 1000, 6500, 6500));
        COMPARE_DEFAULT_READER_PLACEMENT(*f);
    }

    // Each key that is missing takes its own default, while the keys that are present are still
    // used. For example, "only height" stores 4500 and reads 1000, 1000, 6500, 4500.
    void missingKeysTakeTheirOwnDefaults_data()
    {
        QTest::addColumn<QStringList>("stored"); // "" for a missing key
        QTest::addColumn<QList<float>>("expected");
        QTest::newRow("only left") << QStringList{"1500", "", "", ""} << QList<float>{1500, 1000, 6500, 6500};
        QTest::newRow("only height") << QStringList{"", "", "", "4500"} << QList<float>{1000, 1000, 6500, 4500};
        QTest::newRow("position, no size") << QStringList{"300", "-60", "", ""}
                                           << QList<float>{300, -60, 6500, 6500};
        QTest::newRow("all four") << QStringList{"15", "30", "9000", "7500"} << QList<float>{15, 30, 9000, 7500};
    }
    void missingKeysTakeTheirOwnDefaults()
    {
        QFETCH(QStringList, stored);
        QFETCH(QList<float>, expected);
        storePlacement(stored);
        frmMain f;
        f.MDIForm_Load();
        QCOMPARE(f.Left(), expected.at(0));
        QCOMPARE(f.Top(), expected.at(1));
        // Width and height go through onPixelGrid, while left and top are compared as stored; the
        // rows include -60 and 15 among the positions.
        QCOMPARE(f.Width(), onPixelGrid(expected.at(2)));
        QCOMPARE(f.Height(), onPixelGrid(expected.at(3)));
        // Reading writes nothing back.
        for (int i = 0; i < 4; ++i) {
            // A key that was missing has to stay missing after the load, and a stored text has to
            // stay unchanged.
            const QString expectedText = stored.at(i).isEmpty() ? QStringLiteral("<missing>") : stored.at(i);
            QCOMPARE(storedPlacement().at(i), expectedText);
        }
    }

    void textThatIsNoNumberGivesTheDefault_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("letters") << QStringLiteral("abc");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks") << QStringLiteral("   ");
        QTest::newRow("number then letters") << QStringLiteral("12abc");
        QTest::newRow("two numbers") << QStringLiteral("12 34");
        QTest::newRow("infinite") << QStringLiteral("inf");
        QTest::newRow("not a number") << QStringLiteral("nan");
        // 1e30 does parse as a number, but it is still expected to give the default placement.
        QTest::newRow("far beyond any screen") << QStringLiteral("1e30");
    }
    void textThatIsNoNumberGivesTheDefault()
    {
        QFETCH(QString, text);
        // The same text goes into all four keys, so every key has to fall back to its default.
        for (const QString &key : Keys)
            SaveSetting(AppTitle, Section, key, text);
        frmMain f;
        f.MDIForm_Load();
        COMPARE_DEFAULT_READER_PLACEMENT(f);
    }

    void damagedStoreGivesTheDefaults_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("folderInItsPlace");
        // 4096 bytes produced by a fixed formula rather than written as text, standing for a store
        // file that holds no readable settings.
        QByteArray binary;
        for (int i = 0; i < 4096; ++i)
            binary += char((i * 37) & 0xFF);
        QTest::newRow("empty file") << QByteArray() << false;
        QTest::newRow("binary garbage") << binary << false;
        QTest::newRow("keys outside the section") << QByteArray("MainLeft=1200\nMainTop=300\n") << false;
        QTest::newRow("keys of another section") << QByteArray("[Other]\nMainLeft=1200\nMainTop=300\n") << false;
        QTest::newRow("broken lines") << QByteArray("[Settings\nMainLeft\n=\n===\n[[]]\n\"\n") << false;
        // Keys in the right section whose values are empty, typed markers or an unfinished quote
        // instead of plain numbers.
        QTest::newRow("values that are no text") << QByteArray("[Settings]\nMainLeft=@Invalid()\nMainTop=@Variant(\\0\\0)\n"
                                                             "MainWidth=@ByteArray()\nMainHeight=\"\n")
                                                 << false;
        QTest::newRow("a folder in its place") << QByteArray() << true;
    }
    void damagedStoreGivesTheDefaults()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, folderInItsPlace);
        // The first save creates the store file so that its path can be found; it is then removed
        // and replaced by the damaged content or by a folder.
        SaveSetting(AppTitle, Section, QStringLiteral("MainLeft"), QStringLiteral("1"));
        QDirIterator it(box->store.path(), QDir::Files, QDirIterator::Subdirectories);
        QVERIFY(it.hasNext());
        const QString file = it.next();
        QVERIFY(QFile::remove(file));
        if (folderInItsPlace) {
            QVERIFY(QDir().mkpath(file));
        } else {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }

        auto *f = new frmMain;
        f->MDIForm_Load();
        COMPARE_DEFAULT_READER_PLACEMENT(*f);
        // The reader still starts and ends; a store it cannot write is no error.
        Forms::Show(f);
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QVERIFY(f->isMaximized());
        // The left value, taken as text before the window is unloaded, is what the rewritten file
        // has to contain afterwards.
        const QString left = QString::number(f->Left());
        Forms::Unload(f);
        QCOMPARE(Forms::Count(), 0);
        // When a folder blocks the store there is no file to read back; it is enough that the
        // window opened and closed.
        if (folderInItsPlace)
            return;
        // The damaged file takes the placement again.
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray text = saved.readAll();
        // The unload writes the section header and the saved left value over the damaged content.
        QVERIFY2(text.contains("[Settings]\n") && text.contains("\nMainLeft=" + left.toLatin1() + "\n"),
                 text.left(300).constData());
    }

    void numbersAreReadAsWritten_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("expected");
        QTest::newRow("plain") << QStringLiteral("1200") << 1200.0f;
        QTest::newRow("negative") << QStringLiteral("-60") << -60.0f;
        QTest::newRow("blanks around") << QStringLiteral(" 1500 ") << 1500.0f;
        // Uses the decimal separator of the current locale: with a comma locale the text is
        // "1200,5", which has to read as 1200.5.
        QTest::newRow("fraction in the user's notation")
            << QStringLiteral("1200") + QLocale().decimalPoint() + QStringLiteral("5") << 1200.5f;
        // Exponent notation is accepted: 1.5E+03 reads as 1500.
        QTest::newRow("exponent") << QStringLiteral("1.5E+03") << 1500.0f;
    }
    void numbersAreReadAsWritten()
    {
        QFETCH(QString, text);
        QFETCH(float, expected);
        SaveSetting(AppTitle, Section, QStringLiteral("MainLeft"), text);
        SaveSetting(AppTitle, Section, QStringLiteral("MainTop"), text);
        frmMain f;
        f.MDIForm_Load();
        QCOMPARE(f.Left(), expected);
        QCOMPARE(f.Top(), expected);
    }

    void normalWindowRoundTrips()
    {
        frmMain *f = shownNormal();
        QVERIFY(f);
        f->setLeft(1200);
        f->setTop(600);
        f->setWidth(7200);
        f->setHeight(5400);
        // The window's size arrives in steps of whole pixels, so width and height are waited for
        // on the pixel grid and not at the exact 7200 × 5400.
        QTRY_COMPARE(f->Width(), onPixelGrid(7200));
        QTRY_COMPARE(f->Height(), onPixelGrid(5400));
        QTRY_COMPARE(desktop::onScreen(f).frame, platform::twipsRect(1200, 600, 7200, 5400));
        // The position is stored exactly as it was set; the size is stored as the on-grid width
        // and height the window reports.
        const QStringList expected = {QStringLiteral("1200"), QStringLiteral("600"), QString::number(f->Width()),
                                      QString::number(f->Height())};
        // The frame is taken before the unload, because after it the window is gone.
        const QRect frame = desktop::onScreen(f).frame;
        Forms::Unload(f);
        QCOMPARE(storedPlacement(), expected);

        // The next start restores exactly that outer rectangle, frame included:
        // the window does not grow by its frame from one run to the next.
        verifyNormalFrameAtNextStart(frame);
    }

    void negativePositionIsWrittenWithItsSign()
    {
        frmMain *f = shownNormal();
        QVERIFY(f);
        f->setLeft(-60);
        f->setTop(-30);
        Forms::Unload(f);
        // The two position texts have to keep their minus signs.
        QCOMPARE(storedPlacement().mid(0, 2), (QStringList{QStringLiteral("-60"), QStringLiteral("-30")}));
    }

    void maximizedWindowStoresItsMaximizedFrame()
    {
        auto *f = new frmMain;
        Forms::Show(f);
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QTRY_VERIFY(f->isMaximized());
        const QSize screen = f->screen()->availableGeometry().size();
        // Waits for the maximize to finish before any reading, since a frame taken earlier would
        // still be the smaller one.
        QTRY_VERIFY(desktop::onScreen(f).frame.width() >= screen.width());
        const QRect frame = desktop::onScreen(f).frame;
        // The twips the window reports convert back to exactly the frame the window manager shows.
        QCOMPARE(QRect(platform::twipsToPixels(f->Left()), platform::twipsToPixels(f->Top()),
                       platform::twipsToPixels(f->Width()), platform::twipsToPixels(f->Height())),
                 frame);
        const QStringList expected = {QString::number(f->Left()), QString::number(f->Top()),
                                      QString::number(f->Width()), QString::number(f->Height())};
        // TwipsPerPixel turns the screen's size in pixels into twips for this lower bound.
        QVERIFY(f->Width() >= screen.width() * platform::TwipsPerPixel);
        QVERIFY(f->Height() >= screen.height() * platform::TwipsPerPixel);
        Forms::Unload(f);
        QCOMPARE(storedPlacement(), expected);

        // At the next start that rectangle is the normal placement.
        verifyNormalFrameAtNextStart(frame);
    }

    // Start, restore, File > Exit, five times: the stored rectangle stays what
    // it was (after the first exit when nothing was stored), and each start
    // restores exactly that rectangle.
    void storedRectangleHoldsOverFiveRounds_data()
    {
        QTest::addColumn<QStringList>("stored"); // empty: nothing stored
        QTest::addColumn<QStringList>("settled");
        // With nothing stored, the first exit writes 1000, 1000, 6495, 6495: the default size 6500
        // is not a multiple of 15, and 6495 = 433 × 15 is. Every value in the other rows is
        // already a multiple of 15, for example 7200 = 480 × 15, and stays the same.
        QTest::newRow("nothing stored") << QStringList() << QStringList{"1000", "1000", "6495", "6495"};
        QTest::newRow("whole pixels") << QStringList{"1500", "1200", "7200", "5400"}
                                      << QStringList{"1500", "1200", "7200", "5400"};
        QTest::newRow("what a creeping frame once left") << QStringList{"990", "990", "6525", "6585"}
                                                         << QStringList{"990", "990", "6525", "6585"};
    }
    void storedRectangleHoldsOverFiveRounds()
    {
        QFETCH(QStringList, stored);
        QFETCH(QStringList, settled);
        storePlacement(stored);
        // Each round is a new window that reads what the previous exit wrote, so any change in
        // size would build up and show by round five.
        for (int round = 1; round <= 5; ++round) {
            auto *f = new frmMain;
            startAndRestore(f);
            if (QTest::currentTestFailed())
                return;
            QTRY_COMPARE(desktop::onScreen(f).frame, storedFrame(settled));
            // File > Exit unloads the window, saves its placement and leaves no form loaded.
            f->mnuFileExit->trigger();
            QCOMPARE(Forms::Count(), 0);
            QVERIFY2(storedPlacement() == settled,
                     qPrintable(QStringLiteral("round %1: %2").arg(round).arg(storedPlacement().join(' '))));
        }
    }

    // Stored values that would make the frame larger than the screens or put
    // its title bar on no screen are brought within the screens for the run;
    // the store keeps them until the window's own exit saves its real frame.
    void hostilePlacementIsKeptWithinTheScreens_data()
    {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<bool>("moved"); // the position had to change
        const QString huge = QStringLiteral("251658225");
        // The huge value stands for an oversized width, height or position; the moved column says
        // whether the window's position has to change from the stored one.
        QTest::newRow("largest size") << QStringList{"1000", "1000", huge, huge} << false;
        QTest::newRow("largest width") << QStringList{"1000", "1000", huge, "6500"} << false;
        QTest::newRow("far up and left") << QStringList{"-200000", "-200000", "6500", "6500"} << true;
        QTest::newRow("far down and right") << QStringList{huge, huge, "6500", "6500"} << true;
        QTest::newRow("everything largest") << QStringList{huge, huge, huge, huge} << true;
        QTest::newRow("title bar above the screen") << QStringList{"1000", "-1500", "6500", "6500"} << true;
        QTest::newRow("right of the screen") << QStringList{"200000", "1000", "6500", "6500"} << true;
        // The frame sticks out to the left, but its title bar can still be reached, so the
        // position is kept as it was stored.
        QTest::newRow("partly off, title bar showing") << QStringList{"-3000", "300", "6500", "6500"} << false;
    }
    void hostilePlacementIsKeptWithinTheScreens()
    {
        QFETCH(QStringList, stored);
        QFETCH(bool, moved);
        storePlacement(stored);
        QElapsedTimer clock;
        clock.start();
        auto *f = new frmMain;
        startAndRestore(f);
        if (QTest::currentTestFailed())
            return;
        // The available virtual geometry covers all screens together, so the limits apply to the
        // whole desktop and not to one monitor.
        const QRect screens = f->screen()->availableVirtualGeometry();
        const QRect asked = storedFrame(stored);
        QRect frame;
        // The assignment is repeated on every retry, so frame ends up holding the first reading
        // that is valid and agrees with Qt's own frame size.
        QTRY_VERIFY((frame = desktop::onScreen(f).frame).isValid() && f->frameGeometry().size() == frame.size());
        QVERIFY2(frame.width() <= screens.width() && frame.height() <= screens.height(),
                 qPrintable(QStringLiteral("%1x%2").arg(frame.width()).arg(frame.height())));
        // The title bar is the band between the top of the frame and the top of the client area.
        const QRect titleBar(frame.topLeft(), QSize(frame.width(), desktop::onScreen(f).client.top() - frame.top()));
        QVERIFY2(screens.intersects(titleBar), qPrintable(QStringLiteral("%1,%2").arg(frame.x()).arg(frame.y())));
        if (!moved)
            QCOMPARE(frame.topLeft(), asked.topLeft());
        // The width is expected to match only when the asked width fits on the screens; otherwise
        // it has been cut down to fit.
        if (asked.width() <= screens.width())
            QCOMPARE(frame.width(), asked.width());
        // Nothing is written back by starting.
        QCOMPARE(storedPlacement(), stored);
        // The window answers at once and its exit saves the frame it really has.
        f->mnuFileExit->trigger();
        QCOMPARE(Forms::Count(), 0);
        // The whole start, check and exit has to take less than 20 seconds; a huge stored size
        // must not stall the window.
        QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
        // The exit stores the frame the window really had, not the hostile values it was given.
        QCOMPARE(storedFrame(storedPlacement()), frame);
    }

    void minimizedWindowWritesNothing()
    {
        const QStringList before = {QStringLiteral("111"), QStringLiteral("222"), QStringLiteral("3333"),
                                    QStringLiteral("4444")};
        storePlacement(before);
        auto *f = new frmMain;
        Forms::Show(f);
        QVERIFY(QTest::qWaitForWindowExposed(f));
        f->showMinimized();
        QTRY_VERIFY(f->isMinimized());
        // A minimized window leaves the earlier four texts in the store untouched.
        Forms::Unload(f);
        QCOMPARE(storedPlacement(), before);
    }

    void minimizedWindowOnFirstStartLeavesTheStoreEmpty()
    {
        auto *f = new frmMain;
        Forms::Show(f);
        f->showMinimized();
        QTRY_VERIFY(f->isMinimized());
        Forms::Unload(f);
        // With nothing stored before, all four keys are still missing after the unload.
        QCOMPARE(storedPlacement(), QStringList(4, QStringLiteral("<missing>")));
    }

    void exitAndCloseBoxBothSave_data()
    {
        QTest::addColumn<bool>("viaMenu");
        QTest::newRow("File > Exit") << true;
        QTest::newRow("close box") << false;
    }
    void exitAndCloseBoxBothSave()
    {
        QFETCH(bool, viaMenu);
        frmMain *f = shownNormal();
        QVERIFY(f);
        f->setLeft(450);
        f->setTop(600);
        // The menu path and the close box have to save the placement the same way.
        if (viaMenu)
            f->mnuFileExit->trigger();
        else
            f->close();
        QCOMPARE(Forms::Count(), 0);
        QCOMPARE(storedPlacement().mid(0, 2), (QStringList{QStringLiteral("450"), QStringLiteral("600")}));
    }
};

QTEST_MAIN(TestReaderSettings)
#include "tst_reader_settings.moc"
