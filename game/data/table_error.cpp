/*
 * Joins table, line and cause into one message; a line of 0 or less is left out of it.
 */
#include "game/data/table_error.h"

namespace motoway {

namespace {
std::string Describe(const std::string& table, int line, const std::string& cause) {
    return line > 0 ? table + " line " + std::to_string(line) + ": " + cause : table + ": " + cause;
}
} // namespace

// The base class is initialised first, so Describe reads both strings before they are moved into
// the members.
TableError::TableError(std::string table, int line, std::string cause)
    : std::runtime_error(Describe(table, line, cause)), m_table(std::move(table)), m_line(line),
      m_cause(std::move(cause)) {}

} // namespace motoway
