// Printing the active document through the print dialog.
#include "readerfixture.h"

#include "Module1.h"
#include "frmDocument.h"
#include "frmMain.h"

#include "platform/printdialog.h"
#include "platform/services.h"
#include "shared/richtextbox.h"
#include "support/fakeprintdialog.h"

#include <QMdiSubWindow>
#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QTest>
#include <QTextCursor>
#include <QToolBar>

#include <optional>

using namespace vorelan;
using platform::Forms;

namespace {

using testsupport::FakePrintDialog;

const QString Text = QStringLiteral("Alpha Beta Gamma");

} // namespace

// Each test gets a fresh sandbox, a fresh script and a fake print dialog installed before the main
// window is shown. The fake records every dialog it is asked to show in script.shown and writes
// its print to script.pdf, which the tests read back page by page.
class TestReaderPrint : public QObject
{
    Q_OBJECT

    std::unique_ptr<readertest::Sandbox> box;
    // Set by init and cleared in cleanup; it is never deleted here.
    frmMain *main = nullptr;
    // Shared with the fake dialog through a pointer, so it must outlive the installed override;
    // init resets it before the override is made.
    FakePrintDialog::Script script;
    // Optional so the override can start in init and end in cleanup, before the sandbox goes.
    std::optional<platform::ScopedServices> printing;

    frmDocument *documentWithText()
    {
        // New opens a document that becomes the active form; that form is the one filled and
        // returned.
        main->mnuFileNew->trigger();
        frmDocument *doc = main->ActiveForm();
        doc->rtfText->setPlainText(Text);
        return doc;
    }
    void select(frmDocument *doc, const QString &word)
    {
        QTextCursor c(doc->rtfText->document());
        // The anchor goes to the word's first occurrence and extends over its length; for example,
        // Beta spans 6 to 10 in Text.
        c.setPosition(Text.indexOf(word));
        c.setPosition(Text.indexOf(word) + word.size(), QTextCursor::KeepAnchor);
        doc->rtfText->setTextCursor(c);
        // Confirms that the editor's own SelLength agrees with the cursor just set.
        QCOMPARE(doc->rtfText->SelLength(), word.size());
    }
    // The printed pages, each as its text with blanks simplified. The box
    // numbers its pages at their foot.
    QStringList printed() const
    {
        // A missing file becomes a marker page, so comparisons fail with a readable difference
        // rather than an empty list.
        if (!QFile::exists(script.pdf))
            return {QStringLiteral("<nothing printed>")};
        QStringList pages = readertest::pdfText(script.pdf).split(QLatin1Char('\f'));
        // Pages are split at form feeds, and a trailing one leaves an empty last piece to drop; a
        // single piece is never dropped.
        if (pages.size() > 1 && pages.last().trimmed().isEmpty())
            pages.removeLast();
        for (QString &page : pages)
            page = page.simplified();
        return pages;
    }
    // One printed page that shows `text`.
    static QStringList onePage(const QString &text)
    {
        // The page number follows the body after a space: "Beta" gives "Beta 1", and an empty body
        // gives just "1".
        return {text.isEmpty() ? QStringLiteral("1") : text + QStringLiteral(" 1")};
    }

private slots:
    void init()
    {
        box = std::make_unique<readertest::Sandbox>();
        // Cleared so that fields set by one test, such as confirm or userMarks, do not carry over
        // to the next.
        script = FakePrintDialog::Script();
        script.pdf = box->content.filePath(QStringLiteral("printed.pdf"));
        // The fake dialog takes a pointer to script, the same object the tests read afterwards.
        printing.emplace().printDialog(std::make_unique<FakePrintDialog>(&script));
        main = readertest::showMainWindow();
        // Waiting for exposure lets menu triggers and toolbar clicks act on a visible window.
        QVERIFY(QTest::qWaitForWindowExposed(main));
    }
    void cleanup()
    {
        // Overrides end in the reverse order of their start.
        printing.reset();
        box.reset();
        main = nullptr;
    }

    void nothingWithoutADocument()
    {
        // Both the menu item and the toolbar button are tried with no document open; neither may
        // show a dialog, print or report a message.
        main->mnuFilePrint->trigger();
        QTest::mouseClick(main->tbToolBar->widgetForAction(main->tbButtonPrint), Qt::LeftButton);
        QVERIFY(script.shown.isEmpty());
        QVERIFY(!QFile::exists(script.pdf));
        QCOMPARE(box->messages.size(), 0);
    }

