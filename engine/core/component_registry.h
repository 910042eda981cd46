#pragma once
// The enabled components of one kind, kept up to date by the components themselves
// (register in OnEnable, unregister in OnDisable), so the system that drives them never scans
// the world. Order is registration order. Changing the registry while it is being walked is
// safe: components added during a walk wait for the next one, removed ones are skipped.
//
// The registry holds plain pointers; a component must unregister before it is destroyed
// (OnDisable always runs first). The engine owns one registry per type:
// Engine::componentRegistry<T>().
#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/assert.h"

namespace engine {

class ComponentRegistryBase {
public:
    virtual ~ComponentRegistryBase() = default;
};

template <class T> class ComponentRegistry final : public ComponentRegistryBase {
public:
    /// Adds `c` at the end; adding a registered component again does nothing.
    void Add(T& c) {
        if (Contains(c)) return;
        m_items.push_back(&c);
        ++m_count;
    }
    /// Takes `c` out; unknown components are ignored.
    void Remove(T& c) {
        auto it = std::find(m_items.begin(), m_items.end(), &c);
        if (it == m_items.end()) return;
        --m_count;
        if (m_walking > 0) {
            *it = nullptr; // the walk skips the hole; it closes when the last walk ends
            m_holes = true;
        } else {
            m_items.erase(it);
        }
    }
    bool Contains(const T& c) const {
        return std::find(m_items.begin(), m_items.end(), &c) != m_items.end();
    }
    /// Registered components.
    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }

    /// Calls f(T&) for each component registered when the walk began and still registered.
    template <class F> void ForEach(F&& f) {
        ++m_walking;
        const std::size_t n = m_items.size();
        for (std::size_t i = 0; i < n; ++i)
            if (T* c = m_items[i]) f(*c);
        MW_ASSERT(m_walking > 0, "component registry walk count went wrong");
        if (--m_walking == 0 && m_holes) {
            std::erase(m_items, nullptr);
            m_holes = false;
        }
    }

private:
    std::vector<T*> m_items;
    std::size_t m_count = 0;
    int m_walking = 0;
    bool m_holes = false;
};

} // namespace engine
