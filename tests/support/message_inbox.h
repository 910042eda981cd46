#pragma once
// Collects messages a worker thread hands over (a listener, a callback) for the test thread to
// wait on and read.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace testing_support {

class MessageInbox {
public:
    /// A callback for the worker; keep the inbox alive while the worker may call it.
    std::function<void(std::string)> Handler() {
        return [this](std::string message) {
            std::lock_guard lock(m_mutex);
            m_messages.push_back(std::move(message));
            m_changed.notify_all();
        };
    }
    /// The messages once there are `count` of them. The wait only keeps a broken build from
    /// hanging; nothing here measures time.
    std::vector<std::string> WaitFor(std::size_t count) {
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, std::chrono::seconds(10),
                           [&] { return m_messages.size() >= count; });
        return m_messages;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::string> m_messages;
};

} // namespace testing_support
