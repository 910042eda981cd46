#pragma once
// Hears what changes on one Transform: its world pose, its parent, its children and their order.
// Systems that mirror transforms (the physics world's bodies, a layout) keep such a listener
// instead of comparing every transform every frame.
//
// A pose change is told once, when the transform's cached world pose goes stale: while it stays
// stale, further moves of it or of anything above it are not told again (nor is its subtree walked
// again). Reading the world pose (position(), rotation(), lossyScale(), localToWorldMatrix() ...)
// refreshes it, and from then on the next change is told. So a listener that wants every change
// reads the pose when it catches up with one. Parent, children and sibling-order changes are
// always told.
#include <cstdint>

namespace engine {

class Transform;

/// One or more kinds of change, as bits.
enum class TransformChange : std::uint8_t {
    None = 0,
    Pose =
        1
        << 0, ///< the world pose went stale: this transform or one above it moved, turned or scaled
    Parent = 1 << 1,       ///< this transform or one above it moved to another parent
    Children = 1 << 2,     ///< a child joined or left this transform
    SiblingOrder = 1 << 3, ///< this transform's children changed order
};

constexpr TransformChange operator|(TransformChange a, TransformChange b) {
    return static_cast<TransformChange>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr TransformChange operator&(TransformChange a, TransformChange b) {
    return static_cast<TransformChange>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr bool Any(TransformChange c) {
    return c != TransformChange::None;
}

/// Watches one transform at a time. Watching ends when the listener or the transform goes, so a
/// component that holds a listener stops hearing when it is freed.
class TransformListener {
public:
    TransformListener() = default;
    TransformListener(const TransformListener&) = delete;
    TransformListener& operator=(const TransformListener&) = delete;
    virtual ~TransformListener();

    /// Starts hearing `t` (and stops hearing the transform watched before). Tells nothing about
    /// `t`'s present state.
    void Watch(Transform& t);
    void StopWatching();
    Transform* watched() const { return m_watched; }

    /// `t` changed as `changes` says. Runs inside the change, so it notes what it needs and
    /// leaves transforms and listeners alone.
    virtual void OnTransformChanged(Transform& t, TransformChange changes) = 0;

private:
    friend class Transform;
    Transform* m_watched = nullptr;
};

} // namespace engine
