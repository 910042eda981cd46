/*
 * Plays an animator controller on an object: it binds clips to transforms, steps the state graph,
 * fires clip events, mixes the layers into a pose and then bends limbs towards IK goals. Setting a
 * controller or avatar only marks the binding as stale; the next update, parameter access or state
 * call rebuilds it through EnsureBound. Advance drives the frame in a fixed order, since events
 * may replace the controller before the pose is made and IK starts from the pose already written
 * to the transforms. The bind count ties these together, telling the event loop that a handler has
 * replaced the clips it was walking.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/two_bone_ik.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

using anim_detail::ParameterValue;
using anim_detail::PlayHead;
using anim_detail::RuntimeLayer;

namespace {

constexpr int kMostPassesWithEvents = 64; // per clip and update; a stall cannot flood handlers

const char* TypeName(AnimatorParameterType t) {
    switch (t) {
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Int:
        return "int";
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Trigger:
        return "trigger";
    }
    return "?";
}

// Looping clips wrap and others hold their last moment: at normalized time 2.25, a clip of 2
// seconds is read at 0.5 s if it loops and at 2 s if not.
float ClipTime(const AnimationClip& clip, float normalizedTime) {
    const float t = clip.loop ? Mathf::Repeat(normalizedTime, 1.f) : Mathf::Clamp01(normalizedTime);
    return t * clip.length;
}

} // namespace

Animator::~Animator() {
    // OnDisable clears the flag, so this removes only an animator destroyed while still
    // registered.
    if (m_registered) engine().componentRegistry<Animator>().Remove(*this);
}

void Animator::OnEnable() {
    engine().componentRegistry<Animator>().Add(*this);
    m_registered = true;
}

void Animator::OnDisable() {
    engine().componentRegistry<Animator>().Remove(*this);
    m_registered = false;
}

// Nothing is rebuilt here, so setting a controller and an avatar in a row costs one bind.
// FireEvents also watches the cleared flag to stop when a handler calls this.
void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    m_controller = std::move(controller);
    m_bound = false;
}

void Animator::setAvatar(std::shared_ptr<const Avatar> avatar) {
    m_avatar = std::move(avatar);
    m_bound = false;
}

// ---------------------------------------------------------------------------------------------
// Binding

bool Animator::EnsureBound() {
    if (!m_bound) Bind();
    return !m_graph.layers().empty();
}

// Clips are told apart by address, so one shared by several states gets a single entry. m_clips
// and m_clipLengths grow together and must keep the same indices; a negative length counts as 0.
int Animator::ClipIndex(const AnimationClip& clip) {
    for (std::size_t i = 0; i < m_clips.size(); ++i)
        if (m_clips[i].clip == &clip) return static_cast<int>(i);
    m_clips.push_back({&clip, {}, {}});
    m_clipLengths.push_back(std::max(clip.length, 0.f));
    return static_cast<int>(m_clips.size() - 1);
}

void Animator::Bind() {
    // Set before anything can fail, so a missing controller or a failed build is not tried again
    // on every call, only after a new controller or avatar is set.
    m_bound = true;
    ++m_bindCount;
    m_graph.Clear();
    m_pose.Clear();
    m_clips.clear();
    m_clipLengths.clear();
    m_limbs = {};
    if (!m_controller) return;
    // Build reports the clips it meets through ClipIndex, which fills m_clips for the steps below.
    // A failed build may have added some already, hence the clearing.
    if (!m_graph.Build(*m_controller, [this](const AnimationClip& c) { return ClipIndex(c); })) {
        m_clips.clear();
        m_clipLengths.clear();
        return;
    }

    for (BoundClip& bc : m_clips) {
        for (const ClipCurve& curve : bc.clip->curves) {
            const int target = m_pose.Target(transform(), curve.path);
            if (target < 0)
                Log::Warning("Animator on '{}': clip '{}' keys '{}', which is not there",
                             gameObject().name(), bc.clip->name, curve.path);
            else
                m_pose.MarkKeyed(target, anim_detail::AnimatorPose::ChannelOf(curve.property));
            // A missing target is stored as a negative index rather than skipped, so curveTargets
            // stays parallel to the clip's curves.
            bc.curveTargets.push_back(target);
        }
        // Events are kept as fractions of the clip, so 0.5 s in a clip of 2 s becomes 0.25, and
        // times past the end land on 1. The small minimum avoids dividing by zero.
        const float length = std::max(bc.clip->length, 1e-6f);
        for (const AnimationEvent& e : bc.clip->events)
            bc.events.push_back({Mathf::Clamp01(e.time / length), &e, {}});
        // FireEvents stops at the first event past its span, so it needs them in time order. The
        // stable sort keeps events with equal times in the order they were added.
        std::stable_sort(bc.events.begin(), bc.events.end(),
                         [](const BoundEvent& a, const BoundEvent& b) { return a.time < b.time; });
    }

    // The limbs' joints are reset to the animated pose before IK every update, so a partial
    // weight blends from the animation and not from last frame's solution.
    if (m_avatar) {
        for (int g = 0; g < kAvatarIKGoalCount; ++g) {
            const AvatarLimb& limb = m_avatar->limbs[g];
            // A limb with an unnamed joint is skipped silently, while one whose named joints are
            // not found gives a warning. Either way its entry stays empty and RunIK passes over
            // it.
            if (limb.upper.empty() || limb.lower.empty() || limb.end.empty()) continue;
            Transform* parts[3] = {transform().Find(limb.upper), transform().Find(limb.lower),
                                   transform().Find(limb.end)};
            if (!parts[0] || !parts[1] || !parts[2]) {
                Log::Warning("Animator on '{}': limb '{}/{}/{}' is not all there",
                             gameObject().name(), limb.upper, limb.lower, limb.end);
                continue;
            }
            for (const std::string* path : {&limb.upper, &limb.lower, &limb.end})
                m_pose.MarkKeyed(m_pose.Target(transform(), *path), anim_detail::kRotation);
            m_limbs[g] = {Ref<Transform>(parts[0]), Ref<Transform>(parts[1]),
                          Ref<Transform>(parts[2]), limb.bend};
        }
    }

    // Collects, for each target, the channels keyed by the clips of the layer's states;
    // EvaluatePose passes this mask to Blend. It comes after the clips and limbs have asked for
    // their targets, so that the list is sized by the final count.
    for (RuntimeLayer& layer : m_graph.layers()) {
        layer.channels.assign(m_pose.targetCount(), 0);
        for (const auto& state : layer.states) {
            for (int clip : state.motion.clips) {
                const BoundClip& bc = m_clips[clip];
                for (std::size_t c = 0; c < bc.curveTargets.size(); ++c)
                    if (bc.curveTargets[c] >= 0)
                        layer.channels[bc.curveTargets[c]] |=
                            anim_detail::AnimatorPose::ChannelOf(bc.clip->curves[c].property);
            }
        }
    }
    ResolveEvents();
}

void Animator::ResolveEvents() {
    MessageHandlers& handlers = engine().messageHandlers();
    // Remembers which set of handlers the receivers came from. Advance compares it with the
    // current one and resolves again when they differ.
    m_handlerGeneration = handlers.Generation(gameObject());
    for (BoundClip& bc : m_clips) {
        for (BoundEvent& e : bc.events) {
            // A receiver may still be added before the event fires (the component that owns
            // the object often comes after its animator): missing ones are told when it fires.
            e.receivers = handlers.Resolve(gameObject(), e.event->function);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Parameters

ParameterValue* Animator::Parameter(int id, std::string_view name, AnimatorParameterType type,
                                    const char* use) {
    // Every parameter getter and setter passes through here, which also binds when needed. An
    // unknown parameter or a wrong type gives a warning and null; setters then do nothing and
    // getters return a zero value.
    EnsureBound();
    const int index = m_graph.FindParameter(id);
    if (index < 0) {
        if (name.empty())
            Log::Warning("Animator on '{}': {}: no parameter with id {}", gameObject().name(), use,
                         id);
        else
            Log::Warning("Animator on '{}': {}: no parameter '{}'", gameObject().name(), use, name);
        return nullptr;
    }
    ParameterValue& p = m_graph.parameters()[index];
    // Both types keep their value in the field b, so the Bool calls also accept a trigger. The
    // reverse is refused: SetTrigger on a Bool parameter only warns.
    const bool triggerAsBool =
        type == AnimatorParameterType::Bool && p.type == AnimatorParameterType::Trigger;
    if (p.type != type && !triggerAsBool) {
        Log::Warning("Animator on '{}': {}: parameter '{}' is a {}", gameObject().name(), use,
                     p.name, TypeName(p.type));
        return nullptr;
    }
    return &p;
}

// Makes a setter and a getter for one type, each taking an id or a name. The name versions hash
// the name for the lookup and pass it on for the warning, which also shows the called function's
// name through #Set or #Get.
#define MW_ANIMATOR_PARAMETER_ACCESS(Set, Get, Type, Enum, field)                                  \
    void Animator::Set(int id, Type value) {                                                       \
        if (ParameterValue* p = Parameter(id, {}, AnimatorParameterType::Enum, #Set))              \
            p->field = value;                                                                      \
    }                                                                                              \
    void Animator::Set(std::string_view name, Type value) {                                        \
        if (ParameterValue* p =                                                                    \
                Parameter(NameHash(name), name, AnimatorParameterType::Enum, #Set))                \
            p->field = value;                                                                      \
    }                                                                                              \
    Type Animator::Get(int id) {                                                                   \
        ParameterValue* p = Parameter(id, {}, AnimatorParameterType::Enum, #Get);                  \
        return p ? p->field : Type{};                                                              \
    }                                                                                              \
    Type Animator::Get(std::string_view name) {                                                    \
        ParameterValue* p = Parameter(NameHash(name), name, AnimatorParameterType::Enum, #Get);    \
        return p ? p->field : Type{};                                                              \
    }

MW_ANIMATOR_PARAMETER_ACCESS(SetFloat, GetFloat, float, Float, f)
MW_ANIMATOR_PARAMETER_ACCESS(SetInteger, GetInteger, int, Int, i)
MW_ANIMATOR_PARAMETER_ACCESS(SetBool, GetBool, bool, Bool, b)
#undef MW_ANIMATOR_PARAMETER_ACCESS

void Animator::SetTrigger(int id) {
    // A trigger is a single flag, so setting it twice before it is cleared has the same effect as
    // setting it once.
    if (ParameterValue* p = Parameter(id, {}, AnimatorParameterType::Trigger, "SetTrigger"))
        p->b = true;
}
void Animator::SetTrigger(std::string_view name) {
    if (ParameterValue* p =
            Parameter(NameHash(name), name, AnimatorParameterType::Trigger, "SetTrigger"))
        p->b = true;
}
void Animator::ResetTrigger(int id) {
    if (ParameterValue* p = Parameter(id, {}, AnimatorParameterType::Trigger, "ResetTrigger"))
        p->b = false;
}
void Animator::ResetTrigger(std::string_view name) {
    if (ParameterValue* p =
            Parameter(NameHash(name), name, AnimatorParameterType::Trigger, "ResetTrigger"))
        p->b = false;
}

// ---------------------------------------------------------------------------------------------
// States

RuntimeLayer* Animator::LayerFor(std::string_view state, int layer, int& stateIndex) {
    // A negative layer searches all layers and takes the first that has the state. Any other value
    // searches that layer alone, so an index out of range ends in the warning and null.
    EnsureBound();
    auto& layers = m_graph.layers();
    const int hash = NameHash(state);
    for (int i = 0; i < static_cast<int>(layers.size()); ++i) {
        if (layer >= 0 && i != layer) continue;
        stateIndex = m_graph.FindState(layers[i], hash);
        if (stateIndex >= 0) return &layers[i];
    }
    Log::Warning("Animator on '{}': no state '{}' (layer {})", gameObject().name(), state, layer);
    return nullptr;
}

void Animator::StartState(std::string_view state, int layer, float offset, float fade,
                          bool normalizedFade) {
    int index = -1;
    RuntimeLayer* l = LayerFor(state, layer, index);
    if (!l) return;
    // A normalized fade is a share of the current state's length: 0.25 of a 2 second state is 0.5
    // s. With no current state there is no length to scale by, and the value passes unchanged.
    if (normalizedFade && l->current.state >= 0)
        fade *= m_graph.Length(l->states[l->current.state], m_clipLengths);
    m_graph.Start(*l, index, offset, fade);
}

// A start without a fade; normalizedTime is where in the state it begins.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    StartState(state, layer, normalizedTime, 0.f, false);
}
void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer,
                         float normalizedOffset) {
    StartState(state, layer, normalizedOffset, normalizedDuration, true);
}
// Unlike CrossFade, the fade here is in seconds whatever the length of the current state, while
// the offset is still normalized.
void Animator::CrossFadeInFixedTime(std::string_view state, float seconds, int layer,
                                    float normalizedOffset) {
    StartState(state, layer, normalizedOffset, seconds, false);
}

// A head without a state, such as next outside a transition, gives default info. The speed
// reported is the state's own times the animator's, so 0.5 and 2 give 1.
AnimatorStateInfo Animator::InfoOf(const RuntimeLayer& layer, const PlayHead& head) const {
    if (head.state < 0) return {};
    const auto& state = layer.states[head.state];
    return {state.nameHash, head.time, m_graph.Length(state, m_clipLengths), state.speed * speed};
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) {
    if (!EnsureBound() || layer < 0 || layer >= layerCount()) return {};
    const RuntimeLayer& l = m_graph.layers()[layer];
    return InfoOf(l, l.current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) {
    if (!EnsureBound() || layer < 0 || layer >= layerCount()) return {};
    const RuntimeLayer& l = m_graph.layers()[layer];
    return InfoOf(l, l.next);
}

bool Animator::IsInTransition(int layer) {
    if (!EnsureBound() || layer < 0 || layer >= layerCount()) return false;
    // A layer has a next state only while it fades to one, so this index alone marks a transition.
    return m_graph.layers()[layer].next.state >= 0;
}

int Animator::layerCount() {
    EnsureBound();
    return static_cast<int>(m_graph.layers().size());
}

// ---------------------------------------------------------------------------------------------
// IK goals

void Animator::SetIKPosition(AvatarIKGoal goal, const Vector3& position) {
    // RunIK reads the goals without clearing them, so a target or weight holds for later updates
    // until it is set again. Listeners of OnAnimatorIK run before the solve, so values they set
    // count in the same update.
    Goal(goal).position = position;
}
void Animator::SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) {
    Goal(goal).rotation = rotation;
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    // Weights are held to 0 to 1, so the blends in RunIK stay between the animated pose and the
    // goal.
    Goal(goal).positionWeight = Mathf::Clamp01(weight);
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    Goal(goal).rotationWeight = Mathf::Clamp01(weight);
}
void Animator::SetIKHintPosition(AvatarIKGoal goal, const Vector3& position) {
    Goal(goal).hint = position;
}
void Animator::SetIKHintPositionWeight(AvatarIKGoal goal, float weight) {
    Goal(goal).hintWeight = Mathf::Clamp01(weight);
}

// ---------------------------------------------------------------------------------------------
// The update

void Animator::Advance(float dt) {
    if (!EnsureBound()) return;
    // Handlers may have come or gone since the last resolve, so the receivers are refreshed before
    // any event can fire.
    if (engine().messageHandlers().Generation(gameObject()) != m_handlerGeneration) ResolveEvents();
    m_spans.clear();
    m_graph.Step(dt * speed, m_clipLengths, m_spans);
    FireEvents();
    // A handler may have swapped the controller; the pose comes from whatever stands now.
    if (!EnsureBound()) return;
    EvaluatePose();
    // The pose must reach the transforms before IK, which reads the joints' animated positions
    // from them.
    m_pose.Write(m_current);
    RunIK();
}

void Animator::FireEvents() {
    // Compared after each handler call to notice a bind made during it.
    const std::uint64_t bindCount = m_bindCount;
    for (std::size_t s = 0; s < m_spans.size(); ++s) {
        const anim_detail::ClipSpan span = m_spans[s];
        BoundClip& bc = m_clips[span.clip];
        if (bc.events.empty()) continue;
        // Passes number the repeats of a looping clip; other clips have only pass 0. A span from
        // 1.8 to 3.2 covers passes 1 to 3.
        int first = 0, last = 0;
        if (bc.clip->loop) {
            first = static_cast<int>(std::floor(span.from));
            last = static_cast<int>(std::floor(span.to));
            // Keeps the most recent passes when a step is very long: from 0 to 100.5 the first
            // becomes 100 - 64 + 1 = 37, which leaves 64 passes.
            first = std::max({first, last - kMostPassesWithEvents + 1, 0});
        }
        for (int pass = first; pass <= last; ++pass) {
            for (BoundEvent& e : bc.events) {
                const float at = static_cast<float>(pass) + e.time;
                // The events are sorted, so the rest of this pass lies beyond the span too. With a
                // span from 1.8 to 3.2, an event at 0.9 fires at 1.9 and 2.9, and 3.9 ends the
                // pass.
                if (at > span.to) break;
                // The start is normally excluded, so an event exactly where two spans meet fires
                // once, in the earlier one. includeFrom lets a span count an event at its very
                // start.
                if (span.includeFrom ? at < span.from : at <= span.from) continue;
                // The warning is given once per bound event; a new bind creates the events afresh
                // and may warn again.
                if (e.receivers.empty() && !e.warned) {
                    e.warned = true;
                    Log::Warning("Animator on '{}': event '{}' of clip '{}' has no receiver",
                                 gameObject().name(), e.event->function, bc.clip->name);
                }
                for (const MessageReceiver& r : e.receivers) {
                    r(e.event->text);
                    // A handler may set a controller and then touch a parameter, which binds at
                    // once and leaves m_bound true; only the count shows that. After a rebind bc,
                    // e and the receivers are gone, so the loop must leave without touching them.
                    if (!m_bound || m_bindCount != bindCount) return; // rebound under us
                }
            }
        }
    }
}

void Animator::EvaluatePose() {
    // Layers are blended in order onto this starting pose, so what no layer changes keeps its rest
    // value.
    m_pose.Rest(m_current);
    static const AnimationClip kNoClip;
    static const std::vector<int> kNoTargets;
    auto add = [this](const RuntimeLayer& layer, const PlayHead& head, float weight) {
        if (head.state < 0 || weight <= 0.f) return;
        const auto& motion = layer.states[head.state].motion;
        // A state without clips still adds its weight, with no curves, so in a cross-fade the
        // other state does not make up the whole sum.
        if (motion.clips.empty()) m_pose.Add(kNoClip, kNoTargets, 0.f, weight, m_sum);
        for (std::size_t i = 0; i < motion.clips.size(); ++i) {
            // The clip's share within its state is scaled by the state's share in the fade: 0.25
            // in a state at 0.4 counts 0.1.
            const float w = motion.weights[i] * weight;
            if (w <= 0.f) continue;
            const BoundClip& bc = m_clips[motion.clips[i]];
            m_pose.Add(*bc.clip, bc.curveTargets, ClipTime(*bc.clip, head.time), w, m_sum);
        }
    };
    const auto& layers = m_graph.layers();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const RuntimeLayer& layer = layers[i];
        if (layer.current.state < 0) continue;
        m_pose.Reset(m_sum);
        // With 0.1 s elapsed of a 0.4 s fade this is 0.25, so the current state weighs 0.75 and
        // the next 0.25. Without a next state the current one has full weight.
        const float fade =
            layer.next.state >= 0 ? Mathf::Clamp01(layer.fadeElapsed / layer.fadeDuration) : 0.f;
        add(layer, layer.current, 1.f - fade);
        add(layer, layer.next, fade);
        // The first layer is the base and counts fully, whatever its own weight says; later ones
        // blend over it by their weight.
        m_pose.Blend(m_sum, layer.channels, i == 0 ? 1.f : layer.weight, m_current);
    }
}

void Animator::RunIK() {
    const auto& layers = m_graph.layers();
    bool any = false;
    for (const RuntimeLayer& l : layers)
        any = any || l.ikPass;
    // Without a layer that asks for the IK pass, neither the listeners nor the solver run, and any
    // goals set have no effect.
    if (!any) return;
    // A listener may add components while it runs; those hear from the next update on.
    m_ikListeners.clear();
    for (const auto& c : gameObject().components())
        m_ikListeners.push_back(c.get());
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (!m_graph.layers()[i].ikPass) continue;
        // The active check comes just before each call, so a component disabled by an earlier
        // listener is no longer called.
        for (Component* c : m_ikListeners)
            if (c != &transform() && c->isActiveAndEnabled()) c->OnAnimatorIK(static_cast<int>(i));
    }
    // Limbs are solved once, after the listeners of every layer have had their say, so the last
    // value set for a goal is the one used.
    for (int g = 0; g < kAvatarIKGoalCount; ++g) {
        const IKGoal& goal = m_goals[g];
        const BoundLimb& limb = m_limbs[g];
        Transform *upper = limb.upper.get(), *lower = limb.lower.get(), *end = limb.end.get();
        if (!upper || !lower || !end) continue;
        if (goal.positionWeight > 0.f) {
            const Vector3 root = upper->position();
            const Vector3 animatedEnd = end->position();
            // Bend the way the animated pose bends; a straight limb bends to the rig's side.
            const Vector3 chord = Vector3(animatedEnd - root).normalized();
            // Keeps the part of the offset from the upper to the lower joint that is square to the
            // line from root to end. With the root at 0, the end at (0, -2, 0) and the lower joint
            // at (0, -1, 0.1), the bend is (0, 0, 0.1).
            Vector3 bend = Vector3::ProjectOnPlane(lower->position() - root, chord);
            // Below a length of 0.0001 the joints are in line and give no usable direction, so the
            // limb's own bend is turned from the animator's space into the world's.
            if (bend.sqrMagnitude() < 1e-8f) bend = transform().TransformDirection(limb.bend);
            // Both directions are normalized first, so the hint's distance does not affect the
            // mix, only its weight does.
            if (goal.hintWeight > 0.f)
                bend = Vector3::Lerp(bend.normalized(), Vector3(goal.hint - root).normalized(),
                                     goal.hintWeight);
            SolveTwoBone(*upper, *lower, *end,
                         Vector3::Lerp(animatedEnd, goal.position, goal.positionWeight), bend);
        }
        // Follows the position solve, so the blend starts from the rotation the end has once the
        // limb is in place.
        if (goal.rotationWeight > 0.f)
            end->setRotation(
                Quaternion::Slerp(end->rotation(), goal.rotation, goal.rotationWeight));
    }
}

} // namespace engine
