#pragma once
// HandlerList<Args...>: the handlers a button or a pointer listener calls, in the order they were
// added. A handler is a BoundCallback, so one whose receiver has been destroyed is skipped and
// dropped instead of reaching a dead object. Handlers may add and remove handlers (their own
// included) while the list is being invoked: that invoke still runs only what was registered when
// it began, minus what was removed before its turn came.
#include <cstddef>
#include <vector>

#include "engine/core/bound_callback.h"

namespace engine {

template <class... Args> class HandlerList {
public:
    using Handler = BoundCallback<Args...>;

    /// Registers `handler` after the others; the same handler may be added more than once and
    /// then runs once per registration. A dead or empty handler is not added.
    void Add(const Handler& handler) {
        if (handler.alive()) m_entries.push_back({handler, false});
    }

    /// Takes out the last registration equal to `handler` (same receiver and method, even if the
    /// receiver has died since). False when there was none.
    bool Remove(const Handler& handler) {
        for (std::size_t i = m_entries.size(); i-- > 0;) {
            Entry& e = m_entries[i];
            if (e.removed || !(e.handler == handler)) continue;
            Drop(i);
            return true;
        }
        return false;
    }

    void RemoveAll() {
        for (std::size_t i = m_entries.size(); i-- > 0;)
            if (!m_entries[i].removed) Drop(i);
    }

    /// Calls every handler registered when the call begins, in registration order.
    void Invoke(Args... args) {
        const std::size_t count = m_entries.size();
        ++m_invoking;
        for (std::size_t i = 0; i < count; ++i) {
            if (m_entries[i].removed) continue;
            // A copy: the handler may add to the list, which can move the entries.
            const Handler handler = m_entries[i].handler;
            if (!handler.alive()) {
                Drop(i);
                continue;
            }
            handler(args...);
        }
        if (--m_invoking == 0) Compact();
    }

    /// Registrations that an invoke would call now (those with a living receiver).
    std::size_t size() const {
        std::size_t n = 0;
        for (const Entry& e : m_entries)
            if (!e.removed && e.handler.alive()) ++n;
        return n;
    }
    bool empty() const { return size() == 0; }

private:
    struct Entry {
        Handler handler;
        bool removed;
    };

    // While an invoke walks the entries by index they only get marked; the walk that ends last
    // sweeps them out.
    void Drop(std::size_t i) {
        if (m_invoking > 0) {
            m_entries[i].removed = true;
            m_anyRemoved = true;
        } else {
            m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    void Compact() {
        if (!m_anyRemoved) return;
        std::erase_if(m_entries, [](const Entry& e) { return e.removed; });
        m_anyRemoved = false;
    }

    std::vector<Entry> m_entries;
    int m_invoking = 0;
    bool m_anyRemoved = false;
};

} // namespace engine
