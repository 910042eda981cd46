/*
 * Runs one trophy row, from its live render to its payouts. Start fills the row once from id and
 * state, so both must be set before it runs. Update then redraws the cooldown from the save on
 * every frame, and getmoney raises that same save entry, so the two meet only through Cooldown.
 */
#include "game/ui/success_model.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/data/text_number.h"
#include "game/road/jiangbei_cube.h"
#include "game/road/jump_.h"
#include "game/services/log_server_manager.h"

namespace motoway {

namespace {

/// Collections pending before the row refuses to pay.
constexpr float kCollectionsBeforeRefusal = 9.f;
/// The cooldown bar is full at no cooldown and empty at ten collections pending.
constexpr float kCollectionsOnBar = 10.f;
constexpr std::int32_t kCoins = 2;
constexpr std::int32_t kInterstitialAd = 99;
/// An interstitial follows a collection for draws of 80 or more out of [0, 100).
constexpr int kInterstitialFrom = 80;

} // namespace

// The reference points into the save's vector and a later resize can invalidate it, so callers
// fetch it afresh instead of keeping it. For id 4 and a list of two, the list grows to five with
// zeros in the new places.
float& successModel::Cooldown() {
    auto& cooldowns = game_data::Single().userdata.List_TrophyTime;
    if (cooldowns.size() <= static_cast<std::size_t>(id))
        cooldowns.resize(static_cast<std::size_t>(id) + 1, 0.f);
    return cooldowns[static_cast<std::size_t>(id)];
}

void successModel::Start() {
    // Trophy 0 pays 50 and trophy 3 pays 80.
    addmoneynumber = id * 10 + 50;
    if (jiangbei_cube::Single) {
        const engine::Transform& rig = jiangbei_cube::Single->transform();
        // The rig's children are matched to trophies by position: child number id is the camera,
        // and its first child is the model.
        if (id >= 0 && id < rig.childCount()) {
            engine::Transform& camera = *rig.GetChild(id);
            jiangbeicamer = camera.gameObject();
            if (camera.childCount() > 0) jiangbeimodel = camera.GetChild(0)->gameObject();
            const engine::Camera* filming = camera.gameObject().GetComponent<engine::Camera>();
            if (jiangbei && filming) jiangbei->setTexture(filming->targetTexture());
        } else {
            engine::Log::Warning("successModel: the trophy render rig has no trophy {}", id);
        }
    }
    const bool earned = state == 1 || state == 2;
    // The camera is switched on for earned trophies only. This has to follow the rig lookup, which
    // sets jiangbeicamer.
    if (earned && jiangbeicamer) jiangbeicamer->SetActive(true);
    if (page_getmoney) page_getmoney->SetActive(earned);
    if (page_notget) page_notget->SetActive(!earned);
    if (addmoney) addmoney->setText("+" + Int32Text(addmoneynumber));
    // With achievementnumber at 5, trophy 2 reads "LEVEL 15".
    if (notget_text)
        notget_text->setText("LEVEL " +
                             Int32Text(game_data::Single().achievementnumber * (id + 1)));
    if (getmoney_getbutton) getmoney_getbutton->onClick.Add({*this, &successModel::getmoney});
}

void successModel::Update() {
    const float left = Cooldown();
    if (lasttime) lasttime->setText(FloatText(left) + "s");
    // One pending collection, 60 s, leaves the bar at 1 − 60/600 = 0.9.
    if (jindu) jindu->setFillAmount(1.f - left / (kCollectionsOnBar * addtime));
}

void successModel::getmoney() {
    // The comparison is strict: at exactly 540 s the row still pays, which takes the cooldown to
    // 600 s and empties the bar.
    if (Cooldown() > kCollectionsBeforeRefusal * addtime) {
        if (refresh) {
            refresh->id = id;
            refresh->gameObject().SetActive(true);
        } else {
            engine::Log::Warning("successModel: no refresh dialog for trophy {}", id);
        }
        return;
    }
    game_data& data = game_data::Single();
    // "Trophy reward": 获取 <trophy> 成就.
    if (LogServerManager* telemetry = LogServerManager::Instance())
        telemetry->LogMoneyChange(addmoneynumber, "获取" + Int32Text(id) + "成就");
    data.getmoney_mouse(addmoneynumber, kCoins);
    Cooldown() += addtime;
    // Draws 80 to 99 pass, so about one collection in five asks for an ad, unless the save's flag
    // is set.
    if (random().Range(0, 100) >= kInterstitialFrom && !data.userdata.isOpenSucccessModelRad) {
        data.ShowInterstitial(kInterstitialAd);
        engine::Log::Debug("插屏广告");
    }
}

void successModel::OnDestroy() {
    // The camera belongs to the shared rig and outlives the row, so it is switched off here.
    if (jiangbeicamer) jiangbeicamer->SetActive(false);
}

} // namespace motoway
