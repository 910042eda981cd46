/*
 * Builds the rider's animation data by posing the real figure on the bike and recording what the
 * joints end up as. A sampler moves the hips, lets the bike pose solve the limbs and copies the
 * result into a posture; postures then become held clips or a three-key move, which the controller
 * joins into states. Clip channels and the avatar's limbs address joints by their path below the
 * animator's object, so renaming or reparenting a joint afterwards breaks the link. Sampling
 * changes the live figure, so the controller finishes by putting it back in the parked pose.
 */
#include "content/riding/rider_animation_set.h"

#include <array>
#include <vector>

#include "content/models/prefab_paths.h"
#include "content/models/rider_pose.h"
#include "content/riding/clip_keys.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace content::riding {

using engine::AnimationClip;
using engine::AnimatorConditionMode;
using engine::AnimatorParameterType;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

namespace rider = paths::rider;

// Depth-first search below `t`, which is not tested itself. The first match wins, so part names
// should be unique within the figure; nullptr when there is none.
Transform* FindPart(const Transform& t, std::string_view name) {
    for (Transform* c : t.children()) {
        if (c->gameObject().name() == name) return c;
        if (Transform* found = FindPart(*c, name)) return found;
    }
    return nullptr;
}

/// One posture: the hips' local pose and every joint's local rotation.
struct Posture {
    Vector3 hipsPosition;
    // Same order as rider::kParts, with the hips at index 0.
    std::array<Quaternion, rider::kParts.size()> rotations;
};

// Keeps references to the root and the bike, so both must outlive it. Sample moves the figure,
// while Clip and Move work from stored postures and read the figure just for joint paths.
class PostureSampler {
public:
    PostureSampler(Transform& root, Transform& figure, const Transform& bike)
        : m_root(root), m_bike(bike) {
        for (std::size_t i = 0; i < rider::kParts.size(); ++i)
            m_parts[i] = FindPart(figure, rider::kParts[i]);
        // Relies on the hips being the first entry of rider::kParts. If they are not found, every
        // later call returns an empty posture or a clip without keys.
        m_hips = m_parts[0];
        if (m_hips) {
            // The rest pose is captured once, before any sampling, so each sample offsets from it
            // and not from the previous posture.
            m_restHips = m_hips->localPosition();
            m_restHipsRotation = m_hips->localRotation();
        }
    }

    /// Poses the figure with its hips moved by `hipsOffset` and rolled by `roll` degrees (to
    /// the right when positive), lets the bike pose solve the rest, and reads it back.
    Posture Sample(const Vector3& hipsOffset, float roll, bool leftFootDown) {
        Posture p;
        if (!m_hips) return p;
        m_hips->setLocalPosition(glm::vec3(m_restHips) + glm::vec3(hipsOffset));
        // The roll is multiplied on the right, so it turns about the hips' own z axis after the
        // rest rotation. The sign flip makes a positive roll lean right: 10 becomes -10 degrees
        // about z.
        m_hips->setLocalRotation(m_restHipsRotation * Quaternion::Euler(0.f, 0.f, -roll));
        models::PoseRiderOnBike(*FigureRoot(), m_bike, leftFootDown);
        p.hipsPosition = m_hips->localPosition();
        // Read only after the solver has run, since it sets the limbs. A missing part stores
        // identity to keep the indices aligned, and the clip builders skip it.
        for (std::size_t i = 0; i < m_parts.size(); ++i)
            p.rotations[i] = m_parts[i] ? m_parts[i]->localRotation() : Quaternion::identity();
        return p;
    }

    // A still pose: every channel holds one value, so the one-second length sets no visible
    // motion. Position is keyed for the hips alone; the other joints get rotations, which keeps
    // the bone lengths as they are.
    std::shared_ptr<const AnimationClip> Clip(std::string name, const Posture& p) const {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = std::move(name);
        clip->length = 1.f;
        clip->loop = true;
        if (!m_hips) return clip;
        HoldPosition(*clip, PathBelow(m_root, *m_hips), p.hipsPosition);
        for (std::size_t i = 0; i < m_parts.size(); ++i)
            if (m_parts[i]) HoldRotation(*clip, PathBelow(m_root, *m_parts[i]), p.rotations[i]);
        return clip;
    }

