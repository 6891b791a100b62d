#pragma once
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

// Controls of the lesson players that behave as the window designs expect and
// Qt's own widgets do not out of the box.
namespace tamrisk {

// A push button whose caption is centred and wrapped at blanks within its width.
class WrapButton : public QPushButton
{
    Q_OBJECT
public:
    explicit WrapButton(const QString &caption, QWidget *parent = nullptr);

    // The caption as the button shows it, one entry a line, and the room it has.
    QStringList captionLines() const;
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A check box with its box at the left and its caption wrapped at blanks beside it.
class WrapCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit WrapCheckBox(const QString &caption, QWidget *parent = nullptr);

    // The room the caption has beside the box.
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;
};

// An image control: shows a picture at its natural size from its top-left
// corner and reports a double-click.
class PictureBox : public QLabel
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    // A null picture empties the control and leaves its extent as it was.
    void setPicture(const QPixmap &picture);

signals:
    void DblClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

// A list box laid out in columns one caption high and as wide as the list:
// one caption shows at a time and a horizontal scroll bar moves through them.
// Scrolling chooses nothing; a click or a key that moves the current row does.
class ColumnListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit ColumnListBox(QWidget *parent = nullptr);

protected:
    void resizeEvent(QResizeEvent *event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event) const override;

private:
    void fitGrid();
};

} // namespace tamrisk
