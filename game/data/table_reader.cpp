#include "game/data/table_reader.h"

#include <unordered_set>

namespace motoway {

namespace {

std::vector<std::string_view> Split(std::string_view text, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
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
    clean.reserve(text.size());
    for (char c : text)
        if (c != '\r') clean.push_back(c);

    const std::vector<std::string_view> lines = Split(clean, '\n');
    const std::vector<std::string_view> header = Split(lines[0], ',');
    {
        std::unordered_set<std::string_view> seen;
        for (std::string_view name : header)
            if (!seen.insert(name).second)
                throw TableError(std::string(table), 1,
                                 "column '" + std::string(name) + "' appears twice in the header");
    }

    std::vector<TableRow> rows;
    std::unordered_set<std::string> keys;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const int lineNumber = static_cast<int>(i) + 1;
        const std::vector<std::string_view> cells = Split(lines[i], ',');
        if (cells.size() > header.size())
            throw TableError(std::string(table), lineNumber,
                             std::to_string(cells.size()) + " cells but the header has " +
                                 std::to_string(header.size()) + " columns");
        TableRow row;
        row.key = std::string(cells[0]);
        row.line = lineNumber;
        if (!keys.insert(row.key).second)
            throw TableError(std::string(table), lineNumber,
                             "row key '" + row.key + "' is already used by an earlier row");
        for (std::size_t j = 0; j < cells.size(); ++j)
            row.cells.emplace(std::string(header[j]), std::string(cells[j]));
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace motoway
