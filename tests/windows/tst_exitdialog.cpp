#include "windowsfixture.h"

#include "Dialog.h"
#include "LessonPlayer.h"
#include "frmMain.h"

#include "platform/twips.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

using namespace tamrisk;
using namespace windowstest;

class TestExitDialog : public QObject
{
    Q_OBJECT
    QTemporaryDir root;
    int ends = 0;
    int countAtEnd = -1;

    QString farewell() const { return "start " + root.filePath("Huruj.wav"); }

    Dialog &openFromMainWindow()
    {
        frmMain &main = forms::frmMain().Show();
        activate(&main);
        main.Command7_Click();
        QCoreApplication::processEvents();
        return *forms::Dialog().instanceIfLoaded();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(root.isValid());
        QVERIFY(writeWave(root.filePath("Huruj.wav")));
        platform::setContentRootForTesting(QDir::toNativeSeparators(root.path()));
        platform::setAudioDeviceForTesting(std::make_unique<RecordingDevice>());
        platform::Forms::setEndHookForTesting([this] {
            ++ends;
            countAtEnd = platform::Forms::Count();
        });
    }

    void init()
    {
        soundLog().clear();
        ends = 0;
        countAtEnd = -1;
    }

    void cleanup() { unloadEverything(); }

    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QRect>("twips");
        QTest::newRow("Label1") << "Label1" << "Вы действительно хотите выйти из программы ?" << ""
                                << QRect(240, 1320, 3615, 615);
        QTest::newRow("OKButton") << "OKButton" << "Да" << "Полный выход из программы" << QRect(480, 2160, 1215, 495);
        QTest::newRow("CancelButton") << "CancelButton" << "Нет" << "Вернуться в программу"
                                      << QRect(2280, 2160, 1215, 495);
        QTest::newRow("Image1") << "Image1" << "" << "" << QRect(0, 0, 4050, 1230);
    }

    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, toolTip);
        QFETCH(QRect, twips);
        Dialog &d = forms::Dialog().Load();
        auto *w = d.findChild<QWidget *>(name);
        QVERIFY(w);
        QCOMPARE(w->geometry(), platform::twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
        QCOMPARE(w->toolTip(), toolTip);
        QCOMPARE(w->property("text").toString(), text);
        QCOMPARE(w->font().family(), QStringLiteral("Arial"));
        QCOMPARE(w->font().pointSizeF(), 12.0);
        QCOMPARE(w->font().weight(), QFont::Bold);
    }

    void window()
    {
        Dialog &d = forms::Dialog().Load();
        QCOMPARE(d.windowTitle(), QStringLiteral("   Тамриск"));
        // A fixed dialog frame: the client area cannot be resized.
        QCOMPARE(d.minimumSize(), platform::twipsSize(4035, 2790));
        QCOMPARE(d.maximumSize(), platform::twipsSize(4035, 2790));
        QVERIFY(!(d.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(d.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!d.parentWidget());
        QVERIFY(d.Label1->wordWrap());
        // The banner's picture is shown at its natural size from the top-left corner.
        QVERIFY(!d.Image1->hasScaledContents());
        QCOMPARE(d.Image1->alignment(), Qt::AlignLeft | Qt::AlignTop);
    }

    void cancelHoldsTheFocusAndTabReachesYes()
    {
        Dialog &d = openFromMainWindow();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d.CancelButton));
        QCOMPARE(d.CancelButton->nextInFocusChain(), static_cast<QWidget *>(d.OKButton));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d.OKButton));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d.CancelButton));
    }

    void keys_data()
    {
        QTest::addColumn<bool>("tabFirst");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("ended");
        QTest::newRow("Enter presses Нет") << false << int(Qt::Key_Return) << true << false;
        QTest::newRow("keypad Enter presses Нет") << false << int(Qt::Key_Enter) << true << false;
        QTest::newRow("blank presses Нет") << false << int(Qt::Key_Space) << true << false;
        QTest::newRow("Escape does nothing") << false << int(Qt::Key_Escape) << false << false;
        QTest::newRow("Enter on Да ends") << true << int(Qt::Key_Return) << true << true;
        QTest::newRow("blank on Да ends") << true << int(Qt::Key_Space) << true << true;
        QTest::newRow("Escape on Да does nothing") << true << int(Qt::Key_Escape) << false << false;
    }

    void keys()
    {
        QFETCH(bool, tabFirst);
        QFETCH(int, key);
        QFETCH(bool, closed);
        QFETCH(bool, ended);
        Dialog &d = openFromMainWindow();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d.CancelButton));
        if (tabFirst)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QCOMPARE(!forms::Dialog().IsLoaded(), closed);
        QCOMPARE(ends, ended ? 1 : 0);
        QCOMPARE(forms::frmMain().IsLoaded(), !ended);
    }

    void farewellSoundOnEachShowingAndBannerClick()
    {
        Dialog &d = openFromMainWindow();
        QTRY_COMPARE(soundLog(), QStringList{farewell()});
        QTest::mouseClick(d.Image1, Qt::LeftButton);
        QTest::mouseClick(d.Image1, Qt::LeftButton);
        QCOMPARE(soundLog(), (QStringList{farewell(), farewell(), farewell()}));
        // A click on the label or the background plays nothing and closes nothing.
        QTest::mouseClick(d.Label1, Qt::LeftButton);
        QTest::mouseClick(&d, Qt::LeftButton, {}, QPoint(5, d.height() - 5));
        QCOMPARE(soundLog().size(), 3);
        QVERIFY(forms::Dialog().IsLoaded());

        // "Нет", then "Выход" again: a new confirmation, and the sound again.
        d.CancelButton->click();
        QVERIFY(!forms::Dialog().IsLoaded());
        openFromMainWindow();
        QTRY_COMPARE(soundLog().size(), 4);
        QCOMPARE(soundLog().last(), farewell());
    }

    void farewellReplacesALoopingLessonSound()
    {
        frmMain &main = forms::frmMain().Show();
        activate(&main);
        platform::sound().sndPlaySound(root.filePath("Huruj.wav"), platform::SND_ASYNC | platform::SND_LOOP);
        soundLog().clear();
        main.Vihod_Click();
        QTRY_COMPARE(soundLog(), QStringList{farewell()});
    }

    void missingFarewellFileChangesNothing()
    {
        QTemporaryDir empty;
        platform::setContentRootForTesting(QDir::toNativeSeparators(empty.path()));
        Dialog &d = openFromMainWindow();
        QTRY_COMPARE(soundLog(), QStringList{QStringLiteral("default")});
        d.OKButton->click();
        QCOMPARE(ends, 1);
        platform::setContentRootForTesting(QDir::toNativeSeparators(root.path()));
    }

    void switchingProgramsKeepsItOpenAndSilent()
    {
        Dialog &d = openFromMainWindow();
        QTRY_COMPARE(soundLog().size(), 1);
        switchToOtherProgram();
        activate(&d);
        {
            ForeignWindow other;
            activate(&d);
        }
        QCoreApplication::processEvents();
        QVERIFY(forms::Dialog().IsLoaded());
        QVERIFY(d.isVisible());
        QCOMPARE(soundLog().size(), 1);
    }

    void anotherWindowOfTheProgramClosesIt()
    {
        Dialog &d = openFromMainWindow();
        QPointer<QWidget> first(&d);
        activate(forms::frmMain().instanceIfLoaded());
        QVERIFY(!forms::Dialog().IsLoaded());
        QCOMPARE(platform::Forms::Count(), 1);
        QCOMPARE(ends, 0);
        // "Выход" while one is open: the click activates the main window first, then a new one opens.
        forms::frmMain()->Command7_Click();
        QCoreApplication::processEvents();
        QVERIFY(forms::Dialog().IsLoaded());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
    }

    void closeBoxOnlyClosesIt()
    {
        Dialog &d = openFromMainWindow();
        QTRY_COMPARE(soundLog().size(), 1);
        d.close();
        QVERIFY(!forms::Dialog().IsLoaded());
        QCOMPARE(ends, 0);
        QCOMPARE(platform::Forms::Count(), 1);
        QCOMPARE(soundLog().size(), 1);
    }

    void yesWithOnlyTheMainWindow()
    {
        Dialog &d = openFromMainWindow();
        QCOMPARE(platform::Forms::Count(), 2);
        QList<QPointer<QWidget>> windows{forms::frmMain().instanceIfLoaded(), &d};
        d.OKButton->click();
        QCOMPARE(ends, 1);
        QCOMPARE(countAtEnd, 0);
        QCOMPARE(platform::Forms::Count(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const auto &w : windows)
            QVERIFY(w.isNull());
    }

    void yesUnloadsTheLastLoadedFirstThenEnds()
    {
        frmMain &main = forms::frmMain().Show();
        // Loads frmKuran, frmNamaz and frmTajwid hidden, then frmArab.
        main.Command1_Click();
        activate(&main);
        main.Command7_Click();
        QCoreApplication::processEvents();
        QVERIFY(forms::Dialog().IsLoaded());

        QList<platform::Form *> loaded;
        for (int i = 0; i < platform::Forms::Count(); ++i)
            loaded << platform::Forms::Item(i);
        const QList<platform::Form *> expected{forms::frmMain().instanceIfLoaded(), forms::frmKuran().instanceIfLoaded(),
                                               forms::frmNamaz().instanceIfLoaded(), forms::frmTajwid().instanceIfLoaded(),
                                               forms::frmArab().instanceIfLoaded(), forms::Dialog().instanceIfLoaded()};
        QCOMPARE(loaded, expected);

        // The windows are destroyed in the order in which they were unloaded.
        QList<int> order;
        for (int i = 0; i < loaded.size(); ++i)
            connect(loaded[i]->frame(), &QObject::destroyed, this, [&order, i] { order << i; });
        forms::Dialog()->OKButton->click();
        QCOMPARE(ends, 1);
        QCOMPARE(countAtEnd, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(order, (QList<int>{5, 4, 3, 2, 1, 0}));
        QVERIFY(!forms::frmMain().IsLoaded());
        QVERIFY(!forms::frmArab().IsLoaded());
    }
};

QTEST_MAIN(TestExitDialog)
#include "tst_exitdialog.moc"
