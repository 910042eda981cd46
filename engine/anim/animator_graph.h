#pragma once
// The runtime side of an AnimatorController for one animator: parameter values, and per layer
// the playing state, its time and the cross-fade in progress. Names are resolved to indices
// when the graph is built; stepping it reads no strings.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"

namespace engine::anim_detail {

struct ParameterValue {
    int hash = 0;
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float f = 0.f;
    int i = 0;
    bool b = false; ///< bools and triggers
};

struct RuntimeCondition {
    AnimatorConditionMode mode;
    int parameter;
    float threshold;
};

struct RuntimeTransition {
    int to = -1;
    std::vector<RuntimeCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.f;
    float duration = 0.f;
    bool fixedDuration = true;
    float offset = 0.f;
    bool canTransitionToSelf = false;
};

/// A state's motion: one clip, or the children of a blend tree with their current weights.
struct RuntimeMotion {
    bool tree = false;
    BlendTreeType type = BlendTreeType::Simple1D;
    int parameterX = -1, parameterY = -1;
    std::vector<int> clips; ///< indices into the graph's clip list
    std::vector<float> thresholds;
    std::vector<Vector2> positions;
    std::vector<float> weights; ///< updated each step from the parameters
};

struct RuntimeState {
    std::string name;
    int nameHash = 0;
    RuntimeMotion motion;
    float speed = 1.f;
    std::vector<RuntimeTransition> transitions;
};

/// Where a layer plays one of its states: normalised time (1 per pass of the motion; keeps
/// counting past 1). `fresh` until the first step after the state was entered, so an event or
/// exit time exactly at the entry time counts.
struct PlayHead {
    int state = -1;
    float time = 0.f;
    bool fresh = true;
};

struct RuntimeLayer {
    std::string name;
    std::vector<RuntimeState> states;
    std::vector<RuntimeTransition> anyState;
    float weight = 1.f;
    bool ikPass = false;
    PlayHead current;
    PlayHead next;                               ///< state >= 0 while cross-fading to it
    float fadeElapsed = 0.f, fadeDuration = 0.f; ///< seconds
    std::vector<std::uint8_t> channels; ///< per pose target: channel groups this layer keys
};

/// Part of a clip's normalised time that a step passed over, for its events.
struct ClipSpan {
    int clip;
    float from, to;
    bool includeFrom;
};

class AnimatorGraph {
public:
    /// Resolves names; returns false (with an error log naming the problem) for a broken
    /// controller, leaving the graph empty. `clipIndex(clip)` gives the index the caller keeps
    /// the clip under (the index into the `clipLengths` passed to Step).
    bool Build(const AnimatorController& controller,
               const std::function<int(const AnimationClip&)>& clipIndex);
    void Clear();

    std::vector<ParameterValue>& parameters() { return m_parameters; }
    const std::vector<ParameterValue>& parameters() const { return m_parameters; }
    /// Index of the parameter with this id, or -1.
    int FindParameter(int hash) const;

    std::vector<RuntimeLayer>& layers() { return m_layers; }
    const std::vector<RuntimeLayer>& layers() const { return m_layers; }
    int FindState(const RuntimeLayer& layer, int nameHash) const;

    /// Seconds one pass of the state's motion lasts at its current weights (never 0).
    float Length(const RuntimeState& state, const std::vector<float>& clipLengths) const;
    /// Advances every layer by `dt` seconds: times, transitions, cross-fades. The spans of clip
    /// time passed are appended to `spans` for the events.
    void Step(float dt, const std::vector<float>& clipLengths, std::vector<ClipSpan>& spans);

    /// Jumps (fade 0) or cross-fades `layer` to `state`.
    void Start(RuntimeLayer& layer, int state, float offset, float fadeSeconds);

private:
    bool Holds(const RuntimeTransition& t) const;
    void Consume(const RuntimeTransition& t);
    void UpdateWeights(RuntimeState& state);
    void Advance(RuntimeLayer& layer, PlayHead& head, float dt, const std::vector<float>& lengths,
                 std::vector<ClipSpan>& spans);
    const RuntimeTransition* Choose(const RuntimeLayer& layer, float from, float to,
                                    bool fresh) const;

    std::vector<ParameterValue> m_parameters;
    std::vector<RuntimeLayer> m_layers;
};

/// Whether normalised time passed `mark` going from `from` to `to` (`mark` below 1 recurs on
/// every pass: k + mark for k = 0, 1, ...; from 1 up it counts once).
bool Crossed(float from, float to, bool includeFrom, float mark, bool everyPass);

} // namespace engine::anim_detail
