#include "app/autoplay/autoplay_bot.h"

#include <string>
#include <utility>
#include <vector>

#include "app/adverts.h"
#include "app/autoplay/lane_choice.h"
#include "app/autoplay/road_ahead.h"
#include "app/autoplay/steering.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/input.h"
#include "engine/sdk/advert_stand_in.h"
#include "engine/ui/button.h"
#include "game/bike/bike_animation.h"
#include "game/bike/forworld_drive.h"
#include "game/bike/player_controller.h"
#include "game/race/game.h"
#include "game/race/ui_core.h"
#include "game/race/ui_timeout.h"
#include "game/race/ui_win.h"

namespace app::autoplay {

namespace {

using motoway::gamestate;

/// A press that changed nothing after this many frames is tried again.
constexpr int kRetryFrames = 90;
/// Where the steering finger goes down, as shares of the screen: low and left of the middle,
/// clear of the race screen's buttons, with room for a full drag either way.
constexpr glm::vec2 kFingerAt{1.f / 3.f, 0.28f};

engine::InputEvent Pointer(engine::InputEvent::Kind kind, glm::vec2 at) {
    engine::InputEvent e;
    e.kind = kind;
    e.pointerId = 0;
    e.position = at;
    return e;
}

/// "Root/Child/Leaf", the path a script would click.
std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::Transform* up = object.transform().parent(); up; up = up->parent())
        path = up->gameObject().name() + "/" + path;
    return path;
}

bool RiderDown(const motoway::game& race) {
    const motoway::BikeAnimation* rider = race.player_bikeanimation.get();
    const motoway::forworld_drive* drive = race.player_forworld.get();
    return (rider && rider->timer > 0.f) || (drive && !drive->isdrive);
}

} // namespace

AutoplayBot::AutoplayBot(engine::Engine& engine,
                         engine::ScriptedInputBackend::ClickResolver resolver, Settings settings)
    : m_engine(engine), m_resolver(std::move(resolver)), m_settings(settings) {}

bool AutoplayBot::AdvertOnShow() const {
    const engine::AdvertStandIn* standIn = AdvertStandInOf(m_engine);
    return standIn && standIn->showing();
}

void AutoplayBot::Pump(engine::Input& input, double /*unscaledTime*/, long /*frame*/) {
    if (m_release) {
        input.Push(Pointer(engine::InputEvent::Kind::PointerUp, *m_release));
        m_release.reset();
        return;
    }
    // An advert takes the screen (the interstitial after play, a video asked for): wait it out.
    if (AdvertOnShow()) return;
    motoway::game* race = motoway::game::Single();
    switch (m_phase) {
    case Phase::Menu:
        if (!race) break;
        if (race->state() != gamestate::wait) {
            // Handed a race already under way (a script pressed play): ride it.
            m_race = *race;
            m_line = race->player ? race->player->position().x : 0.f;
            m_askedDouble = m_askedTime = false;
            m_phase = Phase::Riding;
        } else if (Press(input, kPlayButtonPath)) {
            m_race = *race;
            m_waited = 0;
            m_phase = Phase::Starting;
        }
        break;
    case Phase::Starting:
        if (!m_race || race != m_race.get()) {
            m_phase = Phase::Menu;
        } else if (race->state() != gamestate::wait) {
            m_phase = Phase::Riding;
            m_askedDouble = m_askedTime = false;
            m_line = race->player ? race->player->position().x : 0.f;
        } else if (++m_waited > kRetryFrames) {
            m_phase = Phase::Menu;
        }
        break;
    case Phase::Riding:
        if (!m_race || !race) {
            // Ended by something other than the bot (a script line, the player's own hand).
            LiftFinger(input);
            m_phase = Phase::Done;
        } else if (race->state() == gamestate::gamestop || race->state() == gamestate::stop) {
            if (m_finger) {
                LiftFinger(input);
            } else if (PressEndScreen(input)) {
                m_waited = 0;
                m_phase = Phase::Leaving;
            }
        } else {
            Ride(input, *race);
        }
        break;
    case Phase::Leaving:
        if (!m_race && race) {
            m_phase = Phase::Done;
        } else if (m_race &&
                   (m_race->state() == gamestate::start || m_race->state() == gamestate::toend)) {
            m_phase = Phase::Riding; // more time was given: ride on
        } else if (++m_waited > kRetryFrames) {
            m_phase = Phase::Riding; // the press brought nothing: the next choice is pressed
        }
        break;
    case Phase::Done:
        break;
    }
}

