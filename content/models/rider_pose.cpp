/*
 * Poses the rider in two stages whose order matters. The spine lean is found first by trying
 * angles and measuring shoulder-to-grip distances in world space, which settles where the
 * shoulders are; each arm and leg is then solved as a two-bone chain ending at its bike anchor.
 * Results are written straight into the rider's transforms, so the rider must already be placed on
 * the bike when the call is made.
 */
#include "content/models/rider_pose.h"

#include <cmath>
#include <string_view>

#include "content/models/prefab_paths.h"
#include "content/models/rider_model.h"
#include "engine/anim/two_bone_ik.h"
#include "engine/core/transform.h"

namespace content::models {

using engine::Transform;
using engine::Vector3;

namespace {

// Searches depth first below t, which is not itself compared. The first match in that order wins,
// and null means no match.
Transform* FindDeep(const Transform& t, std::string_view name) {
    for (Transform* c : t.children()) {
        if (c->gameObject().name() == name) return c;
        if (Transform* found = FindDeep(*c, name)) return found;
    }
    return nullptr;
}

} // namespace

void PoseRiderOnBike(Transform& rider, const Transform& bike, bool leftFootDown) {
    namespace r = paths::rider;
    namespace a = paths::bike;
    Transform* spine = FindDeep(rider, r::kSpine);
    Transform* head = FindDeep(rider, r::kHead);
    const Transform* gripR = bike.Find(a::kRightGrip);
    const Transform* gripL = bike.Find(a::kLeftGrip);
    Transform* shoulderR = FindDeep(rider, r::kUpperArmR);
    Transform* shoulderL = FindDeep(rider, r::kUpperArmL);

    // Lean the spine forward until the hands reach the grips with the elbows a little bent.
    if (spine && gripR && gripL && shoulderR && shoulderL) {
        // 0.86 of the full arm: (0.3 + 0.27) * 0.86 is about 0.49, short of the 0.57 at which the
        // elbow would be straight.
        const float armReach = (kRider.upperArm + kRider.lowerArm) * 0.86f;
        float best = 0.f, bestCost = 1e9f;
        // Each trial angle is written to the spine before the shoulder positions are read, because
        // they move with it. The strict comparison keeps the smaller lean on a tie.
        for (float lean = -15.f; lean <= 80.f; lean += 1.f) {
            spine->setLocalEulerAngles({lean, 0.f, 0.f});
            const float cost =
                std::fabs(Vector3::Distance(shoulderR->position(), gripR->position()) - armReach) +
                std::fabs(Vector3::Distance(shoulderL->position(), gripL->position()) - armReach);
            if (cost < bestCost) {
                bestCost = cost;
                best = lean;
            }
        }
        // The loop leaves the spine at its last trial, 80 degrees, so the winner must be written
        // back.
        spine->setLocalEulerAngles({best, 0.f, 0.f});
        // Eyes on the road: the head tips back against most of the lean.
        if (head) head->setLocalEulerAngles({-best * 0.75f, 0.f, 0.f});
    }

    auto limb = [&](std::string_view upperName, std::string_view lowerName,
                    std::string_view endName, const Transform* target, const Vector3& bendLocal) {
        Transform* upper = FindDeep(rider, upperName);
        Transform* lower = FindDeep(rider, lowerName);
        Transform* end = FindDeep(rider, endName);
        if (!upper || !lower || !end || !target) return;
        const bool hand = endName == r::kHandL || endName == r::kHandR;
        // Foot anchors mark where the sole goes, so the ankle's goal is raised along the bike's
        // own up axis rather than the world's.
        const Vector3 goal =
            hand ? target->position()
                 : Vector3(glm::vec3(target->position()) +
                           glm::vec3(bike.TransformDirection({0.f, kAnkleHeight, 0.f})));
        engine::SolveTwoBone(*upper, *lower, *end, goal, bike.TransformDirection(bendLocal));
        // Hands follow the forearm; feet stand level, toes along the bike.
        if (hand)
            engine::AimBone(*end, Vector3::down(),
                            glm::vec3(end->position()) - glm::vec3(lower->position()),
                            bike.TransformDirection({0.f, -1.f, 0.f}));
        else
            end->setRotation(bike.rotation());
    };
    limb(r::kUpperArmR, r::kLowerArmR, r::kHandR, gripR, {0.6f, -0.5f, -0.6f});
    limb(r::kUpperArmL, r::kLowerArmL, r::kHandL, gripL, {-0.6f, -0.5f, -0.6f});
    limb(r::kUpperLegR, r::kLowerLegR, r::kFootR, bike.Find(a::kRightPeg), {0.35f, 0.1f, 1.f});
    limb(r::kUpperLegL, r::kLowerLegL, r::kFootL,
         bike.Find(leftFootDown ? a::kLeftFootGround : a::kLeftPeg), {-0.35f, 0.1f, 1.f});
}

} // namespace content::models
