/*
 * Runs each started routine as a task in the scheduler's list. Start runs it to its first wait;
 * the awaitables record in the task what it waits for, and the two frame passes resume those whose
 * wait is over. Nested routines share the outermost one's task, whose `current` names the frame to
 * resume. Stopping only marks a task finished; Sweep frees it once no routine is running and no
 * pass is walking the list.
 */
#include "engine/core/coroutine.h"

#include <algorithm>

#include "engine/core/assert.h"
#include "engine/core/coroutine_scheduler.h"
#include "engine/core/time.h"

namespace engine {

std::coroutine_handle<> Coroutine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        // A nested routine ended: `current` goes back to its caller, which resumes at once without
        // a return to the scheduler.
        p.task->current = p.continuation;
        return p.continuation;
    }
    // The outermost routine ended. Its frame stays suspended here until Sweep destroys it.
    if (p.task) p.task->finished = true;
    return std::noop_coroutine();
}

std::coroutine_handle<> Coroutine::await_suspend(Handle parent) noexcept {
    CoroutineTask* task = parent.promise().task;
    // The nested routine joins its caller's task, so a wait inside it holds up the whole chain.
    m_handle.promise().task = task;
    m_handle.promise().continuation = parent;
    task->current = m_handle;
    return m_handle;
}

namespace {
CoroutineTask& TaskOf(Coroutine::Handle h) {
    CoroutineTask* task = h.promise().task;
    MW_ASSERT(task, "a Coroutine was awaited outside StartCoroutine");
    return *task;
}
} // namespace

void WaitForSeconds::await_suspend(Coroutine::Handle h) const noexcept {
    CoroutineTask& t = TaskOf(h);
    t.scheduler->Suspend(t, h, CoroutineWait::Seconds, t.scheduler->frameTime() + seconds);
}

void WaitForSecondsRealtime::await_suspend(Coroutine::Handle h) const noexcept {
    CoroutineTask& t = TaskOf(h);
    t.scheduler->Suspend(t, h, CoroutineWait::SecondsRealtime,
                         t.scheduler->time().unscaledTimeAsDouble() + seconds);
}

void NextFrame::await_suspend(Coroutine::Handle h) const noexcept {
    CoroutineTask& t = TaskOf(h);
    t.scheduler->Suspend(t, h, CoroutineWait::NextFrame, 0);
}

void WaitForEndOfFrame::await_suspend(Coroutine::Handle h) const noexcept {
    CoroutineTask& t = TaskOf(h);
    t.scheduler->Suspend(t, h, CoroutineWait::EndOfFrame, 0);
}

void WaitForFlag::await_suspend(Coroutine::Handle h) const noexcept {
    CoroutineTask& t = TaskOf(h);
    t.scheduler->SuspendUntilSet(t, h, flag);
}

// ---------------------------------------------------------------------------------------------

CoroutineScheduler::~CoroutineScheduler() {
    for (auto& t : m_tasks)
        t->finished = true;
    m_runDepth = 0;
    Sweep();
}

CoroutineHandle CoroutineScheduler::Start(Component& owner, Coroutine routine) {
    if (!routine.valid()) return {};
    auto task = std::make_unique<CoroutineTask>();
    task->scheduler = this;
    task->id = m_nextId++;
    task->owner = &owner;
    task->root = std::move(routine);
    task->root.m_handle.promise().task = task.get();
    task->current = task->root.m_handle;
    CoroutineTask* raw = task.get();
    // Listed before its first run, so that a stop issued from inside the routine finds it. The
    // task lives on the heap, so `raw` survives growth of the list.
    m_tasks.push_back(std::move(task));
    Resume(*raw);
    // Read before Sweep, which may free the task. Ids begin at 1, so 0 marks the empty handle.
    CoroutineHandle h{raw->finished ? 0 : raw->id};
    Sweep();
    return h;
}

void CoroutineScheduler::Suspend(CoroutineTask& task, std::coroutine_handle<> h, CoroutineWait wait,
                                 double until) {
    task.current = h;
    task.wait = wait;
    task.until = until;
    task.waitFrame = m_time.frameCount();
}

