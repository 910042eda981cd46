#pragma once
// Work handed back to the main thread. Worker threads (HTTP requests, the deep-link socket, the
// advert stand-in) post their results here; the engine runs them at the start of its next frame,
// in the order they were posted, on the thread that calls Engine::Step.
//
// Ownership: the engine owns the queue and outlives everything it owns, and whatever starts a
// worker (an engine system, a component) owns that worker and joins it when it goes. So every
// poster is gone before the queue is: a worker never holds the queue past the engine.
#include <cstddef>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

/// A callable that runs once and may own move-only results (a response body, a socket).
class MainThreadTask {
public:
    MainThreadTask() = default;
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, MainThreadTask>>>
    MainThreadTask(F&& f) : m_body(std::make_unique<Body<std::decay_t<F>>>(std::forward<F>(f))) {}

    explicit operator bool() const { return m_body != nullptr; }
    void operator()() { m_body->Run(); }

private:
    struct BodyBase {
        virtual ~BodyBase() = default;
        virtual void Run() = 0;
    };
    template <class F> struct Body final : BodyBase {
        explicit Body(F&& f) : fn(std::move(f)) {}
        explicit Body(const F& f) : fn(f) {}
        void Run() override { fn(); }
        F fn;
    };
    std::unique_ptr<BodyBase> m_body;
};

class MainThreadQueue {
public:
    /// Any thread. The task runs in the main thread's next drain.
    void Post(MainThreadTask task);
    /// Main thread (the engine calls it). Runs what was posted before the call, oldest first;
    /// work posted while it runs waits for the next drain. Returns how many ran.
    std::size_t Drain();
    /// Tasks waiting for a drain.
    std::size_t pending() const;

private:
    mutable std::mutex m_mutex;
    std::vector<MainThreadTask> m_tasks;
};

} // namespace engine
