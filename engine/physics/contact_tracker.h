#pragma once
// Internal: turns the manifolds of a step into enter and exit events and hands them out after
// the step. A pair of colliders touches when one of its contact points has a negative distance;
// once touching it stays so while its manifold still holds points (within Bullet's contact
// breaking distance), so a resting contact does not flicker. Receivers and what they are told
// about the other side are fixed when a pair starts, so its exit reaches the same objects.
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/collision.h"
#include "engine/physics/debug_line.h"

class btCollisionDispatcher;

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
} // namespace engine

namespace engine::detail {

class PhysicsScene;
struct ColliderProxy;

class ContactTracker {
public:
    ContactTracker();
    ~ContactTracker();

    /// Reads the touching pairs out of the manifolds and queues the step's enter and exit events.
    void Gather(PhysicsScene& scene, btCollisionDispatcher& dispatcher, std::vector<DebugLine>* lines);
    /// Hands out the queued events: triggers first, then collisions.
    void Deliver();
    /// `p` leaves the world: its pairs end now. Their exits go out at once when `destroying`
    /// (the collider is about to be freed), else with the next step's events.
    void ColliderRemoved(const ColliderProxy& p, bool destroying);
    /// `p` is being freed outside the lifecycle: its pairs are dropped without events.
    void Forget(const ColliderProxy& p);
    /// Hands out held-back exits at once.
    void FlushPending();
    int touchingPairs() const { return static_cast<int>(m_pairs.size()); }

private:
    struct Key {
        std::int64_t a, b;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<std::uint64_t>()(static_cast<std::uint64_t>(k.a) * 0x9E3779B97F4A7C15ull ^
                                              static_cast<std::uint64_t>(k.b));
        }
    };
    struct Side {
        Ref<Collider> collider;
        Ref<Rigidbody> rigidbody;
        Ref<GameObject> self; ///< what the other side is told: the rigid body's object, else the collider's
        Ref<GameObject> receivers[2];
        int receiverCount = 0;
    };
    struct Pair {
        const ColliderProxy* proxy[2] = {nullptr, nullptr};
        Side side[2];
        bool trigger = false;
        long seen = 0;
    };
    struct RawPoint {
        Vector3 onFirst, onSecond; ///< the point on proxy[0]'s surface and on proxy[1]'s
        Vector3 normal;            ///< towards proxy[0]
        float separation = 0.f;
        float impulse = 0.f;
    };
    struct Gathered {
        ColliderProxy* proxy[2] = {nullptr, nullptr};
        bool negative = false;
        bool fresh = false; ///< no pair yet: keep the points for the enter event
        std::vector<RawPoint> points;
    };
    enum class Type { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };
    struct Event {
        Type type;
        Ref<GameObject> receiver;
        Ref<Collider> other;
        std::size_t collision = 0;
    };

    static Side MakeSide(const ColliderProxy& p, bool triggerPair);
    void Emit(const Pair& pair, bool enter, const Gathered* g, std::vector<Event>& out);
    void RunQueue();
    void Dispatch(const Event& e);

    std::unordered_map<Key, Pair, KeyHash> m_pairs;
    std::unordered_map<Key, Gathered, KeyHash> m_gather;
    std::vector<Key> m_order;
    std::vector<Event> m_stepEvents, m_pending, m_queue;
    std::deque<Collision> m_collisions; ///< stable addresses while callbacks add more
    bool m_delivering = false;
};

} // namespace engine::detail
