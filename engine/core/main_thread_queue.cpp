#include "engine/core/main_thread_queue.h"

namespace engine {

void MainThreadQueue::Post(MainThreadTask task) {
    if (!task) return;
    std::lock_guard lock(m_mutex);
    m_tasks.push_back(std::move(task));
}

std::size_t MainThreadQueue::Drain() {
    std::vector<MainThreadTask> batch;
    {
        std::lock_guard lock(m_mutex);
        batch.swap(m_tasks);
    }
    // Run outside the lock: a task may post more work, or a worker may be waiting to post.
    for (MainThreadTask& task : batch)
        task();
    return batch.size();
}

std::size_t MainThreadQueue::pending() const {
    std::lock_guard lock(m_mutex);
    return m_tasks.size();
}

} // namespace engine
