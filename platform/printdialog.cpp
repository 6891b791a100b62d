#include "printdialog.h"

#include <QPrintDialog>
#include <QPrinter>

namespace platform {

namespace {

class QtPrintDialog : public PrintDialogBackend
{
public:
    bool exec(QPrinter &printer, const PrintDialogRequest &request, QWidget *parent) override
    {
        QPrintDialog dialog(&printer, parent);
        dialog.setWindowTitle(request.title);
        dialog.setOptions(request.options);
        return dialog.exec() == QDialog::Accepted;
    }
};

std::unique_ptr<PrintDialogBackend> &backend()
{
    static std::unique_ptr<PrintDialogBackend> b;
    return b;
}

} // namespace

CommonDialog::CommonDialog() = default;
CommonDialog::~CommonDialog() = default;

int CommonDialog::ShowPrinter(QWidget *parent)
{
    if (!backend())
        backend() = makeRealPrintDialog();
    if (!printer_)
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);

    PrintDialogRequest request;
    request.title = DialogTitle;
    request.options = QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize
                      | QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintSelection;
    if (!(Flags & cdlPDNoPageNums))
        request.options |= QAbstractPrintDialog::PrintPageRange;
    printer_->setPrintRange((Flags & cdlPDSelection) ? QPrinter::Selection : QPrinter::AllPages);

    returnDevice_ = (Flags & cdlPDReturnDC) != 0;
    const bool confirmed = backend()->exec(*printer_, request, parent);
    if (!confirmed && CancelError)
        return cdlCancel;
    return 0;
}

QPrinter *CommonDialog::hDC() const
{
    return returnDevice_ ? printer_.get() : nullptr;
}

void setPrintDialogForTesting(std::unique_ptr<PrintDialogBackend> backend_)
{
    backend() = std::move(backend_);
}

std::unique_ptr<PrintDialogBackend> makeRealPrintDialog()
{
    return std::make_unique<QtPrintDialog>();
}

} // namespace platform
