/*
 * Turns the contact manifolds Bullet leaves after a step into enter and exit callbacks. Gather
 * merges them into one entry per collider pair, then compares those entries with the pairs already
 * touching and records the differences as step events. Deliver joins these with exits held back
 * since the last run, sorts them and calls the receivers' components. Colliders can also leave
 * between steps or inside a callback, and whether a delivery is running decides which list takes
 * their exits. Collision events carry an index into a shared store of Collision objects, so that
 * store must outlive the queue.
 */
#include "engine/physics/contact_tracker.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/rigidbody.h"

namespace engine::detail {

namespace {

/// How fast the collider's point was moving as the step began, before the contact pushed back.
Vector3 ApproachVelocityAt(const ColliderProxy& p, const Vector3& point) {
    // Without a body the collider's velocity is taken as zero.
    if (!p.owner) return {};
    const BodyProxy& b = *p.owner;
    // Velocity at a point is the linear part plus spin cross arm: spin (0, 0, 2) with arm (1, 0,
    // 0) adds (0, 2, 0).
    const btVector3 arm = ToBt(point) - b.body->getCenterOfMassPosition();
    return FromBt(b.approachLinear + b.approachAngular.cross(arm));
}

bool AnyNegative(const btPersistentManifold& m) {
    for (int k = 0; k < m.getNumContacts(); ++k)
        if (m.getContactPoint(k).getDistance() < 0.f) return true;
    return false;
}

// Kinematic bodies do not count, so two of them, or one against a static collider, never start a
// solid pair.
bool IsDynamic(const ColliderProxy& p) {
    return p.owner && !p.owner->kinematic;
}

} // namespace

ContactTracker::ContactTracker() = default;
ContactTracker::~ContactTracker() = default;

ContactTracker::Side ContactTracker::MakeSide(const ColliderProxy& p, bool triggerPair) {
    Side s;
    Collider& c = *p.collider;
    GameObject& own = c.gameObject();
    GameObject* bodyObject = p.owner ? &p.owner->rb->gameObject() : nullptr;
    s.collider = c;
    if (p.owner) s.rigidbody = *p.owner->rb;
    s.self = bodyObject ? *bodyObject : own;
    // Skips an object already listed: a trigger sitting on the body's own object would otherwise
    // hear each event twice. At most two calls are made per side, which is what the receivers
    // array holds.
    auto add = [&s](GameObject& go) {
        for (int i = 0; i < s.receiverCount; ++i)
            if (s.receivers[i].get() == &go) return;
        s.receivers[s.receiverCount++] = go;
    };
    if (triggerPair && p.trigger) {
        // A trigger tells its own object and the body it rides on.
        add(own);
        if (bodyObject) add(*bodyObject);
    } else {
        // A solid collider reports to one object only, also when the other side of the pair is a
        // trigger.
        add(bodyObject ? *bodyObject : own);
    }
    return s;
}

void ContactTracker::Order(std::vector<Event>::iterator first, std::vector<Event>::iterator last) {
    auto group = [](Type t) {
        switch (t) {
        case Type::TriggerExit:
            return 0;
        case Type::TriggerEnter:
            return 1;
        case Type::CollisionExit:
            return 2;
        case Type::CollisionEnter:
            return 3;
        }
        return 4;
    };
    // Events of one pair and type compare equal, so the sort must be stable to keep them as Emit
    // wrote them: side 0 before side 1, and a trigger's own object before its body's.
    std::stable_sort(first, last, [&group](const Event& x, const Event& y) {
        const int gx = group(x.type), gy = group(y.type);
        if (gx != gy) return gx < gy;
        return x.pair < y.pair;
    });
}

void ContactTracker::Emit(const Pair& pair, bool enter, const Gathered* g,
                          std::vector<Event>& out) {
    // Each side is told about the other, so a solid pair yields two Collision objects, while a
    // trigger pair yields one event per receiver and no Collision.
    for (int i = 0; i < 2; ++i) {
        const Side& me = pair.side[i];
        const Side& other = pair.side[1 - i];
        if (pair.trigger) {
            for (int r = 0; r < me.receiverCount; ++r)
                out.push_back({enter ? Type::TriggerEnter : Type::TriggerExit, pair.key,
                               me.receivers[r], other.collider, 0});
            continue;
        }
        Collision& col = m_collisions.emplace_back();
        col.m_gameObject = other.self;
        col.m_collider = other.collider;
        col.m_rigidbody = other.rigidbody;
        if (enter && g) {
            // Stored normals point towards proxy[0], so side 1 gets them flipped. With normal (0,
            // 1, 0) and impulse 5, side 0 receives (0, 5, 0) and side 1 receives (0, -5, 0).
            const float sign = i == 0 ? 1.f : -1.f;
            for (std::size_t k = 0; k < g->pointCount; ++k) {
                const RawPoint& rp = m_points[g->firstPoint + k];
                ContactPoint cp;
                cp.point = i == 0 ? rp.onSecond : rp.onFirst;
                cp.normal = rp.normal * sign;
                cp.separation = rp.separation;
                cp.m_this = me.collider;
                cp.m_other = other.collider;
                col.m_contacts.push_back(cp);
                col.m_impulse = glm::vec3(col.m_impulse) + glm::vec3(cp.normal) * rp.impulse;
            }
            // Other minus own, both taken at the first contact: 3 m/s against -1 m/s along one
            // axis gives 4. With no points the velocity is left as it was.
            if (g->pointCount > 0) {
                const Vector3& at = col.m_contacts.front().point;
                col.m_relativeVelocity = glm::vec3(ApproachVelocityAt(*pair.proxy[1 - i], at)) -
                                         glm::vec3(ApproachVelocityAt(*pair.proxy[i], at));
            }
        }
        out.push_back({enter ? Type::CollisionEnter : Type::CollisionExit,
                       pair.key,
                       me.receivers[0],
                       {},
                       m_collisions.size() - 1});
    }
}

std::size_t ContactTracker::Entry(ColliderProxy& a, ColliderProxy& b, bool& added) {
    added = false;
    if (&a == &b) return std::string::npos;
    const std::int64_t ia = a.id, ib = b.id;
    // Ordering by id gives the same key whichever way round Bullet names the two: ids 9 and 4 make
    // {4, 9}, with proxy[0] the collider of id 4.
    const Key key = ia < ib ? Key{ia, ib} : Key{ib, ia};
    const std::uint32_t at =
        m_gatherIndex.FindOrAdd(key.a, key.b, static_cast<std::uint32_t>(m_gather.size()));
    // The index was offered the next free slot of m_gather. kNone means the key was new and now
    // maps to that slot, so the entry must be appended below before anything else is.
    if (at != PairIndex::kNone) return at;
    added = true;
    Gathered& g = m_gather.emplace_back();
    g.key = key;
    g.proxy[0] = ia < ib ? &a : &b;
    g.proxy[1] = ia < ib ? &b : &a;
    g.firstPoint = m_points.size();
    return m_gather.size() - 1;
}

// Keeps an entry's points in one unbroken run, which Emit relies on. If a run of 2 starts at 0 and
// m_points already holds 5, the two are copied to 5 and 6, firstPoint becomes 5 and the new point
// lands at 7. The old copies stay unused until the next Gather.
void ContactTracker::AddPoint(Gathered& g, const RawPoint& p) {
    if (g.firstPoint + g.pointCount != m_points.size()) {
        // Another pair's points came in between (one manifold, two children): move the run up.
        const std::size_t start = m_points.size();
        for (std::size_t k = 0; k < g.pointCount; ++k)
            m_points.push_back(m_points[g.firstPoint + k]);
        g.firstPoint = start;
    }
    m_points.push_back(p);
    ++g.pointCount;
}

ContactTracker::RawPoint ContactTracker::ReadPoint(const btManifoldPoint& pt, bool swap,
                                                   std::vector<DebugLine>* lines) {
    // Bullet's normal points from body 1 towards body 0.
    const Vector3 normal = FromBt(swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB);
    const Vector3 onA = FromBt(pt.getPositionWorldOnA()), onB = FromBt(pt.getPositionWorldOnB());
    if (lines)
        lines->push_back({onB, glm::vec3(onB) + glm::vec3(normal) * 0.25f, {1.f, 0.9f, 0.1f}});
    // Only the two positions trade places on a swap; distance and impulse are plain numbers that
    // read the same from both sides.
    return {swap ? onB : onA, swap ? onA : onB, normal, pt.getDistance(), pt.getAppliedImpulse()};
}

void ContactTracker::AddPoints(Gathered& g, const btPersistentManifold& m, bool swap,
                               std::vector<DebugLine>* lines) {
    for (int k = 0; k < m.getNumContacts(); ++k) {
        const RawPoint p = ReadPoint(m.getContactPoint(k), swap, lines);
        if (p.separation < 0.f) g.negative = true;
        AddPoint(g, p);
    }
}

// Clears the pointer before reading, so a second call adds nothing. The manifold belongs to the
// dispatcher, so this must run within the Gather that stored the pointer.
void ContactTracker::ReadUnread(Gathered& g) {
    if (!g.unread) return;
    const btPersistentManifold& m = *g.unread;
    g.unread = nullptr;
    AddPoints(g, m, g.unreadSwapped, nullptr);
}

void ContactTracker::Gather(PhysicsScene& scene, btCollisionDispatcher& dispatcher,
                            std::vector<DebugLine>* lines) {
    m_gather.clear();
    m_gatherIndex.Clear();
    m_points.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* man = dispatcher.getManifoldByIndexInternal(m);
        const int n = man->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* o0 = man->getBody0();
        const btCollisionObject* o1 = man->getBody1();
        // An object holding one collider names it for every point; a compound, one per point.
        ColliderProxy* sole0 = scene.SoleCollider(o0);
        ColliderProxy* sole1 = scene.SoleCollider(o1);
        bool added = false;
        if (sole0 && sole1) {
            const std::size_t at = Entry(*sole0, *sole1, added);
            if (at == std::string::npos) continue;
            Gathered& g = m_gather[at];
            // Bullet's body order need not match the id order of the entry, so points may have to
            // be turned round.
            const bool swap = g.proxy[0] != sole0;
            // Most pairs go on touching, and only a pair that starts hands its points out or
            // needs to know whether one is negative: read them when that is known (the debug
            // lines want them all now). A pair an earlier manifold named too (children of two
            // compounds) takes its points in manifold order.
            if (lines || !added) {
                ReadUnread(g);
                AddPoints(g, *man, swap, lines);
            } else {
                g.unread = man;
                g.unreadSwapped = swap;
            }
            continue;
        }
        // One manifold of a compound can touch several children: two points on one child and a
        // third on another feed two entries, so the pair is looked up per point.
        for (int k = 0; k < n; ++k) {
            const btManifoldPoint& pt = man->getContactPoint(k);
            ColliderProxy* c0 =
                sole0 ? sole0 : scene.ResolveCollider(o0, pt.m_partId0, pt.m_index0);
            ColliderProxy* c1 =
                sole1 ? sole1 : scene.ResolveCollider(o1, pt.m_partId1, pt.m_index1);
            if (!c0 || !c1) continue;
            const std::size_t at = Entry(*c0, *c1, added);
            if (at == std::string::npos) continue;
            // Taken anew after each Entry call, as adding an entry can move the vector's storage
            // and leave an older reference dangling.
            Gathered& g = m_gather[at];
            ReadUnread(g);
            const bool swap = g.proxy[0] != c0;
            // One overlapping point is enough to start the pair, whatever the others measure.
            if (pt.getDistance() < 0.f) g.negative = true;
            AddPoint(g, ReadPoint(pt, swap, lines));
        }
    }
    UpdatePairs();
}

