#include "engine/physics/contact_tracker.h"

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
    if (!p.owner) return {};
    const BodyProxy& b = *p.owner;
    const btVector3 arm = ToBt(point) - b.body->getCenterOfMassPosition();
    return FromBt(b.approachLinear + b.approachAngular.cross(arm));
}

bool IsDynamic(const ColliderProxy& p) { return p.owner && !p.owner->kinematic; }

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
        add(bodyObject ? *bodyObject : own);
    }
    return s;
}

void ContactTracker::Emit(const Pair& pair, bool enter, const Gathered* g, std::vector<Event>& out) {
    for (int i = 0; i < 2; ++i) {
        const Side& me = pair.side[i];
        const Side& other = pair.side[1 - i];
        if (pair.trigger) {
            for (int r = 0; r < me.receiverCount; ++r)
                out.push_back({enter ? Type::TriggerEnter : Type::TriggerExit, me.receivers[r],
                               other.collider, 0});
            continue;
        }
        Collision& col = m_collisions.emplace_back();
        col.m_gameObject = other.self;
        col.m_collider = other.collider;
        col.m_rigidbody = other.rigidbody;
        if (enter && g) {
            const float sign = i == 0 ? 1.f : -1.f;
            for (const RawPoint& rp : g->points) {
                ContactPoint cp;
                cp.point = i == 0 ? rp.onSecond : rp.onFirst;
                cp.normal = rp.normal * sign;
                cp.separation = rp.separation;
                cp.m_this = me.collider;
                cp.m_other = other.collider;
                col.m_contacts.push_back(cp);
                col.m_impulse = glm::vec3(col.m_impulse) + glm::vec3(cp.normal) * rp.impulse;
            }
            if (!g->points.empty()) {
                const Vector3& at = col.m_contacts.front().point;
                col.m_relativeVelocity = glm::vec3(ApproachVelocityAt(*pair.proxy[1 - i], at)) -
                                         glm::vec3(ApproachVelocityAt(*pair.proxy[i], at));
            }
        }
        out.push_back({enter ? Type::CollisionEnter : Type::CollisionExit, me.receivers[0], {},
                       m_collisions.size() - 1});
    }
}

void ContactTracker::Gather(PhysicsScene& scene, btCollisionDispatcher& dispatcher,
                            std::vector<DebugLine>* lines) {
    m_gather.clear();
    m_order.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* man = dispatcher.getManifoldByIndexInternal(m);
        const int n = man->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* o0 = man->getBody0();
        const btCollisionObject* o1 = man->getBody1();
        for (int k = 0; k < n; ++k) {
            const btManifoldPoint& pt = man->getContactPoint(k);
            ColliderProxy* c0 = scene.ResolveCollider(o0, pt.m_partId0, pt.m_index0);
            ColliderProxy* c1 = scene.ResolveCollider(o1, pt.m_partId1, pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            const std::int64_t id0 = c0->collider->GetInstanceID();
            const std::int64_t id1 = c1->collider->GetInstanceID();
            const bool swap = id0 > id1;
            const Key key = swap ? Key{id1, id0} : Key{id0, id1};
            auto [it, inserted] = m_gather.try_emplace(key);
            Gathered& g = it->second;
            if (inserted) {
                g.proxy[0] = swap ? c1 : c0;
                g.proxy[1] = swap ? c0 : c1;
                g.fresh = !m_pairs.contains(key);
                m_order.push_back(key);
            }
            if (pt.getDistance() < 0.f) g.negative = true;
            // Bullet's normal points from body 1 towards body 0.
            const Vector3 normal = FromBt(swap ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB);
            const Vector3 onA = FromBt(pt.getPositionWorldOnA()), onB = FromBt(pt.getPositionWorldOnB());
            if (g.fresh)
                g.points.push_back({swap ? onB : onA, swap ? onA : onB, normal, pt.getDistance(), pt.getAppliedImpulse()});
            if (lines) lines->push_back({onB, glm::vec3(onB) + glm::vec3(normal) * 0.25f, {1.f, 0.9f, 0.1f}});
        }
    }

    const long step = scene.stepCount();
    for (const Key& key : m_order) {
        Gathered& g = m_gather[key];
        auto existing = m_pairs.find(key);
        if (existing != m_pairs.end()) {
            existing->second.seen = step;
            continue;
        }
        if (!g.negative) continue;
        const ColliderProxy& a = *g.proxy[0];
        const ColliderProxy& b = *g.proxy[1];
        Pair pair;
        pair.trigger = a.trigger || b.trigger;
        // Triggers need a rigid body on one side; solid contacts a non-kinematic one.
        if (pair.trigger ? (!a.owner && !b.owner) : (!IsDynamic(a) && !IsDynamic(b))) continue;
        pair.proxy[0] = &a;
        pair.proxy[1] = &b;
        pair.side[0] = MakeSide(a, pair.trigger);
        pair.side[1] = MakeSide(b, pair.trigger);
        pair.seen = step;
        Emit(pair, true, &g, m_stepEvents);
        m_pairs.emplace(key, std::move(pair));
    }
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        if (it->second.seen == step) {
            ++it;
            continue;
        }
        Emit(it->second, false, nullptr, m_stepEvents);
        it = m_pairs.erase(it);
    }
}

