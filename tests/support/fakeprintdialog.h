#pragma once
// The print dialog the suites answer with: it records what it was asked to show
// and then confirms with a PDF printer (after marking a range of its own, if
// told) or cancels.
#include "platform/printdialog.h"

#include <QList>
#include <QPrinter>
#include <QString>

#include <optional>

namespace testsupport {

class FakePrintDialog : public platform::PrintDialogBackend
{
public:
    struct Shown
    {
        QString title;
        QAbstractPrintDialog::PrintDialogOptions options;
        QPrinter::PrintRange range;
    };
    struct Script
    {
        QList<Shown> shown;
        bool confirm = true;
        QString pdf;
        std::optional<QPrinter::PrintRange> userMarks;
    };
    explicit FakePrintDialog(Script *script);

    bool exec(QPrinter &printer, const platform::PrintDialogRequest &request, QWidget *parent) override;

private:
    Script *script_;
};

} // namespace testsupport
