#include "game/data/userdata.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "engine/core/log.h"

namespace motoway {

namespace {

userdata::MoneyHook& MoneyHookSlot() {
    static userdata::MoneyHook hook;
    return hook;
}

// A float written with the fewest digits that read back as the same float, so 0.1f is stored
// as 0.1 and not as the double nearest to it.
double ShortestDouble(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf - 1, value);
    *end = '\0';
    return std::strtod(buf, nullptr);
}

nlohmann::ordered_json DateJson(const date_time& t) {
    return t.ToIso8601();
}

template <class T> nlohmann::ordered_json OptionalJson(const std::optional<T>& v) {
    return v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json(nullptr);
}

[[noreturn]] void Bad(const std::string& member, const std::string& what) {
    throw std::invalid_argument("member \"" + member + "\": " + what);
}

std::int32_t ReadInt32(const nlohmann::json& v, const std::string& member) {
    if (v.is_number_integer() || v.is_number_unsigned()) {
        if (v.is_number_unsigned() &&
            v.get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max())
            Bad(member, "out of the 32-bit range");
        const auto n = v.get<std::int64_t>();
        if (n < std::numeric_limits<std::int32_t>::min() ||
            n > std::numeric_limits<std::int32_t>::max())
            Bad(member, "out of the 32-bit range");
        return static_cast<std::int32_t>(n);
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (d == std::floor(d) && d >= std::numeric_limits<std::int32_t>::min() &&
            d <= std::numeric_limits<std::int32_t>::max())
            return static_cast<std::int32_t>(d);
    }
    Bad(member, "expected a whole number");
}

std::string NumberText(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", value);
    return buf;
}

// The nearest float to `value`, with NaN as 0; says what it changed when it is not `value`.
float FloatInRange(double value, std::string& change) {
    constexpr double kMax = std::numeric_limits<float>::max();
    if (std::isnan(value)) {
        change = "not a number, taken as 0";
        return 0.f;
    }
    if (value > kMax || value < -kMax) {
        // Up to half a step past the largest float still rounds to it (the float's shortest
        // text, 3.4028235e38, reads as such a double): nothing was lost.
        constexpr double kRoundsToInfinity = 0x1.ffffffp+127;
        if (std::fabs(value) >= kRoundsToInfinity)
            change = NumberText(value) + " is beyond the float range, taken as " +
                     NumberText(value > 0 ? kMax : -kMax);
        return static_cast<float>(value > 0 ? kMax : -kMax);
    }
    return static_cast<float>(value);
}

float ReadFloat(const nlohmann::json& v, const std::string& member, RecordRepairs& repairs) {
    // Earlier versions wrote an infinity or NaN as null, and a null in a list then made the
    // whole save unreadable: the player keeps the rest of the record.
    if (v.is_null()) {
        repairs.push_back("member \"" + member +
                          "\": null (a number that could not be written), taken as 0");
        return 0.f;
    }
    if (!v.is_number()) Bad(member, "expected a number");
    std::string change;
    const float value = FloatInRange(v.get<double>(), change);
    if (!change.empty()) repairs.push_back("member \"" + member + "\": " + change);
    return value;
}

// Finite by the time it is written: JSON has no infinity, and the null a dump makes of one
// would make the whole save unreadable on the next load.
double WritableFloat(float value, const std::string& member) {
    std::string change;
    const float finite = FloatInRange(static_cast<double>(value), change);
    if (!change.empty()) engine::Log::Warning("saving member \"{}\": {}", member, change);
    return ShortestDouble(finite);
}

bool ReadBool(const nlohmann::json& v, const std::string& member) {
    if (!v.is_boolean()) Bad(member, "expected true or false");
    return v.get<bool>();
}

std::string ReadText(const nlohmann::json& v, const std::string& member) {
    if (!v.is_string()) Bad(member, "expected a text");
    return v.get<std::string>();
}

date_time ReadDate(const nlohmann::json& v, const std::string& member) {
    auto t = date_time::ParseIso8601(ReadText(v, member));
    if (!t) Bad(member, "not an ISO 8601 date-time");
    return *t;
}

template <class T, class F>
std::vector<T> ReadList(const nlohmann::json& v, const std::string& member, F readItem) {
    if (!v.is_array()) Bad(member, "expected a list");
    std::vector<T> out;
    out.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i)
        out.push_back(readItem(v[i], member + "[" + std::to_string(i) + "]"));
    return out;
}

