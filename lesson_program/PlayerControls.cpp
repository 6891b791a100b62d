#include "PlayerControls.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QTextLayout>

namespace tamrisk {

WrapButton::WrapButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
    setAutoDefault(false);
}

QRect WrapButton::captionRect() const
{
    // The caption keeps clear of the button's edges as a Windows button's does, which is
    // what puts the English word of " Стоп   STOP" on the second line.
    QStyleOptionButton opt;
    initStyleOption(&opt);
    return style()->subElementRect(QStyle::SE_PushButtonContents, &opt, this) & rect().adjusted(4, 4, -4, -4);
}

QStringList WrapButton::captionLines() const
{
    // Breaks fall at blanks only; a word wider than the button stays whole.
    const QString caption = text();
    QTextLayout layout(caption, font(), this);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const qreal width = captionRect().width();
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        QString piece = caption.mid(line.textStart(), line.textLength());
        // The blanks at a break go with it.
        while (piece.endsWith(QLatin1Char(' ')))
            piece.chop(1);
        lines << piece;
    }
    layout.endLayout();
    return lines;
}

void WrapButton::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    // The style draws the bevel and the focus frame; the caption is ours, wrapped.
    opt.text.clear();
    p.drawControl(QStyle::CE_PushButton, opt);

    QRect r = captionRect();
    if (isDown() || isChecked())
        r.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &opt, this),
                    style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &opt, this));
    p.drawItemText(r, Qt::AlignCenter, palette(), isEnabled(), captionLines().join(QLatin1Char('\n')),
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

namespace {

// Every caption takes a whole column: as wide and as high as the list's view.
class ColumnDelegate : public QStyledItemDelegate
{
public:
    explicit ColumnDelegate(QAbstractScrollArea *list) : QStyledItemDelegate(list), list_(list) {}

    QSize sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        return list_->viewport()->size();
    }

private:
    QAbstractScrollArea *list_;
};

} // namespace

ColumnListBox::ColumnListBox(QWidget *parent) : QListWidget(parent)
{
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    setWrapping(false);
    setMovement(QListView::Static);
    setResizeMode(QListView::Fixed);
    // The view keeps a uniform size from the first time it asks, which may be before
    // the list has its place; each caption's size is asked anew instead.
    setUniformItemSizes(false);
    setItemDelegate(new ColumnDelegate(this));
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
    if (cell.isValid() && cell != gridSize()) {
        setGridSize(cell);
        doItemsLayout();
    }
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
