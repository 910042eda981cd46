/*
 * Start fills planelist through add while key2 runs from 1 to 7, giving markers at 20 to 140.
 * Update then measures the player's drive against the farthest marker and calls next, which swaps
 * at most one marker per frame. The slot index key wraps round, while key2 keeps growing with the
 * distance.
 */
#include "game/road/end.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "game/bike/forworld_drive.h"
#include "game/race/game.h"

namespace motoway {

namespace {
constexpr int kMarkerCount = 7;
constexpr int kMarkerSpacing = 20;
constexpr float kLookAhead = 100.f; // the rider's distance to the farthest marker that adds one
} // namespace

void end::Start() {
    z = transform().position().z;
    for (int i = 0; i < kMarkerCount; ++i) {
        // Raised before add reads it, so the first marker stands at 20 and not on this object
        // itself.
        ++key2;
        planelist.emplace_back(add());
    }
    if (start1) start1->transform().setLocalPosition(engine::Vector3(0.f, 7.f, 100.f));
    if (start2) start2->transform().setLocalPosition(engine::Vector3(0.f, 7.f, 200.f));
}

engine::GameObject& end::add() {
    const int distance = kMarkerSpacing * key2;
    const engine::Vector3 at =
        transform().position() + engine::Vector3(0.f, 0.f, static_cast<float>(distance));
    engine::GameObject& marker =
        engine().Instantiate(*plane, at, engine::Quaternion::identity(), &transform());
    if (marker.transform().childCount() > 0)
        if (auto* label = marker.transform().GetChild(0)->gameObject().GetComponent<engine::Text>())
            label->setText(std::to_string(distance));
    return marker;
}

void end::next() {
    const std::size_t oldest = static_cast<std::size_t>(key);
    if (planelist[oldest]) engine().Destroy(*planelist[oldest]);
    ++key2;
    // The newest marker takes the freed slot, which leaves the oldest one in the slot after it.
    planelist[oldest] = add();
    ++key;
    if (static_cast<std::size_t>(key) >= planelist.size()) key = 0;
}

void end::Update() {
    const game* race = game::Single();
    if (!race) return;
    if (race->state() >= gamestate::stop) {
        // Destroys the component, not its object, because the markers are that object's children.
        engine().Destroy(*this);
        return;
    }
    if (!race->player_forworld) return;
    const float bikeZ = race->player_forworld->transform().position().z;
    const float farthest = transform().position().z + static_cast<float>(kMarkerSpacing * key2);
    // With key2 at 7 the farthest is 140 ahead, so the first swap comes once the bike is past 40,
    // the second past 60.
    if (bikeZ > farthest - kLookAhead) next();
}

} // namespace motoway
