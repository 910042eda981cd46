/*
 * Attaches the game's components to interface objects that were built beforehand and fills their
 * references from the parts structs. AttachInterfaceComponents does this for the whole interface
 * in one pass: the root object is put to sleep, labels and screens get their components, UI_core
 * collects references to them, and the root is woken. AttachShowMoney and AttachBullerframe each
 * work on a single template instead and are called from the callbacks that build it.
 */
#include "content/interface/interface_wiring.h"

#include "content/interface/interface_templates.h"
#include "content/race/race_scenes.h"
#include "engine/anim/animator.h"
#include "engine/core/animation_curve.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/race/ui_core.h"
#include "game/race/ui_ready_timer.h"
#include "game/race/ui_running.h"
#include "game/race/ui_timeout.h"
#include "game/race/ui_win.h"
#include "game/road/jiangbei.h"
#include "game/road/jiangbei_cube.h"
#include "game/road/jiangbei_turn.h"
#include "game/road/jump_.h"
#include "game/ui/show_money.h"
#include "game/ui/ui_bullerframe.h"
#include "game/ui/ui_head.h"
#include "game/ui/ui_index.h"
#include "game/ui/ui_text.h"
#include "game/ui/ui_tips.h"

namespace content::interface {

namespace {

// Puts the component on the label's own object and returns it, so a caller can keep a reference as
// AttachBullerframe does for the message's texts.
motoway::UI_text& LocalisedLabelOn(engine::Text& label, const std::string& textId) {
    auto& text = label.gameObject().AddComponent<motoway::UI_text>();
    text.set_texid(textId);
    return text;
}

void AttachHud(const HudParts& p) {
    auto& run = p.root->AddComponent<motoway::UI_running>();
    run.backbutton = p.backbutton;
    run.progressback = p.progressback;
    run.progress = p.progress;
    run.lasttime = p.lasttime;
    run.win_show = p.win_show;
    run.fule = p.fule;
    // Full warning colour at the last second, fading in over the five before it.
    run.curve = engine::AnimationCurve::EaseInOut(1.f, 1.f, 5.f, 0.f);
    run.timeEndColor = engine::Color(1.f, 0.23f, 0.19f, 1.f);
    run.speedkey = p.speedkey;
    run.endlongs = p.endlongs;
    run.bufffather = p.bufffather;
    run.anm = p.anm;
    run.buffnum = p.buffnum;
    run.buffimg = p.buffimg;
}

// Passes a null object through as a null button, so a part missing from the struct is not
// dereferenced here.
engine::Button* ButtonOn(engine::GameObject* object) {
    return object ? object->GetComponent<engine::Button>() : nullptr;
}

motoway::UI_timeout& AttachTimeout(const TimeoutScreenParts& p, bool first) {
    auto& screen = p.root->AddComponent<motoway::UI_timeout>();
    screen.farst = first;
    screen.bike = ButtonOn(p.bike);
    screen.addtime = ButtonOn(p.addtime);
    return screen;
}

motoway::UI_win& AttachResults(const ResultsParts& p) {
    // The popup's component comes first because UI_win is given a reference to it further down.
    auto& popup = p.jiangbei.root->AddComponent<motoway::jiangbei>();
    popup.jiangbei_img = p.jiangbei.jiangbei_img;
    popup.par = p.jiangbei.par;
    auto& win = p.root->AddComponent<motoway::UI_win>();
    win.starobj = p.starobj->transform();
    win.money = p.money;
    win.showdistance = p.showdistance;
    win.double_ = p.double_;
    win.get = p.get;
    win.jiangbei_ = popup;
    return win;
}

void AttachRefreshDialog(const RefreshDialogParts& p) {
    auto& dialog = p.root->AddComponent<motoway::jump_>();
    dialog.yes = ButtonOn(p.yes);
    dialog.no = ButtonOn(p.no);
    dialog.clip = p.clip;
}

/// To and fro once every four units of the curve's time (about 13 seconds), easing at the ends.
engine::AnimationCurve TrophySwing() {
    constexpr float kSlope = 1.5707964f; // a sine's slope through zero, a quarter-turn a unit
    // Each key is time, value, slope in and slope out, following one sine wave: 0, 1, 0, -1, 0 at
    // times 0 to 4. The last key repeats the first one's value and slopes, so the loop joins
    // without a jump or a kink.
    engine::AnimationCurve swing{{0.f, 0.f, kSlope, kSlope},
                                 {1.f, 1.f, 0.f, 0.f},
                                 {2.f, 0.f, -kSlope, -kSlope},
                                 {3.f, -1.f, 0.f, 0.f},
                                 {4.f, 0.f, kSlope, kSlope}};
    // Times before 0 and past 4 both wrap around: time 5 reads as time 1 and gives 1.
    swing.preWrapMode = engine::WrapMode::Loop;
    swing.postWrapMode = engine::WrapMode::Loop;
    return swing;
}

void AttachTrophyRig(const TrophyRigParts& p) {
    // The rig is still active: its creation step registers it, then hides it.
    p.rig->AddComponent<motoway::jiangbei_cube>();
    const engine::AnimationCurve swing = TrophySwing();
    for (engine::GameObject* display : p.displays)
        display->AddComponent<motoway::jiangbei_turn>().cur = swing;
}

} // namespace

void AttachShowMoney(const ShowMoneyParts& p) {
    p.root->AddComponent<motoway::showMoney>();
}

// headtex, bodytex and buttontex are dereferenced without a check, so they have to be set;
// BuildBullerframe sets all three.
void AttachBullerframe(const BullerframeParts& p) {
    auto& popup = p.root->AddComponent<motoway::UI_bullerframe>();
    popup.backgroundd = p.backgroundd;
    popup.back = p.back;
    // The message's texts are chosen by the code that opens it.
    popup.headtex = LocalisedLabelOn(*p.headtex, "");
    popup.bodytex = LocalisedLabelOn(*p.bodytex, "");
    popup.button = p.button;
    popup.buttontex = LocalisedLabelOn(*p.buttontex, "");
    popup.scenelistobj = p.scenelistobj;
    for (const LocalisedLabel& l : p.labels)
        LocalisedLabelOn(*l.label, l.textId);
}

// Expects the parts from BuildInterfaceRoot and the templates already registered. It should run
// once per root: it adds components without looking for existing ones, so a second call would add
// another set.
void AttachInterfaceComponents(engine::Engine& engine, const InterfaceRootParts& parts) {
    // The root's creation step reads its references and loads the race scene: everything is
    // put in place while its object sleeps, then it is woken once.
    engine::GameObject& rootObject = parts.thistrans->gameObject();
    // The menu, HUD, countdown, time-out screens and dialog are under this object and sleep with
    // it. The results screen and the trophy rig stand outside it, so this call does not put them
    // to sleep.
    rootObject.SetActive(false);

    for (const LocalisedLabel& l : parts.labels)
        LocalisedLabelOn(*l.label, l.textId);
    auto& head = parts.head.root->AddComponent<motoway::UI_head>();
    head.playername_obj = parts.head.playername_obj;
    head.ranking_obj = parts.head.ranking_obj;
    // Its creation finds its play button by name.
    auto& index = parts.index.page->AddComponent<motoway::UI_index>();
    AttachHud(parts.run);
    auto& countdown = parts.readyTimer.root->AddComponent<motoway::UI_readyTimer>();

    auto& core = rootObject.AddComponent<motoway::UI_core>();
    core.head = head;
    core.index = index;
    // AttachHud returns nothing, so its component is fetched back from the HUD's root; that call
    // has to come first.
    core.run = parts.run.root->GetComponent<motoway::UI_running>();
    core.readyTimer = countdown;
    // The flag follows how the screens were built: true goes with the free offer, false with the
    // video one.
    core.timeout_nodieed = AttachTimeout(parts.timeouts.timeout_nodieed, true);
    core.timeout = AttachTimeout(parts.timeouts.timeout, false);
    core.win = AttachResults(parts.win);
    core.showmoney = parts.showmoney.root->GetComponent<motoway::showMoney>();
    AttachRefreshDialog(parts.jump);
    AttachTrophyRig(parts.trophies);
    // This is the registered template itself, not the inactive copy held in parts.bullerframe.
    core.bullerframe = engine.resources().Load(kBullerframeTemplate);
    core.scenelist.assign(race::kRaceSceneNames.begin(), race::kRaceSceneNames.end());
    // Sits on the root object rather than on the toast, which starts inactive.
    auto& tips = rootObject.AddComponent<motoway::UI_tips>();
    tips.tipsobj = parts.tips.root;
    tips.tipstex = parts.tips.text;
    rootObject.SetActive(true);
}

} // namespace content::interface
