#pragma once
#include "platform/forms.h"

#include <QPixmap>
#include <QWidget>

namespace tamrisk {

// The start-up picture: no title bar, closes on a click or when another window
// of the program becomes active.
class NachalnoeOkno : public QWidget, public platform::Form
{
    Q_OBJECT
public:
    NachalnoeOkno();

    void Form_Click();
    void Form_Deactivate() override;

    const QPixmap &picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QPixmap picture_;
};

} // namespace tamrisk
