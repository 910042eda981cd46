#pragma once
// The chase camera's rig. The rig only follows: the bike while the rider is in control and in
// the race's final states, the rider's thrown body during a crash. Its own animator places and
// sways the camera from steering and speed and plays the intro swing, whose animation events
// "turnhalf" (release the bike's intro pose) and "turnend" (start the countdown) call back here.
//
// Set `anm` before the rig's object first becomes active; the rest is taken at start.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
class Transform;
} // namespace engine

namespace motoway {

class withplayer : public engine::Component {
public:
    engine::Ref<engine::Transform> player;       ///< the bike body, taken at start
    engine::Ref<engine::Transform> player_model; ///< the rider's body, taken at start
    engine::Vector3 v3;                          ///< scratch for the crash follow
    float maxlong = 0.f;                         ///< distance kept from the rider's body in a crash
    engine::Ref<engine::Animator> anm;           ///< the rig's animator
    float time = 0.f;    ///< not used (hides Component::time(); call it qualified)
    float maxtime = 0.f; ///< not used

    /// Halfway through the intro: the bike's intro pose is released.
    void turnhalf();
    /// End of the intro: the start countdown begins.
    void turnend();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
};

} // namespace motoway
