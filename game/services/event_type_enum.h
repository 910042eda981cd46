#pragma once
// The events of the game's event bus. The ad flow broadcasts the member whose value equals the
// reward kind of a paid-out video, so the values are part of that contract.
#include <cstdint>
#include <string>

namespace motoway {

enum class EventTypeEnum : std::int32_t {
    AddScore = 0,
    AdDoubleLevelReward = 1,
    AdRespawn = 2,
    AdRefreshTrophy = 3,
    AdFreeWeapon = 4,
    AdOnlineRevenue = 5,
    AdFreeMoney = 6,
    AdTryWeapon = 7,
    AdRookieWeapon = 8,
    AdLuckyWheel = 9,
    ShowTips = 10,
};

/// The member's name ("AdRespawn"); a value outside the enumeration reads as its number.
inline std::string EventTypeName(EventTypeEnum eventType) {
    switch (eventType) {
    case EventTypeEnum::AddScore:
        return "AddScore";
    case EventTypeEnum::AdDoubleLevelReward:
        return "AdDoubleLevelReward";
    case EventTypeEnum::AdRespawn:
        return "AdRespawn";
    case EventTypeEnum::AdRefreshTrophy:
        return "AdRefreshTrophy";
    case EventTypeEnum::AdFreeWeapon:
        return "AdFreeWeapon";
    case EventTypeEnum::AdOnlineRevenue:
        return "AdOnlineRevenue";
    case EventTypeEnum::AdFreeMoney:
        return "AdFreeMoney";
    case EventTypeEnum::AdTryWeapon:
        return "AdTryWeapon";
    case EventTypeEnum::AdRookieWeapon:
        return "AdRookieWeapon";
    case EventTypeEnum::AdLuckyWheel:
        return "AdLuckyWheel";
    case EventTypeEnum::ShowTips:
        return "ShowTips";
    }
    return std::to_string(static_cast<std::int32_t>(eventType));
}

} // namespace motoway
