/*
 * Turns the log server's records into JSON through to_json overloads, which the nlohmann library
 * finds by argument type when a record is assigned to or converted into an ordered_json. Such an
 * object keeps its keys in the order they were added, so the order of the assignments here is the
 * order in the document.
 */
#include "game/services/log_server_records.h"

namespace motoway {

namespace {

// Gives an absent text an explicit null, so its key still appears in the record. Both branches
// build a JSON value because the conditional operator needs a common type.
nlohmann::ordered_json Text(const std::optional<std::string>& text) {
    return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}

} // namespace

// Yields {}; without the assignment a fresh value would stay null.
void to_json(nlohmann::ordered_json& out, const ZiDingYi&) {
    out = nlohmann::ordered_json::object();
}

void to_json(nlohmann::ordered_json& out, const JsonType& record) {
    out = nlohmann::ordered_json::object();
    out["str"] = Text(record.str);
}

void to_json(nlohmann::ordered_json& out, const NeedSend& r) {
    out = nlohmann::ordered_json::object();
    out["name"] = Text(r.name);
    out["uid"] = Text(r.uid);
    out["uid_field"] = Text(r.uid_field);
    out["app_name"] = Text(r.app_name);
    out["phone_platform"] = Text(r.phone_platform);
    out["value"] = r.value;
    out["income"] = r.income;
    out["version"] = Text(r.version);
    out["created"] = r.created;
}

void to_json(nlohmann::ordered_json& out, const Stage& r) {
    out = nlohmann::ordered_json::object();
    out["sid"] = Text(r.sid);
    out["uid"] = Text(r.uid);
    out["app_name"] = Text(r.app_name);
    out["uid_field"] = Text(r.uid_field);
    out["created"] = r.created;
    out["phone_platform"] = Text(r.phone_platform);
    out["stage_version"] = Text(r.stage_version);
    out["time"] = r.time;
    out["result"] = r.result;
    // Goes through the ZiDingYi overload above.
    out["custom"] = r.custom;
}

// The list starts as an array, so a record without periods carries [] and not null.
void to_json(nlohmann::ordered_json& out, const OnlineTimeLog& r) {
    out = nlohmann::ordered_json::object();
    nlohmann::ordered_json times = nlohmann::ordered_json::array();
    for (const auto& period : r.times) {
        // A period is made as {"start", "end"}; write it in that order, as it was made.
        nlohmann::ordered_json entry = nlohmann::ordered_json::object();
        // The map iterates alphabetically, which would put "end" first: a period holding end 160
        // and start 100 comes out as {"start":100,"end":160}.
        for (const char* key : {"start", "end"})
            if (auto it = period.find(key); it != period.end()) entry[key] = it->second;
        // Other keys follow in alphabetical order.
        for (const auto& [key, seconds] : period)
            if (!entry.contains(key)) entry[key] = seconds;
        times.push_back(std::move(entry));
    }
    out["times"] = std::move(times);
    out["app_name"] = Text(r.app_name);
    out["phone_platform"] = Text(r.phone_platform);
    out["uid"] = Text(r.uid);
    out["uid_field"] = Text(r.uid_field);
    out["version"] = Text(r.version);
    out["created"] = r.created;
}

} // namespace motoway
