#pragma once
// BoundCallback<Args...>: a member function bound to a receiver held by Ref, or a plain
// function. Calling it costs one indirect call: no std::function, no allocation. Once the
// receiver is gone the callback reads as dead and calling it does nothing (and says so).
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

template <class... Args> class BoundCallback {
public:
    using FreeFunction = void (*)(Args...);

    /// An empty callback: dead, equal only to other empty ones.
    BoundCallback() = default;

    /// `method` of `receiver`; the method may return anything (the result is dropped).
    template <class T, class M>
    requires std::derived_from<T, Object> && std::is_member_function_pointer_v<M> &&
        std::is_invocable_v<M, T&, Args...>
        BoundCallback(T& receiver, M method) : m_receiver(static_cast<Object&>(receiver)) {
        static_assert(sizeof(M) <= kStorage, "member function pointer larger than the storage");
        std::memcpy(m_storage, &method, sizeof(M));
        m_invoke = &InvokeMember<T, M>;
    }
    template <class T, class M>
    requires std::derived_from<T, Object> && std::is_member_function_pointer_v<M> &&
        std::is_invocable_v<M, T&, Args...>
        BoundCallback(const Ref<T>& receiver, M method) {
        if (T* r = receiver.get()) *this = BoundCallback(*r, method);
    }

    /// A plain or static function; it has no receiver, so it never dies.
    BoundCallback(FreeFunction function) {
        if (!function) return;
        std::memcpy(m_storage, &function, sizeof(function));
        m_invoke = &InvokeFree;
        m_free = true;
    }

    /// The receiver still lives (always true for a plain function, false when empty).
    bool alive() const { return m_invoke && (m_free || m_receiver.get()); }
    explicit operator bool() const { return alive(); }

    /// Calls the function; returns false (and calls nothing) when the callback is dead.
    bool operator()(Args... args) const {
        if (!m_invoke) return false;
        Object* receiver = nullptr;
        if (!m_free && !(receiver = m_receiver.get())) return false;
        m_invoke(receiver, m_storage, std::forward<Args>(args)...);
        return true;
    }

    /// The receiver, or nullptr (dead, empty or a plain function).
    Object* receiver() const { return m_free ? nullptr : m_receiver.get(); }

    /// Same receiver and same method (or the same plain function). Two callbacks whose
    /// receiver has gone stay equal if they named the same method of the same object.
    friend bool operator==(const BoundCallback& a, const BoundCallback& b) {
        return a.m_invoke == b.m_invoke && a.m_free == b.m_free &&
               a.m_receiverId == b.m_receiverId &&
               std::memcmp(a.m_storage, b.m_storage, kStorage) == 0;
    }

private:
    // Room for a member function pointer of a class with multiple or virtual bases.
    static constexpr std::size_t kStorage = 2 * sizeof(void*) + sizeof(std::ptrdiff_t);
    using Invoker = void (*)(Object*, const unsigned char*, Args&&...);

    template <class T, class M>
    static void InvokeMember(Object* receiver, const unsigned char* storage, Args&&... args) {
        M method;
        std::memcpy(&method, storage, sizeof(M));
        std::invoke(method, *static_cast<T*>(receiver), std::forward<Args>(args)...);
    }
    static void InvokeFree(Object*, const unsigned char* storage, Args&&... args) {
        FreeFunction f;
        std::memcpy(&f, storage, sizeof(f));
        f(std::forward<Args>(args)...);
    }

    Ref<Object> m_receiver;
    /// The receiver's identity, kept for comparisons after it is gone.
    std::int64_t m_receiverId = m_receiver ? m_receiver->GetInstanceID() : 0;
    alignas(std::max_align_t) unsigned char m_storage[kStorage] = {};
    Invoker m_invoke = nullptr;
    bool m_free = false;
};

} // namespace engine
