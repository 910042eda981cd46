#pragma once
// The race controller of a race scene: the race's state, the level's goal (finish distance and
// time limit), the distance ridden, the time left and the run-out fuel. One per race scene,
// reached through Single(); a reloaded scene brings a fresh one.
//
// The fields other screens read are here now; the riding work adds the bike drive, rider and
// road references with the operations and per-frame steps that use them.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/raycast_hit.h"
#include "game/race/gamestate.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace motoway {

class game : public engine::Component {
public:
    static game* game_;                  ///< the race controller of the loaded race scene, or null
    engine::Ref<engine::GameObject> car; ///< the bike model instantiated under the bike body
    bool hasrow = false; ///< the scene places traffic on lane rows (road builder, spawner)
    engine::Ref<engine::Transform> cameras;   ///< parent for the garage camera rig
    engine::Ref<engine::Transform> game_core; ///< where the spawner works; `player` once racing
    engine::Ref<engine::Transform> player;    ///< the player's bike body
    engine::Ref<engine::GameObject> wether;   ///< the scene's weather object
    engine::Ref<engine::Transform> End; ///< finish-line template; after gamestart the placed copy
    std::vector<engine::Ref<engine::GameObject>> enemylist; ///< traffic vehicle templates
    float fuel = 0.f;                                       ///< run-out fuel left, up to maxfuel
    float maxfuel = 300.f;                                  ///< run-out fuel capacity
    float nowdistance = 0.f;                                ///< distance ridden: the bike's world z
    float maxdistance = 0.f;                                ///< the level's finish distance
    float maxlasttime = 0.f;                                ///< the level's time limit, seconds
    float nowlasttime = 0.f;                                ///< seconds left
    engine::Vector3 v3;      ///< scratch position for parking the bike
    engine::RaycastHit hit;  ///< scratch for parking the bike
    float timeouttime = 0.f; ///< time-out slow-down budget; goes negative while slowing down

    /// The race controller of the loaded race scene, or null while none is loaded.
    static game* Single() { return game_; }

    gamestate state() const { return state_; }
    void changestate(gamestate value) { state_ = value; }

    void Awake() override;
    void OnDestroy() override;

private:
    gamestate state_ = gamestate::wait;
};

} // namespace motoway
