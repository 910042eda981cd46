#include "game/data/table_reader.h"

#include <unordered_set>

namespace motoway {

namespace {

/// `text` cut at every `sep` into `parts` (reused, so a table's lines share one buffer).
void Split(std::string_view text, char sep, std::vector<std::string_view>& parts) {
    parts.clear();
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

} // namespace

std::vector<TableRow> ParseTable(std::string_view text, std::string_view table) {
    // Editors may save the table with a UTF-8 byte-order mark; it is not part of the first name.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::string clean;
    if (text.find('\r') != std::string_view::npos) {
        clean.reserve(text.size());
        for (char c : text)
            if (c != '\r') clean.push_back(c);
        text = clean;
    }

    std::vector<std::string_view> lines, header, cells;
    Split(text, '\n', lines);
    Split(lines[0], ',', header);
    {
        std::unordered_set<std::string_view> seen;
        for (std::string_view name : header)
            if (!seen.insert(name).second)
                throw TableError(std::string(table), 1,
                                 "column '" + std::string(name) + "' appears twice in the header");
    }

    std::vector<TableRow> rows;
    rows.reserve(lines.size() - 1);
    std::unordered_set<std::string_view> keys;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const int lineNumber = static_cast<int>(i) + 1;
        Split(lines[i], ',', cells);
        if (cells.size() > header.size())
            throw TableError(std::string(table), lineNumber,
                             std::to_string(cells.size()) + " cells but the header has " +
                                 std::to_string(header.size()) + " columns");
        if (!keys.insert(cells[0]).second)
            throw TableError(std::string(table), lineNumber,
                             "row key '" + std::string(cells[0]) +
                                 "' is already used by an earlier row");
        TableRow& row = rows.emplace_back();
        row.key = std::string(cells[0]);
        row.line = lineNumber;
        for (std::size_t j = 0; j < cells.size(); ++j)
            row.cells.emplace(header[j], cells[j]);
    }
    return rows;
}

} // namespace motoway
