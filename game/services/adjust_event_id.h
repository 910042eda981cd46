#pragma once
// The attribution SDK's token for each event the game reports, from the build's settings.
#include <map>
#include <string>

namespace motoway {

class AdjustEventID {
public:
    /// Event name -> token: "ad", "deeplink", "guide_step", "item_change", "money_change",
    /// "open", "quest_complete", "set_player_id", "stage_end", "stage_start".
    static const std::map<std::string, std::string> eventdic;
};

} // namespace motoway
