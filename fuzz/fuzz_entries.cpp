/*
 * Feeds one input to a reader of the game or engine and checks what it accepted. A refusal of the
 * expected kind ends the entry with nothing, while a broken rule comes back as a sentence.
 * SaveDecode and RecordJson both finish in CheckSaveRoundTrip, so a record from either must also
 * survive being sealed and opened again.
 */
#include "fuzz/fuzz_entries.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <stdexcept>

#include "engine/platform/automation_script.h"
#include "game/data/bounded_json.h"
#include "game/data/car_data.h"
#include "game/data/language_data.h"
#include "game/data/level_data.h"
#include "game/data/save_cipher.h"
#include "game/data/save_file.h"
#include "game/data/table_reader.h"
#include "game/data/userdata.h"
#include "motoway/build_settings.h"

namespace motoway::fuzz {

namespace {

// The bound rows are dropped on return; what matters is whether BindRows throws.
template <class Row> void Bind(const std::vector<TableRow>& rows) {
    std::deque<Row> list;
    BindRows<Row>(rows, "fuzz", list);
}

bool AllFinite(const userdata& r) {
    if (!std::isfinite(r.volume)) return false;
    for (float t : r.List_TrophyTime)
        if (!std::isfinite(t)) return false;
    return true;
}

// A record the game accepted must survive its own save: written, read back, equal, and nothing
// in it that the next load would have to repair or refuse.
Finding CheckSaveRoundTrip(const userdata& record) {
    // Comes before the comparison below because NaN is unequal even to itself, which could pass
    // for a changed record.
    if (!AllFinite(record)) return "a record was read with a number that is not finite";
    const std::string sealed = SealRecord(record, build_settings::kSaveKey);
    userdata again;
    try {
        again = OpenRecord(sealed, build_settings::kSaveKey);
    } catch (const std::exception& e) {
        // Unlike in the entries, a refusal here is a finding, since the text came from SealRecord
        // and not from the fuzzer.
        return std::string("the game cannot load the save it wrote: ") + e.what();
    }
    if (!(again == record)) return "the save written reads back as a different record";
    return std::nullopt;
}

// Without recursion: the value may be as deep as a fault lets it be.
int Depth(const nlohmann::json& root) {
    // Only arrays and objects count as levels: 5 gives 0, [] gives 1 and [[1]] gives 2.
    int deepest = 0;
    std::vector<std::pair<const nlohmann::json*, int>> open{{&root, 1}};
    while (!open.empty()) {
        // Copied rather than bound by reference, because pop_back destroys the entry.
        auto [value, depth] = open.back();
        open.pop_back();
        if (!value->is_structured()) continue;
        deepest = std::max(deepest, depth);
        for (const nlohmann::json& child : *value)
            open.emplace_back(&child, depth + 1);
    }
    return deepest;
}

} // namespace

Finding TableReader(std::string_view text) {
    std::vector<TableRow> rows;
    try {
        rows = ParseTable(text, "fuzz");
        Bind<CarData>(rows);
        Bind<LevelData>(rows);
        Bind<LanguageData>(rows);
    } catch (const TableError&) {
        return std::nullopt;
    }
    int lastLine = 1;
    for (const TableRow& row : rows) {
        if (row.line <= lastLine) return "row lines do not increase past the header";
        lastLine = row.line;
    }
    return std::nullopt;
}

Finding SaveDecode(std::string_view text) {
    std::string sealed(text);
    // '!' is not in the Base64 alphabet, so the marker takes no well-formed save away from the
    // direct path.
    if (!text.empty() && text.front() == '!')
        sealed = RijndaelEncrypt(text.substr(1), build_settings::kSaveKey);
    userdata record;
    try {
        record = OpenRecord(sealed, build_settings::kSaveKey);
    } catch (const std::runtime_error&) {
        // The two catches are separate because invalid_argument is a logic_error. nlohmann's own
        // exceptions derive from neither type, so one that leaves OpenRecord unconverted escapes
        // as a fault.
        return std::nullopt;
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
    return CheckSaveRoundTrip(record);
}

Finding RecordJson(std::string_view text) {
    userdata record;
    try {
        const nlohmann::json parsed = ParseBoundedJson<nlohmann::json>(text);
        // Measured apart from the parser's own limit; a depth of exactly kMaxJsonDepth passes.
        if (Depth(parsed) > kMaxJsonDepth) return "JSON deeper than the cap was accepted";
        RecordRepairs repairs;
        record = UserdataFromJson(parsed, repairs);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
    // What the dump and `save show` print must read back as the same record, unrepaired.
    const std::string shown =
        UserdataToJson(record).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    // A fresh list: repairs to the fuzzer's input are ignored, but text printed from the finished
    // record must need none.
    RecordRepairs repairs;
    try {
        if (!(UserdataFromJson(ParseBoundedJson<nlohmann::json>(shown), repairs) == record))
            return "the record as JSON reads back as a different record";
    } catch (const std::exception& e) {
        return std::string("the record as JSON cannot be read back: ") + e.what();
    }
    if (!repairs.empty()) return "the record as JSON needs repair: " + repairs.front();
    return CheckSaveRoundTrip(record);
}

Finding AutomationScript(std::string_view text) {
    const engine::ScriptParseResult parsed = engine::ParseAutomationScript(text);
    if (parsed.error) {
        if (parsed.error->line < 1) return "a script error names no line";
        // An error and actions exclude each other, so a script is accepted whole or not at all.
        if (!parsed.actions.empty()) return "a bad script still gave actions";
        return std::nullopt;
    }
    int lastLine = 0;
    for (const engine::ScriptAction& action : parsed.actions) {
        if (action.line <= lastLine) return "script actions are not in line order";
        lastLine = action.line;
        // Zero seconds is allowed; negative, infinite and NaN times are findings.
        if (action.stamp.kind == engine::ScriptStamp::Kind::Seconds &&
            !(std::isfinite(action.stamp.seconds) && action.stamp.seconds >= 0))
            return "a script line is due at a time that is not a time";
    }
    return std::nullopt;
}

} // namespace motoway::fuzz
