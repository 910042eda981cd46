#include "game/road/fuel.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/render/particle_system.h"
#include "game/audio/music.h"
#include "game/bike/forworld_drive.h"
#include "game/race/game.h"

namespace motoway {

namespace {

constexpr float kLifetime = 60.f;      ///< an uncollected can goes after this, seconds
constexpr float kEffectLifetime = 5.f; ///< the pick-up burst outlives the can by this
constexpr float kProbeHeight = 10.f;   ///< the ground probe starts this far above the can
constexpr float kProbeLength = 200.f;  ///< so ground up to 190 below the can is found
constexpr int kGroundMask = 1;         ///< the default layer only: the road, not the traffic
constexpr float kFuelPerCan = 10.f;    ///< run-out fuel a can adds
constexpr float kHoverAboveGround = 1.f;

} // namespace

void fuel::Start() {
    engine().Destroy(gameObject(), kLifetime);
}

void fuel::setposition() {
    engine::RaycastHit hit;
    const engine::Vector3 origin = transform().position() + engine::Vector3(0.f, kProbeHeight, 0.f);
    if (engine::Physics::Raycast(engine(), origin, engine::Vector3(0.f, -1.f, 0.f), hit,
                                 kProbeLength, kGroundMask))
        transform().setPosition(hit.point + engine::Vector3(0.f, kHoverAboveGround, 0.f));
}

void fuel::OnTriggerEnter(engine::Collider& /*other*/) {
    // Several colliders of the bike can reach the trigger in one step; the can pays out once.
    if (istouch) return;
    istouch = true;

    game* race = game::Single();
    if (par) {
        // The burst must outlive the can and ride along with the bike. Without a bike it is
        // let go where it stands, so destroying the can does not take it along.
        engine::Transform* bike = race ? race->player.get() : nullptr;
        par->transform().SetParent(bike, true);
        par->Play();
        engine().Destroy(par->gameObject(), kEffectLifetime);
    }
    if (race) {
        if (race->player_forworld) race->player_forworld->accelerate();
        race->fuel += kFuelPerCan;
        if (race->fuel > race->maxfuel) race->fuel = race->maxfuel;
    }
    music::PlayIfAny(musicclass::getprop, false);
    engine().Destroy(gameObject());
}

} // namespace motoway
