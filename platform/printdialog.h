#pragma once
#include <QAbstractPrintDialog>
#include <QString>

#include <memory>

class QPrinter;
class QWidget;

// The common dialog in its print use, with the meaning the programs rely on:
// a title, cancel reported as an error, the flags below, and the chosen printer
// handed back as the device to print on.
namespace platform {

constexpr int cdlPDAllPages = 0x0;
constexpr int cdlPDSelection = 0x1;    // open with the selection choice marked
constexpr int cdlPDNoPageNums = 0x8;   // no page-range choice
constexpr int cdlPDReturnDC = 0x100;   // hand back a device for the chosen printer
constexpr int cdlCancel = 32755;       // the error a cancel raises when CancelError is set

// What the dialog is asked to show.
struct PrintDialogRequest
{
    QString title;
    QAbstractPrintDialog::PrintDialogOptions options;
};

// The outer edge: the dialog the user answers. It shows the printer's settings
// (its print range marks all pages or the selection) and returns true when the
// user confirms; it may change the printer as the user chose. Tests put a dialog
// here that confirms with a PDF printer or cancels.
class PrintDialogBackend
{
public:
    virtual ~PrintDialogBackend() = default;
    virtual bool exec(QPrinter &printer, const PrintDialogRequest &request, QWidget *parent) = 0;
};

class CommonDialog
{
public:
    CommonDialog();
    ~CommonDialog();
    CommonDialog(const CommonDialog &) = delete;
    CommonDialog &operator=(const CommonDialog &) = delete;

    QString DialogTitle;
    bool CancelError = false;
    int Flags = 0;

    // Shows the print dialog, modal. Returns 0, or cdlCancel when the user
    // cancelled and CancelError is set.
    int ShowPrinter(QWidget *parent = nullptr);

    // The chosen printer, when the last dialog was asked to return a device;
    // it belongs to the dialog and lives as long as it does.
    QPrinter *hDC() const;

private:
    std::unique_ptr<QPrinter> printer_;
    bool returnDevice_ = false;
};

std::unique_ptr<PrintDialogBackend> makeRealPrintDialog();

} // namespace platform
