/*
 * Puts a rider figure on the bike and fits it with both an animator and a dormant ragdoll. The
 * build runs in a fixed order: the root is placed at the seat, the figure is instantiated below
 * it, bodies and colliders are hung on parts found by name, and the animator is set up from the
 * finished hierarchy. Everything created is reported through RiderParts as plain pointers, which
 * stay valid only while the rider's objects live.
 */
#include "content/riding/rider_rig.h"

#include <string>

#include "content/models/prefab_paths.h"
#include "content/models/rider_model.h"
#include "content/riding/rider_animation_set.h"
#include "content/riding/riding_layers.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"

namespace content::riding {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

namespace rider = paths::rider;
constexpr int kAlongY = 1;

// Searches depth first and returns the first match, so a name that occurs twice yields the one met
// earliest. The starting transform itself is not tested.
Transform* FindPart(const Transform& t, std::string_view name) {
    for (Transform* c : t.children()) {
        if (c->gameObject().name() == name) return c;
        if (Transform* found = FindPart(*c, name)) return found;
    }
    return nullptr;
}

engine::Collider& AddCapsule(GameObject& go, float radius, float length) {
    auto& c = go.AddComponent<engine::CapsuleCollider>();
    c.setDirection(kAlongY);
    c.setRadius(radius);
    // The height adds one radius at each end, so the round caps reach past both joints. A bone of
    // 0.3 with radius 0.05 gives a height of 0.4, centred 0.15 below the joint.
    c.setHeight(length + 2.f * radius);
    c.setCenter({0.f, -length * 0.5f, 0.f});
    return c;
}

engine::Collider& AddBox(GameObject& go, const Vector3& size, const Vector3& center) {
    auto& c = go.AddComponent<engine::BoxCollider>();
    c.setSize(size);
    c.setCenter(center);
    return c;
}

/// The collider that stands for `part`'s drawn shape (rider_model's proportions).
engine::Collider* AddPartCollider(GameObject& go) {
    const models::RiderProportions& k = models::kRider;
    const std::string_view n = go.name();
    if (n == rider::kHips) return &AddBox(go, {0.3f, 0.16f, 0.22f}, {0.f, 0.f, -0.02f});
    if (n == rider::kSpine) {
        auto& c = go.AddComponent<engine::CapsuleCollider>();
        c.setDirection(kAlongY);
        c.setRadius(0.15f);
        // The spine rises from its joint while the limbs hang from theirs, so its centre is at
        // plus half the height and AddCapsule doesn't fit.
        c.setHeight(k.neckHeight);
        c.setCenter({0.f, k.neckHeight * 0.5f, 0.f});
        return &c;
    }
    if (n == rider::kHead) return &AddBox(go, {0.29f, 0.32f, 0.33f}, {0.f, 0.18f, 0.01f});
    if (n == rider::kUpperArmL || n == rider::kUpperArmR)
        return &AddCapsule(go, 0.055f, k.upperArm);
    if (n == rider::kLowerArmL || n == rider::kLowerArmR)
        return &AddCapsule(go, 0.045f, k.lowerArm);
    if (n == rider::kHandL || n == rider::kHandR)
        return &AddBox(go, {0.07f, 0.1f, 0.05f}, {0.f, -0.05f, 0.f});
    if (n == rider::kUpperLegL || n == rider::kUpperLegR)
        return &AddCapsule(go, 0.075f, k.upperLeg);
    if (n == rider::kLowerLegL || n == rider::kLowerLegR) return &AddCapsule(go, 0.06f, k.lowerLeg);
    if (n == rider::kFootL || n == rider::kFootR)
        return &AddBox(go, {0.09f, 0.08f, 0.25f}, {0.f, -0.03f, 0.06f});
    // A part without a shape here gets no collider, and the caller skips it.
    return nullptr;
}

} // namespace

RiderParts BuildRiderRig(engine::Engine& e, Transform& mainbody, const Transform& bike) {
    RiderParts parts;
    GameObject& root = e.CreateGameObject("RiderRig", &mainbody);
    parts.root = &root;
    // Copies the seat's position() rather than its local one, because the root's parent is
    // `mainbody` and not the seat's own parent.
    if (const Transform* seat = bike.Find(paths::bike::kSeat))
        root.transform().setPosition(seat->position());
    root.transform().setLocalRotation(engine::Quaternion::identity());

    const engine::Prefab* figurePrefab = e.resources().Load(paths::kRider);
    // Without the figure only `root` is set: the other pointers stay null and both lists stay
    // empty, so callers must check before using them.
    if (!figurePrefab) return parts;
    GameObject& figure = e.Instantiate(*figurePrefab, &root.transform());
    parts.figure = &figure.transform();
    parts.body = figure.transform().GetChild(0);

    for (const RagdollBone& bone : kRagdollBones) {
        Transform* part = FindPart(figure.transform(), bone.part);
        // A missing part is skipped without leaving a gap, so list indices match kRagdollBones
        // only when each bone was found.
        if (!part) continue;
        auto& rb = part->gameObject().AddComponent<engine::Rigidbody>();
        rb.setMass(bone.mass);
        rb.setIsKinematic(true);
        parts.ragdollBodies.push_back(&rb);
    }
    for (std::string_view name : rider::kParts) {
        Transform* part = FindPart(figure.transform(), name);
        if (!part) continue;
        if (engine::Collider* c = AddPartCollider(part->gameObject())) {
            c->setEnabled(false);
            parts.ragdollColliders.push_back(c);
        }
    }

    auto& animator = root.AddComponent<engine::Animator>();
    // Avatar and controller are both built from the figure's transforms, so the figure must
    // already be in place.
    animator.setAvatar(RiderAvatar(root.transform(), figure.transform()));
    animator.setController(RiderAnimatorController(root.transform(), figure.transform(), bike));
    parts.animator = &animator;

    // Comes last so that the figure's parts are already below the root and get the layer too.
    SetLayerRecursively(root, kRiderLayer);
    return parts;
}

} // namespace content::riding
