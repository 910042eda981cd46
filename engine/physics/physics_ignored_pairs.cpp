// Pairs of colliders that never collide, whatever their layers. The pairs asked for are kept by
// collider id; before a step they become pairs of broadphase objects (a body with its compound,
// or a collider of its own), which the overlap filter turns away with one look-up, so an ignored
// pair never reaches the narrowphase.
#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_scene.h"

namespace engine::detail {

namespace {

std::pair<std::int64_t, std::int64_t> Ordered(std::int64_t a, std::int64_t b) {
    return a < b ? std::pair{a, b} : std::pair{b, a};
}

std::pair<const ProxyTag*, const ProxyTag*> Ordered(const ProxyTag* a, const ProxyTag* b) {
    return std::less<const ProxyTag*>()(a, b) ? std::pair{a, b} : std::pair{b, a};
}

} // namespace

void PhysicsScene::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    if (&a == &b) return;
    const auto key = Ordered(a.GetInstanceID(), b.GetInstanceID());
    const bool changed =
        ignore ? m_ignoredColliders.insert(key).second : m_ignoredColliders.erase(key) > 0;
    if (changed) m_ignoredDirty = true;
}

bool PhysicsScene::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    return m_ignoredColliders.contains(Ordered(a.GetInstanceID(), b.GetInstanceID()));
}

bool PhysicsScene::IsIgnoredPair(const btCollisionObject& a, const btCollisionObject& b) const {
    if (m_ignoredObjects.empty()) return false;
    return m_ignoredObjects.contains(Ordered(static_cast<const ProxyTag*>(a.getUserPointer()),
                                             static_cast<const ProxyTag*>(b.getUserPointer())));
}

void PhysicsScene::RebuildIgnoredObjects() {
    m_ignoredDirty = false;
    const std::size_t before = m_ignoredObjects.size();
    m_ignoredObjects.clear();
    if (m_ignoredColliders.empty()) {
        if (before == 0) return;
    } else {
        std::unordered_map<std::int64_t, const ColliderProxy*> live;
        for (const auto& c : m_colliders)
            if (c->placed) live.emplace(c->id, c.get());
        // A collider's broadphase object, and the solid colliders that share it.
        auto objectOf = [](const ColliderProxy& c) -> const ProxyTag* {
            return c.owner && !c.trigger ? static_cast<const ProxyTag*>(c.owner) : &c;
        };
        auto sharing = [](const ColliderProxy& c) {
            std::vector<const ColliderProxy*> all;
            if (c.owner && !c.trigger)
                all.assign(c.owner->children.begin(), c.owner->children.end());
            else
                all.push_back(&c);
            return all;
        };
        for (const auto& [ia, ib] : m_ignoredColliders) {
            auto fa = live.find(ia);
            auto fb = live.find(ib);
            if (fa == live.end() || fb == live.end()) continue;
            const ProxyTag* oa = objectOf(*fa->second);
            const ProxyTag* ob = objectOf(*fb->second);
            if (oa == ob) continue;
            const auto key = Ordered(oa, ob);
            if (m_ignoredObjects.contains(key)) continue;
            // A body's compound collides as a whole: the pair is turned away only when every
            // collider of one side is ignored against every collider of the other.
            bool every = true;
            for (const ColliderProxy* x : sharing(*fa->second))
                for (const ColliderProxy* y : sharing(*fb->second))
                    every = every && m_ignoredColliders.contains(Ordered(x->id, y->id));
            if (every)
                m_ignoredObjects.insert(key);
            else
                Log::Warning("Colliders on '{}' and '{}' still collide: only some of their bodies' "
                             "colliders are "
                             "ignored against each other",
                             fa->second->collider->gameObject().name(),
                             fb->second->collider->gameObject().name());
        }
    }
    // The filter is asked only when a pair is first found: drop the pairs it now turns away.
    struct Drop : btOverlapCallback {
        const PhysicsScene* scene;
        bool processOverlap(btBroadphasePair& pair) override {
            const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
            const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
            return scene->IsIgnoredPair(*a, *b);
        }
    } drop;
    drop.scene = this;
    if (!m_ignoredObjects.empty())
        m_broadphase->getOverlappingPairCache()->processAllOverlappingPairs(&drop,
                                                                            m_dispatcher.get());
}

} // namespace engine::detail
