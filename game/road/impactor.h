#pragma once
// A knockable roadside object. Hit by the bike it is flung away and slows the bike; a heavy
// lamp post turns into a barrier that throws the rider off on a second hit; a barrier throws
// the rider off at once. When its road piece is recycled it is put back in place.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class Collision;
class Rigidbody;
} // namespace engine

namespace motoway {

class BikeAnimation;

class Impactor : public engine::Component {
public:
    enum class imptype : std::int32_t {
        putong = 0,   ///< flung up and forward; the rider rides on
        ludeng = 1,   ///< heavy, pushed forward; a second hit before the next reset throws
        bansheng = 2, ///< flung; the rider is thrown off at once
    };

    imptype imp = imptype::putong;          ///< the configured kind
    imptype nowimptype = imptype::putong;   ///< the current kind
    engine::Ref<engine::Rigidbody> rig;     ///< added at creation
    engine::Vector3 startv3;                ///< local position at creation
    engine::Vector3 worldv3;                ///< world position at creation or the last reset
    engine::Vector3 betouch{0.f, 4.f, 3.f}; ///< velocity added when hit
    engine::Quaternion startQ;              ///< local rotation at creation

    /// The bike hit this object; `bike` is the race's rider.
    void touch(BikeAnimation& bike, const engine::Collision& col);
    /// Back in place, at rest, rotation locked, the configured kind again.
    void remake();
    /// Releases the rotation lock.
    void addbody();
    /// The creation step: the pose kept, a rigid body added.
    void add();

    void Awake() override;
};

} // namespace motoway
