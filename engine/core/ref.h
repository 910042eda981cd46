#pragma once
// Ref<T>: a weak handle to an engine object. It reads empty once its target has been removed
// (at the end of the frame in which it was destroyed). Keep a Ref, never a raw pointer, across
// frames. A Ref must not outlive the engine its target lived in.
#include <cstddef>
#include <type_traits>

#include "engine/core/assert.h"
#include "engine/core/object.h"

namespace engine {

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) { Bind(obj); }
    Ref(T& obj) { Bind(&obj); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Bind(other.get());
    }

    /// The target, or nullptr once it is gone.
    T* get() const {
        if (!m_registry) return nullptr;
        Object* o = m_registry->Get(m_handle);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const {
        T* p = get();
        MW_ASSERT(p, "dereferenced an empty Ref (its target was destroyed or never set)");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }

    /// The handle refers to the same object (an empty handle equals nullptr).
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

    void reset() { m_registry = nullptr; }

    /// A Ref to the same object seen as a more derived type; empty if it is not one.
    template <class U> Ref<U> As() const { return Ref<U>(dynamic_cast<U*>(get())); }

private:
    void Bind(T* obj) {
        if (!obj) return;
        const Object* o = obj;
        m_registry = o->m_registry;
        m_handle = o->m_handle;
    }

    ObjectRegistry* m_registry = nullptr;
    ObjectRegistry::Handle m_handle;
};

} // namespace engine