void AutoplayBot::Ride(engine::Input& input, motoway::game& race) {
    const glm::vec2 screen(static_cast<float>(m_engine.screenWidth()),
                           static_cast<float>(m_engine.screenHeight()));
    if (!m_finger) {
        m_fingerStart = screen * kFingerAt;
        m_finger = m_fingerStart;
        input.Push(Pointer(engine::InputEvent::Kind::PointerMove, m_fingerStart));
        input.Push(Pointer(engine::InputEvent::Kind::PointerDown, m_fingerStart));
        return;
    }
    float turn = 0.f;
    // Steering counts from the start on; in the intro, on the rider's fall and in the run-out
    // the finger rests where it went down.
    if (race.state() == gamestate::start && race.player && !RiderDown(race)) {
        const motoway::forworld_drive* drive = race.player_forworld.get();
        const engine::Rigidbody* body = drive ? drive->rb.get() : nullptr;
        const engine::Vector3 velocity = body ? body->velocity() : engine::Vector3(0.f);
        // A rider looks up the road a few times a second and steers by eye in between; the look
        // is what costs (every car, block, wall and can in the scene).
        if (m_lookIn <= 0) {
            const RoadAhead road =
                LookAtRoad(m_engine, *race.player, body, LookAheadDistance(velocity.z));
            m_line = ChooseLine(road, m_line);
            m_lookIn = kFramesBetweenLooks;
        }
        --m_lookIn;
        turn = SteerTowards(m_line, race.player->position().x, velocity.x, velocity.z);
    } else if (race.player) {
        m_line = race.player->position().x;
        m_lookIn = 0;
    }
    const float sensitivity = race.player_controller ? race.player_controller->sensitive : 0.f;
    MoveFinger(input, m_fingerStart.x + DragPixels(turn, sensitivity));
}

void AutoplayBot::MoveFinger(engine::Input& input, float x) {
    if (!m_finger || m_finger->x == x) return;
    m_finger->x = x;
    input.Push(Pointer(engine::InputEvent::Kind::PointerMove, *m_finger));
}

void AutoplayBot::LiftFinger(engine::Input& input) {
    if (!m_finger) return;
    input.Push(Pointer(engine::InputEvent::Kind::PointerUp, *m_finger));
    m_finger.reset();
}

bool AutoplayBot::Press(engine::Input& input, const char* path) {
    if (!m_resolver) return false;
    const std::optional<glm::vec2> at = m_resolver(path);
    if (!at) return false;
    input.Push(Pointer(engine::InputEvent::Kind::PointerMove, *at));
    input.Push(Pointer(engine::InputEvent::Kind::PointerDown, *at));
    m_release = *at;
    return true;
}

bool AutoplayBot::Press(engine::Input& input, const engine::GameObject& button) {
    return button.activeInHierarchy() && Press(input, PathOf(button).c_str());
}

bool AutoplayBot::PressEndScreen(engine::Input& input) {
    const motoway::UI_core* core = motoway::UI_core::Single();
    if (!core) return false;
    if (const motoway::UI_win* win = core->win.get();
        win && win->gameObject().activeInHierarchy()) {
        // A player watches the count-up before reaching for a button.
        if (win->countingUp()) return false;
        // Double once if asked to; when that video brought nothing, take the single reward.
        if (m_settings.doubleReward && !m_askedDouble && win->double_ &&
            Press(input, *win->double_)) {
            m_askedDouble = true;
            return true;
        }
        return win->get && Press(input, *win->get);
    }
    for (const motoway::UI_timeout* screen : {core->timeout.get(), core->timeout_nodieed.get()}) {
        if (!screen || !screen->gameObject().activeInHierarchy()) continue;
        // One revive a race; the next time-out, or a revive that gave nothing, gives up.
        if (!m_askedTime && screen->addtime && Press(input, screen->addtime->gameObject())) {
            m_askedTime = true;
            return true;
        }
        return screen->bike && Press(input, screen->bike->gameObject());
    }
    return false;
}

} // namespace app::autoplay
