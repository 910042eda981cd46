/*
 * Loads the real interface and then forces it into a chosen state. RegisterPreview registers a
 * scene that builds the interface root, attaches its components and adds one driver to the keeper
 * object. The driver polls for the race and interface singletons, runs Begin once when both exist,
 * and runs Step from that frame on.
 */
#include "content/scenes/interface_root_previews.h"

#include <string>

#include "content/interface/interface_root.h"
#include "content/interface/interface_wiring.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/interface_setup.h"
#include "engine/ui/ui_system.h"
#include "game/race/game.h"
#include "game/race/ui_core.h"
#include "game/race/ui_ready_timer.h"
#include "game/race/ui_running.h"
#include "game/race/ui_timeout.h"
#include "game/ui/ui_bullerframe.h"

namespace content::scenes {

namespace {

/// Waits for the race scene the interface root loads, then puts the interface in its state.
class PreviewDriver : public engine::Component {
public:
    void Update() override {
        motoway::game* race = motoway::game::Single();
        motoway::UI_core* core = motoway::UI_core::Single();
        // Either singleton may be absent for some frames while the race scene loads, so the driver
        // just tries again on the next Update.
        if (!race || !core) return;
        if (!m_begun) {
            m_begun = true;
            Begin(*race, *core);
        }
        // Also runs in the frame of Begin, so a Step can rely on Begin having been called.
        Step(*race, *core);
    }

protected:
    virtual void Begin(motoway::game& race, motoway::UI_core& core) = 0;
    virtual void Step(motoway::game&, motoway::UI_core&) {}

private:
    bool m_begun = false;
};

class PopupPreview final : public PreviewDriver {
    void Begin(motoway::game&, motoway::UI_core& core) override {
        // The second bike of the table: its model stands in the message.
        if (motoway::UI_bullerframe* popup = core.addbullerform()) popup->successBuy(1);
    }
};

class HudPreview final : public PreviewDriver {
    void Begin(motoway::game& race, motoway::UI_core& core) override {
        core.gamestart();
        race.maxdistance = 1500.f;
        race.maxlasttime = 60.f;
        race.fuel = 180.f;
        if (core.run) core.run->setbuff(2);
        if (core.readyTimer) core.readyTimer->readyStart();
    }
    // What the race controller writes each frame of a race, at a steady pace.
    void Step(motoway::game& race, motoway::UI_core& core) override {
        // The readings follow from engine time and aren't accumulated, so a given moment shows the
        // same values at any frame rate: at 2 seconds, distance 700 and 40.37 seconds left.
        const float t = engine().time().time();
        race.nowdistance = 640.f + 30.f * t;
        race.nowlasttime = 42.37f - t;
        if (core.run) core.run->updateendlongs();
    }
};

/// Half a second into a race, the time has run out: the regular time-out screen, game frozen.
class TimeoutPreview final : public PreviewDriver {
    // Sets up a lost race: 930 of 1500 covered and no time left.
    void Begin(motoway::game& race, motoway::UI_core& core) override {
        core.gamestart();
        race.maxdistance = 1500.f;
        race.maxlasttime = 60.f;
        race.nowdistance = 930.f;
        race.nowlasttime = 0.f;
    }
    void Step(motoway::game&, motoway::UI_core& core) override {
        // The flag is set only once the screen exists, so a late screen is still shown, and shown
        // once.
        if (m_shown || engine().time().time() < kShowAt || !core.timeout) return;
        m_shown = true;
        core.timeout->show();
    }
    static constexpr float kShowAt = 0.5f;
    bool m_shown = false;
};

template <class Driver> void RegisterPreview(engine::Engine& engine, const char* name) {
    // The driver is chosen by the template argument, so the lambda needs no captures.
    engine.sceneManager().Register(name, [](engine::Engine& e) {
        if (e.GetSystem<engine::UiSystem>()) engine::CreateEventSystem(e);
        const interface::InterfaceRootParts parts = interface::BuildInterfaceRoot(e);
        interface::AttachInterfaceComponents(e, parts);
        // Added after the interface components are attached, on the keeper, so the driver outlasts
        // the arrival of the race scene.
        parts.keeper->AddComponent<Driver>();
    });
}

} // namespace

void RegisterInterfaceRootPreviews(engine::Engine& engine) {
    RegisterPreview<PopupPreview>(engine, "interface_popup_preview");
    RegisterPreview<HudPreview>(engine, "interface_hud_preview");
    RegisterPreview<TimeoutPreview>(engine, "interface_timeout_preview");
}

} // namespace content::scenes