    /// `from` to `peak` and on to `to` over `length` seconds: one eased blend per channel.
    std::shared_ptr<const AnimationClip> Move(std::string name, float length, float peakAt,
                                              const Posture& from, const Posture& peak,
                                              const Posture& to) const {
        // `peakAt` must lie strictly between 0 and `length` so the three keys stay in time order;
        // the launch uses 0.25 of 0.8 seconds.
        auto clip = std::make_shared<AnimationClip>();
        clip->name = std::move(name);
        clip->length = length;
        if (!m_hips) return clip;
        auto threeKeys = [&](float a, float b, float c) {
            return engine::AnimationCurve{{0.f, a}, {peakAt, b}, {length, c}};
        };
        const std::string hips = PathBelow(m_root, *m_hips);
        using engine::ClipProperty;
        const std::array<ClipProperty, 3> pos = {ClipProperty::LocalPositionX,
                                                 ClipProperty::LocalPositionY,
                                                 ClipProperty::LocalPositionZ};
        for (int a = 0; a < 3; ++a)
            clip->Key(hips, pos[a],
                      threeKeys(from.hipsPosition[a], peak.hipsPosition[a], to.hipsPosition[a]));
        const std::array<ClipProperty, 4> rot = {
            ClipProperty::LocalRotationX, ClipProperty::LocalRotationY,
            ClipProperty::LocalRotationZ, ClipProperty::LocalRotationW};
        for (std::size_t i = 0; i < m_parts.size(); ++i) {
            if (!m_parts[i]) continue;
            // Keep the three keys on one hemisphere so the components blend the short way.
            Quaternion b = peak.rotations[i], c = to.rotations[i];
            // A quaternion and its negative are the same rotation, but the components are blended
            // separately. Going from w = 0.9 to w = -0.9 would pass through 0 and swing the joint
            // the long way round, so a negative dot product flips the key.
            if (glm::dot(glm::quat(from.rotations[i]), glm::quat(b)) < 0.f)
                b = Quaternion(-glm::quat(b));
            // Compared with `b` after its possible flip, because that is the value the last
            // segment blends from.
            if (glm::dot(glm::quat(b), glm::quat(c)) < 0.f) c = Quaternion(-glm::quat(c));
            const std::string path = PathBelow(m_root, *m_parts[i]);
            const glm::quat qa = from.rotations[i], qb = b, qc = c;
            clip->Key(path, rot[0], threeKeys(qa.x, qb.x, qc.x))
                .Key(path, rot[1], threeKeys(qa.y, qb.y, qc.y))
                .Key(path, rot[2], threeKeys(qa.z, qb.z, qc.z))
                .Key(path, rot[3], threeKeys(qa.w, qb.w, qc.w));
        }
        return clip;
    }

private:
    // The hips' parent is taken as the figure's root for the pose solver, so the hips must sit
    // directly below it.
    Transform* FigureRoot() const { return m_hips ? m_hips->parent() : nullptr; }

    Transform& m_root;
    const Transform& m_bike;
    std::array<Transform*, rider::kParts.size()> m_parts{};
    Transform* m_hips = nullptr;
    Vector3 m_restHips;
    Quaternion m_restHipsRotation = Quaternion::identity();
};

// Posture offsets of the hips, world units in the figure's space.
constexpr float kLeanRoll = 10.f;           ///< degrees the hips roll into a full lean
const Vector3 kTuck{0.f, -0.01f, -0.05f};   ///< back on the seat, chest down at full throttle
const Vector3 kStandUp{0.f, 0.12f, -0.03f}; ///< up on the pegs in the air
const Vector3 kSitUp{0.f, 0.f, 0.03f};      ///< forward and upright at rest

} // namespace

// Climbs from `t` and puts each name in front, stopping before `root`. If `root` is not an
// ancestor, the path runs up to the top of the hierarchy instead.
std::string PathBelow(const Transform& root, const Transform& t) {
    std::string path;
    for (const Transform* p = &t; p && p != &root; p = p->parent())
        path = path.empty() ? p->gameObject().name() : p->gameObject().name() + "/" + path;
    return path;
}

