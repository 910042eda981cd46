// The advert operations of the game data: they note the kind asked for, which the ad flow reads
// when the advert ends, and hand the request on. Without an ad flow only the kind is noted.
#include "game/data/game_data.h"
#include "game/services/iron_source_manager.h"

namespace motoway {

void game_data::ShowRewardAD(std::int32_t ADindex) {
    WhitchAd = ADindex;
    if (IronSourceManager* ads = IronSourceManager::Instance()) ads->ShowVideo();
}

bool game_data::ShowInterstitial(std::int32_t ADindex) {
    WhitchAd = ADindex;
    IronSourceManager* ads = IronSourceManager::Instance();
    return ads && ads->ShowInterstitial();
}

} // namespace motoway
