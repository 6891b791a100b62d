// The page loaders: the picture, the paths built, the selected row and the text
// of chosen rows of each table, and what a missing or broken content file does.
#include "lessonsupport.h"

#include "PlayerControls.h"
#include "shared/richtextbox.h"

#include <QCheckBox>
#include <QListWidget>
#include <QTest>

using namespace lessontest;
using tamrisk::CurrentPage;
using tamrisk::CurrentRtfPath;
using tamrisk::CurrentWavPath;

// The fixture writes one content tree for the whole run; the services and loader hook live as
// members, so they last as long as the test object and are handed to setUpContent together with
// the temporary folder.
class TestLessonLoaders : public QObject
{
    Q_OBJECT
    platform::ScopedServices services;
    tamrisk::ScopedPageLoaderHook loaderHook;

    // content_ owns the temporary folder and root_ is the root that setUpContent reports for it;
    // every expected path below is root_ followed by the table's backslash-led relative path.
    QTemporaryDir content_;
    QString root_;

    QString hostFile(const QString &relative) const { return platform::hostPath(root_ + relative); }

private slots:
    void initTestCase()
    {
        // If this check fails in initTestCase, QTest runs none of the test functions.
        QVERIFY(setUpContent(content_, root_, services, loaderHook));
    }
    void init()
    {
        // The shared root is set again before each test because several tests point the services
        // at another folder; resetProgram runs before and after each test so that nothing one test
        // leaves behind reaches the next.
        services.contentRoot(root_);
        resetProgram();
    }
    void cleanup() { resetProgram(); }

