#include "game/data/game_data.h"

namespace motoway {

// Until the ad flow is in, a request only remembers its kind: no advert is shown.
void game_data::ShowRewardAD(std::int32_t ADindex) {
    WhitchAd = ADindex;
}

bool game_data::ShowInterstitial(std::int32_t ADindex) {
    WhitchAd = ADindex;
    return false;
}

} // namespace motoway
