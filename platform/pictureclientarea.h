#pragma once
#include <QBrush>
#include <QMdiArea>
#include <QPixmap>

namespace platform {

// An MDI frame's client area: its back colour, with a picture anchored at the
// top-left corner, unscaled, beneath the child windows.
class PictureClientArea : public QMdiArea
{
    Q_OBJECT
public:
    PictureClientArea(const QString &picturePath, const QBrush &background, QWidget *parent = nullptr);
    const QPixmap &picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap picture_;
};

} // namespace platform
