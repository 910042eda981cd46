#pragma once
// A simple mover for a rigid body without wheel colliders: turns and pushes the body from any
// controller's steering and throttle by steering its velocity.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Rigidbody;
}

namespace motoway {

class ControllerBasic;

class easycontroller : public engine::Component {
public:
    engine::Ref<ControllerBasic> controller; ///< the controller on the same object, at start
    engine::Ref<engine::Rigidbody> bd;       ///< the own rigid body, at start
    engine::Vector3 v3;                      ///< not used after start
    engine::Vector3 Rotatev3;                ///< rotation applied each physics step, degrees
    engine::Vector3 velocity;                ///< the velocity aimed at
    float speed = 0.f;                       ///< current speed plus throttle
    /// Cap on the aimed velocity's magnitude; 0 keeps it uncapped.
    float maxspeed = 0.f;

    void Start() override;
    void FixedUpdate() override;
};

} // namespace motoway