void CoroutineScheduler::SuspendUntilSet(CoroutineTask& task, std::coroutine_handle<> h,
                                         std::shared_ptr<const bool> flag) {
    Suspend(task, h, CoroutineWait::Flag, 0);
    task.flag = std::move(flag);
}

void CoroutineScheduler::Resume(CoroutineTask& task) {
    if (task.finished) return;
    task.running = true;
    task.wait = CoroutineWait::None;
    task.flag.reset();
    // While the depth is above zero Sweep does nothing, so a routine that stops itself runs on to
    // its next suspension before its frame is destroyed.
    ++m_runDepth;
    task.current.resume();
    --m_runDepth;
    task.running = false;
    MW_ASSERT(task.finished || task.wait != CoroutineWait::None,
              "a coroutine suspended on something that is not an engine wait");
}

void CoroutineScheduler::Stop(CoroutineHandle h) {
    if (!h) return;
    for (auto& t : m_tasks)
        if (t->id == h.id) t->finished = true;
    Sweep();
}

void CoroutineScheduler::StopAll(const Component& owner) {
    bool any = false;
    for (auto& t : m_tasks)
        if (t->owner == &owner) {
            t->finished = true;
            t->owner = nullptr;
            any = true;
        }
    if (any) Sweep();
}

void CoroutineScheduler::RunFrameSlot() {
    const long frame = m_time.frameCount();
    ++m_runDepth; // keeps the list stable while we walk it
    const std::size_t n = m_tasks.size();
    for (std::size_t i = 0; i < n; ++i) {
        CoroutineTask* t = m_tasks[i].get();
        if (!t->finished && t->wait == CoroutineWait::NextFrame && t->waitFrame < frame) Resume(*t);
    }
    const double now = frameTime(), real = m_time.unscaledTimeAsDouble();
    constexpr double kSlack = 1e-6; // frame times summed in floating point
    for (std::size_t i = 0; i < n; ++i) {
        CoroutineTask* t = m_tasks[i].get();
        // A wait begun in this frame is not due in it: a routine resumed by the first walk in
        // frame 7 that awaits WaitForSeconds{0} resumes in frame 8 at the earliest.
        if (t->finished || t->waitFrame >= frame) continue;
        // With `until` at 10.5, a clock of 10.4999995 already counts as due. The flag pointer is
        // set here, because await_ready does not wait on an empty one.
        if ((t->wait == CoroutineWait::Seconds && now + kSlack >= t->until) ||
            (t->wait == CoroutineWait::SecondsRealtime && real + kSlack >= t->until) ||
            (t->wait == CoroutineWait::Flag && *t->flag))
            Resume(*t);
    }
    --m_runDepth;
    Sweep();
}

void CoroutineScheduler::RunEndOfFrame() {
    ++m_runDepth;
    const std::size_t n = m_tasks.size();
    for (std::size_t i = 0; i < n; ++i) {
        CoroutineTask* t = m_tasks[i].get();
        // No frame check here: a wait begun earlier in this frame ends now. A routine that waits
        // for the end of frame again has been passed by the walk, so it resumes next frame.
        if (!t->finished && t->wait == CoroutineWait::EndOfFrame) Resume(*t);
    }
    --m_runDepth;
    Sweep();
}

double CoroutineScheduler::frameTime() const {
    return m_time.m_time;
}

std::size_t CoroutineScheduler::activeCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_tasks.begin(), m_tasks.end(), [](const auto& t) { return !t->finished; }));
}

void CoroutineScheduler::Sweep() {
    if (m_runDepth > 0) return;
    // Finished frames are destroyed outside the list, so a destructor that starts or stops a
    // routine does not disturb the walk.
    std::vector<std::unique_ptr<CoroutineTask>> dead;
    // Stable, so the remaining routines keep resuming in the order they were started.
    auto mid = std::stable_partition(m_tasks.begin(), m_tasks.end(),
                                     [](const auto& t) { return !t->finished; });
    for (auto it = mid; it != m_tasks.end(); ++it)
        dead.push_back(std::move(*it));
    m_tasks.erase(mid, m_tasks.end());
}

} // namespace engine