    void chosenRows_data()
    {
        QTest::addColumn<Lesson>("lesson");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("bitmap");
        QTest::addColumn<QString>("wav");
        QTest::addColumn<QString>("rtf"); // empty: the lesson has no text pages

        // Captions, bitmaps and paths come from each lesson's table, not from the row number; in
        // each lesson here the bitmap is the title page's number plus the row, so tajweed row 13
        // gives 136 + 13 = 149.
        QTest::newRow("suras title page") << Lesson::Kuran << 0 << "Обложка" << 120 << "\\WavKuran\\0.wav" << "\\RtfKuran\\0.rtf";
        QTest::newRow("suras row 1 caption keeps its blank") << Lesson::Kuran << 1 << "1 " << 121 << "\\WavKuran\\1.wav" << "\\RtfKuran\\1.rtf";
        QTest::newRow("suras last") << Lesson::Kuran << 15 << "114" << 135 << "\\WavKuran\\114.wav" << "\\RtfKuran\\114.rtf";
        QTest::newRow("tajweed title page") << Lesson::Tajwid << 0 << "Введение" << 136 << "\\WavTajwid\\t00.wav" << "\\RtfTajwid\\t00.rtf";
        QTest::newRow("tajweed row 13") << Lesson::Tajwid << 13 << "13" << 149 << "\\WavTajwid\\107.wav" << "\\RtfTajwid\\107.rtf";
        QTest::newRow("tajweed row 17") << Lesson::Tajwid << 17 << "17" << 153 << "\\WavTajwid\\100_1_5.wav" << "\\RtfTajwid\\100_1_5.rtf";
        QTest::newRow("tajweed last keeps capitals") << Lesson::Tajwid << 22 << "22" << 158 << "\\WavTajwid\\KAHF_77.wav" << "\\RtfTajwid\\KAHF_77.rtf";
        QTest::newRow("arabic title page") << Lesson::Arab << 0 << "Введение" << 159 << "\\Arab\\001.wav" << "\\Arab\\001.rtf";
        // Here the sound name and the text name differ, so the sound path and the text path must
        // each be read from their own list.
        QTest::newRow("arabic row 1 sound and text differ") << Lesson::Arab << 1 << "1" << 160 << "\\Arab\\sprava.wav" << "\\Arab\\0011.rtf";
        QTest::newRow("arabic row 9") << Lesson::Arab << 9 << "9" << 168 << "\\Arab\\b23.wav" << "\\Arab\\b23.rtf";
        QTest::newRow("arabic row 41") << Lesson::Arab << 41 << "41" << 200 << "\\Arab\\b09.wav" << "\\Arab\\b09.rtf";
        QTest::newRow("arabic last") << Lesson::Arab << 55 << "55" << 214 << "\\Arab\\028.wav" << "\\Arab\\028.rtf";
        // An empty rtf column marks the prayer lesson, which has no text list and no text box.
        QTest::newRow("prayer first") << Lesson::Namaz << 0 << "1" << 234 << "\\Namaz\\1.wav" << "";
        QTest::newRow("prayer row 1") << Lesson::Namaz << 1 << "2" << 235 << "\\Namaz\\2.wav" << "";
        // Rows 11 and 13 repeat row 1's sound file, so the sound path for a row comes from the
        // table and not from the caption.
        QTest::newRow("prayer row 11 shares row 1's sound") << Lesson::Namaz << 11 << "12" << 245 << "\\Namaz\\2.wav" << "";
        QTest::newRow("prayer row 13 shares row 1's sound") << Lesson::Namaz << 13 << "14" << 247 << "\\Namaz\\2.wav" << "";
        QTest::newRow("prayer row 10") << Lesson::Namaz << 10 << "11" << 244 << "\\Namaz\\9.wav" << "";
        QTest::newRow("prayer row 16") << Lesson::Namaz << 16 << "17" << 250 << "\\Namaz\\0.wav" << "";
        QTest::newRow("prayer last") << Lesson::Namaz << 17 << "18" << 251 << "\\Namaz\\0.wav" << "";
    }
    void chosenRows()
    {
        QFETCH(Lesson, lesson);
        QFETCH(int, row);
        QFETCH(QString, caption);
        QFETCH(int, bitmap);
        QFETCH(QString, wav);
        QFETCH(QString, rtf);

        // The form is used hidden, and the loader is run against the player for the chosen lesson.
        LessonPlayer &player = slotOf(lesson).Hide();
        // The earlier path is set before loading so the prayer rows, which have no text pages, can
        // show that their loader leaves CurrentRtfPath untouched.
        const QString earlierText = QStringLiteral("as the last text loader left it");
        CurrentRtfPath = earlierText;
        // The record log is cleared so that only sounds from this load are checked.
        clearRecords();

        // The loader takes the page from the global CurrentPage and not from an argument; the
        // comparison below shows that it leaves the value unchanged.
        CurrentPage = static_cast<qint16>(row);
        runLoaderOf(lesson);

        QCOMPARE(CurrentPage, row);
        // The root and the table path are joined with no separator added, because each table path
        // begins with a backslash.
        QCOMPARE(CurrentWavPath, root_ + wav);
        QCOMPARE(player.List1->currentRow(), row);
        QCOMPARE(player.List1->currentItem()->text(), caption);
        // The expected picture is taken from the same resource call by number, and the two are
        // compared as images.
        const QPixmap expected = platform::LoadResPicture(bitmap);
        QVERIFY2(!expected.isNull(), "the page picture is compiled in");
        QCOMPARE(player.Image1->pixmap().toImage(), expected.toImage());
        if (rtf.isEmpty()) {
            QCOMPARE(CurrentRtfPath, earlierText);
            QVERIFY(!player.rtfBox);
        } else {
            QCOMPARE(CurrentRtfPath, root_ + rtf);
            // For "\\Arab\\0011.rtf", section 1 is "Arab" (section 0 is the empty text before the
            // leading backslash), and the base name of the rest is "0011"; pageMark of these is
            // the text expected in the box.
            const QString folder = rtf.section(QLatin1Char('\\'), 1, 1);
            const QString name = QFileInfo(rtf.section(QLatin1Char('\\'), 2)).completeBaseName();
            QCOMPARE(player.rtfBox->toPlainText().trimmed(), pageMark(folder, name));
        }
        // Auto-play stays off in this test, so loading a page alone must record no sound.
        QVERIFY2(soundLog().isEmpty(), "nothing plays while auto-play is off");
    }

