#pragma once
// Base of every design-table row, and the column binding of the row types: each row type lists
// its properties once, in declaration order, as a name with a reader and a writer. Binding a
// table to rows walks that list; names match columns exactly (case-sensitive).
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace motoway {

class DataModel {
public:
    virtual ~DataModel() = default;
    /// Rows are never copied through the base: every row type leaves this unimplemented and it
    /// throws std::logic_error.
    virtual std::unique_ptr<DataModel> Copy() const;
};

/// One text property of row type `Row`. `write` may throw std::invalid_argument when the text
/// does not fit the property (a non-integer density); the message names the fault.
template <class Row> struct Column {
    std::string_view name;
    std::string (*read)(const Row&);
    void (*write)(Row&, const std::string&);
};

/// A column over a plain text field of the row.
template <class Row, std::string Row::*Field> constexpr Column<Row> TextColumn(std::string_view name) {
    return {name, [](const Row& r) { return r.*Field; },
            [](Row& r, const std::string& text) { r.*Field = text; }};
}

} // namespace motoway
