#pragma once
// A rig for animator tests: "Rig" with a child "Bone", an animator system installed, clips that
// move the bone's local x in straight lines, and a frame time of 1/8 s (exact in binary).
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/animator_system.h"
#include "engine/core/engine.h"
#include "tests/support/headless_fixture.h"

namespace anim_testing {

inline constexpr double kFrame = 0.125;

class AnimatorFixture : public testing_support::HeadlessFixture {
public:
    AnimatorFixture() {
        engine().AddSystem<engine::AnimatorSystem>(engine());
        rig = &engine().CreateGameObject("Rig");
        bone = &engine().CreateGameObject("Bone", &rig->transform()).transform();
    }

    /// A clip moving Bone's local x from `from` to `to` over `length` seconds.
    static std::shared_ptr<engine::AnimationClip> Slide(std::string name, float from, float to,
                                                        float length = 1.f, bool loop = false) {
        auto clip = std::make_shared<engine::AnimationClip>();
        clip->name = std::move(name);
        clip->length = length;
        clip->loop = loop;
        clip->Key("Bone", engine::ClipProperty::LocalPositionX,
                  engine::AnimationCurve::Linear(0.f, from, length, to));
        return clip;
    }
    /// A clip holding Bone's local x at `x`.
    static std::shared_ptr<engine::AnimationClip> Hold(std::string name, float x,
                                                       float length = 1.f, bool loop = true) {
        return Slide(std::move(name), x, x, length, loop);
    }

    static engine::AnimatorState State(std::string name,
                                       std::shared_ptr<const engine::AnimationClip> clip) {
        engine::AnimatorState s;
        s.name = std::move(name);
        s.clip = std::move(clip);
        return s;
    }
    static engine::AnimatorState State(std::string name,
                                       std::shared_ptr<const engine::BlendTree> tree) {
        engine::AnimatorState s;
        s.name = std::move(name);
        s.blendTree = std::move(tree);
        return s;
    }
    static engine::AnimatorParameter
    Param(std::string name,
          engine::AnimatorParameterType type = engine::AnimatorParameterType::Float) {
        engine::AnimatorParameter p;
        p.name = std::move(name);
        p.type = type;
        return p;
    }
    /// An animator with one layer of `states` (the first plays first).
    static engine::AnimatorController OneLayer(std::vector<engine::AnimatorState> states) {
        engine::AnimatorController c;
        c.layers.emplace_back();
        c.layers.back().states = std::move(states);
        return c;
    }

protected:
    /// An animator on Rig playing `controller`.
    engine::Animator& Animate(engine::AnimatorController controller) {
        auto& a = rig->AddComponent<engine::Animator>();
        a.setController(std::make_shared<const engine::AnimatorController>(std::move(controller)));
        return a;
    }
    void Frames(int n) { Step(n, kFrame); }
    float BoneX() const { return bone->localPosition().x; }

    engine::GameObject* rig = nullptr;
    engine::Transform* bone = nullptr;
};

} // namespace anim_testing
