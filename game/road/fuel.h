#pragma once
// The fuel can: riding through it adds run-out fuel, starts a boost and plays the pick-up effect
// on the bike. The traffic spawner drops one every so often and lets it fall onto the road.
#include "engine/core/ref.h"
#include "game/road/prop_basic.h"

namespace engine {
class Collider;
class ParticleSystem;
} // namespace engine

namespace motoway {

class fuel : public prop_basic {
public:
    engine::Ref<engine::ParticleSystem> par; ///< the pick-up effect, a child of the can
    bool istouch = false;                    ///< collected

    /// Drops the can onto the road below it (a ray on the default layer), or leaves it.
    void setposition();

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};

} // namespace motoway
