#include "rtflayoutguard.h"

#include "rtflimits.h"

#include <QFontMetricsF>
#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <cmath>

namespace richtext {

namespace {

// Super- and subscripts, leading and rounding make a line a little higher
// than its font's line spacing; the bounds allow for that.
constexpr double LineSlack = 1.25;
// A picture of no known height is counted as high as the reader ever shows one.
constexpr double UnknownObjectHeight = 4000;
constexpr double Unlimited = 1e300;

// Upper bounds of the height of parts of a document, at any wrap width of at
// least the given one.
class HeightBounds
{
public:
    HeightBounds(QTextDocument *document, double wrapWidth)
        : document_(document), wrapWidth_(wrapWidth), defaultFont_(document->defaultFont())
    {
    }

    // Each character on a line of its own: holds at any width, costs no
    // layout. When the block is higher than room, *cut is set to the position
    // of the first character that does not fit.
    double looseBlock(const QTextBlock &block, double room = Unlimited, int *cut = nullptr)
    {
        const QTextBlockFormat bf = block.blockFormat();
        double height = margins(bf);
        if (block.length() <= 1)
            return height + adjusted(lineHeight(block.charFormatIndex(), block.charFormat()), bf);
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat cf = fragment.charFormat();
            double each;
            if (cf.isImageFormat()) {
                const double h = cf.toImageFormat().height();
                each = h > 0 ? h : UnknownObjectHeight;
            } else {
                each = lineHeight(fragment.charFormatIndex(), cf);
            }
            each = adjusted(each, bf);
            if (cut && height + fragment.length() * each > room) {
                *cut = fragment.position() + int(std::max(0.0, std::floor((room - height) / each)));
                return room;
            }
            height += fragment.length() * each;
        }
        return height;
    }

    // The block laid out at the narrowest wrap width: lines only get fewer as
    // the width grows. Blocks with pictures keep the loose bound, since the
    // layout of an inline object belongs to the document's layout.
    double tightBlock(const QTextBlock &block, double room, int *cut)
    {
        const QTextBlockFormat bf = block.blockFormat();
        const QString text = block.text();
        const double available = wrapWidth_ - 2 * document_->documentMargin() - std::max(0.0, bf.leftMargin())
                                 - std::max(0.0, bf.rightMargin()) - std::abs(bf.textIndent());
        if (text.size() <= 1 || available < 1 || text.contains(QChar::ObjectReplacementCharacter))
            return looseBlock(block, room, cut);
        QTextLayout *layout = block.layout();
        QTextOption option = document_->defaultTextOption();
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setTextDirection(bf.layoutDirection());
        layout->setTextOption(option);
        double height = margins(bf);
        layout->beginLayout();
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(available);
            const double h = adjusted((line.ascent() + line.descent() + line.leading()) * LineSlack, bf);
            if (height + h > room) {
                *cut = block.position() + line.textStart();
                height = room;
                break;
            }
            height += h;
        }
        layout->endLayout();
        // The document's own layout lays the block out again at its real width.
        layout->clearLayout();
        return height;
    }

    // The loose height of everything in a range of positions (a table cell).
    double looseRange(int from, int to)
    {
        double height = 0;
        for (QTextBlock b = document_->findBlock(from); b.isValid() && b.position() <= to; b = b.next())
            height += looseBlock(b) + CellSlack;
        return height;
    }

    static constexpr double CellSlack = 4; // a cell's padding and border

private:
    static double margins(const QTextBlockFormat &bf)
    {
        return std::max(0.0, bf.topMargin()) + std::max(0.0, bf.bottomMargin());
    }

    static double adjusted(double height, const QTextBlockFormat &bf)
    {
        switch (bf.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight: return height * std::max(1.0, bf.lineHeight() / 100.0);
        case QTextBlockFormat::FixedHeight:
        case QTextBlockFormat::MinimumHeight: return std::max(height, bf.lineHeight());
        case QTextBlockFormat::LineDistanceHeight: return height + std::max(0.0, bf.lineHeight());
        default: return height;
        }
    }

    double lineHeight(int formatIndex, const QTextCharFormat &cf)
    {
        const auto it = lineHeights_.constFind(formatIndex);
        if (it != lineHeights_.cend())
            return *it;
        const QFont font = cf.font().resolve(defaultFont_);
        const double h = QFontMetricsF(font).lineSpacing() * LineSlack + 1;
        lineHeights_.insert(formatIndex, h);
        return h;
    }

    QTextDocument *document_;
    double wrapWidth_;
    QFont defaultFont_;
    QHash<int, double> lineHeights_;
};

double looseHeight(QTextDocument *document, HeightBounds &bounds)
{
    double height = 0;
    for (QTextBlock b = document->begin(); b.isValid(); b = b.next())
        height += bounds.looseBlock(b) + HeightBounds::CellSlack;
    return height;
}

void cutFrom(QTextDocument *document, int position)
{
    QTextCursor cursor(document);
    cursor.setPosition(position);
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

} // namespace

bool limitLayoutHeight(QTextDocument *document, double wrapWidth, double maxHeight)
{
    HeightBounds bounds(document, wrapWidth);
    // Most documents are far below the limit even with one character a line.
    if (looseHeight(document, bounds) <= maxHeight)
        return false;

    double height = 0;
    QTextFrame *root = document->rootFrame();
    for (QTextFrame::iterator it = root->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *frame = it.currentFrame()) {
            QTextTable *table = qobject_cast<QTextTable *>(frame);
            if (!table) {
                const double h = bounds.looseRange(frame->firstPosition(), frame->lastPosition());
                if (height + h > maxHeight) {
                    cutFrom(document, frame->firstPosition() - 1);
                    return true;
                }
                height += h;
                continue;
            }
            for (int row = 0; row < table->rows(); ++row) {
                double rowHeight = 0;
                for (int column = 0; column < table->columns(); ++column) {
                    const QTextTableCell cell = table->cellAt(row, column);
                    if (cell.row() == row && cell.column() == column)
                        rowHeight = std::max(rowHeight, bounds.looseRange(cell.firstPosition(), cell.lastPosition()));
                }
                height += rowHeight + HeightBounds::CellSlack;
                if (height > maxHeight) {
                    if (row == 0) {
                        cutFrom(document, table->firstPosition() - 1);
                    } else {
                        table->removeRows(row, table->rows() - row);
                        cutFrom(document, table->lastPosition() + 1);
                    }
                    return true;
                }
            }
            continue;
        }
        const QTextBlock block = it.currentBlock();
        int cut = -1;
        height += bounds.tightBlock(block, maxHeight - height, &cut) + HeightBounds::CellSlack;
        if (cut >= 0 || height > maxHeight) {
            cutFrom(document, cut >= 0 ? cut : block.position());
            return true;
        }
    }
    return false;
}

void appendTruncationNote(QTextDocument *document)
{
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    if (cursor.block().length() > 1 || cursor.currentTable())
        cursor.insertBlock();
    QTextCharFormat italic;
    italic.setFontItalic(true);
    cursor.setBlockFormat(QTextBlockFormat());
    cursor.setBlockCharFormat(italic);
    cursor.insertText(limits::truncationNote(), italic);
}

} // namespace richtext
