#pragma once
// Base of the pop-up panels (leaderboard, player profile): they open by growing their content
// from nothing with a slight overshoot and close by shrinking it, while the panel's object stays
// active throughout — only scales change. The content is the first child of the first child.
#include "engine/core/component.h"

namespace engine {
class Transform;
}

namespace motoway {

class UIBase : public engine::Component {
public:
    static constexpr float kDuration = 0.2f; ///< seconds, either way

    bool AutoPop = false; ///< set per panel in the scene; nothing reads it

    void Awake() override {}
    virtual void OnEnter();
    virtual void OnPause() {}
    virtual void OnResume() {}
    virtual void OnExit();
    virtual void AutoPopEvent() {}

    void ToBig();
    void ToSmall();

private:
    engine::Transform* Content() const;
    /// At the end of ToSmall: the panel itself goes to nothing.
    void Shrunk();
};

} // namespace motoway