    // The lists hold the table, column by column, in every player.
    void listsHoldTheTable_data()
    {
        QTest::addColumn<Lesson>("lesson");
        QTest::addColumn<int>("rows");
        QTest::newRow("frmArab") << Lesson::Arab << 56;
        QTest::newRow("frmTajwid") << Lesson::Tajwid << 23;
        QTest::newRow("frmNamaz") << Lesson::Namaz << 18;
        QTest::newRow("frmKuran") << Lesson::Kuran << 16;
    }
    void listsHoldTheTable()
    {
        QFETCH(Lesson, lesson);
        QFETCH(int, rows);
        LessonPlayer &player = slotOf(lesson).Hide();
        // The row count is checked against the table and against every list, so a short list would
        // fail here before any item is read.
        const QList<tamrisk::PageRow> &table = pagesOf(lesson);
        QCOMPARE(table.size(), rows);
        QCOMPARE(player.List1->count(), rows);
        QCOMPARE(player.listResNomBMP->count(), rows);
        QCOMPARE(player.listPathNameWAV->count(), rows);
        // Only the prayer lesson has neither a text-path list nor a text box; every other lesson
        // has both.
        QCOMPARE(player.ListPathNameRTF != nullptr, lesson != Lesson::Namaz);
        QCOMPARE(player.rtfBox != nullptr, lesson != Lesson::Namaz);
        for (int i = 0; i < rows; ++i) {
            QCOMPARE(player.List1->item(i)->text(), table[i].caption);
            QCOMPARE(player.listResNomBMP->item(i)->text(), table[i].bitmap);
            QCOMPARE(player.listPathNameWAV->item(i)->text(), table[i].wav);
            if (player.ListPathNameRTF) {
                QCOMPARE(player.ListPathNameRTF->count(), rows);
                QCOMPARE(player.ListPathNameRTF->item(i)->text(), table[i].rtf);
            }
        }
        // The prayer lesson's text-path list is null, so the if step skips it.
        for (QListWidget *hidden : {player.listResNomBMP, player.listPathNameWAV, player.ListPathNameRTF})
            if (hidden) {
                QVERIFY(!hidden->isVisibleTo(&player));
                QCOMPARE(hidden->focusPolicy(), Qt::NoFocus);
            }
    }

    // The root is joined as it stands: a root folder's backslash doubles at the join.
    void rootEndingInBackslash()
    {
        // The root is changed only after the form is obtained, so only this one page load uses the
        // drive root.
        LessonPlayer &player = tamrisk::forms::frmKuran().Hide();
        services.contentRoot(QStringLiteral("Z:\\"));
        CurrentPage = 2;
        tamrisk::LoadKuranPage();
        // "Z:\\" joined with "\\WavKuran\\94.wav" keeps both backslashes; Kuran row 2 is the page
        // whose files are named 94.
        QCOMPARE(CurrentWavPath, QStringLiteral("Z:\\\\WavKuran\\94.wav"));
        QCOMPARE(CurrentRtfPath, QStringLiteral("Z:\\\\RtfKuran\\94.rtf"));
        QCOMPARE(player.List1->currentRow(), 2);
        // The page text cannot be read under this root, so the box is left empty.
        QVERIFY(player.rtfBox->toPlainText().isEmpty());
    }

