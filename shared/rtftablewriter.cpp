#include "rtfdocumentbuilder.h"

#include "rtftwips.h"

#include <QTextTable>

#include <algorithm>

// The table writer: cells and rows of the document's tables, made as their
// marks arrive, with the document's bound on cells kept.
namespace richtext {

QTextTableFormat RtfTableState::format(int columns) const
{
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(std::max(1, twipsToPixels(cellGap)));
    if (int(cellBoundaries.size()) == columns) {
        QList<QTextLength> widths;
        int left = 0;
        for (int boundary : cellBoundaries) {
            widths.append(QTextLength(QTextLength::FixedLength, std::max(1, twipsToPixels(boundary - left))));
            left = std::max(left, boundary);
        }
        format.setColumnWidthConstraints(widths);
    }
    return format;
}

void RtfDocumentBuilder::endCell()
{
    if (tables_.disabled) {
        appendCharacter(U'\t');
        return;
    }
    beginContent(true);
    nestSeparator_ = 0;
    contentNestLevel_ = state().para.nestLevel;
    flushText();
    if (!tables_.table) { // the table could not be made
        appendCharacter(U'\t');
        return;
    }
    applyBlockFormat();
    paragraphPending_ = false;
    tables_.cellEnded = true;
}

void RtfDocumentBuilder::endRow()
{
    if (!tables_.table) {
        if (tables_.disabled)
            endParagraph(false);
        return;
    }
    if (tables_.rowEnded)
        return; // a row mark with no cell since the last one
    flushText();
    if (paragraphPending_)
        paragraphPending_ = false;
    else if (blockHasContent_ && !tables_.cellEnded)
        applyBlockFormat();
    tables_.cellEnded = false;
    tables_.rowEnded = true;
}

bool RtfDocumentBuilder::startTable()
{
    const int columns = tables_.definedColumns();
    if (tables_.cells + columns > MaxTableCells) {
        disableTables();
        return false;
    }
    flushText();
    if (tally_)
        tally_->giveUp(); // a table's columns are not known while it is written
    // The table follows the paragraph before it directly: a pending paragraph
    // mark would leave an empty line above it.
    paragraphPending_ = false;
    tables_.table = cursor_.insertTable(1, columns, tables_.format(columns));
    tables_.cells += columns;
    tables_.rows = 1;
    tables_.columns = columns;
    tables_.row = tables_.column = 0;
    tables_.cellEnded = tables_.rowEnded = false;
    enterCell(tables_.table->cellAt(0, 0).firstPosition());
    return true;
}

// A table re-reads all its cells on the first lookup after each change of its
// shape, so a row added and looked up at a time makes long tables quadratic.
// Rows are added in growing batches instead, and the cursor steps from cell to
// cell by position: the cells still ahead are empty, one position each.
bool RtfDocumentBuilder::startRow()
{
    if (tables_.cells + tables_.columns > MaxTableCells) {
        leaveTable();
        disableTables();
        return false;
    }
    const int next = tables_.row + 1;
    if (next >= tables_.rows) {
        const int room = (MaxTableCells - tables_.cells) / tables_.columns;
        const int add = std::clamp(tables_.rows, 1, std::max(1, room));
        tables_.table->appendRows(add);
        tables_.rows += add;
        enterCell(tables_.table->cellAt(next, 0).firstPosition());
    } else {
        // Over the empty rest of this row into the next row's first cell.
        enterCell(cursor_.position() + (tables_.columns - tables_.column));
    }
    tables_.cells += tables_.columns;
    tables_.row = next;
    tables_.column = 0;
    tables_.rowEnded = tables_.cellEnded = false;
    return true;
}

void RtfDocumentBuilder::advanceCell()
{
    tables_.cellEnded = false;
    paragraphPending_ = false;
    if (tables_.column + 1 >= tables_.columns) {
        if (tables_.columns >= MaxCellsPerRow || tables_.cells + tables_.row + 1 > MaxTableCells) {
            // No more cells in this row: the content stays in the last cell.
            warn(RtfWarning::TableLimit);
            paragraphPending_ = true;
            return;
        }
        tables_.table->appendColumns(1);
        ++tables_.columns;
        tables_.cells += tables_.row + 1;
        ++tables_.column;
        enterCell(tables_.table->cellAt(tables_.row, tables_.column).firstPosition());
    } else {
        ++tables_.column;
        enterCell(cursor_.position() + 1);
    }
}

// A cell starts as a new paragraph with no format of its own yet.
void RtfDocumentBuilder::enterCell(int position)
{
    cursor_.setPosition(position);
    paragraphPending_ = false;
    blockFormatApplied_ = false;
    blockHasContent_ = false;
    blockPageBreak_ = false;
}

void RtfDocumentBuilder::trimTable()
{
    if (tables_.rows > tables_.row + 1) {
        tables_.table->removeRows(tables_.row + 1, tables_.rows - tables_.row - 1);
        tables_.rows = tables_.row + 1;
    }
}

void RtfDocumentBuilder::leaveTable()
{
    flushText();
    trimTable();
    cursor_.setPosition(tables_.table->lastPosition() + 1);
    blockFormatApplied_ = false;
    tables_.table = nullptr;
    tables_.cellEnded = tables_.rowEnded = false;
    paragraphPending_ = false;
    blockHasContent_ = !cursor_.block().text().isEmpty();
    blockPageBreak_ = false;
}

void RtfDocumentBuilder::disableTables()
{
    tables_.disabled = true;
    warn(RtfWarning::TableLimit);
}

} // namespace richtext
