/*
 * Turns distance covered into traffic. Start reads the level's spacings and gathers the spawn
 * points; Update moves the spawner, adds each frame's advance to two counters, and calls addenemy
 * or addprop when one exceeds its spacing. Both place their copies through SpawnCopy. The cursor
 * in rowid and id is moved by StepLaneCursor and read by addenemy to place lane cars.
 */
#include "game/traffic/enemyfather.h"

#include <exception>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "game/data/data_manager.h"
#include "game/data/game_data.h"
#include "game/race/game.h"
#include "game/road/dynamic_map.h"
#include "game/road/fuel.h"
#include "game/traffic/ai_npc.h"
#include "game/traffic/ai_npc_row.h"
#include "game/traffic/lane_rows.h"

namespace motoway {

namespace {

/// The lane number that makes the road builder's cursor walk the centre line.
constexpr int kCentreLine = 100;

/// A copy of `original` at `at`'s world pose. A template kept inactive in the scene gives an
/// inactive copy, so `prepare` sets the copy up first and it is woken after.
template <class Prepare>
engine::GameObject* SpawnCopy(const engine::GameObject& original, const engine::Transform& at,
                              Prepare&& prepare) {
    // Returns null, after logging, when the original has no template to copy from, so callers must
    // check before using the result.
    engine::Engine& e = original.engine();
    if (!original.prefab()) {
        engine::Log::Error("enemyfather: '{}' was not built from a template", original.name());
        return nullptr;
    }
    engine::GameObject& copy = e.Instantiate(original, at.position(), at.rotation());
    prepare(copy);
    copy.SetActive(true);
    return &copy;
}

} // namespace

enemyfather* enemyfather::enemyfather_ = nullptr;

void enemyfather::Awake() {
    enemyfather_ = this;
}

// Clears the pointer only if it still names this object, so a spawner destroyed late cannot wipe
// out a newer one's registration.
void enemyfather::OnDestroy() {
    if (enemyfather_ == this) enemyfather_ = nullptr;
}

void enemyfather::Start() {
    try {
        const LevelData& level =
            DataManager::Instance(engine()).getleverdata(game_data::Single().userdata.nowlevel);
        addenemysize = static_cast<float>(level.cardensity);
        addpropsize = static_cast<float>(level.propdensity);
    } catch (const std::exception& error) {
        // Without the level's spacing every frame would drop a car: a race without traffic is
        // the safer fallback.
        engine::Log::Error("enemyfather: no level row for the traffic spacing ({}); no traffic",
                           error.what());
        setEnabled(false);
    }
    RefreshList.clear();
    for (engine::Transform* child : transform().children())
        RefreshList.emplace_back(child);
    lastmovez = transform().position().z;
    // A full counter makes the first can due on the first counted advance, while the first car
    // waits a whole spacing.
    nowpropsize = addpropsize;
}

void enemyfather::Update() {
    const game* race = game::Single();
    if (!race) return;
    engine::Transform& t = transform();
    if (const engine::Transform* core = race->game_core.get()) {
        engine::Vector3 at = t.position();
        at.z = core->position().z + kLead;
        t.setPosition(at);
    }
    movez = t.position().z;
    if (race->state() < gamestate::ready) {
        // Keeps the reference level with the spawner while waiting, so the first counted frame
        // adds only its own advance and not the whole way moved before.
        lastmovez = movez;
        return;
    }
    const float d = movez - lastmovez;
    nowenemysize += d;
    if (nowenemysize > addenemysize) {
        // Subtracting keeps the overshoot: with a spacing of 40, a counter at 39 that gains 2
        // drops a car and goes on from 1. At most one car comes per frame; a larger surplus is
        // worked off in later frames.
        nowenemysize -= addenemysize;
        addenemy();
    }
    nowpropsize += d;
    if (nowpropsize > addpropsize) {
        nowpropsize -= addpropsize;
        addprop();
    }
    // Runs after the drops, so a car spawned this frame uses the cursor as the last frame left it.
    if (race->hasrow) StepLaneCursor();
    lastmovez = movez;
}

// Moves one segment per frame at most, catching up over several frames if need be. The cursor
// stands still while rowtransform is empty, so a centre point must be set before it can move.
void enemyfather::StepLaneCursor() {
    const engine::Transform* centre = rowtransform.get();
    const dynamicMap* map = dynamicMap::Single();
    if (!centre || !HasLaneRows(map) || transform().position().z <= centre->position().z) return;
    rowtransform = map->nextrow(rowid, id, kCentreLine, rowid, id);
}

// Update has already taken the spacing off the counter, so a return without a car skips that car
// instead of retrying it.
void enemyfather::addenemy() {
    game* race = game::Single();
    if (!race || RefreshList.empty()) return;
    if (const engine::Transform* first = RefreshList.front().get();
        first && first->position().z > race->maxdistance)
        engine().Destroy(gameObject());
    // The upper bound is exclusive: four points give 0 to 3. The same number serves as spawn point
    // or as lane, so the count of child points also limits which lanes are drawn.
    index = random().Range(0, static_cast<int>(RefreshList.size()));
    const engine::GameObject* templ = race->getenemy();
    if (!templ) return;

    const dynamicMap* map = dynamicMap::Single();
    const engine::Transform* marker =
        race->hasrow && map ? LaneMarker(*map, rowid, id, index) : nullptr;
    if (marker && HasLaneRows(map)) {
        SpawnCopy(*templ, *marker, [this](engine::GameObject& car) {
            // Removed before its start: a fresh copy drives only by the lane.
            if (auto* freeDriving = car.GetComponent<AI_NPC>()) engine().Destroy(*freeDriving);
            // The car stands on the marker of segment id, and setvalue steps on from there, so its
            // first target lies ahead of it.
            car.AddComponent<AI_NPC_row>().setvalue(rowid, id, index);
        });
        return;
    }
    if (const engine::Transform* point = RefreshList[static_cast<std::size_t>(index)].get())
        SpawnCopy(*templ, *point, [](engine::GameObject&) {});
}

void enemyfather::addprop() {
    if (RefreshList.empty() || proplist.empty() || !proplist.front()) return;
    index = random().Range(0, static_cast<int>(RefreshList.size()));
    const engine::Transform* point = RefreshList[static_cast<std::size_t>(index)].get();
    if (!point) return;
    engine::GameObject* can =
        SpawnCopy(proplist.front()->gameObject(), *point, [](engine::GameObject&) {});
    if (!can) return;
    // Called once the can is awake at its point; a template without a fuel component stays where
    // it was spawned.
    if (fuel* pickup = can->GetComponent<fuel>()) pickup->setposition();
}

} // namespace motoway
