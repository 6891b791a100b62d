#pragma once
#include "platform/forms.h"

#include <QLabel>
#include <QWidget>

class QPushButton;

namespace tamrisk {

// The exit confirmation: "Да" unloads every window and ends the program; "Нет",
// the close box or another window of the program becoming active only close it.
class Dialog : public QWidget, public platform::Form
{
    Q_OBJECT
public:
    Dialog();

    QLabel *Image1 = nullptr; // the banner
    QLabel *Label1 = nullptr;
    QPushButton *OKButton = nullptr;
    QPushButton *CancelButton = nullptr;

    void Form_Activate() override;
    void Form_Deactivate() override;
    void Image1_Click();
    void CancelButton_Click();
    void OKButton_Click();

private:
    void createControls();
    void connectHandlers();
    void PlayFarewell();
};

} // namespace tamrisk
