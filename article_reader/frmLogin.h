#pragma once
#include "platform/forms.h"

#include <QWidget>

class QLabel;

namespace vorelan {

// The greeting window: picture, name, version and greeting. It closes itself on
// a click on its bare background, a character key, its close box, or when
// another window of the reader becomes active.
class frmLogin : public QWidget, public platform::Form
{
    Q_OBJECT
public:
    frmLogin();

    // The instance that Help > About and the tool bar's Help button show.
    static platform::FormSlot<frmLogin> &Shared();

    QLabel *Image1 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *lblLabels[2] = {nullptr, nullptr};
    QLabel *Label1 = nullptr;

    void Form_Click();
    void Form_KeyPress(int KeyAscii);
    void Form_Deactivate() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void createControls();
};

} // namespace vorelan
