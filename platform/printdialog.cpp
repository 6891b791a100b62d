/*
 * Runs the print dialog for CommonDialog through a replaceable backend: one set in the current
 * services is used, else one built once around Qt's dialog. ShowPrinter turns Flags into dialog
 * options and the printer's print range, keeps one high-resolution printer across calls, and
 * records whether hDC may hand that printer out afterwards.
 */
#include "printdialog.h"
#include "services.h"

#include <QComboBox>
#include <QPrintDialog>
#include <QPrinter>

namespace platform {

namespace {

// Qt's own dialog on Unix leaves its "Pages from" choice enabled whatever the
// options say (its CUPS page list as well); without a page-range option every
// control that picks a range is switched off once the dialog is on screen, and
// again whenever another printer is chosen.
class PrintDialogWithoutRangeLeak : public QPrintDialog
{
public:
    PrintDialogWithoutRangeLeak(QPrinter *printer, QWidget *parent) : QPrintDialog(printer, parent) {}

    void setVisible(bool visible) override
    {
        QPrintDialog::setVisible(visible);
        if (!visible)
            return;
        // The printer list is hooked only once per dialog; the queued connection runs after the
        // dialog's own handling of a printer change, so the range controls end up switched off
        // again.
        if (!printerChoiceWatched_) {
            printerChoiceWatched_ = true;
            if (auto *printers = findChild<QComboBox *>(QStringLiteral("printers")))
                connect(printers, &QComboBox::currentIndexChanged, this,
                        &PrintDialogWithoutRangeLeak::disableRangeChoice, Qt::QueuedConnection);
        }
        disableRangeChoice();
    }

    void disableRangeChoice()
    {
        if (testOption(QAbstractPrintDialog::PrintPageRange))
            return;
        static const char *const rangeControls[] = {"printRange", "from", "to", "pagesRadioButton",
                                                    "pagesLineEdit"};
        // Names that this dialog does not have are skipped.
        for (const char *name : rangeControls) {
            if (auto *control = findChild<QWidget *>(QLatin1String(name)))
                control->setEnabled(false);
        }
    }

private:
    bool printerChoiceWatched_ = false;
};

class QtPrintDialog : public PrintDialogBackend
{
public:
    bool exec(QPrinter &printer, const PrintDialogRequest &request, QWidget *parent) override
    {
        PrintDialogWithoutRangeLeak dialog(&printer, parent);
        dialog.setWindowTitle(request.title);
        dialog.setOptions(request.options);
        return dialog.exec() == QDialog::Accepted;
    }
};

PrintDialogBackend &backend()
{
    if (PrintDialogBackend *set = Services::current().printDialog.get())
        return *set;
    // The real backend is made on first use and kept for the rest of the process.
    static const std::unique_ptr<PrintDialogBackend> real = makeRealPrintDialog();
    return *real;
}

} // namespace

CommonDialog::CommonDialog() = default;
CommonDialog::~CommonDialog() = default;

int CommonDialog::ShowPrinter(QWidget *parent)
{
    // The printer persists between calls, so settings chosen in one dialog carry into the next.
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);

    PrintDialogRequest request;
    request.title = DialogTitle;
    request.options = QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize
                      | QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintSelection;
    if (!(Flags & cdlPDNoPageNums))
        request.options |= QAbstractPrintDialog::PrintPageRange;
    printer_->setPrintRange((Flags & cdlPDSelection) ? QPrinter::Selection : QPrinter::AllPages);

    // Recorded before the dialog runs, so hDC follows the last request even when the user cancels.
    returnDevice_ = (Flags & cdlPDReturnDC) != 0;
    const bool confirmed = backend().exec(*printer_, request, parent);
    // A cancel without CancelError returns 0, the same as a confirmation.
    if (!confirmed && CancelError)
        return cdlCancel;
    return 0;
}

QPrinter *CommonDialog::hDC() const
{
    return returnDevice_ ? printer_.get() : nullptr;
}

std::unique_ptr<PrintDialogBackend> makeRealPrintDialog()
{
    return std::make_unique<QtPrintDialog>();
}

} // namespace platform
