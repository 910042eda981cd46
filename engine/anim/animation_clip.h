#pragma once
// A clip: curves that key transform properties of the animator's object or of objects below it
// (by path), an object's active flag, and events. Settings only; clips are shared between
// animators, which bind the paths to their own transforms.
#include <string>
#include <vector>

#include "engine/core/animation_curve.h"

namespace engine {

/// What a curve drives. Rotation is keyed either as Euler angles (degrees, the engine's
/// z-x-y order) or as a quaternion, not both on the same path; unkeyed components keep the
/// value the object had when the animator bound.
enum class ClipProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalEulerX,
    LocalEulerY,
    LocalEulerZ,
    LocalRotationX,
    LocalRotationY,
    LocalRotationZ,
    LocalRotationW,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    Active, ///< the object is active while the value is at least 0.5
};

struct ClipCurve {
    std::string path; ///< "" = the animator's own object, else "Child/Grandchild" below it
    ClipProperty property = ClipProperty::LocalPositionX;
    AnimationCurve curve;
};

/// Calls the handler `function` on the components of the animator's object when the clip's
/// time passes `time`, with `text` for handlers that take one.
struct AnimationEvent {
    float time = 0.f; ///< seconds into the clip
    std::string function;
    std::string text;
};

struct AnimationClip {
    std::string name;
    float length = 1.f; ///< seconds; curves are read in [0, length]
    bool loop = false;
    std::vector<ClipCurve> curves;
    std::vector<AnimationEvent> events;

    /// Adds a curve; returns *this for chaining in set-up code.
    AnimationClip& Key(std::string path, ClipProperty property, AnimationCurve curve) {
        curves.push_back({std::move(path), property, std::move(curve)});
        return *this;
    }
    AnimationClip& Event(float time, std::string function, std::string text = {}) {
        events.push_back({time, std::move(function), std::move(text)});
        return *this;
    }
};

} // namespace engine
