#pragma once
// What each fuzz target does with one input. The libFuzzer targets call these, and so does the
// test that replays the seed corpora in the ordinary build, so a corpus file that once found a
// fault keeps guarding against it without clang.
//
// Each returns the invariant the input broke, or nothing. Inputs the code refuses the way it
// documents (TableError, a bad save, a bad script line) are fine; any other exception escapes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace motoway::fuzz {

using Finding = std::optional<std::string>;

/// A design table's text through the reader and into the bike, level and text rows.
Finding TableReader(std::string_view text);
/// A save file's text through Base64, AES and JSON to a record. When the first byte is '!', the
/// rest is sealed with the save key first, so the fuzzer also reaches the JSON behind the cipher.
Finding SaveDecode(std::string_view text);
/// JSON text to a record (the save's and the import's reader), and the record back to JSON.
Finding RecordJson(std::string_view text);
/// An automation script's text through its parser.
Finding AutomationScript(std::string_view text);

/// The entry functions by the name of their target and corpus folder.
struct Target {
    const char* name;
    Finding (*run)(std::string_view);
};
inline constexpr Target kTargets[] = {
    {"table_reader", &TableReader},
    {"save_decode", &SaveDecode},
    {"record_json", &RecordJson},
    {"automation_script", &AutomationScript},
};

} // namespace motoway::fuzz
