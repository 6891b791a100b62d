// The chapter menus and the articles they open.
#include "readerfixture.h"

#include "Module1.h"
#include "frmDocument.h"
#include "frmMain.h"

#include "shared/richtextbox.h"

#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <unistd.h>

using namespace vorelan;
using platform::Forms;

namespace {

struct ChapterRow
{
    const char *menu;
    const char *item;
    const char *caption;
    const char *file;
};

// Rows are grouped by menu in the order the menus show them; in mnuKuran the item mnu35 comes
// before mnu34, and chapterMenusInOrder holds the menu to that order.
const ChapterRow Chapters[] = {
    {"mnu1", "mnu11", "Столпы", "Stolpi.rtf"},
    {"mnu1", "mnu12", "Аяты об единобожии", "12.rtf"},
    {"mnu1", "mnu13", "О намазе", "13.rtf"},
    {"mnu1", "mnu14", "Пути приближения к Аллаху", "14.rtf"},
    {"mnu1", "mnu15", "Ад и Рай", "15.rtf"},
    {"mnu1", "mnu16", "Запреты", "16.rtf"},
    {"mnu1", "mnu17", "Словарик", "17.rtf"},
    {"mnu2", "mnu21", "Арабы до пророчества", "21.rtf"},
    {"mnu2", "mnu22", "Сарвил (мир ему) до пророчества", "22.rtf"},
    {"mnu2", "mnu23", "Пророчество Сарвила (мир ему)", "23.rtf"},
    {"mnu2", "mnu24", "Сподвижники - передатчики хадисов", "24.rtf"},
    {"mnu2", "mnu25", "Учёные Ворелана", "25.rtf"},
    {"mnu3", "mnu31", "Перевод", "31.rtf"},
    {"mnu3", "mnu32", "Толкование", "32.rtf"},
    {"mnu3", "mnu33", "Пословный перевод Аль-Фатихи", "33.rtf"},
    {"mnuKuran", "mnu35", "Перевод Тарвена", "35.rtf"},
    {"mnuKuran", "mnu34", "Перевод Лустравского", "34.rtf"},
};

// For "Stolpi.rtf" this gives "Article Stolpi.rtf"; toLatin1 keeps the name intact only because
// every file name in the table is ASCII.
QByteArray markerOf(const QString &file)
{
    return "Article " + file.toLatin1();
}

} // namespace

class TestReaderArticles : public QObject
{
    Q_OBJECT

    std::unique_ptr<readertest::Sandbox> box;
    // Not deleted by the test: the window is unloaded by the sandbox's destructor, so it is only
    // cleared in cleanup.
    frmMain *main = nullptr;

private slots:
    void init()
    {
        // The sandbox comes first, so its services already point at the temporary folders when the
        // window is created.
        box = std::make_unique<readertest::Sandbox>();
        for (const ChapterRow &c : Chapters)
            box->writeArticle(QString::fromLatin1(c.file), markerOf(QString::fromLatin1(c.file)));
        main = readertest::showMainWindow();
        QVERIFY(QTest::qWaitForWindowExposed(main));
    }
    void cleanup()
    {
        // Destroying the sandbox unloads every window, the main one included, so main dangles
        // afterwards and is set to null.
        box.reset();
        main = nullptr;
    }

    void chapterMenusInOrder()
    {
        // For each menu the expected captions are the table rows naming it, in table order; a
        // separator, a disabled or hidden item, or a checkable one fails the test.
        for (const char *name : {"mnu1", "mnu2", "mnu3", "mnuKuran"}) {
            auto *menu = main->findChild<QMenu *>(QString::fromLatin1(name));
            QVERIFY(menu);
            QStringList expected;
            for (const ChapterRow &c : Chapters) {
                if (qstrcmp(c.menu, name) == 0)
                    expected << QString::fromUtf8(c.caption);
            }
            QStringList actual;
            QStringList names;
            for (const QAction *a : menu->actions()) {
                QVERIFY2(!a->isSeparator(), name);
                QVERIFY(a->isEnabled() && a->isVisible() && !a->isCheckable());
                actual << a->text();
                names << a->objectName();
            }
            QCOMPARE(actual, expected);
            // Captions alone do not pin the order of the two mnuKuran items, so their object names
            // are checked as well.
            if (qstrcmp(name, "mnuKuran") == 0)
                QCOMPARE(names, (QStringList{"mnu35", "mnu34"}));
        }
    }

