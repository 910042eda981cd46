#pragma once
// A rider's ragdoll of eleven boxes (pelvis, chest, head, upper and lower arms and legs) joined
// as a body is: ball-and-socket joints at the spine, neck, shoulders and hips, hinges at the
// elbows and knees. Built standing, feet at `origin`; shared by the joint tests and the physics
// benchmark.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/swing_twist_joint.h"

namespace physics_testing {

struct Ragdoll {
    std::vector<engine::Rigidbody*> bodies; ///< the pelvis first
    std::vector<engine::Joint*> joints;
};

/// Metres between the joint's anchor on its own body and where it sits on the connected body
/// (or in the world).
inline float JointGap(const engine::Joint& j) {
    const engine::Vector3 own = j.transform().TransformPoint(j.anchor());
    const engine::Vector3 other =
        j.connectedBody() ? j.connectedBody()->transform().TransformPoint(j.connectedAnchor())
                          : j.connectedAnchor();
    return engine::Vector3::Distance(own, other);
}

inline float LargestJointGap(const std::vector<engine::Joint*>& joints) {
    float most = 0.f;
    for (const engine::Joint* j : joints)
        most = std::max(most, JointGap(*j));
    return most;
}

inline Ragdoll BuildRagdoll(engine::Engine& e, const engine::Vector3& origin) {
    using engine::Vector3;
    Ragdoll r;
    auto part = [&](const std::string& name, const Vector3& centre, const Vector3& size,
                    float mass) {
        engine::GameObject& go = e.CreateGameObject(name);
        go.transform().setPosition(glm::vec3(origin) + glm::vec3(centre));
        go.AddComponent<engine::BoxCollider>().setSize(size);
        auto& rb = go.AddComponent<engine::Rigidbody>();
        rb.setMass(mass);
        r.bodies.push_back(&rb);
        return &rb;
    };
    auto ball = [&](engine::Rigidbody* body, engine::Rigidbody* to, const Vector3& anchor,
                    const Vector3& axis, float swing, float twist) {
        auto& j = body->gameObject().AddComponent<engine::SwingTwistJoint>();
        j.setConnectedBody(to);
        j.setAnchor(anchor);
        j.setAxis(axis);
        j.setSwingLimits(swing, swing);
        j.setTwistLimit(twist);
        r.joints.push_back(&j);
    };
    auto hinge = [&](engine::Rigidbody* body, engine::Rigidbody* to, const Vector3& anchor,
                     const Vector3& axis, float low, float high) {
        auto& j = body->gameObject().AddComponent<engine::HingeJoint>();
        j.setConnectedBody(to);
        j.setAnchor(anchor);
        j.setAxis(axis);
        j.setLimits(low, high);
        r.joints.push_back(&j);
    };
    engine::Rigidbody* pelvis = part("Pelvis", {0.f, 1.f, 0.f}, {0.3f, 0.2f, 0.2f}, 10.f);
    engine::Rigidbody* chest = part("Chest", {0.f, 1.3f, 0.f}, {0.35f, 0.4f, 0.2f}, 15.f);
    ball(chest, pelvis, {0.f, -0.2f, 0.f}, {0.f, 1.f, 0.f}, 30.f, 20.f);
    engine::Rigidbody* head = part("Head", {0.f, 1.62f, 0.f}, {0.2f, 0.2f, 0.2f}, 5.f);
    ball(head, chest, {0.f, -0.12f, 0.f}, {0.f, 1.f, 0.f}, 40.f, 40.f);
    for (const float side : {-1.f, 1.f}) {
        engine::Rigidbody* upperArm =
            part("UpperArm", {side * 0.35f, 1.45f, 0.f}, {0.3f, 0.1f, 0.1f}, 2.5f);
        ball(upperArm, chest, {-side * 0.15f, 0.f, 0.f}, {side, 0.f, 0.f}, 60.f, 45.f);
        engine::Rigidbody* forearm =
            part("Forearm", {side * 0.65f, 1.45f, 0.f}, {0.3f, 0.08f, 0.08f}, 1.5f);
        hinge(forearm, upperArm, {-side * 0.15f, 0.f, 0.f}, {0.f, 1.f, 0.f}, 0.f, 130.f);
        engine::Rigidbody* thigh =
            part("Thigh", {side * 0.1f, 0.7f, 0.f}, {0.14f, 0.4f, 0.14f}, 7.f);
        ball(thigh, pelvis, {0.f, 0.2f, 0.f}, {0.f, 1.f, 0.f}, 50.f, 20.f);
        engine::Rigidbody* shin = part("Shin", {side * 0.1f, 0.3f, 0.f}, {0.12f, 0.4f, 0.12f}, 4.f);
        hinge(shin, thigh, {0.f, 0.2f, 0.f}, {1.f, 0.f, 0.f}, -130.f, 0.f);
    }
    return r;
}

} // namespace physics_testing
