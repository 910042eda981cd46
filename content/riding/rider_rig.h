#pragma once
// The rider on the player's bike: an object carrying the rider's animator (the rider animation
// goes on it too, so the animator's IK pass reaches it), the rider figure as its first child,
// and a ragdoll of rigid bodies and colliders on the figure's joints, kinematic and switched
// off while the rider rides. The figure's first child is the hips, the body the chase camera
// follows after a crash: child 0 of child 0 of the animator's object.
//
// The ragdoll's joints are described in kRagdollJoints; the engine's joint components are made
// from that table where they exist.
#include <array>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {
class Animator;
class Collider;
class Engine;
class GameObject;
class Rigidbody;
class Transform;
} // namespace engine

namespace content::riding {

struct RiderParts {
    engine::GameObject* root = nullptr; ///< the rider's object: animator, rider animation
    engine::Animator* animator = nullptr;
    engine::Transform* figure = nullptr;           ///< the rider figure, child 0 of `root`
    engine::Transform* body = nullptr;             ///< the hips, child 0 of `figure`
    std::vector<engine::Rigidbody*> ragdollBodies; ///< hips first, in kRagdollBones order
    std::vector<engine::Collider*> ragdollColliders;
};

/// One bone of the ragdoll: the figure's part that carries a rigid body, and its mass.
struct RagdollBone {
    std::string_view part;
    float mass; ///< kg; hands and feet ride on the forearms and shins
};

/// How a bone hangs on its parent. Anchors sit at the bone's own joint (every figure part's
/// origin is the joint it turns about); axes are in the bone's local space.
struct RagdollJoint {
    enum class Kind {
        Cone,  ///< ball joint: twist about `axis`, swing of the axis within a cone
        Hinge, ///< one axis: elbows and knees
    };
    std::string_view body;          ///< the bone that hangs
    std::string_view connectedBody; ///< the bone it hangs from
    Kind kind;
    engine::Vector3 anchor;    ///< on `body`, local
    engine::Vector3 axis;      ///< twist axis (cone) or hinge axis
    engine::Vector3 swingAxis; ///< cone only: the first swing axis, across `axis`
    float lowLimit, highLimit; ///< degrees: twist (cone) or hinge angle
    float swingLimit;          ///< degrees, cone only: half-angle of the swing cone
};

inline constexpr std::array<RagdollBone, 11> kRagdollBones = {{
    {"Hips", 12.f},
    {"Spine", 16.f},
    {"Head", 5.f},
    {"UpperArm_L", 2.5f},
    {"LowerArm_L", 2.f},
    {"UpperArm_R", 2.5f},
    {"LowerArm_R", 2.f},
    {"UpperLeg_L", 8.f},
    {"LowerLeg_L", 5.f},
    {"UpperLeg_R", 8.f},
    {"LowerLeg_R", 5.f},
}};

using JointKind = RagdollJoint::Kind;
// Limbs hang along their local -y, so a hinge about x with a negative angle swings a forearm
// forward and a positive one swings a shin back. The thighs' cone is wide enough for the seated
// pose (thighs near level) to lie inside it.
// clang-format off
inline const std::array<RagdollJoint, 10> kRagdollJoints = {{
    {"Spine", "Hips", JointKind::Cone, {}, {0.f, 1.f, 0.f}, {1.f, 0.f, 0.f}, -20.f, 20.f, 60.f},
    {"Head", "Spine", JointKind::Cone, {}, {0.f, 1.f, 0.f}, {1.f, 0.f, 0.f}, -45.f, 45.f, 40.f},
    {"UpperArm_L", "Spine", JointKind::Cone, {}, {0.f, -1.f, 0.f}, {1.f, 0.f, 0.f}, -60.f, 60.f, 100.f},
    {"LowerArm_L", "UpperArm_L", JointKind::Hinge, {}, {1.f, 0.f, 0.f}, {}, -140.f, 0.f, 0.f},
    {"UpperArm_R", "Spine", JointKind::Cone, {}, {0.f, -1.f, 0.f}, {1.f, 0.f, 0.f}, -60.f, 60.f, 100.f},
    {"LowerArm_R", "UpperArm_R", JointKind::Hinge, {}, {1.f, 0.f, 0.f}, {}, -140.f, 0.f, 0.f},
    {"UpperLeg_L", "Hips", JointKind::Cone, {}, {0.f, -1.f, 0.f}, {1.f, 0.f, 0.f}, -25.f, 25.f, 100.f},
    {"LowerLeg_L", "UpperLeg_L", JointKind::Hinge, {}, {1.f, 0.f, 0.f}, {}, 0.f, 140.f, 0.f},
    {"UpperLeg_R", "Hips", JointKind::Cone, {}, {0.f, -1.f, 0.f}, {1.f, 0.f, 0.f}, -25.f, 25.f, 100.f},
    {"LowerLeg_R", "UpperLeg_R", JointKind::Hinge, {}, {1.f, 0.f, 0.f}, {}, 0.f, 140.f, 0.f},
}};
// clang-format on

/// Builds the rider below `mainbody`, sitting on `bike` (a bike model below `mainbody`: its
/// seat anchor places the rider, its grips and pegs pose it), with the ragdoll off.
RiderParts BuildRiderRig(engine::Engine& engine, engine::Transform& mainbody,
                         const engine::Transform& bike);

} // namespace content::riding