std::shared_ptr<const engine::AnimatorController>
RiderAnimatorController(Transform& animatorRoot, Transform& figure, const Transform& bike) {
    PostureSampler s(animatorRoot, figure, bike);
    // Each sample is returned by value, so these postures survive the figure being posed again
    // below.
    const Posture wait = s.Sample(kSitUp, 0.f, true);
    const Posture air = s.Sample(kStandUp, 0.f, false);
    auto ride = std::make_shared<engine::BlendTree>();
    ride->type = engine::BlendTreeType::FreeformCartesian2D;
    ride->parameterX = "speed";
    ride->parameterY = "right";
    Posture cruise, tuck;
    for (float throttle : {0.f, 1.f})
        for (float right : {0.f, 0.5f, 1.f}) {
            const Vector3 hips = throttle > 0.f ? kTuck : kSitUp;
            // Maps lean 0, 0.5 and 1 to -10, 0 and 10 degrees of hip roll.
            const Posture p = s.Sample(hips, (right - 0.5f) * 2.f * kLeanRoll, false);
            // The two upright postures are kept for the launch move. The exact comparison holds
            // because 0.5 is one of the loop's own literals.
            if (right == 0.5f) (throttle > 0.f ? tuck : cruise) = p;
            ride->children.push_back(
                {s.Clip("Ride " + std::to_string(static_cast<int>(throttle * 10)) + "-" +
                            std::to_string(static_cast<int>(right * 10)),
                        p),
                 0.f,
                 {throttle, right}});
        }

    auto c = std::make_shared<engine::AnimatorController>();
    // The defaults matter before the game writes anything: 0.5 keeps the rider upright where 0
    // would be a full left lean, and a false "grounded" would send Ride straight to Air.
    c->parameters = {{"speed", AnimatorParameterType::Float},
                     {"right", AnimatorParameterType::Float, 0.5f},
                     {"grounded", AnimatorParameterType::Bool, 0.f, 0, true},
                     {"go", AnimatorParameterType::Bool}};
    engine::AnimatorLayer base;
    base.name = "Base";
    base.ikPass = true;
    // The launch: the rider is thrown back as the clutch bites, then folds into the tuck.
    base.states = {{"Wait", s.Clip("Wait", wait), nullptr},
                   {"Go", s.Move("Go", 0.8f, 0.25f, wait, cruise, tuck), nullptr},
                   {"Ride", nullptr, ride},
                   {"Air", s.Clip("Air", air), nullptr}};
    base.defaultState = "Wait";
    // Go has no condition and passes to Ride when its clip ends, already in the tuck. Nothing
    // leads back to Wait, and leaving the ground during Go shows once Ride is reached.
    base.transitions = {
        {"Wait", "Go", {{AnimatorConditionMode::If, "go"}}, false, 1.f, 0.1f},
        {"Go", "Ride", {}, true, 1.f, 0.15f},
        {"Ride", "Air", {{AnimatorConditionMode::IfNot, "grounded"}}, false, 1.f, 0.2f},
        {"Air", "Ride", {{AnimatorConditionMode::If, "grounded"}}, false, 1.f, 0.15f},
    };
    c->layers.push_back(std::move(base));

    // The returned posture is dropped; the call is for its effect on the figure, which would
    // otherwise stay in the last riding lean.
    s.Sample(kSitUp, 0.f, true); // parked, as the scene opens
    return c;
}

std::shared_ptr<const engine::Avatar> RiderAvatar(const Transform& animatorRoot,
                                                  const Transform& figure) {
    auto avatar = std::make_shared<engine::Avatar>();
    auto limb = [&](engine::AvatarIKGoal goal, std::string_view upper, std::string_view lower,
                    std::string_view end, const Vector3& bend) {
        const Transform* u = FindPart(figure, upper);
        const Transform* l = FindPart(figure, lower);
        const Transform* x = FindPart(figure, end);
        // A limb is mapped only when all three joints exist; otherwise its goal keeps the avatar's
        // default entry.
        if (!u || !l || !x) return;
        avatar->limb(goal) = {PathBelow(animatorRoot, *u), PathBelow(animatorRoot, *l),
                              PathBelow(animatorRoot, *x), bend};
    };
    // Elbows out and back, knees forward and a little out: the bike pose's own bend sides.
    limb(engine::AvatarIKGoal::RightHand, rider::kUpperArmR, rider::kLowerArmR, rider::kHandR,
         {0.6f, -0.5f, -0.6f});
    // The left side mirrors the right by negating the x of the bend direction, so a change to one
    // side needs the same change on the other.
    limb(engine::AvatarIKGoal::LeftHand, rider::kUpperArmL, rider::kLowerArmL, rider::kHandL,
         {-0.6f, -0.5f, -0.6f});
    limb(engine::AvatarIKGoal::RightFoot, rider::kUpperLegR, rider::kLowerLegR, rider::kFootR,
         {0.35f, 0.1f, 1.f});
    limb(engine::AvatarIKGoal::LeftFoot, rider::kUpperLegL, rider::kLowerLegL, rider::kFootL,
         {-0.35f, 0.1f, 1.f});
    return avatar;
}

} // namespace content::riding