    // A page text that cannot be shown leaves the box empty, never the previous page's
    // text; the loader's other steps run as usual. A page cut short shows what could
    // be read of it, and nothing of the page before.
    void unreadablePageText_data()
    {
        QTest::addColumn<QString>("kind");        // how the page's file is broken
        QTest::addColumn<QByteArray>("contents"); // for "file"
        QTest::addColumn<QString>("shown");       // the box's text afterwards
        QTest::newRow("missing") << "missing" << QByteArray() << "";
        QTest::newRow("a folder in its place") << "folder" << QByteArray() << "";
        QTest::newRow("not rtf") << "file" << QByteArray("This is a plain text file, not a page.") << "";
        // The explicit length of 14 keeps every byte, including those after the leading zero byte.
        QTest::newRow("garbage bytes") << "file" << QByteArray("\x00\xff\xfe{\\rtf1 late", 14) << "";
        QTest::newRow("empty file") << "file" << QByteArray() << "";
        QTest::newRow("cut short") << "file" << QByteArray("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Half a page")
                                   << "Half a page";
        QTest::newRow("larger than the reader accepts")
            << "file" << QByteArray("{\\rtf1 ") + QByteArray(richtext::MaxRtfFileSize, 'a') + "}" << "";
    }
    void unreadablePageText()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, contents);
        QFETCH(QString, shown);
        // Each row writes its own content tree, so the broken file never reaches the shared
        // content_.
        QTemporaryDir broken;
        QVERIFY(broken.isValid());
        QVERIFY(writeContent(broken.path()));
        // Arabic row 3 reads 003.rtf, and that file is removed first; the "missing" kind leaves it
        // removed.
        const QString file = broken.path() + QStringLiteral("/Arab/003.rtf");
        QVERIFY(QFile::remove(file));
        if (kind == QLatin1String("folder"))
            QVERIFY(QDir(broken.path()).mkpath(QStringLiteral("Arab/003.rtf")));
        else if (kind == QLatin1String("file"))
            QVERIFY(writeFile(file, contents));
        services.contentRoot(broken.path());

        // The form is obtained after the root is switched, so the first page's text it shows comes
        // from the fresh tree.
        LessonPlayer &player = tamrisk::forms::frmArab().Hide();
        QVERIFY(!player.rtfBox->toPlainText().isEmpty()); // the first page's text stands
        // Auto-play is turned on so the log shows that sound still plays when the text fails.
        player.Avto->setChecked(true);
        clearRecords();

        CurrentPage = 3;
        tamrisk::LoadArabPage();

        QCOMPARE(player.rtfBox->toPlainText().trimmed(), shown);
        QCOMPARE(player.Image1->pixmap().toImage(), platform::LoadResPicture(162).toImage());
        QCOMPARE(CurrentWavPath, broken.path() + QStringLiteral("\\Arab\\003.wav"));
        QCOMPARE(CurrentRtfPath, broken.path() + QStringLiteral("\\Arab\\003.rtf"));
        QCOMPARE(player.List1->currentRow(), 3);
        // With auto-play on, one page load records the page's sound twice, and a broken text does
        // not stop it.
        QCOMPARE(soundLog(), QStringList({"play 003", "play 003"}));

        // The next page with a text shows it again.
        CurrentPage = 4;
        tamrisk::LoadArabPage();
        QCOMPARE(player.rtfBox->toPlainText().trimmed(), pageMark(QStringLiteral("Arab"), QStringLiteral("004")));
    }

    // A page whose sound file is missing sounds the default sound where auto-play asks.
    void missingSoundPlaysDefault()
    {
        QTemporaryDir broken;
        QVERIFY(broken.isValid());
        QVERIFY(writeContent(broken.path()));
        // Kuran row 2 is the page named 94, so removing its sound file affects only the second
        // step.
        QVERIFY(QFile::remove(broken.path() + QStringLiteral("/WavKuran/94.wav")));
        services.contentRoot(broken.path());

        LessonPlayer &player = tamrisk::forms::frmKuran().Show();
        player.Avto->setChecked(true);
        clearRecords();
        player.Next_Click(); // to "1"
        player.Next_Click(); // to "94", whose sound is missing
        // Each step records two entries: row 1 plays its own sound, and row 2, whose file is
        // missing, gives the default sound.
        QCOMPARE(soundLog(), QStringList({"play 1", "play 1", "default", "default"}));
        QCOMPARE(player.List1->currentRow(), 2);
        // Pressing play on the same page again falls back to the default sound.
        player.Play_Click();
        QCOMPARE(soundLog().last(), QStringLiteral("default"));
    }

    // A bitmap number without a picture gives an empty picture and nothing else changes.
    void missingBitmapGivesEmptyPicture_data()
    {
        QTest::addColumn<QString>("bitmapText");
        QTest::newRow("no such picture") << "999";
        QTest::newRow("not a number") << "abc";
        QTest::newRow("empty") << "";
    }
    void missingBitmapGivesEmptyPicture()
    {
        QFETCH(QString, bitmapText);
        LessonPlayer &player = tamrisk::forms::frmTajwid().Hide();
        QVERIFY(!player.Image1->pixmap().isNull());
        // The stored bitmap text for row 5 is overwritten; "abc" and the empty text are not
        // numbers at all.
        player.listResNomBMP->item(5)->setText(bitmapText);
        CurrentPage = 5;
        tamrisk::LoadTajwidPage();
        QVERIFY(player.Image1->pixmap().isNull());
        QCOMPARE(player.List1->currentRow(), 5);
        // The sound, the text and the selected row still come from row 5 (t03), so a bad bitmap
        // affects only the picture.
        QCOMPARE(CurrentWavPath, root_ + QStringLiteral("\\WavTajwid\\t03.wav"));
        QCOMPARE(player.rtfBox->toPlainText().trimmed(), pageMark(QStringLiteral("RtfTajwid"), QStringLiteral("t03")));
    }
};

QTEST_MAIN(TestLessonLoaders)
#include "tst_lesson_loaders.moc"
