// Ray casts, for game code and for the wheel colliders. The broadphase finds the candidates; box,
// sphere and capsule colliders are tested exactly, meshes and hulls by Bullet.
#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_scene.h"
#include "engine/physics/ray_shapes.h"
#include "engine/physics/rigidbody.h"

namespace engine::detail {

namespace {

// An infinite reach can't be used as it is: a zero component of the direction times infinity gives
// NaN, so the end point has to stay finite.
constexpr float kLongestRay = 1e5f; ///< metres; "no limit" is cast this far

// Reads the object's current layer, not the one cached in the proxy, so a layer change counts for
// rays before the world is refiltered. The layer must be in 0..31 for the shift to be valid.
bool InMask(std::uint32_t mask, const ColliderProxy& c) {
    return (mask >> c.collider->gameObject().layer()) & 1u;
}

/// A collider destroyed this frame stays in the world until the next step; rays already miss it.
bool Hittable(std::uint32_t mask, const ColliderProxy& c) {
    return !c.trigger && InMask(mask, c) && c.collider->isActiveAndEnabled();
}

/// Bullet's ray test on one object, for the colliders it must test itself.
struct BulletRay : btCollisionWorld::RayResultCallback {
    BulletRay(const PhysicsScene& s, std::uint32_t m, PhysicsScene::RayResult& b) : scene(s), mask(m), best(b) {
        // Starting from the best hit so far lets Bullet drop whatever lies farther on this object.
        m_closestHitFraction = best.fraction;
    }

    // The returned fraction tells Bullet how far along the ray to keep looking. A rejected hit
    // returns it unchanged, so a valid collider behind the rejected one can still be found.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int part = -1, index = -1;
        if (r.m_localShapeInfo) {
            part = r.m_localShapeInfo->m_shapePart;
            index = r.m_localShapeInfo->m_triangleIndex;
        }
        ColliderProxy* c = scene.ResolveCollider(r.m_collisionObject, part, index);
        // A body's compound holds colliders of every layer, and some tested exactly already.
        if (!c || c->shape.ray != RayShape::Bullet || !Hittable(mask, *c) ||
            r.m_hitFraction >= m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        best.collider = c;
        best.fraction = r.m_hitFraction;
        best.normal = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // With part -1 the index is a compound child, not a triangle, and must not be reported as
        // one.
        best.triangle = part >= 0 ? index : -1;
        return m_closestHitFraction;
    }

    const PhysicsScene& scene;
    std::uint32_t mask;
    PhysicsScene::RayResult& best;
};

struct RayCaster : btBroadphaseRayCallback {
    RayCaster(const PhysicsScene& s, const btVector3& a, const btVector3& b, std::uint32_t m, const BodyProxy* k)
        : scene(s), from(a), to(b), mask(m), skip(k), length((b - a).length()) {
        const btVector3 dir = (b - a) / length;
        for (int i = 0; i < 3; ++i) {
            // A ray parallel to an axis gets a huge finite inverse; infinity times a zero distance
            // would put NaN into the bounds test.
            m_rayDirectionInverse[i] = dir[i] == 0.f ? BT_LARGE_FLOAT : 1.f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.f;
        }
        m_lambda_max = length;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // Nothing can be nearer than a hit at the ray's start, so later candidates are dropped
        // untested.
        if (best.fraction <= 0.f) return false;
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // The pointer was stored as a ProxyTag*, so it must come back from void* as that type
        // before the downcast to the proxy the kind names.
        const auto* tag = static_cast<const ProxyTag*>(obj->getUserPointer());
        if (!tag) return true;
        if (tag->kind == ProxyTag::Kind::Collider) {
            const auto& c = *static_cast<const ColliderProxy*>(tag);
            // Static colliders have a null owner; without the test of skip itself, a cast that
            // skips no body would miss them all.
            if ((skip && c.owner == skip) || !Hittable(mask, c)) return true;
            if (c.shape.ray == RayShape::Bullet) Bullet(*obj);
            else Exact(c, obj->getWorldTransform());
        } else {
            const auto& body = *static_cast<const BodyProxy*>(tag);
            if (&body == skip) return true;
            // Children that need Bullet are tested together in one pass after the loop, so the
            // whole shape is cast once however many there are, already limited by the exact hits.
            bool rest = false;
            for (const ColliderProxy* c : body.children) {
                // A negative childIndex means the collider holds no slot in the compound, and its
                // local pose can't be relied on.
                if (c->childIndex < 0 || !Hittable(mask, *c)) continue;
                if (c->shape.ray == RayShape::Bullet) rest = true;
                else Exact(*c, obj->getWorldTransform() * c->local);
            }
            if (rest) Bullet(*obj);
        }
        // Kept in metres along the unit direction: a hit at fraction 0.25 of a 40 m ray gives 10.
        m_lambda_max = best.fraction * length;
        return true;
    }

    // Moves the ray into the shape's own space. The pose only rotates and shifts, so the fraction
    // found there holds in the world too, and the normal needs just the rotation.
    void Exact(const ColliderProxy& c, const btTransform& pose) {
        const btTransform inv = pose.inverse();
        const btVector3 a = inv * from, b = inv * to;
        const btVector3& d = c.shape.dims;
        // Starts beyond the end of the ray, where valid fractions stop at 1.
        float t = 2.f;
        btVector3 n;
        bool hit = false;
        switch (c.shape.ray) {
        case RayShape::Box: hit = RayBox(a, b, d, t, n); break;
        case RayShape::Sphere: hit = RaySphere(a, b, d.x(), t, n); break;
        case RayShape::Capsule: hit = RayCapsule(a, b, d.x(), d.y(), static_cast<int>(d.z()), t, n); break;
        case RayShape::Bullet: break;
        }
        if (!hit || t >= best.fraction) return;
        best.collider = const_cast<ColliderProxy*>(&c);
        best.fraction = t;
        best.normal = pose.getBasis() * n;
        best.triangle = -1;
    }

