#include "PlayerControls.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleOption>
#include <QStylePainter>

namespace tamrisk {

WrapButton::WrapButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
    setAutoDefault(false);
}

void WrapButton::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    const QString caption = opt.text;
    // The style draws the bevel and the focus frame; the caption is ours, wrapped.
    opt.text.clear();
    p.drawControl(QStyle::CE_PushButton, opt);

    // The caption keeps clear of the button's edges as a Windows button's does, which is
    // what puts the English word of " Стоп   STOP" on the second line.
    QRect r = style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this) & rect().adjusted(4, 4, -4, -4);
    if (isDown() || isChecked())
        r.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &opt, this),
                    style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &opt, this));
    p.drawItemText(r, Qt::AlignCenter | Qt::TextWordWrap, palette(), isEnabled(), caption,
                   QPalette::ButtonText);
}

WrapCheckBox::WrapCheckBox(const QString &caption, QWidget *parent) : QCheckBox(caption, parent) {}

QRect WrapCheckBox::captionRect() const
{
    QStyleOptionButton opt;
    initStyleOption(&opt);
    return style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, this);
}

void WrapCheckBox::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);

    QStyleOptionButton box = opt;
    box.rect = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opt, this);
    p.drawPrimitive(QStyle::PE_IndicatorCheckBox, box);

    const QRect text = captionRect();
    const int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;
    p.drawItemText(text, flags, palette(), isEnabled(), opt.text, QPalette::WindowText);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = p.fontMetrics().boundingRect(text, flags, opt.text).adjusted(-1, 0, 1, 0) & rect();
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool WrapCheckBox::hitButton(const QPoint &pos) const
{
    // The caption takes the whole control, so the whole control takes the click.
    return rect().contains(pos);
}

PictureBox::PictureBox(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setScaledContents(false);
}

void PictureBox::setPicture(const QPixmap &picture)
{
    if (picture.isNull()) {
        clear();
        return;
    }
    setPixmap(picture);
    resize(picture.deviceIndependentSize().toSize());
}

void PictureBox::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        event->accept();
        emit DblClick();
        return;
    }
    QLabel::mouseDoubleClickEvent(event);
}

ColumnListBox::ColumnListBox(QWidget *parent) : QListWidget(parent)
{
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    setWrapping(false);
    setMovement(QListView::Static);
    setResizeMode(QListView::Fixed);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
}

void ColumnListBox::fitGrid()
{
    const QSize cell = viewport()->size();
    if (cell.isValid() && cell != gridSize())
        setGridSize(cell);
}

void ColumnListBox::resizeEvent(QResizeEvent *event)
{
    QListWidget::resizeEvent(event);
    fitGrid();
}

QItemSelectionModel::SelectionFlags ColumnListBox::selectionCommand(const QModelIndex &index,
                                                                    const QEvent *event) const
{
    // A single-choice list box never shows its chosen row unselected (no Ctrl+click deselect).
    const QItemSelectionModel::SelectionFlags command = QListWidget::selectionCommand(index, event);
    if (command & QItemSelectionModel::Deselect)
        return QItemSelectionModel::NoUpdate;
    return command;
}

} // namespace tamrisk
