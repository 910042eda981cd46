#pragma once
// The design tables' text format: comma-separated lines, the first one the column names, the
// first cell of every other line its row key. No quoting exists, so a cell never holds a comma
// or a line break; cells are not trimmed. Carriage returns are dropped everywhere, and so is a
// leading byte-order mark.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/data_model.h"
#include "game/data/table_error.h"

namespace motoway {

struct TableRow {
    std::string key;
    int line = 0; ///< 1-based line of the text it came from
    /// Column name → cell text; a short line lacks its trailing columns.
    std::map<std::string, std::string, std::less<>> cells;
};

/// The rows of `text` in file order, skipping empty lines. Throws TableError (naming `table`
/// and the line) for a duplicate row key, a line with more cells than the header, or a column
/// name used twice in the header.
std::vector<TableRow> ParseTable(std::string_view text, std::string_view table);

/// Rows of type `Row` from parsed rows: each property takes the cell of the column with its
/// exact name, or stays empty; other columns are ignored. Throws TableError when a cell does
/// not fit its property.
template <class Row, class List>
void BindRows(const std::vector<TableRow>& rows, std::string_view table, List& out) {
    for (const TableRow& row : rows) {
        Row item;
        for (const Column<Row>& column : Row::Columns()) {
            auto cell = row.cells.find(column.name);
            if (cell == row.cells.end()) continue;
            try {
                column.write(item, cell->second);
            } catch (const std::invalid_argument& e) {
                throw TableError(std::string(table), row.line, e.what());
            }
        }
        out.push_back(std::move(item));
    }
}

} // namespace motoway