void ContactTracker::UpdatePairs() {
    // A pair goes on while a manifold still names it; events are put in their fixed order when
    // they are handed out, so neither list needs sorting here.
    std::size_t kept = 0;
    // Closes gaps in place: if B ends in A, B, C, then C moves to slot 1, kept is 2 and the resize
    // drops the rest.
    for (std::size_t i = 0; i < m_pairs.size(); ++i) {
        const Key& key = m_pairs[i].key;
        const std::uint32_t at = m_gatherIndex.Find(key.a, key.b);
        if (at == PairIndex::kNone) {
            // Uses the sides stored when the pair started; with no gathered entry, the exit's
            // Collision has no contacts and no impulse.
            Emit(m_pairs[i], false, nullptr, m_stepEvents);
            continue;
        }
        // Keeps the loop below from starting this pair a second time.
        m_gather[at].touching = true;
        if (kept != i) m_pairs[kept] = std::move(m_pairs[i]);
        ++kept;
    }
    m_pairs.resize(kept);
    for (Gathered& g : m_gather) {
        if (g.touching) continue;
        // A deferred manifold has not had its distances looked at yet.
        if (g.unread && !g.negative) g.negative = AnyNegative(*g.unread);
        // A pair that is near but not overlapping is not recorded, so it is tested afresh next
        // step.
        if (!g.negative) continue;
        const ColliderProxy& a = *g.proxy[0];
        const ColliderProxy& b = *g.proxy[1];
        Pair pair;
        pair.key = g.key;
        pair.trigger = a.trigger || b.trigger;
        // Triggers need a rigid body on one side; solid contacts a non-kinematic one.
        if (pair.trigger ? (!a.owner && !b.owner) : (!IsDynamic(a) && !IsDynamic(b))) continue;
        pair.proxy[0] = &a;
        pair.proxy[1] = &b;
        pair.side[0] = MakeSide(a, pair.trigger);
        pair.side[1] = MakeSide(b, pair.trigger);
        // Must come before Emit, which takes the points from m_points and not from the manifold.
        ReadUnread(g);
        Emit(pair, true, &g, m_stepEvents);
        m_pairs.push_back(std::move(pair));
    }
}

