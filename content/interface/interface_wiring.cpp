#include "content/interface/interface_wiring.h"

#include "content/interface/interface_templates.h"
#include "content/race/race_scenes.h"
#include "engine/anim/animator.h"
#include "engine/core/animation_curve.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/race/ui_core.h"
#include "game/race/ui_ready_timer.h"
#include "game/race/ui_running.h"
#include "game/race/ui_timeout.h"
#include "game/race/ui_win.h"
#include "game/ui/ui_bullerframe.h"
#include "game/ui/ui_head.h"
#include "game/ui/ui_index.h"
#include "game/ui/ui_text.h"
#include "game/ui/ui_tips.h"

namespace content::interface {

namespace {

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

motoway::UI_timeout& AttachTimeout(const EndScreenParts& p, bool first) {
    auto& screen = p.root->AddComponent<motoway::UI_timeout>();
    screen.farst = first;
    screen.bike = p.button->GetComponent<engine::Button>();
    return screen;
}

} // namespace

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

void AttachInterfaceComponents(engine::Engine& engine, const InterfaceRootParts& parts) {
    // The root's creation step reads its references and loads the race scene: everything is
    // put in place while its object sleeps, then it is woken once.
    engine::GameObject& rootObject = parts.thistrans->gameObject();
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
    core.run = parts.run.root->GetComponent<motoway::UI_running>();
    core.readyTimer = countdown;
    core.timeout_nodieed = AttachTimeout(parts.endScreens.timeout_nodieed, true);
    core.timeout = AttachTimeout(parts.endScreens.timeout, false);
    auto& win = parts.endScreens.win.root->AddComponent<motoway::UI_win>();
    win.get = parts.endScreens.win.button;
    core.win = win;
    core.bullerframe = engine.resources().Load(kBullerframeTemplate);
    core.scenelist.assign(race::kRaceSceneNames.begin(), race::kRaceSceneNames.end());
    auto& tips = rootObject.AddComponent<motoway::UI_tips>();
    tips.tipsobj = parts.tips.root;
    tips.tipstex = parts.tips.text;
    rootObject.SetActive(true);
}

} // namespace content::interface