    // The real print dialog, as the user sees it; it is looked at and cancelled.
    void realDialogAsTheUserSeesIt_data()
    {
        QTest::addColumn<bool>("withSelection");
        QTest::newRow("nothing selected") << false;
        QTest::newRow("a word selected") << true;
    }
    void realDialogAsTheUserSeesIt()
    {
        QFETCH(bool, withSelection);
        // The same override is switched to the platform's real dialog for this test only; init
        // installs the fake again for the next test.
        printing->printDialog(platform::makeRealPrintDialog());
        frmDocument *doc = documentWithText();
        if (withSelection)
            select(doc, QStringLiteral("Beta"));
        // The defaults are the opposite of what is expected, so a dialog that never appears, or a
        // lambda that stops early, fails the checks.
        struct Seen
        {
            bool found = false;
            QString title;
            bool pageRanges = true;
            bool selectionOffered = false;
            QPrinter::PrintRange range = QPrinter::PageRange;
            bool optionsShown = false;
            QStringList rangeControls;      // found on screen
            QStringList enabledRangeChoices; // of them, those the user could pick
        } seen;
        QObject scope; // the look ends with this test, whether a dialog came or not
        // The zero timer fires from the event loop that runs while the modal dialog is open, so
        // the lambda finds the dialog as the active modal widget. If none is open, the lambda
        // returns and found stays false.
        QTimer::singleShot(0, &scope, [&seen] {
            auto *dialog = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            seen.found = true;
            seen.title = dialog->windowTitle();
            seen.pageRanges = dialog->testOption(QAbstractPrintDialog::PrintPageRange);
            seen.selectionOffered = dialog->testOption(QAbstractPrintDialog::PrintSelection);
            seen.range = dialog->printer()->printRange();
            // The print range sits on the dialog's folded part: open it as the user would.
            for (auto *button : dialog->findChildren<QPushButton *>()) {
                if (button->isVisible() && button->text().contains(QLatin1String(">>"))) {
                    QTest::mouseClick(button, Qt::LeftButton);
                    break;
                }
            }
            auto *pagesFrom = dialog->findChild<QWidget *>(QStringLiteral("printRange"));
            // qWaitFor keeps events flowing until the folded part's range box is visible or the
            // default timeout passes.
            seen.optionsShown = pagesFrom && QTest::qWaitFor([pagesFrom] { return pagesFrom->isVisible(); });
            // Each of these controls that is on screen is recorded, and recorded again if the user
            // could use it.
            for (const char *name : {"printRange", "from", "to", "pagesRadioButton", "pagesLineEdit"}) {
                auto *control = dialog->findChild<QWidget *>(QLatin1String(name));
                if (!control || !control->isVisible())
                    continue;
                seen.rangeControls << QLatin1String(name);
                if (control->isEnabled())
                    seen.enabledRangeChoices << QLatin1String(name);
            }
            // Rejecting acts as the user's cancel; it ends the dialog, so trigger returns and the
            // checks below run.
            dialog->reject();
        });
        main->mnuFilePrint->trigger();
        QVERIFY(seen.found);
        QCOMPARE(seen.title, QStringLiteral("Print"));
        QVERIFY(!seen.pageRanges);
        QVERIFY(seen.selectionOffered);
        // The preset range follows the editor: a selection presets Selection, and no selection
        // presets AllPages.
        QCOMPARE(seen.range, withSelection ? QPrinter::Selection : QPrinter::AllPages);
        // "Pages from ... to" is on screen, greyed: no range can be chosen.
        QVERIFY(seen.optionsShown);
        // On failure, the message lists the range controls that were seen.
        QVERIFY2(seen.rangeControls.contains(QLatin1String("printRange")), qPrintable(seen.rangeControls.join(' ')));
        QCOMPARE(seen.enabledRangeChoices, QStringList());
        // Looking at the dialog and cancelling it leaves the document's text as it was.
        QCOMPARE(doc->rtfText->toPlainText(), Text);
    }

    void emptyDocumentPrintsEmptyText()
    {
        main->mnuFileNew->trigger();
        main->mnuFilePrint->trigger();
        // An empty document still shows the dialog once and prints one page bearing only its
        // number.
        QCOMPARE(script.shown.size(), 1);
        const auto shown = script.shown.first();
        QCOMPARE(shown.title, QStringLiteral("Print"));
        QVERIFY(!(shown.options & QAbstractPrintDialog::PrintPageRange));
        QCOMPARE(shown.range, QPrinter::AllPages);
        QVERIFY(QFile::exists(script.pdf));
        QCOMPARE(printed(), onePage(QString()));
    }

