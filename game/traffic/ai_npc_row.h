#pragma once
// A lane-following traffic car: it steers from lane marker to lane marker along the road's lane
// paths, one segment at a time, so it keeps to its lane where the road bends. Speed, lifetime
// and removal are those of the free car. Without a marker to head for (a road without lane
// rows) it drives as a free car.
#include <cstdint>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/traffic/ai_npc.h"

namespace engine {
class Transform;
}

namespace motoway {

class AI_NPC_row : public AI_NPC {
public:
    static constexpr float kReachedDistance = 3.f; ///< closer than this, head for the next marker

    engine::Ref<engine::Transform> nexttrans; ///< the marker being driven to
    std::int32_t rowid = 0;                   ///< lane cursor: the lane path (road piece)
    std::int32_t row = 0;                     ///< the lane followed
    std::int32_t id = 0;                      ///< lane cursor: the segment within the lane path
    engine::Quaternion q4;                    ///< the rotation before this frame's turn

    /// Follows lane `row` from segment `id` of lane path `rowid`: heads for the lane's marker in
    /// the segment after that one.
    void setvalue(std::int32_t rowid, std::int32_t id, std::int32_t row);
    /// Steps the cursor one segment on (into the next piece after the last) and heads for the
    /// lane's marker there.
    void getnextrow();
    /// The dot product of a and b.
    static float GetAngle(const engine::Vector3& a, const engine::Vector3& b);

    void Update() override;
};

} // namespace motoway
