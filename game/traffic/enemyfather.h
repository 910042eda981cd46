#pragma once
// The traffic spawner. It rides 125 units ahead of the rider, counts the distance it covers and
// drops a traffic car every `cardensity` units and a fuel can every `propdensity` units of the
// current level. Cars stand on one of its child points and drive freely, or, when the race uses
// lane-following traffic, on a lane marker under a lane cursor it keeps level with itself. Cans
// stand on a child point and drop onto the road. At the first car for which its first child
// point lies past the level's distance it removes itself. One per race scene, reached through
// Single().
//
// It counts only once the race has been chosen: before that the level's distance is still 0 and
// the rider may be moved about, so the distance covered then means nothing.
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

class enemyfather : public engine::Component {
public:
    static constexpr float kLead = 125.f; ///< how far ahead of `game_core` the spawner rides

    static enemyfather* enemyfather_; ///< the spawner of the loaded race scene, or null
    float addenemysize = 0.f;         ///< distance between two cars: the level's cardensity
    float nowenemysize = 0.f;         ///< distance covered since the last car
    float addpropsize = 0.f;          ///< distance between two cans: the level's propdensity
    float nowpropsize = 0.f;          ///< distance covered since the last can
    /// The spawn points: the object's direct children, in child order, gathered at start.
    std::vector<engine::Ref<engine::Transform>> RefreshList;
    /// Pick-up templates; only the first is dropped.
    std::vector<engine::Ref<engine::Transform>> proplist;
    float movez = 0.f;                           ///< the spawner's z this frame
    float lastmovez = 0.f;                       ///< the spawner's z in the frame before
    std::int32_t rowid = 0;                      ///< lane cursor: the lane path (road piece)
    std::int32_t id = 0;                         ///< lane cursor: the segment in that lane path
    engine::Ref<engine::Transform> rowtransform; ///< the centre point under the lane cursor
    engine::Vector3 v3;                          ///< scratch position
    std::int32_t index = 0;                      ///< the spawn point or lane chosen last

    /// The spawner of the loaded race scene, or null while none is loaded.
    static enemyfather* Single() { return enemyfather_; }

    /// One traffic car on a random child point or, with lane rows, a random lane; the spawner
    /// goes at the end of the frame when its first child point is past the level's distance.
    void addenemy();
    /// One fuel can on a random child point, dropped onto the road.
    void addprop();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// Brings the lane cursor one segment on when the spawner has passed its centre point.
    void StepLaneCursor();
};

} // namespace motoway
