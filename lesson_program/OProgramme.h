#pragma once
#include "platform/forms.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace tamrisk {

// The About window: the program's name, version and description beside its icon.
// "Закрыть" is both the default and the cancel button.
class OProgramme : public QDialog, public platform::Form
{
    Q_OBJECT
public:
    OProgramme();

    QLabel *Label1 = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *picIcon = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblDescription = nullptr;
    QPushButton *cmdOk = nullptr;

    void cmdOk_Click();
    void Form_Deactivate() override;

    // Escape presses the cancel button (Enter presses it as the default button).
    void reject() override;

private:
    void createControls();
    void connectHandlers();
};

} // namespace tamrisk