void ContactTracker::ColliderRemoved(const ColliderProxy& p, bool destroying) {
    std::vector<Event>& out = m_delivering ? m_queue : m_pending;
    bool any = false;
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        if (it->second.proxy[0] != &p && it->second.proxy[1] != &p) {
            ++it;
            continue;
        }
        Emit(it->second, false, nullptr, out);
        it = m_pairs.erase(it);
        any = true;
    }
    if (any && destroying && !m_delivering) FlushPending();
}

void ContactTracker::Forget(const ColliderProxy& p) {
    std::erase_if(m_pairs, [&p](const auto& kv) { return kv.second.proxy[0] == &p || kv.second.proxy[1] == &p; });
}

void ContactTracker::Deliver() {
    if (m_delivering) return;
    m_queue.clear();
    auto take = [this](std::vector<Event>& from, bool triggers) {
        for (const Event& e : from) {
            const bool isTrigger = e.type == Type::TriggerEnter || e.type == Type::TriggerExit;
            if (isTrigger == triggers) m_queue.push_back(e);
        }
    };
    take(m_pending, true);
    take(m_stepEvents, true);
    take(m_pending, false);
    take(m_stepEvents, false);
    m_pending.clear();
    m_stepEvents.clear();
    RunQueue();
}

void ContactTracker::FlushPending() {
    if (m_delivering || m_pending.empty()) return;
    m_queue.clear();
    for (int pass = 0; pass < 2; ++pass)
        for (const Event& e : m_pending) {
            const bool isTrigger = e.type == Type::TriggerEnter || e.type == Type::TriggerExit;
            if (isTrigger == (pass == 0)) m_queue.push_back(e);
        }
    m_pending.clear();
    RunQueue();
}

void ContactTracker::RunQueue() {
    m_delivering = true;
    // Callbacks may end more pairs (disabling a collider appends its exits here): walk by index.
    for (std::size_t i = 0; i < m_queue.size(); ++i) {
        const Event e = m_queue[i];
        Dispatch(e);
    }
    m_queue.clear();
    m_delivering = false;
    if (m_pending.empty()) m_collisions.clear();
}

void ContactTracker::Dispatch(const Event& e) {
    GameObject* go = e.receiver.get();
    if (!go || go->destroying() || !go->activeInHierarchy()) return;
    Collider* other = e.other.get();
    const bool trigger = e.type == Type::TriggerEnter || e.type == Type::TriggerExit;
    if (trigger && !other) return;
    const auto& components = go->components();
    // A callback may add components to this object: index, and stop at the ones that existed.
    const std::size_t n = components.size();
    for (std::size_t i = 0; i < n && i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->isActiveAndEnabled()) continue;
        switch (e.type) {
        case Type::TriggerEnter: c->OnTriggerEnter(*other); break;
        case Type::TriggerExit: c->OnTriggerExit(*other); break;
        case Type::CollisionEnter: c->OnCollisionEnter(m_collisions[e.collision]); break;
        case Type::CollisionExit: c->OnCollisionExit(m_collisions[e.collision]); break;
        }
    }
}

} // namespace engine::detail