OnlineTimeLogdata ReadOnlineTimeLog(const nlohmann::json& v, const std::string& member) {
    if (!v.is_object()) Bad(member, "expected an object");
    OnlineTimeLogdata log;
    for (auto it = v.begin(); it != v.end(); ++it) {
        const std::string& key = it.key();
        const std::string path = member + "." + key;
        const nlohmann::json& value = it.value();
        if (value.is_null() && key != "time_log_list") continue;
        if (key == "OnlineTimeLogSendTime") {
            log.OnlineTimeLogSendTime = ReadInt32(value, path);
        } else if (key == "online_time_log_index") {
            log.online_time_log_index = ReadInt32(value, path);
        } else if (key == "time_log_list") {
            if (value.is_null()) {
                log.time_log_list.reset();
                continue;
            }
            log.time_log_list = ReadList<std::map<std::string, std::int32_t>>(
                value, path, [](const nlohmann::json& item, const std::string& where) {
                    if (!item.is_object()) Bad(where, "expected an object");
                    std::map<std::string, std::int32_t> entry;
                    for (auto e = item.begin(); e != item.end(); ++e)
                        entry[e.key()] = ReadInt32(e.value(), where + "." + e.key());
                    return entry;
                });
        }
    }
    return log;
}

} // namespace

void userdata::set_money(std::int32_t value) {
    money_ = value;
    if (const MoneyHook& hook = MoneyHookSlot()) hook(value);
}

void userdata::SetMoneyHook(MoneyHook hook) {
    MoneyHookSlot() = std::move(hook);
}

nlohmann::ordered_json UserdataToJson(const userdata& r) {
    nlohmann::ordered_json j;
    j["name"] = r.name;
    j["money_"] = r.money_;
    j["ranking"] = r.ranking;
    j["Country"] = r.Country;
    j["totalRank"] = r.totalRank;
    j["lastTotalStar"] = r.lastTotalStar;
    j["usecar"] = r.usecar;
    j["nowlevel"] = r.nowlevel;
    j["volume"] = WritableFloat(r.volume, "volume");
    j["hasadvertisement"] = r.hasadvertisement;
    j["isopenadvertisement"] = r.isopenadvertisement;
    j["datetime"] = DateJson(r.datetime);
    j["isopenweather"] = r.isopenweather;
    j["isOpenSucccessModelRad"] = r.isOpenSucccessModelRad;
    j["rankshow"] = r.rankshow;
    j["isshowscene"] = r.isshowscene;
    j["isscenelist"] = r.isscenelist;
    j["hascarid"] = r.hascarid;
    j["leverStar"] = r.leverStar;
    j["getachievement"] = r.getachievement;
    auto trophyTimes = nlohmann::ordered_json::array();
    for (std::size_t i = 0; i < r.List_TrophyTime.size(); ++i)
        trophyTimes.push_back(
            WritableFloat(r.List_TrophyTime[i], "List_TrophyTime[" + std::to_string(i) + "]"));
    j["List_TrophyTime"] = std::move(trophyTimes);
    j["ClickPlayTime"] = DateJson(r.ClickPlayTime);
    nlohmann::ordered_json log;
    log["OnlineTimeLogSendTime"] = r.OnlineTimeLog.OnlineTimeLogSendTime;
    log["online_time_log_index"] = r.OnlineTimeLog.online_time_log_index;
    if (r.OnlineTimeLog.time_log_list) {
        auto list = nlohmann::ordered_json::array();
        for (const auto& entry : *r.OnlineTimeLog.time_log_list) {
            nlohmann::ordered_json e = nlohmann::ordered_json::object();
            for (const auto& [key, value] : entry)
                e[key] = value;
            list.push_back(std::move(e));
        }
        log["time_log_list"] = std::move(list);
    } else {
        log["time_log_list"] = nullptr;
    }
    j["OnlineTimeLog"] = std::move(log);
    j["language"] = r.language;
    j["DeepLinkUri"] = OptionalJson(r.DeepLinkUri);
    return j;
}

