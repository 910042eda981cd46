/*
 * Builds the bike's animation state machine in code. BikeAnimatorController makes it on the first
 * call and hands the same shared, read-only object to each later caller. Its clips all go through
 * KeyPose, which turns a lean and a pitch into four curves on one child: Pose uses it for a still
 * stance, BrakeDip for two movements joined into one.
 */
#include "content/riding/bike_animation_set.h"

#include <cmath>
#include <string>

#include "content/riding/clip_keys.h"

namespace content::riding {

using engine::AnimationClip;
using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AnimatorParameterType;
using engine::ClipProperty;

namespace {

const std::string kPath(kMainBody);

/// mainbody's local pose for a lean (degrees, positive to the right) and a nose-up pitch
/// (degrees) about the rear tyre's contact, so the rear wheel stays on the road.
struct BodyPose {
    float lean = 0.f;
    float noseUp = 0.f;
};

// Positive Euler X tips the nose down and positive Z leans left, so both angles are negated. Pitch
// turns the body about its own origin, so the position curves bring the rear contact back to where
// it was: at 14 degrees nose up the body rises 0.71 * sin 14 = 0.172 and moves back 0.021. A new
// pitch needs no other change, but moving the rear axle means changing kRearAxleZ.
void KeyPose(AnimationClip& clip, float t0, float t1, const BodyPose& from, const BodyPose& to) {
    auto pivotY = [](float noseUp) {
        return -kRearAxleZ * std::sin(noseUp * engine::Mathf::Deg2Rad);
    };
    auto pivotZ = [](float noseUp) {
        return kRearAxleZ - kRearAxleZ * std::cos(noseUp * engine::Mathf::Deg2Rad);
    };
    using engine::AnimationCurve;
    clip.Key(kPath, ClipProperty::LocalEulerX,
             AnimationCurve::EaseInOut(t0, -from.noseUp, t1, -to.noseUp))
        .Key(kPath, ClipProperty::LocalEulerZ,
             AnimationCurve::EaseInOut(t0, -from.lean, t1, -to.lean))
        .Key(kPath, ClipProperty::LocalPositionY,
             AnimationCurve::EaseInOut(t0, pivotY(from.noseUp), t1, pivotY(to.noseUp)))
        .Key(kPath, ClipProperty::LocalPositionZ,
             AnimationCurve::EaseInOut(t0, pivotZ(from.noseUp), t1, pivotZ(to.noseUp)));
}

std::shared_ptr<const AnimationClip> Pose(std::string name, const BodyPose& pose) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = 1.f;
    clip->loop = true;
    // The same pose at both ends gives flat curves, so the clip shows one stance at whatever time
    // it is sampled.
    KeyPose(*clip, 0.f, clip->length, pose, pose);
    return clip;
}

std::shared_ptr<const AnimationClip> BrakeDip() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Stop";
    clip->length = 1.2f;
    // Nose dives under the brake, then the bike settles onto the rider's foot. Two keyed
    // segments per channel: the curves are built key by key.
    const BodyPose ride{}, dip{0.f, -3.f}, parked{-kParkedLean, 0.f};
    AnimationClip a, b;
    KeyPose(a, 0.f, 0.35f, ride, dip);
    KeyPose(b, 0.35f, clip->length, dip, parked);
    // Both clips were keyed by KeyPose in the same channel order, so index i is the same property
    // in each. The second clip's first key repeats the dip at 0.35 and is skipped, which leaves
    // keys at 0, 0.35 and 1.2.
    for (std::size_t i = 0; i < a.curves.size(); ++i) {
        engine::AnimationCurve curve = a.curves[i].curve;
        for (const engine::Keyframe& k : b.curves[i].curve.keys())
            if (k.time > 0.35f) curve.AddKey(k);
        clip->Key(a.curves[i].path, a.curves[i].property, std::move(curve));
    }
    return clip;
}

} // namespace

std::shared_ptr<const AnimatorController> BikeAnimatorController() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->parameters = {{"rise", AnimatorParameterType::Float, 1.f},
                         {"turn", AnimatorParameterType::Float},
                         {"start", AnimatorParameterType::Bool},
                         {"stop", AnimatorParameterType::Bool}};
        auto ride = std::make_shared<engine::BlendTree>();
        ride->type = engine::BlendTreeType::FreeformCartesian2D;
        ride->parameterX = "turn";
        ride->parameterY = "rise";
        for (float turn : {-1.f, 0.f, 1.f})
            for (float rise : {1.f, -1.f}) {
                // Six poses, one for each pair of turn and rise. Turn 1 with rise -1, for example,
                // is 18 degrees right and 14 nose up.
                const BodyPose pose{turn * kRideLean, rise < 0.f ? kWheelie : 0.f};
                ride->children.push_back({Pose("Ride " + std::to_string(static_cast<int>(turn)) +
                                                   (rise < 0.f ? " wheelie" : ""),
                                               pose),
                                          0.f,
                                          {turn, rise}});
            }
        engine::AnimatorLayer base;
        base.name = "Base";
        base.states = {{"Wait", Pose("Wait", {-kParkedLean, 0.f}), nullptr},
                       {"Ride", nullptr, ride},
                       {"Stop", BrakeDip(), nullptr}};
        base.defaultState = "Wait";
        // The path runs one way: no transition leaves "Stop" or returns to "Wait".
        base.transitions = {
            {"Wait", "Ride", {{AnimatorConditionMode::If, "start"}}, false, 1.f, 0.5f},
            {"Ride", "Stop", {{AnimatorConditionMode::If, "stop"}}, false, 1.f, 0.2f},
        };
        c->layers.push_back(std::move(base));
        return c;
    }();
    return controller;
}

} // namespace content::riding
