#pragma once
// Runs the engine's coroutines in the frame's coroutine slot and at the end of the frame.
#include <memory>
#include <vector>

#include "engine/core/coroutine.h"
#include "engine/core/ref.h"

namespace engine {

class Component;
class Time;

enum class CoroutineWait { None, NextFrame, Seconds, SecondsRealtime, EndOfFrame, Flag };

struct CoroutineTask {
    CoroutineScheduler* scheduler = nullptr;
    std::uint64_t id = 0;
    Component* owner = nullptr; ///< cleared when the owner stops its routines
    Coroutine root;
    std::coroutine_handle<> current; ///< innermost routine, the one to resume
    CoroutineWait wait = CoroutineWait::None;
    double until = 0;                 ///< for the timed waits
    std::shared_ptr<const bool> flag; ///< for WaitForFlag; dropped when the routine resumes
    long waitFrame = 0;               ///< frame in which the wait began
    bool running = false;
    bool finished = false; ///< ran to its end, or was stopped
};

class CoroutineScheduler {
public:
    explicit CoroutineScheduler(const Time& time) : m_time(time) {}
    ~CoroutineScheduler();

    /// Runs `routine` until its first wait; returns an empty handle if it ended at once.
    CoroutineHandle Start(Component& owner, Coroutine routine);
    void Stop(CoroutineHandle h);
    /// Stops every routine of `owner`.
    void StopAll(const Component& owner);

    /// The frame's coroutine slot: one-frame waits first, then elapsed timed waits and flags
    /// that have turned true.
    void RunFrameSlot();
    /// The end of the frame: routines waiting for it resume.
    void RunEndOfFrame();

    std::size_t activeCount() const;

    // Called by the awaitables.
    void Suspend(CoroutineTask& task, std::coroutine_handle<> h, CoroutineWait wait, double until);
    void SuspendUntilSet(CoroutineTask& task, std::coroutine_handle<> h,
                         std::shared_ptr<const bool> flag);
    const Time& time() const { return m_time; }
    /// Scaled seconds on the frame's clock, also inside the fixed step.
    double frameTime() const;

private:
    void Resume(CoroutineTask& task);
    void Sweep();

    const Time& m_time;
    std::vector<std::unique_ptr<CoroutineTask>> m_tasks;
    std::uint64_t m_nextId = 1;
    int m_runDepth = 0;
};

} // namespace engine
