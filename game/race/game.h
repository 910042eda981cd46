#pragma once
// The race controller of a race scene: the race's state, the level's goal (finish distance and
// time limit), the distance ridden, the time left and the run-out fuel. One per race scene,
// reached through Single(); a reloaded scene brings a fresh one.
//
// It loads the chosen bike's model onto the bike body, keeps the bike parked until the race
// begins, measures the ride each frame and switches the race into its end states. It does not
// drive the bike: the bike drive and the other components read its state and fields.
//
// Set `player` (and the other scene references) before the controller's object first becomes
// active: its creation step finds the bike drive and the steering controller on `player`.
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

class BikeAnimation;
class dynamicMap;
class forworld_drive;
class player_controller;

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
    engine::Ref<forworld_drive> player_forworld; ///< bike drive on `player`, found at creation
    /// The rider, taken from the steering controller at creation.
    engine::Ref<BikeAnimation> player_bikeanimation;
    /// Steering controller on `player`, found at creation.
    engine::Ref<motoway::player_controller> player_controller;
    std::vector<engine::Ref<engine::GameObject>> enemylist; ///< traffic vehicle templates
    /// The scene's road builder (its class comes with the road work; nothing here reads it).
    engine::Ref<dynamicMap> map;
    float fuel = 0.f;        ///< run-out fuel left, up to maxfuel
    float maxfuel = 300.f;   ///< run-out fuel capacity
    float nowdistance = 0.f; ///< distance ridden: the bike's world z
    float maxdistance = 0.f; ///< the level's finish distance
    float maxlasttime = 0.f; ///< the level's time limit, seconds
    float nowlasttime = 0.f; ///< seconds left
    engine::Vector3 v3;      ///< scratch position for parking the bike
    engine::RaycastHit hit;  ///< scratch for parking the bike
    float timeouttime = 0.f; ///< time-out slow-down budget; goes negative while slowing down

    /// The race controller of the loaded race scene, or null while none is loaded.
    static game* Single() { return game_; }
    /// The loaded race's state; `wait` while no race scene is loaded.
    static gamestate CurrentState() { return game_ ? game_->state_ : gamestate::wait; }

    gamestate state() const { return state_; }
    void changestate(gamestate value) { state_ = value; }

    /// A race was chosen: the bike's and level's numbers, the finish line placed, state
    /// `ready`. Only from `wait`: a second press of play while the intro runs changes nothing.
    void gamestart();
    /// The countdown is over: state `start`, a background track, the rider told to go.
    void start();
    void ready();
    /// The finish line was passed: the bike coasts through the run-out.
    void toend();
    /// The run-out fuel is spent: the bike brakes.
    void notfuel();
    /// One frame of the time-out slow-down.
    void timeout();
    /// Timed out: state `gamestop`, time frozen, the time-out screen shown.
    void gamestop();
    /// Revive: state `start`, time running.
    void continue_();
    void addtime(float seconds);
    void stop();
    /// Loads the selected bike's model under the bike body (replacing the loaded one).
    void changecar();
    /// One traffic template, drawn at random; null (and an error line) when there is none.
    engine::GameObject* getenemy();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    gamestate state_ = gamestate::wait;
};

} // namespace motoway
