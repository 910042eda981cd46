#pragma once
// A subsystem the engine drives at fixed points of the frame (physics, animation, UI, render,
// audio). The engine owns it; systems run in the order they were added.

namespace engine {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// One fixed step, after every FixedUpdate; contact callbacks go out from here.
    virtual void FixedStep(float /*dt*/) {}
    /// After the frame's input was latched: UI pointer events.
    virtual void InputStep() {}
    /// After the coroutine slot: animators and the IK pass.
    virtual void Animate(float /*dt*/) {}
    /// After LateUpdate: tweens.
    virtual void AfterLateUpdate(float /*dt*/, float /*unscaledDt*/) {}
    /// Draw (3D cameras, then the UI), before the OnGUI pass.
    virtual void Render() {}
    /// After destroyed objects have been removed and a requested scene loaded.
    virtual void EndFrame() {}
};

} // namespace engine
