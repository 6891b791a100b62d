/*
 * Answers each print request from a shared script, logging what it showed, then cancels or points
 * the printer at the script's PDF file.
 */
#include "fakeprintdialog.h"

namespace testsupport {

FakePrintDialog::FakePrintDialog(Script *script) : script_(script) {}

bool FakePrintDialog::exec(QPrinter &printer, const platform::PrintDialogRequest &request, QWidget *)
{
    // Logged before the cancel check, so cancelled requests are listed too.
    script_->shown.append({request.title, request.options, printer.printRange()});
    if (!script_->confirm)
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(script_->pdf);
    if (script_->userMarks)
        printer.setPrintRange(*script_->userMarks);
    return true;
}

} // namespace testsupport
