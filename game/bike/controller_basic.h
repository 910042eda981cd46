#pragma once
// Base of every vehicle controller: the steering, throttle and brake a drive reads, and a small
// waypoint follower. Drives never ask who steers; they read these fields through this base.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace motoway {

class MapBasic;

class ControllerBasic : public engine::Component {
public:
    float turn = 0.f;    ///< raw steering, -1 full left .. 1 full right (towards +x)
    float turn_ = 0.f;   ///< smoothed steering, eased towards turn by the owner of the input
    float forward = 0.f; ///< throttle, 0..1
    bool stop = false;   ///< brake request
    engine::Vector3 hitposition; ///< not used
    engine::Ref<MapBasic> map;   ///< the route to follow
    std::int32_t nowSign = 0;    ///< index in the route of the waypoint being driven to
    float DerailmentTime = 0.f;  ///< seconds allowed between waypoints before goout
    float lastSignTime = 0.f;    ///< seconds since the last waypoint was reached

    /// Puts the vehicle back on its route, three waypoints before the one it missed (never
    /// before the first), at rest. nowSign stays: it heads for the missed waypoint again.
    virtual void goout();
    /// The rider hit `obj`; the base does nothing.
    virtual void touchenemy(engine::GameObject& obj);
    /// The rider is back on the bike after a crash; the base does nothing.
    virtual void remake();

    /// Counts the frame's time since the last waypoint; past DerailmentTime it restarts the
    /// count and calls goout. Subclasses call it once a frame.
    void IsDerailment();
};

} // namespace motoway
