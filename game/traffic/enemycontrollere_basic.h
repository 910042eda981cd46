#pragma once
// Base of the traffic cars' controllers. It sits in the vehicle controller family so a car can
// be handed to whatever takes a controller, but the cars steer themselves: they read neither the
// base's steering values nor its waypoints. Its start and frame steps do nothing; each kind of
// car overrides them.
#include "game/bike/controller_basic.h"

namespace motoway {

class enemycontrollereBasic : public ControllerBasic {
public:
    void Start() override;
    void Update() override;
};

} // namespace motoway
