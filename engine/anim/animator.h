#pragma once
// Animator: plays an AnimatorController on its object and the objects below it. Each frame,
// in the engine's Animate step (AnimatorSystem), while it is enabled and its object active:
// the layers' state machines advance (parameters, transitions, cross-fades), the clip events
// whose times were passed fire, the pose is evaluated, OnAnimatorIK(layer) runs on the
// object's components for each IK layer, the IK goals are solved, and the pose stands in the
// transforms when the update ends.
//
// Set-up: setController (and setAvatar for IK) before the first update; both are shared
// settings. Paths, parameter names and event handler names are resolved when the animator
// binds (on its first update or first call that needs it) and event handlers again only when
// the object's handlers change. Setting a controller or avatar again binds afresh (states and
// parameters start over).
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_graph.h"
#include "engine/anim/animator_pose.h"
#include "engine/anim/avatar.h"
#include "engine/anim/name_hash.h"
#include "engine/core/component.h"
#include "engine/core/message_handlers.h"

namespace engine {

enum class AnimatorUpdateMode {
    Normal,       ///< scaled time: stands still at timeScale 0
    UnscaledTime, ///< runs on while the game is paused
};

struct AnimatorStateInfo {
    int nameHash = 0;
    /// 1 per pass of the motion; goes past 1 (the integer part counts the loops).
    float normalizedTime = 0.f;
    float length = 0.f; ///< seconds per pass
    float speed = 1.f;
    bool IsName(std::string_view name) const { return NameHash(name) == nameHash; }
};

class Animator final : public Component {
public:
    ~Animator() override;

    /// The id SetFloat & co. accept in place of a name.
    static int StringToHash(std::string_view name) { return NameHash(name); }

    void setController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return m_controller; }
    void setAvatar(std::shared_ptr<const Avatar> avatar);

    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    /// Multiplies the time every layer advances by.
    float speed = 1.f;

    // Parameters, by name or id. An unknown one, or one of another type, is reported and
    // ignored (Get returns 0 / false).
    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name);
    float GetFloat(int id);
    void SetInteger(std::string_view name, int value);
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name);
    int GetInteger(int id);
    void SetBool(std::string_view name, bool value);
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name);
    bool GetBool(int id);
    /// Set until a transition that tests it fires, or ResetTrigger.
    void SetTrigger(std::string_view name);
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(int id);

    // States. `layer` -1 means the first layer that has the state.
    /// Jumps to the state at `normalizedTime`, ending any cross-fade.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0.f);
    /// Cross-fades over `normalizedDuration` of the current state's length.
    void CrossFade(std::string_view state, float normalizedDuration, int layer = -1,
                   float normalizedOffset = 0.f);
    void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1,
                              float normalizedOffset = 0.f);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer);
    /// The state being faded to; all zero outside a cross-fade.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer);
    bool IsInTransition(int layer);
    int layerCount();

    // IK goals, in world space; weights are clamped to [0, 1] (0 = the animated pose).
    void SetIKPosition(AvatarIKGoal goal, const Vector3& position);
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    /// Where the limb's middle joint should point (a knee or elbow target), by its weight.
    void SetIKHintPosition(AvatarIKGoal goal, const Vector3& position);
    void SetIKHintPositionWeight(AvatarIKGoal goal, float weight);
    Vector3 GetIKPosition(AvatarIKGoal goal) const { return Goal(goal).position; }
    float GetIKPositionWeight(AvatarIKGoal goal) const { return Goal(goal).positionWeight; }
    float GetIKRotationWeight(AvatarIKGoal goal) const { return Goal(goal).rotationWeight; }

    /// One update of `dt` seconds (AnimatorSystem calls it with the time of the update mode).
    void Advance(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct IKGoal {
        Vector3 position;
        Quaternion rotation;
        float positionWeight = 0.f, rotationWeight = 0.f;
        Vector3 hint;
        float hintWeight = 0.f;
    };
    struct BoundLimb {
        Ref<Transform> upper, lower, end;
        Vector3 bend;
    };
    struct BoundEvent {
        float time; ///< normalised
        const AnimationEvent* event;
        std::vector<MessageReceiver> receivers;
        bool warned = false; ///< fired once with nobody to hear it, and said so
    };
    struct BoundClip {
        const AnimationClip* clip;
        std::vector<int> curveTargets;
        std::vector<BoundEvent> events; ///< by time
    };

    IKGoal& Goal(AvatarIKGoal g) { return m_goals[static_cast<int>(g)]; }
    const IKGoal& Goal(AvatarIKGoal g) const { return m_goals[static_cast<int>(g)]; }
    bool EnsureBound();
    void Bind();
    void ResolveEvents();
    int ClipIndex(const AnimationClip& clip);
    /// The parameter `id` of `type` (`name` only for the report when there is none).
    anim_detail::ParameterValue* Parameter(int id, std::string_view name,
                                           AnimatorParameterType type, const char* use);
    anim_detail::RuntimeLayer* LayerFor(std::string_view state, int layer, int& stateIndex);
    void StartState(std::string_view state, int layer, float offset, float fadeSeconds,
                    bool normalizedFade);
    AnimatorStateInfo InfoOf(const anim_detail::RuntimeLayer& layer,
                             const anim_detail::PlayHead& head) const;
    void FireEvents();
    void EvaluatePose();
    void RunIK();

    std::shared_ptr<const AnimatorController> m_controller;
    std::shared_ptr<const Avatar> m_avatar;
    bool m_bound = false;
    bool m_registered = false;
    std::uint64_t m_bindCount = 0; ///< tells event firing that a handler rebound the animator
    std::uint64_t m_handlerGeneration = 0;

    anim_detail::AnimatorGraph m_graph;
    anim_detail::AnimatorPose m_pose;
    std::vector<BoundClip> m_clips;
    std::vector<float> m_clipLengths;
    std::array<IKGoal, kAvatarIKGoalCount> m_goals;
    std::array<BoundLimb, kAvatarIKGoalCount> m_limbs;

    // Per-update scratch, kept to avoid allocations.
    std::vector<anim_detail::ClipSpan> m_spans;
    anim_detail::PoseSum m_sum;
    std::vector<anim_detail::TransformSample> m_current;
    std::vector<Component*> m_ikListeners;
};

} // namespace engine