    void Bullet(btCollisionObject& obj) {
        // The callback holds a reference to best, so an accepted hit is written straight into it.
        BulletRay cb(scene, mask, best);
        btTransform a = btTransform::getIdentity(), b = btTransform::getIdentity();
        a.setOrigin(from);
        b.setOrigin(to);
        btCollisionWorld::rayTestSingle(a, b, &obj, obj.getCollisionShape(), obj.getWorldTransform(), cb);
    }

    const PhysicsScene& scene;
    btVector3 from, to;
    std::uint32_t mask;
    const BodyProxy* skip;
    float length;
    PhysicsScene::RayResult best;
};

} // namespace

ColliderProxy* PhysicsScene::ResolveCollider(const btCollisionObject* object, int part, int index) const {
    const auto* tag = static_cast<const ProxyTag*>(object->getUserPointer());
    if (!tag) return nullptr;
    if (tag->kind == ProxyTag::Kind::Collider)
        return const_cast<ColliderProxy*>(static_cast<const ColliderProxy*>(tag));
    // RebuildCompound puts children with a shape first and numbers them in order, so a slot number
    // is also a position in this list. Detaching a child shifts the rest until the next rebuild,
    // hence the check of childIndex below.
    const auto& children = static_cast<const BodyProxy*>(tag)->children;
    // A convex child is named by its compound index; a triangle of a mesh child by its mesh part.
    if (part < 0 && index >= 0 && index < static_cast<int>(children.size()) && children[index]->childIndex == index)
        return children[static_cast<std::size_t>(index)];
    for (ColliderProxy* c : children)
        if (c->shape.concave && c->childIndex >= 0) return c;
    // A body with one centred convex child uses that shape without the compound, so a hit on it
    // brings no child index.
    for (ColliderProxy* c : children)
        if (c->childIndex >= 0) return c;
    return nullptr;
}

ColliderProxy* PhysicsScene::SoleCollider(const btCollisionObject* object) const {
    const auto* tag = static_cast<const ProxyTag*>(object->getUserPointer());
    if (!tag) return nullptr;
    if (tag->kind == ProxyTag::Kind::Collider)
        return const_cast<ColliderProxy*>(static_cast<const ColliderProxy*>(tag));
    // Null also when several colliders share the body; the caller then needs ResolveCollider to
    // tell them apart.
    return static_cast<const BodyProxy*>(tag)->sole;
}

// Casts against the world as it stands, without syncing first. The result is written only when
// something is hit.
bool PhysicsScene::CastRay(const btVector3& from, const btVector3& to, std::uint32_t layerMask,
                           const BodyProxy* skip, RayResult& out) const {
    // RayCaster divides by the ray's length.
    if ((to - from).length2() <= 0.f) return false;
    RayCaster caster(*this, from, to, layerMask, skip);
    m_broadphase->rayTest(from, to, caster);
    if (!caster.best.collider) return false;
    out = caster.best;
    out.point = from.lerp(to, out.fraction);
    // A zero normal can't be normalized; the direction back along the ray stands in for it.
    out.normal = out.normal.fuzzyZero() ? (from - to).normalized() : out.normal.normalized();
    return true;
}

bool PhysicsScene::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, int layerMask) {
    const float length = direction.magnitude();
    // Written as a negation so that a NaN distance is refused too; an infinite one passes and is
    // clipped below.
    if (!std::isfinite(length) || length < 1e-8f || !(maxDistance > 0.f) || !std::isfinite(origin.x) ||
        !std::isfinite(origin.y) || !std::isfinite(origin.z))
        return false;
    // Brings moved transforms into the world. Unlike the sync before a step, it doesn't search for
    // colliders destroyed or relayered without notice, which is why Hittable checks both live.
    SyncForQuery();
    const Vector3 dir = glm::vec3(direction) / length;
    const float reach = std::min(maxDistance, kLongestRay);
    const btVector3 from = ToBt(origin);
    RayResult r;
    if (!CastRay(from, ToBt(glm::vec3(origin) + glm::vec3(dir) * reach), static_cast<std::uint32_t>(layerMask),
                 nullptr, r))
        return false;
    float distance = r.fraction * reach;
    if (reach > 100.f) {
        // A long ray's fraction is coarse: cast again over a short stretch around the hit.
        const float start = std::max(0.f, distance - 1.f);
        RayResult fine;
        const btVector3 a = ToBt(glm::vec3(origin) + glm::vec3(dir) * start);
        const btVector3 b = ToBt(glm::vec3(origin) + glm::vec3(dir) * std::min(reach, distance + 1.f));
        // If rounding makes the short ray miss, the coarse hit stands.
        if (CastRay(a, b, static_cast<std::uint32_t>(layerMask), nullptr, fine)) {
            r = fine;
            // The stretch is measured because clamping can shorten it: a hit at 0.4 m is recast
            // from 0 to 1.4.
            distance = start + fine.fraction * (b - a).length();
        }
    }
    hit.point = glm::vec3(origin) + glm::vec3(dir) * distance;
    hit.normal = FromBt(r.normal);
    hit.distance = distance;
    hit.triangleIndex = r.triangle;
    hit.m_collider = *r.collider->collider;
    // Static colliders have no owner and leave the rigidbody reference empty.
    hit.m_rigidbody = r.collider->owner ? Ref<Rigidbody>(*r.collider->owner->rb) : Ref<Rigidbody>();
    return true;
}

} // namespace engine::detail
