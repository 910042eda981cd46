#include "game/traffic/ai_npc.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "game/audio/music.h"
#include "game/race/game.h"

namespace motoway {

namespace {

/// How fast a free car turns back to face +z: the share of the way covered per second.
constexpr float kStraightenRate = 10.f;

} // namespace

void AI_NPC::after() {
    music* sounds = music::Single();
    if (sounds) sounds->play(musicclass::jingGuoChe, true);
    if (random().Range(0, 100) < 60 && sounds) sounds->play(afterhorn_music, false);
}

void AI_NPC::Start() {
    rb = GetComponent<engine::Rigidbody>();
    engine().Destroy(gameObject(), kLifetime);
    startv3 = transform().position();
}

void AI_NPC::Update() {
    if (PassedFinish()) return;
    engine::Transform& t = transform();
    t.setRotation(engine::Quaternion::Lerp(t.rotation(), engine::Quaternion::identity(),
                                           kStraightenRate * time().deltaTime()));
    if (FellOff()) return;
    DriveForward();
}

void AI_NPC::OnCollisionEnter(const engine::Collision& collision) {
    const engine::GameObject* other = collision.gameObject();
    if (other && other->name() == "wall") engine().Destroy(gameObject());
}

bool AI_NPC::PassedFinish() {
    const game* race = game::Single();
    // The level's distance is 0 until the race is chosen: a car standing in the scene before
    // then is not past anything.
    if (!race || race->state() < gamestate::ready) return false;
    if (transform().position().z <= race->maxdistance) return false;
    engine().Destroy(gameObject());
    return true;
}

bool AI_NPC::FellOff() {
    if (transform().position().y >= kLowestY) return false;
    engine().Destroy(gameObject());
    return true;
}

void AI_NPC::DriveForward() {
    v3 = transform().forward() * kDriveSpeed;
    if (engine::Rigidbody* body = rb.get())
        body->setVelocity(engine::Vector3(v3.x, body->velocity().y, v3.z));
}

} // namespace motoway
