#pragma once
// Numbers held as text in the game's tables and records. Parsing is locale-independent and
// strict: surrounding spaces are allowed, anything else that is not part of the number fails.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace motoway {

/// A whole number in 32 bits ("-12", " 7 "); none for empty text, fractions or overflow.
std::optional<std::int32_t> ParseInt32(std::string_view text);
/// A decimal number ("12.5", "-3", "1e3"); none for anything else.
std::optional<double> ParseDecimal(std::string_view text);
/// The decimal text of a whole number.
std::string Int32Text(std::int32_t value);
/// The shortest decimal text that reads back as `value`: "120" for a whole number, "-0.5".
std::string FloatText(float value);

} // namespace motoway