    // What is printed follows the selection, whichever range the user marks in the dialog.
    void printsTheSelectionOrEverything_data()
    {
        QTest::addColumn<QString>("selected"); // empty: nothing selected
        QTest::addColumn<bool>("userMarksTheOther");
        QTest::newRow("nothing selected, as offered") << QString() << false;
        QTest::newRow("nothing selected, user marks the selection choice") << QString() << true;
        QTest::newRow("a word selected, as offered") << QStringLiteral("Beta") << false;
        QTest::newRow("a word selected, user marks all pages") << QStringLiteral("Beta") << true;
    }
    void printsTheSelectionOrEverything()
    {
        QFETCH(QString, selected);
        QFETCH(bool, userMarksTheOther);
        // The range the dialog is expected to preset, before any choice by the user.
        const QPrinter::PrintRange offered = selected.isEmpty() ? QPrinter::AllPages : QPrinter::Selection;
        // userMarks makes the fake dialog return the opposite range, as if the user had changed
        // it.
        if (userMarksTheOther)
            script.userMarks = selected.isEmpty() ? QPrinter::Selection : QPrinter::AllPages;
        frmDocument *doc = documentWithText();
        if (!selected.isEmpty())
            select(doc, selected);
        main->mnuFilePrint->trigger();
        QCOMPARE(script.shown.size(), 1);
        QCOMPARE(script.shown.first().title, QStringLiteral("Print"));
        QCOMPARE(script.shown.first().range, offered);
        QVERIFY(script.shown.first().options & QAbstractPrintDialog::PrintSelection);
        QVERIFY(!(script.shown.first().options & QAbstractPrintDialog::PrintPageRange));
        // The printed text follows the selection either way: the word alone, or all of Text when
        // nothing is selected.
        QCOMPARE(printed(), onePage(selected.isEmpty() ? Text : selected));
    }

    void longTextPrintsOnEveryPage()
    {
        // The 150 lines must fill more than one page, which is checked just below.
        QStringList lines;
        for (int i = 1; i <= 150; ++i)
            lines << QStringLiteral("Line %1").arg(i);
        main->mnuFileNew->trigger();
        main->ActiveForm()->rtfText->setPlainText(lines.join(QLatin1Char('\n')));
        main->mnuFilePrint->trigger();
        const QStringList pages = printed();
        QVERIFY2(pages.size() > 1, qPrintable(pages.join(QLatin1Char('|'))));
        QStringList bodies;
        for (int i = 0; i < pages.size(); ++i) {
            // Page i+1 must end in a space and its number, such as " 2" on the second page;
            // chopping that off leaves the body.
            const QString number = QStringLiteral(" %1").arg(i + 1);
            QVERIFY2(pages.at(i).endsWith(number), qPrintable(pages.at(i)));
            bodies << pages.at(i).chopped(number.size());
        }
        // simplified turned line breaks into spaces, so the bodies joined by spaces must equal the
        // lines joined the same way, with no line lost or repeated across pages.
        QCOMPARE(bodies.join(QLatin1Char(' ')), lines.join(QLatin1Char(' ')));
    }

    void cancelPrintsNothingAndChangesNothing()
    {
        // The fake dialog answers Cancel: nothing may be printed, and the text, the selection and
        // the active form must stay as they were.
        script.confirm = false;
        frmDocument *doc = documentWithText();
        select(doc, QStringLiteral("Gamma"));
        main->mnuFilePrint->trigger();
        QCOMPARE(script.shown.size(), 1);
        QVERIFY(!QFile::exists(script.pdf));
        QCOMPARE(doc->rtfText->toPlainText(), Text);
        QCOMPARE(doc->rtfText->textCursor().selectedText(), QStringLiteral("Gamma"));
        QCOMPARE(main->ActiveForm(), doc);
        QCOMPARE(box->messages.size(), 0);
    }

    void printsTheActiveDocument()
    {
        // The first document is left holding Text; only the second, active one must be printed.
        documentWithText();
        main->mnuFileNew->trigger();
        main->ActiveForm()->rtfText->setPlainText(QStringLiteral("Second window"));
        main->mnuFilePrint->trigger();
        QCOMPARE(printed(), onePage(QStringLiteral("Second window")));
    }

    void toolBarPrintDoesWhatTheMenuDoes()
    {
        frmDocument *doc = documentWithText();
        select(doc, QStringLiteral("Alpha"));
        // A click on the toolbar button rather than the menu, with Alpha selected.
        QTest::mouseClick(main->tbToolBar->widgetForAction(main->tbButtonPrint), Qt::LeftButton);
        QCOMPARE(script.shown.size(), 1);
        QCOMPARE(script.shown.first().title, QStringLiteral("Print"));
        QCOMPARE(script.shown.first().range, QPrinter::Selection);
        QCOMPARE(printed(), onePage(QStringLiteral("Alpha")));
    }

    void dialogIsSetAnewOnEveryRun()
    {
        frmDocument *doc = documentWithText();
        select(doc, QStringLiteral("Beta"));
        main->mnuFilePrint->trigger();
        // Moving to the end drops the selection, and removing the PDF leaves only the second run's
        // output to read.
        doc->rtfText->moveCursor(QTextCursor::End);
        QFile::remove(script.pdf);
        main->mnuFilePrint->trigger();
        QCOMPARE(script.shown.size(), 2);
        // The second dialog is offered AllPages, not the Selection of the first run.
        QCOMPARE(script.shown.at(1).range, QPrinter::AllPages);
        // After the second run, the dialog's flags are exactly these two constants added together.
        QCOMPARE(main->dlgCommonDialog.Flags, platform::cdlPDReturnDC + platform::cdlPDNoPageNums);
        QCOMPARE(printed(), onePage(Text));
    }
};

// A full application object is needed, since the tests show the main window and dialogs.
QTEST_MAIN(TestReaderPrint)
#include "tst_reader_print.moc"
