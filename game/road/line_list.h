#pragma once
// The lane path of one road piece: its direct children are the points of the piece's centre
// line, in order along the road. For a race with lane-following traffic the road builder asks
// it to lay, for every segment between two centre points, one marker per lane across the road;
// the markers become children of the segment's end point, so they travel with the piece.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace motoway {

class line_list : public engine::Component {
public:
    std::int32_t id = 0;                              ///< not used
    std::vector<engine::Ref<engine::Transform>> line; ///< the centre points, filled by setdata
    /// Per segment k (line[k] to line[k + 1]): its lane markers, lane 0 first.
    std::vector<std::vector<engine::Ref<engine::Transform>>> allline;
    std::vector<std::vector<engine::Ref<engine::Transform>>> allline_end; ///< not used
    float road_width = 0.f;                ///< half the width the lanes are spread over
    std::int32_t road_number = 0;          ///< lanes
    engine::Ref<engine::GameObject> cube;  ///< copied for every lane marker
    std::int32_t lastkey = 0;              ///< not used
    engine::Ref<engine::Transform> player; ///< the player's bike drive's object, taken at start
    engine::Vector3 vector;                ///< lateral unit vector of the segment being built
    engine::Vector3 a;                     ///< the up vector the lateral vector is made with
    engine::Vector3 b;      ///< previous point minus current point of the segment being built
    engine::Vector3 v3;     ///< the marker just placed
    engine::Vector3 lastv3; ///< not used

    /// Gathers the centre points and lays every segment's lane markers.
    void setdata();
    /// Marker `row` of segment `id`.
    engine::Transform* getnext(int row, int id) const;
    /// Turns every marker but the last segment's towards its lane's marker in the next segment.
    void updatequate();
    /// The same for segment `id` only (segment id + 1 must exist).
    void updatequate(int id);

    void Start() override;
};

} // namespace motoway
