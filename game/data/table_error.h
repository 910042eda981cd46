#pragma once
// A design table that cannot be used: the game must not run on with it.
#include <stdexcept>
#include <string>

namespace motoway {

class TableError : public std::runtime_error {
public:
    /// `line` is 1-based in the table's text (the header is line 1); 0 when no line is at fault.
    TableError(std::string table, int line, std::string cause);

    /// The resource path, e.g. "Datas/LevelData".
    const std::string& table() const { return m_table; }
    int line() const { return m_line; }
    const std::string& cause() const { return m_cause; }

private:
    std::string m_table;
    int m_line;
    std::string m_cause;
};

} // namespace motoway
