#include "content/interface/interface_wiring.h"

#include "content/interface/interface_templates.h"
#include "content/race/race_scenes.h"
#include "engine/anim/animator.h"
#include "engine/core/animation_curve.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/race/game.h"
#include "game/race/ui_core.h"
#include "game/race/ui_ready_timer.h"
#include "game/race/ui_running.h"
#include "game/race/ui_timeout.h"
#include "game/race/ui_win.h"
#include "game/ui/ui_bullerframe.h"
#include "game/ui/ui_event_listener.h"
#include "game/ui/ui_head.h"
#include "game/ui/ui_index.h"
#include "game/ui/ui_text.h"

namespace content::interface {

namespace {

/// The main menu's play button until the main menu page has its own play action: the race
/// scene's controller prepares the race and the menus make way for the race HUD.
class StartRaceButton final : public engine::Component {
public:
    void press(engine::GameObject&) {
        if (motoway::game* race = motoway::game::Single()) race->gamestart();
        if (motoway::UI_core* core = motoway::UI_core::Single()) core->gamestart();
    }
};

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

motoway::UI_timeout& AttachTimeout(const TimeoutScreenParts& p, bool first) {
    auto& screen = p.root->AddComponent<motoway::UI_timeout>();
    screen.farst = first;
    screen.bike = p.bike;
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
    auto& index = parts.index.page->AddComponent<motoway::UI_index>();
    auto& start = parts.index.play->AddComponent<StartRaceButton>();
    motoway::UIEventClick::GET(*parts.index.play,
                               motoway::UIEventProxy(start, &StartRaceButton::press));
    AttachHud(parts.run);
    auto& countdown = parts.readyTimer.root->AddComponent<motoway::UI_readyTimer>();

    auto& core = rootObject.AddComponent<motoway::UI_core>();
    core.head = head;
    core.index = index;
    core.run = parts.run.root->GetComponent<motoway::UI_running>();
    core.readyTimer = countdown;
    core.timeout_nodieed = AttachTimeout(parts.timeouts.timeout_nodieed, true);
    core.timeout = AttachTimeout(parts.timeouts.timeout, false);
    auto& win = parts.win.root->AddComponent<motoway::UI_win>();
    win.next = parts.win.get;
    core.win = win;
    parts.trophies.rig->SetActive(false);
    core.bullerframe = engine.resources().Load(kBullerframeTemplate);
    core.scenelist.assign(race::kRaceSceneNames.begin(), race::kRaceSceneNames.end());
    rootObject.SetActive(true);
}

} // namespace content::interface
