#pragma once
// Timed routines on C++20 coroutines. A routine is a function returning Coroutine; it is run by
// Component::StartCoroutine and belongs to that component: it stops when the component's object
// is deactivated or destroyed, or on StopCoroutine. Awaiting another Coroutine runs it nested
// and resumes the caller when it ends.
//
//   Coroutine Blink() {
//       for (;;) { Toggle(); co_await WaitForSeconds{0.5f}; }
//   }
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

namespace engine {

class CoroutineScheduler;
struct CoroutineTask;

class Coroutine {
public:
    struct promise_type {
        CoroutineTask* task = nullptr;        ///< bookkeeping of the outermost routine
        std::coroutine_handle<> continuation; ///< the routine awaiting this one, if any

        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : m_handle(h) {}
    Coroutine(Coroutine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            Reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    ~Coroutine() { Reset(); }

    bool valid() const { return static_cast<bool>(m_handle); }
    bool done() const { return !m_handle || m_handle.done(); }

    // Awaiting a Coroutine runs it nested inside the caller.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    friend class CoroutineScheduler;
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

/// Resumes after `seconds` of scaled time, counted from the end of the current frame.
struct WaitForSeconds {
    float seconds = 0.f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// As WaitForSeconds, in unscaled time (runs while the time scale is 0).
struct WaitForSecondsRealtime {
    float seconds = 0.f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Resumes in the next frame's coroutine slot.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Resumes at the end of the current frame, after rendering.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Resumes in the first frame slot after `*flag` has turned true, counting frames rather than
/// time, so it also ends while the time scale is 0. The pointer shares ownership of whatever
/// holds the flag, so the flag stays alive while the routine waits; an empty pointer or a flag
/// already set does not wait at all. The flag may only change on the main thread.
struct WaitForFlag {
    // A constructor rather than an aggregate: GCC 12 destroys an aggregate awaiter that owns
    // something twice when it is built inside the co_await expression.
    explicit WaitForFlag(std::shared_ptr<const bool> f) noexcept : flag(std::move(f)) {}
    std::shared_ptr<const bool> flag;
    bool await_ready() const noexcept { return !flag || *flag; }
    void await_suspend(Coroutine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

/// Names one started routine, for StopCoroutine. An empty handle stops nothing.
struct CoroutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

} // namespace engine