userdata UserdataFromJson(const nlohmann::json& json) {
    RecordRepairs repairs;
    userdata record = UserdataFromJson(json, repairs);
    for (const std::string& repair : repairs)
        engine::Log::Warning("reading the save: {}", repair);
    return record;
}

userdata UserdataFromJson(const nlohmann::json& json, RecordRepairs& repairs) {
    const auto readFloat = [&repairs](const nlohmann::json& v, const std::string& member) {
        return ReadFloat(v, member, repairs);
    };
    if (!json.is_object()) throw std::invalid_argument("the save is not a JSON object");
    userdata r;
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        const nlohmann::json& v = it.value();
        if (key == "leverStar" && v.is_null()) Bad(key, "is null");
        if (key == "DeepLinkUri") {
            r.DeepLinkUri = v.is_null() ? std::nullopt : std::optional(ReadText(v, key));
            continue;
        }
        // Elsewhere a null stands for a value the record cannot be without: keep the default.
        if (v.is_null()) continue;
        if (key == "name")
            r.name = ReadText(v, key);
        else if (key == "money_")
            r.money_ = ReadInt32(v, key);
        else if (key == "ranking")
            r.ranking = ReadInt32(v, key);
        else if (key == "Country")
            r.Country = ReadInt32(v, key);
        else if (key == "totalRank")
            r.totalRank = ReadInt32(v, key);
        else if (key == "lastTotalStar")
            r.lastTotalStar = ReadInt32(v, key);
        else if (key == "usecar")
            r.usecar = ReadInt32(v, key);
        else if (key == "nowlevel")
            r.nowlevel = ReadInt32(v, key);
        else if (key == "volume")
            r.volume = readFloat(v, key);
        else if (key == "hasadvertisement")
            r.hasadvertisement = ReadBool(v, key);
        else if (key == "isopenadvertisement")
            r.isopenadvertisement = ReadBool(v, key);
        else if (key == "datetime")
            r.datetime = ReadDate(v, key);
        else if (key == "isopenweather")
            r.isopenweather = ReadBool(v, key);
        else if (key == "isOpenSucccessModelRad")
            r.isOpenSucccessModelRad = ReadBool(v, key);
        else if (key == "rankshow")
            r.rankshow = ReadBool(v, key);
        else if (key == "isshowscene")
            r.isshowscene = ReadBool(v, key);
        else if (key == "isscenelist")
            r.isscenelist = ReadBool(v, key);
        else if (key == "language")
            r.language = ReadInt32(v, key);
        else if (key == "hascarid")
            r.hascarid = ReadList<std::string>(v, key, ReadText);
        else if (key == "leverStar")
            r.leverStar = ReadList<std::int32_t>(v, key, ReadInt32);
        else if (key == "getachievement")
            r.getachievement = ReadList<std::int32_t>(v, key, ReadInt32);
        else if (key == "List_TrophyTime")
            r.List_TrophyTime = ReadList<float>(v, key, readFloat);
        else if (key == "ClickPlayTime")
            r.ClickPlayTime = ReadDate(v, key);
        else if (key == "OnlineTimeLog")
            r.OnlineTimeLog = ReadOnlineTimeLog(v, key);
    }
    return r;
}

} // namespace motoway
