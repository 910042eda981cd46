#include "content/riding/bike_body.h"

#include <string>
#include <string_view>

#include "content/models/prefab_paths.h"
#include "content/riding/bike_animation_set.h"
#include "content/riding/riding_layers.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/particle_system.h"

namespace content::riding {

using engine::GameObject;
using engine::ParticleSystem;
using engine::Vector3;
using engine::WheelCollider;
using engine::WheelFrictionCurve;

namespace {

namespace effect = paths::effect;

GameObject* SpawnEffect(engine::Engine& e, std::string_view path, std::string name,
                        engine::Transform& parent, const Vector3& at) {
    const engine::Prefab* prefab = e.resources().Load(path);
    if (!prefab) return nullptr;
    GameObject& go = e.Instantiate(*prefab, &parent);
    go.setName(std::move(name));
    go.transform().setLocalPosition(at);
    return &go;
}

/// The effect's system, stopped and cleared: every bike effect waits for the game to start it.
ParticleSystem* Stopped(GameObject* go) {
    ParticleSystem* ps = go ? go->GetComponent<ParticleSystem>() : nullptr;
    if (ps) ps->Stop(true);
    return ps;
}

WheelCollider& AddWheel(engine::Engine& e, GameObject& body, std::string name, float z) {
    const BikeBodySettings& k = kBikeBody;
    GameObject& go = e.CreateGameObject(std::move(name), &body.transform());
    auto& wheel = go.AddComponent<WheelCollider>();
    wheel.setRadius(k.wheelRadius);
    wheel.setMass(k.wheelMass);
    wheel.setSuspensionDistance(k.suspensionDistance);
    wheel.setSuspensionSpring({35000.f, 4500.f, 0.5f});
    // The mount sits where the wheel centre rests at the model's radius once the load of the
    // body (half of it on each wheel) has settled the spring.
    const float load = k.mass * 9.81f * 0.5f;
    const float restExtension =
        k.suspensionDistance * (1.f - wheel.suspensionSpring().targetPosition) - load / 35000.f;
    go.transform().setLocalPosition({0.f, k.wheelRadius + restExtension, z});
    // Enough forward grip for the strongest bike's launch torque at this load; sideways grip
    // high enough that the bike runs where the drive heads it.
    wheel.setForwardFriction(WheelFrictionCurve{0.4f, 2.5f, 0.8f, 2.f, 1.f});
    wheel.setSidewaysFriction(WheelFrictionCurve{0.2f, k.sidewaysGrip, 0.5f, 7.5f, 1.f});
    return wheel;
}

} // namespace

engine::RigidbodyConstraints RidingConstraints() {
    return engine::RigidbodyConstraints::FreezeRotation;
}

BikeBodyParts BuildBikeBody(engine::Engine& e, const Vector3& position) {
    const BikeBodySettings& k = kBikeBody;
    BikeBodyParts parts;
    GameObject& body = e.CreateGameObject("PlayerBike");
    body.transform().setPosition(position);
    body.setTag(tag::kPlayer);
    parts.body = &body;

    auto& rb = body.AddComponent<engine::Rigidbody>();
    rb.setMass(k.mass);
    rb.setDrag(k.drag);
    rb.setAngularDrag(k.angularDrag);
    rb.setCenterOfMass(k.centerOfMass);
    rb.setConstraints(RidingConstraints());
    // Up to 90 units a second against walls and car bodies a few tenths thick.
    rb.setCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
    parts.rigidbody = &rb;

    // Clear of the road by the tyres' height, so only the wheels touch it.
    auto& chassis = body.AddComponent<engine::BoxCollider>();
    chassis.setSize({0.5f, 0.6f, 1.9f});
    chassis.setCenter({0.f, k.wheelRadius + 0.05f + 0.3f, 0.f});
    parts.colliders.push_back(&chassis);

    GameObject& mainbody = e.CreateGameObject(std::string(kMainBody), &body.transform());
    parts.mainbody = &mainbody.transform();
    parts.wheelcol1 = &AddWheel(e, body, "FrontWheelCollider", k.wheelAxleZ);
    parts.wheelcol2 = &AddWheel(e, body, "RearWheelCollider", -k.wheelAxleZ);

    auto& animator = body.AddComponent<engine::Animator>();
    animator.setController(BikeAnimatorController());
    parts.animator = &animator;

    // Where each effect waits until the bike model's anchors place the exhaust ones.
    engine::Transform& t = body.transform();
    const Vector3 exhaust{0.f, 0.45f, -0.95f};
    BikeEffects& fx = parts.audiolist;
    fx.fira = Stopped(SpawnEffect(e, effect::kFire, "fira", t, {0.f, 0.55f, 0.f}));
    fx.tail = Stopped(SpawnEffect(e, effect::kExhaustSmoke, "tail", t, exhaust));
    fx.spark = Stopped(SpawnEffect(e, effect::kSparks, "spark", t, {0.f, 0.05f, 0.f}));
    fx.tail2 = Stopped(SpawnEffect(e, effect::kSpeedTrail, "tail2", t, exhaust));
    fx.tailfira = Stopped(SpawnEffect(e, effect::kRunOutFlame, "tailfira", t, exhaust));
    fx.accelerate_fira =
        Stopped(SpawnEffect(e, effect::kBoostFlame, "accelerate_fira", t, exhaust));
    fx.touchWall = Stopped(SpawnEffect(e, effect::kWallSparks, "touchWall", t, {0.f, 0.4f, 0.f}));
    fx.chongci = Stopped(SpawnEffect(e, effect::kSprintStreaks, "chongci", t, {0.f, 0.8f, 1.5f}));

    if (GameObject* aura = SpawnEffect(e, effect::kBoostAura, "jiasupar", t, exhaust)) {
        BoostEffectParts& boost = parts.jiasupar;
        boost.object = aura;
        if (engine::Transform* p1 = aura->transform().Find("par1"))
            boost.par1 = Stopped(&p1->gameObject());
        if (engine::Transform* p2 = aura->transform().Find("par2"))
            boost.par2 = Stopped(&p2->gameObject());
        boost.startcolor = engine::Color(1.f, 0.55f, 0.15f, 0.35f);
        boost.endcolor = engine::Color(0.45f, 0.8f, 1.f, 0.9f);
    }

    if (const engine::Prefab* shadow = e.resources().Load(paths::kBikeShadow))
        parts.shadow = &e.Instantiate(*shadow, &t);

    SetLayerRecursively(body, kBikeLayer);
    return parts;
}

} // namespace content::riding
