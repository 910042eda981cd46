#pragma once
// Internal: turns the manifolds of a step into enter and exit events and hands them out after
// the step. A pair of colliders touches when one of its contact points has a negative distance;
// once touching it stays so while its manifold still holds points (within Bullet's contact
// breaking distance), so a resting contact does not flicker. Receivers and what they are told
// about the other side are fixed when a pair starts, so its exit reaches the same objects.
// Events go out in an order fixed by the game's own state, never by hash or pointer order:
// triggers before collisions, exits before enters, and each of those groups by the instance ids
// of the pair's two colliders, so a seeded run replays alike everywhere.
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/collision.h"
#include "engine/physics/debug_line.h"
#include "engine/physics/pair_index.h"

class btCollisionDispatcher;
class btManifoldPoint;
class btPersistentManifold;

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
    void Gather(PhysicsScene& scene, btCollisionDispatcher& dispatcher,
                std::vector<DebugLine>* lines);
    /// Hands out the queued events in their fixed order.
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
    /// The pair's collider instance ids, smaller first.
    struct Key {
        std::int64_t a, b;
        bool operator==(const Key&) const = default;
        auto operator<=>(const Key&) const = default;
    };
    struct Side {
        Ref<Collider> collider;
        Ref<Rigidbody> rigidbody;
        Ref<GameObject>
            self; ///< what the other side is told: the rigid body's object, else the collider's
        Ref<GameObject> receivers[2];
        int receiverCount = 0;
    };
    struct Pair {
        Key key;
        const ColliderProxy* proxy[2] = {nullptr, nullptr};
        Side side[2];
        bool trigger = false;
    };
    struct RawPoint {
        Vector3 onFirst, onSecond; ///< the point on proxy[0]'s surface and on proxy[1]'s
        Vector3 normal;            ///< towards proxy[0]
        float separation = 0.f;
        float impulse = 0.f;
    };
    struct Gathered {
        Key key;
        ColliderProxy* proxy[2] = {nullptr, nullptr};
        bool negative = false;
        bool touching = false;                      ///< the pair was touching before this step
        std::size_t firstPoint = 0, pointCount = 0; ///< in m_points
        /// A manifold of two lone colliders whose points are read only if the pair starts.
        const btPersistentManifold* unread = nullptr;
        bool unreadSwapped = false; ///< its body 0 is proxy[1]
    };
    enum class Type { TriggerEnter, TriggerExit, CollisionEnter, CollisionExit };
    struct Event {
        Type type;
        Key pair;
        Ref<GameObject> receiver;
        Ref<Collider> other;
        std::size_t collision = 0;
    };

    static Side MakeSide(const ColliderProxy& p, bool triggerPair);
    /// The index in m_gather of the entry for `a` and `b`, added when missing (`added` says so);
    /// npos for a collider against itself.
    std::size_t Entry(ColliderProxy& a, ColliderProxy& b, bool& added);
    /// One point, oriented to the pair's order; draws its normal when `lines` are kept.
    static RawPoint ReadPoint(const btManifoldPoint& pt, bool swap, std::vector<DebugLine>* lines);
    void AddPoint(Gathered& g, const RawPoint& p);
    /// Adds the manifold's points to `g`; `swap` when its body 0 is g.proxy[1].
    void AddPoints(Gathered& g, const btPersistentManifold& m, bool swap,
                   std::vector<DebugLine>* lines);
    /// Reads the points `g` left in its manifold.
    void ReadUnread(Gathered& g);
    /// Ends the pairs the step's manifolds no longer hold and adds the ones that started.
    void UpdatePairs();
    void Emit(const Pair& pair, bool enter, const Gathered* g, std::vector<Event>& out);
    /// Puts `events` into delivery order; a pair's own events keep theirs.
    static void Order(std::vector<Event>::iterator first, std::vector<Event>::iterator last);
    /// Moves `from` onto the end of the delivery queue.
    void Enqueue(std::vector<Event>& from);
    void RunQueue();
    void Dispatch(const Event& e);

    std::vector<Pair> m_pairs;      ///< touching pairs, in no particular order
    std::vector<Gathered> m_gather; ///< the step's manifolds, one entry per pair
    PairIndex m_gatherIndex;        ///< key to place in m_gather
    std::vector<RawPoint> m_points; ///< the step's contact points, a run per entry
    std::vector<Event> m_stepEvents, m_pending, m_queue;
    std::deque<Collision> m_collisions; ///< stable addresses while callbacks add more
    bool m_delivering = false;
};

} // namespace engine::detail
