#pragma once
#include <QTextTableFormat>

#include <algorithm>
#include <vector>

class QTextTable;

namespace richtext {

// The table being written: its shape, the cell written, and the row
// definition last read. Rows and columns made ahead are counted in its shape.
struct RtfTableState
{
    static constexpr int MaxCellsPerRow = 64;

    QTextTable *table = nullptr;
    int row = 0, column = 0;   // the cell written
    int rows = 0, columns = 0; // the table's shape
    bool cellEnded = false;
    bool rowEnded = false;
    bool disabled = false; // past the bound on cells: cells become tabs
    int cells = 0;         // of every table of the document
    std::vector<int> cellBoundaries; // \cellx of the current row definition, twips
    int cellGap = 0;

    // The columns a new table takes from the row definition.
    int definedColumns() const { return std::max(1, int(cellBoundaries.size())); }
    // A new table's frame, with the definition's widths when it gives every column's.
    QTextTableFormat format(int columns) const;
};

} // namespace richtext