    void chapterOpensItsArticle_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("file");
        for (const ChapterRow &c : Chapters)
            QTest::newRow(c.item) << QString::fromLatin1(c.item) << QString::fromLatin1(c.file);
    }
    void chapterOpensItsArticle()
    {
        QFETCH(QString, item);
        QFETCH(QString, file);
        auto *action = main->findChild<QAction *>(item);
        QVERIFY(action);
        action->trigger();
        frmDocument *doc = main->ActiveForm();
        QVERIFY(doc);
        // Exactly one sub-window: opening a chapter creates its own window and nothing more.
        QCOMPARE(main->mdiArea->subWindowList().size(), 1);
        // The box was given the content root, one backslash and the name.
        QCOMPARE(doc->rtfText->fileName(), platform::contentRoot() + QLatin1Char('\\') + file);
        // The caption is the display form of the path, while the box keeps the backslash form
        // checked just above.
        QCOMPARE(doc->windowTitle(), platform::displayPath(box->articlePath(file)));
        // Trimmed because the article ends in \par, which can leave a trailing line break in the
        // plain text.
        QCOMPARE(doc->rtfText->toPlainText().trimmed(), QString::fromLatin1(markerOf(file)));
        // The sandbox's message box records every prompt, so an empty list means the open raised
        // no message.
        QVERIFY(box->messages.isEmpty());
    }

    void stolpiIsMatchedWithItsCapital()
    {
        // Two files whose names differ from Stolpi.rtf only in case; the item must still open the
        // file init wrote, whose marker is "Article Stolpi.rtf".
        box->writeArticle(QStringLiteral("stolpi.rtf"), "lower case");
        box->writeArticle(QStringLiteral("STOLPI.RTF"), "upper case");
        main->mnu11->trigger();
        QCOMPARE(main->ActiveForm()->rtfText->toPlainText().trimmed(), QStringLiteral("Article Stolpi.rtf"));
        QVERIFY(main->ActiveForm()->windowTitle().endsWith(QStringLiteral("Stolpi.rtf")));
    }

    void captionIsTheContentRootAndTheName()
    {
        main->mnu11->trigger();
        const QString expected = platform::displayPath(platform::contentRoot() + QStringLiteral("\\Stolpi.rtf"));
        QCOMPARE(main->ActiveForm()->windowTitle(), expected);
        // The user sees the host's form of the path, without mixed separators.
        QVERIFY(!expected.contains(QLatin1Char('\\')) || !expected.contains(QLatin1Char('/')));
    }

    // Each trigger makes a window of its own even for the same article; the last one created is
    // the active one.
    void sameArticleTwiceGivesTwoWindows()
    {
        main->mnu12->trigger();
        main->mnu12->trigger();
        const QList<QMdiSubWindow *> windows = main->mdiArea->subWindowList(QMdiArea::CreationOrder);
        QCOMPARE(windows.size(), 2);
        QVERIFY(windows.at(0) != windows.at(1));
        QCOMPARE(windows.at(0)->windowTitle(), windows.at(1)->windowTitle());
        auto text = [](QMdiSubWindow *w) { return qobject_cast<frmDocument *>(w->widget())->rtfText->toPlainText(); };
        QCOMPARE(text(windows.at(0)), text(windows.at(1)));
        QVERIFY(!text(windows.at(0)).isEmpty());
        QCOMPARE(main->ActiveForm()->subWindow(), windows.at(1));
    }

    void chaptersUseUpNumbers()
    {
        main->mnu21->trigger();
        main->mnu31->trigger();
        main->mnu33->trigger();
        main->mnuFileNew->trigger();
        // The three chapter windows use Document 1 to 3, so the next blank window is Document 4.
        QCOMPARE(main->ActiveForm()->windowTitle(), QStringLiteral("Document 4"));
    }

    void articleLandsInTheNewWindowNotTheActiveOne()
    {
        // The blank window takes Document 1; the chapter must open in a second window and leave
        // this one empty and unrenamed.
        main->mnuFileNew->trigger();
        frmDocument *before = main->ActiveForm();
        main->mnu15->trigger();
        QCOMPARE(before->windowTitle(), QStringLiteral("Document 1"));
        QVERIFY(before->rtfText->toPlainText().isEmpty());
        QVERIFY(main->ActiveForm() != before);
        QCOMPARE(main->ActiveForm()->rtfText->toPlainText().trimmed(), QStringLiteral("Article 15.rtf"));
    }

    void windowIsNumberedWhileTheArticleLoads()
    {
        // The box reports the new text while the article loads; the caption
        // the window has at that moment is recorded.
        QStringList captionsDuringLoad;
        // Each document is hooked only once, because subWindowActivated can fire again for a
        // window already seen.
        QSet<frmDocument *> watched;
        QObject watching; // ends the watch with this test
        // Each newly activated document gets a hook on its box's Change signal that records the
        // window's caption at that moment.
        connect(main->mdiArea, &QMdiArea::subWindowActivated, &watching, [&](QMdiSubWindow *w) {
            auto *doc = w ? qobject_cast<frmDocument *>(w->widget()) : nullptr;
            if (!doc || watched.contains(doc))
                return;
            watched.insert(doc);
            connect(doc->rtfText, &richtext::RichTextBox::Change, &watching,
                    [&captionsDuringLoad, doc] { captionsDuringLoad << doc->windowTitle(); });
        });
        main->activateWindow();
        // The main window is made active before any window is created, since the hooks are
        // attached from subWindowActivated.
        QVERIFY(QTest::qWaitForWindowActive(main));
        main->mnuFileNew->trigger();
        main->mnu16->trigger();
        // One Change is recorded, from the article window while it still carries its number: New
        // used Document 1, so the article window is Document 2.
        QCOMPARE(captionsDuringLoad, QStringList{QStringLiteral("Document 2")});
        // Once loading has finished, the number gives way to the article's display path.
        QCOMPARE(main->ActiveForm()->windowTitle(), platform::displayPath(box->articlePath("16.rtf")));
    }

    void articleThatCannotBeOpened_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::addColumn<bool>("unreadable");
        QTest::addColumn<bool>("folder");        // a folder under the article's name
        // A null array means no file at all; the "empty file" row's non-null empty array makes a
        // zero-byte file, a distinction the isNull test below relies on.
        QTest::newRow("missing") << QByteArray() << false << false;
        QTest::newRow("not RTF") << QByteArray("plain text, no rich text here\n") << false << false;
        QTest::newRow("empty file") << QByteArray("") << false << false;
        QTest::newRow("unreadable") << QByteArray("{\\rtf1\\ansi text\\par}") << true << false;
        QTest::newRow("a folder in its place") << QByteArray() << false << true;
        // The header and the closing brace add 8 bytes, so the file is MaxRtfFileSize + 8 bytes
        // long, over the limit.
        QTest::newRow("larger than the reader accepts")
            << QByteArray("{\\rtf1 ") + QByteArray(richtext::MaxRtfFileSize, 'a') + "}" << false << false;
    }
    void articleThatCannotBeOpened()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, unreadable);
        QFETCH(bool, folder);
        // Permissions do not stop the superuser, so the unreadable case could not fail to open and
        // is skipped.
        if (unreadable && ::geteuid() == 0)
            QSKIP("the superuser reads every file");
        const QString file = box->content.filePath(QStringLiteral("17.rtf"));
        // The file init wrote is removed first, so the "missing" row finds nothing and the
        // "folder" row can make a directory under that name.
        QFile::remove(file);
        if (folder) {
            QVERIFY(QDir().mkpath(file));
        } else if (!content.isNull()) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
            f.close();
            if (unreadable)
                QVERIFY(f.setPermissions(QFileDevice::Permissions()));
        }

        // Stolpi is opened first, as Document 1, to show that the failed open leaves other windows
        // untouched.
        main->mnu11->trigger();
        frmDocument *earlier = main->ActiveForm();
        const QString earlierText = earlier->rtfText->toPlainText();
        main->mnu17->trigger();

        frmDocument *doc = main->ActiveForm();
        QVERIFY(doc != earlier);
        // The failed open still uses up number 2 and leaves its window open but empty.
        QCOMPARE(doc->windowTitle(), QStringLiteral("Document 2"));
        QVERIFY(doc->rtfText->toPlainText().isEmpty());
        QCOMPARE(box->messages.size(), 1);
        QVERIFY2(box->messages.first().contains(platform::displayPath(box->articlePath("17.rtf"))),
                 qPrintable(box->messages.first()));
        // Nothing else changes.
        QCOMPARE(earlier->rtfText->toPlainText(), earlierText);
        QCOMPARE(earlier->windowTitle(), platform::displayPath(box->articlePath("Stolpi.rtf")));
        // The failed window is not closed: both windows remain.
        QCOMPARE(main->mdiArea->subWindowList().size(), 2);
        main->mnuFileNew->trigger();
        // Numbering carries on after the failure, at 3.
        QCOMPARE(main->ActiveForm()->windowTitle(), QStringLiteral("Document 3"));
    }
};

QTEST_MAIN(TestReaderArticles)
#include "tst_reader_articles.moc"
