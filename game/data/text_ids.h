#pragma once
// Every text id the game shows, in one place, so code, scenes and the language table
// ("Datas/LanguageData") agree. Each id names one row of that table, with its text in all
// eight languages. Fixed labels of a screen carry these ids in the scene; the few that code
// sets are marked "set by code".
#include <array>
#include <string_view>

namespace motoway::text_ids {

// Main menu, footer tabs and level select.
inline constexpr std::string_view kPlay = "1001";             ///< the main menu's play button
inline constexpr std::string_view kTabGarage = "1002";
inline constexpr std::string_view kTabShop = "1003";
inline constexpr std::string_view kTabHome = "1004";
inline constexpr std::string_view kTabAchievements = "1005";
inline constexpr std::string_view kTabSettings = "1006";
inline constexpr std::string_view kSelectLevel = "1007";      ///< title above the level strip
inline constexpr std::string_view kLevel = "1008";            ///< "Level", before a number
inline constexpr std::string_view kMyBikes = "1009";          ///< caption of the showroom

// Race HUD and countdown.
inline constexpr std::string_view kHudTime = "1010";
inline constexpr std::string_view kHudDistanceLeft = "1011";
inline constexpr std::string_view kHudBoost = "1012";
inline constexpr std::string_view kHudFuel = "1013";
inline constexpr std::string_view kHudBack = "1014";
inline constexpr std::string_view kCountdownGo = "1015";

// Level results.
inline constexpr std::string_view kResultsTitle = "1016";
inline constexpr std::string_view kResultsReward = "1017";
inline constexpr std::string_view kResultsRunOut = "1018";    ///< distance coasted past the finish
inline constexpr std::string_view kResultsCollect = "1019";
inline constexpr std::string_view kResultsDouble = "1020";    ///< double the reward by a video
inline constexpr std::string_view kNewTrophy = "1021";        ///< the new-trophy popup

// Time-out.
inline constexpr std::string_view kTimeoutTitle = "1022";
inline constexpr std::string_view kTimeoutFreeRevive = "1023"; ///< first time-out: time and a bike
inline constexpr std::string_view kTimeoutVideoRevive = "1024";
inline constexpr std::string_view kTimeoutGiveUp = "1025";

// Shop, daily gift and the scene-list offer.
inline constexpr std::string_view kShopTitle = "1026";
inline constexpr std::string_view kDailyGift = "1027";
inline constexpr std::string_view kDailyGiftTake = "1028";
inline constexpr std::string_view kDailyGiftTaken = "1029";
inline constexpr std::string_view kFreeMoneyVideo = "1030";
inline constexpr std::string_view kSceneListOffer = "1031";
inline constexpr std::string_view kSceneListAccept = "1032";
inline constexpr std::string_view kSceneListDecline = "1033";

// Garage.
inline constexpr std::string_view kGarageTitle = "1034";
inline constexpr std::string_view kOk = "1035";               ///< set by code: pop-up main button
inline constexpr std::string_view kGarageTopSpeed = "1036";
inline constexpr std::string_view kGaragePower = "1037";
inline constexpr std::string_view kGarageBuy = "1038";
inline constexpr std::string_view kGaragePrice = "1039";
inline constexpr std::string_view kGarageAllOwned = "1040";

// Leaderboard and profile.
inline constexpr std::string_view kLeaderboardTitle = "1041";
inline constexpr std::string_view kLeaderboardStars = "1042";
inline constexpr std::string_view kNoNetworkTip = "1043";     ///< set by code: no video, offline
inline constexpr std::string_view kNoVideoTip = "1044";       ///< set by code: no video available
inline constexpr std::string_view kPurchaseTitle = "1045";    ///< set by code: bike bought
inline constexpr std::string_view kLeaderboardRank = "1046";
inline constexpr std::string_view kNotEnoughMoney = "1047";   ///< set by code: title and body
inline constexpr std::string_view kLeaderboardPlayer = "1048";
inline constexpr std::string_view kProfileTitle = "1049";
inline constexpr std::string_view kProfileName = "1050";
inline constexpr std::string_view kProfileCountry = "1051";
inline constexpr std::string_view kProfileConfirm = "1052";

// Settings.
inline constexpr std::string_view kSettingsTitle = "1053";
inline constexpr std::string_view kSettingsLanguage = "1054";
inline constexpr std::string_view kSettingsVolume = "1055";
inline constexpr std::string_view kClose = "1056";

// Achievements and the trophy refresh dialog.
inline constexpr std::string_view kAchievementsTitle = "1057";
inline constexpr std::string_view kTrophyCollect = "1058";
inline constexpr std::string_view kTrophyCooldown = "1059";
inline constexpr std::string_view kTrophyLocked = "1060";     ///< before "LEVEL n" on a locked row
inline constexpr std::string_view kTrophyRefreshTitle = "1061";
inline constexpr std::string_view kTrophyRefreshBody = "1062";
inline constexpr std::string_view kTrophyRefreshWatch = "1063";

// Set by code.
inline constexpr std::string_view kPurchaseBody = "1100";     ///< bike bought: the body
/// The row holding each language's own name; the settings page reads it once per language.
inline constexpr std::string_view kLanguageName = "1101";

/// Every id above, for checks that the language table holds each one.
inline constexpr std::array kAll{
    kPlay, kTabGarage, kTabShop, kTabHome, kTabAchievements, kTabSettings, kSelectLevel, kLevel,
    kMyBikes, kHudTime, kHudDistanceLeft, kHudBoost, kHudFuel, kHudBack, kCountdownGo,
    kResultsTitle, kResultsReward, kResultsRunOut, kResultsCollect, kResultsDouble, kNewTrophy,
    kTimeoutTitle, kTimeoutFreeRevive, kTimeoutVideoRevive, kTimeoutGiveUp, kShopTitle,
    kDailyGift, kDailyGiftTake, kDailyGiftTaken, kFreeMoneyVideo, kSceneListOffer,
    kSceneListAccept, kSceneListDecline, kGarageTitle, kOk, kGarageTopSpeed, kGaragePower,
    kGarageBuy, kGaragePrice, kGarageAllOwned, kLeaderboardTitle, kLeaderboardStars,
    kNoNetworkTip, kNoVideoTip, kPurchaseTitle, kLeaderboardRank, kNotEnoughMoney,
    kLeaderboardPlayer, kProfileTitle, kProfileName, kProfileCountry, kProfileConfirm,
    kSettingsTitle, kSettingsLanguage, kSettingsVolume, kClose, kAchievementsTitle,
    kTrophyCollect, kTrophyCooldown, kTrophyLocked, kTrophyRefreshTitle, kTrophyRefreshBody,
    kTrophyRefreshWatch, kPurchaseBody, kLanguageName,
};

} // namespace motoway::text_ids
