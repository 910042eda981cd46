#pragma once
// The description of an animator set-up: parameters, and per layer a state machine of states
// (a clip or a blend tree each) and transitions. Plain settings that content builds in code;
// one controller may drive any number of animators, each keeping its own runtime state.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/math.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode {
    If,       ///< bool or trigger is set
    IfNot,    ///< bool is clear
    Greater,  ///< float or int above the threshold
    Less,     ///< float or int below the threshold
    Equals,   ///< int equal to the threshold
    NotEqual, ///< int different from the threshold
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.f;
};

struct AnimatorTransition {
    std::string from; ///< source state; ignored for any-state transitions
    std::string to;
    std::vector<AnimatorCondition> conditions; ///< all must hold
    /// With an exit time the transition may only fire in the update in which the source's
    /// normalised time passes `exitTime` (below 1: on every loop at that fraction).
    bool hasExitTime = false;
    float exitTime = 1.f;
    /// Cross-fade length: seconds with `fixedDuration`, else a fraction of the source's length.
    float duration = 0.f;
    bool fixedDuration = true;
    /// Normalised time the destination starts at.
    float offset = 0.f;
    /// Any-state transitions only: may restart the state that is already playing.
    /// *Our choice*: off by default, so a held bool does not restart the state every frame.
    bool canTransitionToSelf = false;
};

enum class BlendTreeType {
    Simple1D,
    /// Two parameters, children at points of the plane; weights by gradient bands in
    /// cartesian space (each child: the least of its bands towards every other child,
    /// normalised), so a child at the parameter point has weight 1.
    FreeformCartesian2D,
};

struct BlendTreeChild {
    std::shared_ptr<const AnimationClip> clip;
    float threshold = 0.f; ///< 1D
    Vector2 position;      ///< 2D
};

struct BlendTree {
    BlendTreeType type = BlendTreeType::Simple1D;
    std::string parameterX;
    std::string parameterY; ///< 2D only
    std::vector<BlendTreeChild> children;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip; ///< or:
    std::shared_ptr<const BlendTree> blendTree;
    float speed = 1.f;
};

struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    std::string defaultState; ///< "" = the first state
    std::vector<AnimatorTransition> transitions;
    std::vector<AnimatorTransition> anyStateTransitions; ///< checked before the state's own
    /// Layers above the first override the pose of the channels they key by this weight.
    float weight = 1.f;
    /// OnAnimatorIK(layer index) is called for this layer.
    bool ikPass = false;
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
};

} // namespace engine
