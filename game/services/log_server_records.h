#pragma once
// The three records the log server receives, each written with its members in this order and
// under these names: text as a JSON string (an absent text as null), numbers as JSON numbers.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace motoway {

/// Free-form part of a stage record; always empty.
struct ZiDingYi {};

/// Not sent: a record with one text.
struct JsonType {
    std::optional<std::string> str;
};

/// The event record.
struct NeedSend {
    std::optional<std::string> name;
    std::optional<std::string> uid;
    std::optional<std::string> uid_field;
    std::optional<std::string> app_name;
    std::optional<std::string> phone_platform;
    std::int32_t value = 0;
    std::int32_t income = 0;
    std::optional<std::string> version;
    std::int64_t created = 0;
};

/// The stage record.
struct Stage {
    std::optional<std::string> sid;
    std::optional<std::string> uid;
    std::optional<std::string> app_name;
    std::optional<std::string> uid_field;
    std::int64_t created = 0;
    std::optional<std::string> phone_platform;
    std::optional<std::string> stage_version;
    std::int32_t time = 0;
    std::int32_t result = 0;
    ZiDingYi custom;
};

/// The online-time record.
struct OnlineTimeLog {
    std::vector<std::map<std::string, std::int32_t>> times;
    std::optional<std::string> app_name;
    std::optional<std::string> phone_platform;
    std::optional<std::string> uid;
    std::optional<std::string> uid_field;
    std::optional<std::string> version;
    std::int64_t created = 0;
};

void to_json(nlohmann::ordered_json& out, const ZiDingYi& record);
void to_json(nlohmann::ordered_json& out, const JsonType& record);
void to_json(nlohmann::ordered_json& out, const NeedSend& record);
void to_json(nlohmann::ordered_json& out, const Stage& record);
void to_json(nlohmann::ordered_json& out, const OnlineTimeLog& record);

} // namespace motoway
