#pragma once
#include "platform/forms.h"

#include <QFrame>
#include <QPixmap>

namespace tamrisk {

// The start-up picture: no title bar, a thin border, closes on a click or when
// another window of the program becomes active.
class NachalnoeOkno : public QFrame, public platform::Form
{
    Q_OBJECT
public:
    NachalnoeOkno();

    void Form_Click();
    void Form_Deactivate() override;

    const QPixmap &picture() const { return picture_; }
    // The client area: the window inside its border.
    QRect clientRect() const { return contentsRect(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap picture_;
};

} // namespace tamrisk
