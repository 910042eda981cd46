#pragma once
// The race's weather, drawn once at start: clear (about one race in three), rain or snow. The
// object carries a rain and a snow effect; it plays the one drawn and keeps itself level with
// the rider along the road, so the precipitation falls around the bike. For clear weather, or
// when the player has switched weather off in the settings, the object removes itself.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/road/weather_class.h"

namespace engine {
class ParticleSystem;
class Transform;
} // namespace engine

namespace motoway {

class weather : public engine::Component {
public:
    float z = 0.f;                            ///< not used
    float longs = 0.f;                        ///< not used
    engine::Ref<engine::Transform> raintrans; ///< not used
    engine::Ref<engine::Transform> snowtrans; ///< not used
    engine::Ref<engine::ParticleSystem> rain;
    engine::Ref<engine::ParticleSystem> snow;
    weatherClass wheClas_ = weatherClass::rain; ///< the weather drawn
    engine::Vector3 v3; ///< where the object goes each frame: x = y = 0, z = the rider's z

    weatherClass wheClas() const { return wheClas_; }
    void setwheClas(weatherClass value) { setweatcher(value); }
    /// Takes `weaclas` and plays its effect; the other effect is left as it is.
    void setweatcher(weatherClass weaclas);
    void Start() override;
    void Update() override;

private:
    /// The weather of draw `r` in [0, 100): below 34 clear, below 67 rain, else snow.
    void choose(int r);
};

} // namespace motoway
