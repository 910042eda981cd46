/*
 * Turns an AnimatorController into runtime layers and then advances their state machines. Build
 * replaces the names in the settings with indices into the parameter, state and clip lists, so it
 * must succeed before Step can run on them. On each Step a layer moves its play heads, adds a span
 * of normalised time for every clip with weight, and, when not already fading, looks for a
 * transition and hands it to Start. Parameters are shared by all layers, while play heads and fade
 * timing belong to one layer.
 */
#include "engine/anim/animator_graph.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/blend_weights.h"
#include "engine/anim/name_hash.h"
#include "engine/core/log.h"

namespace engine::anim_detail {

namespace {
// Floor for Length, which Advance divides by. A clip of zero length then still moves by a finite
// amount: 0.016 s over 1e-4 s is 160 passes.
constexpr float kShortestMotion = 1e-4f; // seconds; keeps normalised time finite
}

// Tells whether a move from `from` to `to` reached `mark`. The end is inclusive and the start
// normally exclusive, so of two adjoining updates that meet exactly on a mark only the first
// reports it. `includeFrom` is for the first update of a state, where no earlier update could have
// reported a mark at the starting time. Time that runs backwards crosses nothing.
bool Crossed(float from, float to, bool includeFrom, float mark, bool everyPass) {
    if (to < from) return false;
    if (!everyPass) return (includeFrom ? from <= mark : from < mark) && mark <= to;
    // With `everyPass` the mark repeats at mark + 1, mark + 2 and so on. Moving from 0.9 to 1.3
    // with mark 0.25 gives floor(1.05) = 1, so the last occurrence is 1.25, which lies after 0.9
    // and counts. One test is enough however many loops the move spans.
    const float pass = std::floor(to - mark); // the last pass whose mark is not after `to`
    if (pass < 0.f) return false;
    const float last = pass + mark;
    return includeFrom ? last >= from : last > from;
}

void AnimatorGraph::Clear() {
    m_parameters.clear();
    m_layers.clear();
}

int AnimatorGraph::FindParameter(int hash) const {
    for (std::size_t i = 0; i < m_parameters.size(); ++i)
        if (m_parameters[i].hash == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorGraph::FindState(const RuntimeLayer& layer, int nameHash) const {
    for (std::size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].nameHash == nameHash) return static_cast<int>(i);
    return -1;
}

// Returns false with the graph emptied if any name can't be resolved, so a half-built graph is
// never left behind. `clipIndex` supplies the index that later selects an entry of `lengths` in
// Length and goes into the spans.
bool AnimatorGraph::Build(const AnimatorController& controller,
                          const std::function<int(const AnimationClip&)>& clipIndex) {
    Clear();
    auto fail = [this](const std::string& why) {
        Log::Error("Animator set-up refused: {}", why);
        Clear();
        return false;
    };
    for (const AnimatorParameter& p : controller.parameters) {
        // A trigger starts clear even if its description has a default of true.
        ParameterValue v{
            NameHash(p.name), p.name,
            p.type,           p.defaultFloat,
            p.defaultInt,     p.defaultBool && p.type != AnimatorParameterType::Trigger};
        // Lookups compare only hashes, so two different names with the same hash are refused just
        // like a repeated name.
        if (FindParameter(v.hash) >= 0)
            return fail("parameter '" + p.name + "' is listed twice or shares its id");
        m_parameters.push_back(std::move(v));
    }
    auto parameter = [this](const std::string& name) { return FindParameter(NameHash(name)); };

    for (const AnimatorLayer& desc : controller.layers) {
        RuntimeLayer layer;
        layer.name = desc.name;
        layer.weight = Mathf::Clamp01(desc.weight);
        layer.ikPass = desc.ikPass;
        for (const AnimatorState& s : desc.states) {
            RuntimeState state;
            state.name = s.name;
            state.nameHash = NameHash(s.name);
            state.speed = s.speed;
            if (FindState(layer, state.nameHash) >= 0)
                return fail("layer '" + desc.name + "' has two states named '" + s.name + "'");
            RuntimeMotion& m = state.motion;
            if (s.blendTree) {
                const BlendTree& tree = *s.blendTree;
                m.tree = true;
                m.type = tree.type;
                m.parameterX = parameter(tree.parameterX);
                if (m.parameterX < 0)
                    return fail("state '" + s.name + "' blends by unknown parameter '" +
                                tree.parameterX + "'");
                if (tree.type == BlendTreeType::FreeformCartesian2D) {
                    m.parameterY = parameter(tree.parameterY);
                    if (m.parameterY < 0)
                        return fail("state '" + s.name + "' blends by unknown parameter '" +
                                    tree.parameterY + "'");
                }
                for (const BlendTreeChild& child : tree.children) {
                    if (!child.clip)
                        return fail("state '" + s.name + "' has a child without a clip");
                    m.clips.push_back(clipIndex(*child.clip));
                    m.thresholds.push_back(child.threshold);
                    m.positions.push_back(child.position);
                }
            } else if (s.clip) {
                m.clips.push_back(clipIndex(*s.clip));
            }
            // A lone clip gets its full weight here, and for a state without a tree nothing
            // changes it later. The weights of several children stay zero until UpdateWeights
            // runs, so Length gives a meaningful result for them only after that.
            m.weights.assign(m.clips.size(), m.clips.size() == 1 ? 1.f : 0.f);
            layer.states.push_back(std::move(state));
        }

        // Looks up the target among the states already added to `layer`, so it may run only after
        // the loop over all states. On failure the graph has been cleared and the caller just
        // returns false.
        auto resolve = [&](const AnimatorTransition& t, RuntimeTransition& out) -> bool {
            out.to = FindState(layer, NameHash(t.to));
            if (out.to < 0) return fail("transition to unknown state '" + t.to + "'");
            for (const AnimatorCondition& c : t.conditions) {
                const int p = parameter(c.parameter);
                if (p < 0)
                    return fail("transition to '" + t.to + "' tests unknown parameter '" +
                                c.parameter + "'");
                out.conditions.push_back({c.mode, p, c.threshold});
            }
            out.hasExitTime = t.hasExitTime;
            out.exitTime = std::max(0.f, t.exitTime);
            out.duration = std::max(0.f, t.duration);
            out.fixedDuration = t.fixedDuration;
            out.offset = t.offset;
            out.canTransitionToSelf = t.canTransitionToSelf;
            return true;
        };
        // Such a transition would pass Holds at once, since an empty condition list holds, and
        // would leave the state on its first update.
        auto usable = [](const AnimatorTransition& t) {
            if (t.hasExitTime || !t.conditions.empty()) return true;
            Log::Warning("Animator: transition to '{}' has neither conditions nor an exit time; "
                         "it is ignored",
                         t.to);
            return false;
        };
        for (const AnimatorTransition& t : desc.anyStateTransitions) {
            if (!usable(t)) continue;
            RuntimeTransition rt;
            if (!resolve(t, rt)) return false;
            layer.anyState.push_back(std::move(rt));
        }
        for (const AnimatorTransition& t : desc.transitions) {
            const int from = FindState(layer, NameHash(t.from));
            if (from < 0) return fail("transition from unknown state '" + t.from + "'");
            if (!usable(t)) continue;
            RuntimeTransition rt;
            if (!resolve(t, rt)) return false;
            layer.states[from].transitions.push_back(std::move(rt));
        }

        if (!layer.states.empty()) {
            int start = 0;
            if (!desc.defaultState.empty()) {
                start = FindState(layer, NameHash(desc.defaultState));
                if (start < 0) return fail("unknown default state '" + desc.defaultState + "'");
            }
            layer.current = {start, 0.f, true};
        }
        m_layers.push_back(std::move(layer));
    }
    return true;
}

// Seconds per pass, as the average of the clip lengths by current weight: lengths 1.0 and 0.5 at
// weights 0.25 and 0.75 give 0.625. A state without clips counts as one second long, so its
// normalised time runs in seconds at speed 1 and exit times still work.
float AnimatorGraph::Length(const RuntimeState& state, const std::vector<float>& lengths) const {
    const RuntimeMotion& m = state.motion;
    if (m.clips.empty()) return 1.f;
    float len = 0.f;
    for (std::size_t i = 0; i < m.clips.size(); ++i)
        len += m.weights[i] * lengths[m.clips[i]];
    return std::max(len, kShortestMotion);
}

void AnimatorGraph::UpdateWeights(RuntimeState& state) {
    RuntimeMotion& m = state.motion;
    if (!m.tree) return;
    auto value = [this](int p) {
        const ParameterValue& v = m_parameters[p];
        return v.type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
    };
    if (m.type == BlendTreeType::Simple1D)
        BlendWeights1D(m.thresholds, value(m.parameterX), m.weights);
    else
        BlendWeights2D(m.positions, Vector2(value(m.parameterX), value(m.parameterY)), m.weights);
}

bool AnimatorGraph::Holds(const RuntimeTransition& t) const {
    for (const RuntimeCondition& c : t.conditions) {
        const ParameterValue& p = m_parameters[c.parameter];
        const bool isInt = p.type == AnimatorParameterType::Int;
        const float v = isInt ? static_cast<float>(p.i) : p.f;
        bool ok = false;
        switch (c.mode) {
        case AnimatorConditionMode::If:
            ok = p.b;
            break;
        case AnimatorConditionMode::IfNot:
            ok = !p.b;
            break;
        case AnimatorConditionMode::Greater:
            ok = v > c.threshold;
            break;
        case AnimatorConditionMode::Less:
            ok = v < c.threshold;
            break;
        case AnimatorConditionMode::Equals:
            // Int parameters are compared as whole numbers against the rounded threshold, so 3
            // equals a threshold of 2.9999. Other types need exact float equality.
            ok = isInt ? p.i == Mathf::RoundToInt(c.threshold) : v == c.threshold;
            break;
        case AnimatorConditionMode::NotEqual:
            ok = isInt ? p.i != Mathf::RoundToInt(c.threshold) : v != c.threshold;
            break;
        }
        if (!ok) return false;
    }
    return true;
}

// Clears only the triggers that the fired transition tests; others stay set. Step visits the
// layers in order, so a trigger used up by one layer is already clear when a later layer chooses.
void AnimatorGraph::Consume(const RuntimeTransition& t) {
    for (const RuntimeCondition& c : t.conditions)
        if (m_parameters[c.parameter].type == AnimatorParameterType::Trigger)
            m_parameters[c.parameter].b = false;
}

// The first match wins, so list order is priority, with any-state transitions ahead of the state's
// own. `from`, `to` and `fresh` describe the move the current state has just made. The result
// points into the layer and is null when nothing fires.
const RuntimeTransition* AnimatorGraph::Choose(const RuntimeLayer& layer, float from, float to,
                                               bool fresh) const {
    auto fires = [&](const RuntimeTransition& t) {
        // An exit time below 1 gets a chance on every loop, one of 1 or more only once per run of
        // the state. The conditions must hold in that same update: with exit time 0.75, a bool set
        // at 0.8 has to wait until 1.75.
        if (t.hasExitTime && !Crossed(from, to, fresh, t.exitTime, t.exitTime < 1.f)) return false;
        return Holds(t);
    };
    for (const RuntimeTransition& t : layer.anyState)
        if ((t.to != layer.current.state || t.canTransitionToSelf) && fires(t)) return &t;
    for (const RuntimeTransition& t : layer.states[layer.current.state].transitions)
        if (fires(t)) return &t;
    return nullptr;
}

void AnimatorGraph::Advance(RuntimeLayer& layer, PlayHead& head, float dt,
                            const std::vector<float>& lengths, std::vector<ClipSpan>& spans) {
    RuntimeState& state = layer.states[head.state];
    // Must come before Length and the span loop, as both read the weights. Parameter changes since
    // the last update therefore already affect this step's speed.
    UpdateWeights(state);
    const float from = head.time;
    // With dt 0.1, speed 2 and a length of 0.5 s, the head moves on by 0.4 of a pass. Clips of a
    // blend tree share this one normalised time, which keeps them in phase.
    head.time += dt * state.speed / Length(state, lengths);
    const RuntimeMotion& m = state.motion;
    for (std::size_t i = 0; i < m.clips.size(); ++i)
        if (m.weights[i] > 0.f) spans.push_back({m.clips[i], from, head.time, head.fresh});
    // Cleared only after the spans have copied it, so that marks at the exact starting time count
    // in the first update alone.
    head.fresh = false;
}

void AnimatorGraph::Step(float dt, const std::vector<float>& lengths,
                         std::vector<ClipSpan>& spans) {
    for (RuntimeLayer& layer : m_layers) {
        if (layer.current.state < 0) continue;
        // During a cross-fade both heads advance and no transition is considered, not even in the
        // update that ends the fade. A trigger set meanwhile stays set unless another layer
        // consumes it. The destination takes over with the time it has already played.
        if (layer.next.state >= 0) {
            Advance(layer, layer.current, dt, lengths, spans);
            Advance(layer, layer.next, dt, lengths, spans);
            layer.fadeElapsed += dt;
            if (layer.fadeElapsed >= layer.fadeDuration) {
                layer.current = layer.next;
                layer.next.state = -1;
            }
            continue;
        }
        // Advance overwrites both the time and the fresh flag, so Choose needs the values from
        // before it.
        const float from = layer.current.time;
        const bool fresh = layer.current.fresh;
        Advance(layer, layer.current, dt, lengths, spans);
        const RuntimeTransition* t = Choose(layer, from, layer.current.time, fresh);
        if (!t) continue;
        Consume(*t);
        // A relative duration is scaled by the source's length under the weights Advance has just
        // computed: 0.25 of a 2 s state fades for 0.5 s.
        const float fade = t->fixedDuration
                               ? t->duration
                               : t->duration * Length(layer.states[layer.current.state], lengths);
        // The destination only begins to move in the next Step, so its first span starts exactly
        // at `offset`.
        Start(layer, t->to, t->offset, fade);
    }
}

// Without a fade time, or with no current state to fade from, the new state takes over at once and
// any running fade ends. Otherwise the fade starts from zero: if A is fading to B when C is
// requested, B becomes current, A is dropped and B fades to C.
void AnimatorGraph::Start(RuntimeLayer& layer, int state, float offset, float fadeSeconds) {
    if (fadeSeconds <= 0.f || layer.current.state < 0) {
        layer.current = {state, offset, true};
        layer.next.state = -1;
        return;
    }
    // A new fade over a running one: the running one is finished first.
    if (layer.next.state >= 0) layer.current = layer.next;
    layer.next = {state, offset, true};
    layer.fadeElapsed = 0.f;
    layer.fadeDuration = fadeSeconds;
}

} // namespace engine::anim_detail
