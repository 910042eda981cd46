#pragma once
// JSON from files the game did not write itself (a save, a record to import). Nesting is capped:
// a record is a few levels deep, and a file nested thousands deep would overflow the stack when
// printed or walked, or print gigabytes of indentation.
#include <string_view>

#include <nlohmann/json.hpp>

namespace motoway {

inline constexpr int kMaxJsonDepth = 64;

/// Parses `text` as one JSON value nested at most kMaxJsonDepth levels deep. Throws
/// std::runtime_error saying why it is not ("not JSON: ...", or "nested deeper than ...").
template <class Json> Json ParseBoundedJson(std::string_view text);

extern template nlohmann::json ParseBoundedJson<nlohmann::json>(std::string_view);
extern template nlohmann::ordered_json ParseBoundedJson<nlohmann::ordered_json>(std::string_view);

} // namespace motoway
