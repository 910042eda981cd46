#include "app/autoplay/road_ahead.h"

#include <algorithm>
#include <string_view>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collision_mesh.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/bounds.h"
#include "game/road/prop_basic.h"

namespace app::autoplay {

namespace {

/// How far behind the bike something still counts: the bike's own length.
constexpr float kBehind = 2.5f;
/// Without walls in sight the bike keeps to a lane either side of where it is.
constexpr float kNoWallReach = 1.5f;

engine::Bounds LocalBounds(const engine::Collider& collider) {
    engine::Bounds b;
    const glm::vec3 c = collider.center();
    glm::vec3 half(0.f);
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&collider)) {
        half = glm::vec3(box->size()) * 0.5f;
    } else if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&collider)) {
        half = glm::vec3(sphere->radius());
    } else if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&collider)) {
        half = glm::vec3(capsule->radius());
        half[capsule->direction()] = std::max(capsule->height() * 0.5f, capsule->radius());
    } else if (const auto* mesh = dynamic_cast<const engine::MeshCollider*>(&collider)) {
        if (mesh->mesh())
            for (const engine::Vector3& v : mesh->mesh()->vertices)
                b.Encapsulate(v);
        return b;
    } else {
        return b;
    }
    b.Encapsulate(c - half);
    b.Encapsulate(c + half);
    return b;
}

/// The world footprints of the solid, enabled colliders of every object tagged `tag` (and of
/// their children: a car's body may be built of parts). Triggers, such as a car's pass zone,
/// push nothing and are left out.
void SolidFootprints(const engine::Engine& engine, std::string_view tag,
                     std::vector<Footprint>& out) {
    for (const engine::GameObject* tagged : engine.FindGameObjectsWithTag(tag))
        for (const engine::Collider* collider :
             tagged->GetComponentsInChildren<engine::Collider>()) {
            if (collider->isTrigger() || !collider->enabled()) continue;
            const engine::Bounds local = LocalBounds(*collider);
            if (local.empty) continue;
            const engine::Bounds world =
                local.Transformed(collider->transform().localToWorldMatrix());
            Footprint f{world.min.x, world.max.x, world.min.z, world.max.z};
            if (const engine::Rigidbody* body = collider->attachedRigidbody())
                if (!body->isKinematic()) f.speedZ = body->velocity().z;
            out.push_back(f);
        }
}

bool Overlaps(const Footprint& f, float fromZ, float toZ) {
    return f.maxZ >= fromZ && f.minZ <= toZ;
}

} // namespace

RoadAhead LookAtRoad(const engine::Engine& engine, const engine::Transform& bike,
                     const engine::Rigidbody* body, float ahead) {
    RoadAhead road;
    const engine::Vector3 at = bike.position();
    road.bikeX = at.x;
    road.bikeZ = at.z;
    if (body) {
        const engine::Vector3 v = body->velocity();
        road.speed = v.z;
        road.lateralSpeed = v.x;
    }
    const float fromZ = road.bikeZ - kBehind, toZ = road.bikeZ + ahead;

    std::vector<Footprint> solid;
    SolidFootprints(engine, "enemy", solid);
    SolidFootprints(engine, "scene1", solid);
    for (const Footprint& f : solid)
        if (Overlaps(f, fromZ, toZ)) road.obstacles.push_back(f);

    std::vector<Footprint> walls;
    SolidFootprints(engine, "wall", walls);
    bool left = false, right = false;
    for (const Footprint& w : walls) {
        if (!Overlaps(w, fromZ, toZ)) continue;
        if ((w.minX + w.maxX) * 0.5f < road.bikeX) {
            road.leftEdge = left ? std::max(road.leftEdge, w.maxX) : w.maxX;
            left = true;
        } else {
            road.rightEdge = right ? std::min(road.rightEdge, w.minX) : w.minX;
            right = true;
        }
    }
    if (!left) road.leftEdge = road.bikeX - kNoWallReach;
    if (!right) road.rightEdge = road.bikeX + kNoWallReach;

    // The fuel can is the one pick-up there is; any pick-up is worth riding through.
    for (const motoway::prop_basic* pickUp : engine.FindObjectsOfType<motoway::prop_basic>()) {
        const engine::Vector3 p = pickUp->transform().position();
        if (p.z > road.bikeZ && p.z <= toZ) road.cans.emplace_back(p.x, p.z);
    }
    return road;
}

} // namespace app::autoplay