void ContactTracker::ColliderRemoved(const ColliderProxy& p, bool destroying) {
    // During a delivery the exits join the queue being walked and go out in that same run;
    // otherwise they wait in m_pending.
    std::vector<Event>& out = m_delivering ? m_queue : m_pending;
    const std::size_t first = out.size();
    auto involved = [&p](const Pair& pair) { return pair.proxy[0] == &p || pair.proxy[1] == &p; };
    for (const Pair& pair : m_pairs)
        if (involved(pair)) Emit(pair, false, nullptr, out);
    // Erased only after the loop, since Emit needs each pair's stored sides.
    std::erase_if(m_pairs, involved);
    const bool any = out.size() != first;
    // Mid-delivery these go out after the events already queued, among themselves in order.
    if (m_delivering) Order(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
    // A trigger exit whose other collider is gone gets dropped in Dispatch, so these must go out
    // while the collider still exists.
    if (any && destroying && !m_delivering) FlushPending();
}

// Events already recorded for these pairs are left in their lists.
void ContactTracker::Forget(const ColliderProxy& p) {
    std::erase_if(m_pairs,
                  [&p](const Pair& pair) { return pair.proxy[0] == &p || pair.proxy[1] == &p; });
}

void ContactTracker::Enqueue(std::vector<Event>& from) {
    m_queue.insert(m_queue.end(), from.begin(), from.end());
    from.clear();
}

void ContactTracker::Deliver() {
    // A callback that calls back in here must not clear the queue RunQueue is walking.
    if (m_delivering) return;
    m_queue.clear();
    // Exits held back since the last step (a collider disabled between steps) join this step's.
    Enqueue(m_pending);
    Enqueue(m_stepEvents);
    // Sorting the joined list puts a held-back exit ahead of any enter of the same kind from this
    // step.
    Order(m_queue.begin(), m_queue.end());
    RunQueue();
}

void ContactTracker::FlushPending() {
    // Leaves the step events alone; they wait for Deliver.
    if (m_delivering || m_pending.empty()) return;
    m_queue.clear();
    Enqueue(m_pending);
    Order(m_queue.begin(), m_queue.end());
    RunQueue();
}

void ContactTracker::RunQueue() {
    m_delivering = true;
    // Callbacks may end more pairs (disabling a collider appends its exits here): walk by index.
    for (std::size_t i = 0; i < m_queue.size(); ++i) {
        // Copied, because a callback can grow m_queue and move its storage while the event is in
        // use.
        const Event e = m_queue[i];
        Dispatch(e);
    }
    m_queue.clear();
    m_delivering = false;
    if (m_pending.empty()) m_collisions.clear();
}

void ContactTracker::Dispatch(const Event& e) {
    GameObject* go = e.receiver.get();
    // Tested at hand-out, since an earlier callback in this run may have destroyed or deactivated
    // the receiver.
    if (!go || go->destroying() || !go->activeInHierarchy()) return;
    Collider* other = e.other.get();
    const bool trigger = e.type == Type::TriggerEnter || e.type == Type::TriggerExit;
    // Trigger callbacks take the other collider by reference, so there must be one; collision
    // callbacks go ahead and read nullptr from the Collision instead.
    if (trigger && !other) return;
    const auto& components = go->components();
    // A callback may add components to this object: index, and stop at the ones that existed.
    const std::size_t n = components.size();
    // The first bound leaves out components added by a callback; the second guards against the
    // list getting shorter.
    for (std::size_t i = 0; i < n && i < components.size(); ++i) {
        Component* c = components[i].get();
        // Asked per component, because one callback may disable a later component on the same
        // object.
        if (!c->isActiveAndEnabled()) continue;
        switch (e.type) {
        case Type::TriggerEnter:
            c->OnTriggerEnter(*other);
            break;
        case Type::TriggerExit:
            c->OnTriggerExit(*other);
            break;
        case Type::CollisionEnter:
            c->OnCollisionEnter(m_collisions[e.collision]);
            break;
        case Type::CollisionExit:
            c->OnCollisionExit(m_collisions[e.collision]);
            break;
        }
    }
}

} // namespace engine::detail
