#pragma once
// The player record: the whole of the player's progress, kept by game_data and stored as one
// JSON object in the save file. Members are in the record's declaration order.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/date_time.h"

namespace motoway {

/// The bike every player owns from the start (its id in the bike table).
inline constexpr const char* kStarterBikeId = "1";

/// What reading a record changed so the game can use it, one line per value naming the member.
using RecordRepairs = std::vector<std::string>;

/// Online-time bookkeeping of the telemetry client.
struct OnlineTimeLogdata {
    std::int32_t OnlineTimeLogSendTime = 0;
    std::int32_t online_time_log_index = 0;
    /// None until a player is made; written as null then.
    std::optional<std::vector<std::map<std::string, std::int32_t>>> time_log_list;

    friend bool operator==(const OnlineTimeLogdata&, const OnlineTimeLogdata&) = default;
};

class userdata {
public:
    std::string name = "Name";
    std::int32_t money_ = 0; ///< the balance; change it through set_money so the header follows
    std::int32_t ranking = 100000;
    std::int32_t Country = 33;
    std::int32_t totalRank = 100000;
    std::int32_t lastTotalStar = 0;
    std::int32_t usecar = 0;   ///< row index (not id) of the selected bike in the bike table
    std::int32_t nowlevel = 0; ///< 0-based level of the next race; at most leverStar.size()
    float volume = 0.5f;       ///< 0..1
    bool hasadvertisement = false;
    bool isopenadvertisement = false;
    date_time datetime = date_time::FromParts(2021, 1, 1); ///< when the daily gift was last taken
    bool isopenweather = true;
    bool isOpenSucccessModelRad = false;
    bool rankshow = false;
    bool isshowscene = false;
    bool isscenelist = false;
    std::int32_t language = 0; ///< language code; a new player gets English (10)
    std::vector<std::string> hascarid;
    std::vector<std::int32_t> leverStar;      ///< stars per cleared level
    std::vector<std::int32_t> getachievement; ///< per trophy: 0 not earned, 1 earned, 2 kept
    std::vector<float> List_TrophyTime;       ///< per trophy: cooldown left, seconds
    std::optional<std::string> DeepLinkUri;
    date_time ClickPlayTime; ///< local time the last race started; the smallest date-time at first
    OnlineTimeLogdata OnlineTimeLog;

    /// The balance (money_).
    std::int32_t money() const { return money_; }
    /// Stores the balance and shows it in the header through the money hook.
    void set_money(std::int32_t value);

    /// Called with the new balance whenever set_money runs. The interface root installs it;
    /// an empty hook (the default) does nothing.
    using MoneyHook = std::function<void(std::int32_t)>;
    static void SetMoneyHook(MoneyHook hook);

    friend bool operator==(const userdata&, const userdata&) = default;
};

/// The record as the save's JSON object: members in the record's order with the properties
/// language and DeepLinkUri last, money_ stored and money not, absent text or list as null.
/// A float that is not finite is written clamped to the float range (NaN as 0) with a warning:
/// JSON has no infinity, and the null it would become makes the save unreadable.
nlohmann::ordered_json UserdataToJson(const userdata& record);
/// A record from a save's JSON object: members in any order, unknown ones ignored, missing ones
/// (and nulls where the record has no "none") left at their defaults. A number beyond the range
/// of a float member is clamped to it (NaN to 0) and noted in `repairs`. Throws
/// std::invalid_argument naming the member for a wrong type, a bad date-time, a whole number
/// out of range, a null leverStar, or a value that is not an object.
userdata UserdataFromJson(const nlohmann::json& json, RecordRepairs& repairs);
/// As above, logging each repair as a warning.
userdata UserdataFromJson(const nlohmann::json& json);

} // namespace motoway
