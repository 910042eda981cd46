#include "engine/physics/physics_scene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"

namespace engine::detail {

namespace {

int GroupOf(int layer) {
    return static_cast<int>(1u << layer);
}

template <class T> void EraseValue(std::vector<T*>& v, const T* x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Change notices

void ColliderProxy::OnTransformChanged(Transform& t, TransformChange changes) {
    if (scene->IsWriteBack(t, changes)) return;
    if (Any(changes & TransformChange::Parent))
        homeDirty = true; // the nearest body above may differ
    if (Any(changes & (TransformChange::Pose | TransformChange::Parent))) scene->Queue(*this);
}

void BodyProxy::OnTransformChanged(Transform& t, TransformChange changes) {
    if (scene->IsWriteBack(t, changes)) return;
    if (Any(changes & (TransformChange::Pose | TransformChange::Parent))) scene->Queue(*this);
}

void WheelWatch::OnTransformChanged(Transform&, TransformChange changes) {
    if (Any(changes & TransformChange::Parent)) scene->m_wheelsDirty = true;
}

void PhysicsScene::Queue(ColliderProxy& c) {
    if (c.queued) return;
    c.queued = true;
    m_queuedColliders.push_back(&c);
}

void PhysicsScene::Queue(BodyProxy& b) {
    if (b.queued) return;
    b.queued = true;
    m_queuedBodies.push_back(&b);
}

void PhysicsScene::MarkCompoundDirty(BodyProxy& b) {
    b.compoundDirty = true;
    Queue(b);
}

// ---------------------------------------------------------------------------------------------
// The world

bool PhysicsScene::OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* a,
                                                          btBroadphaseProxy* b) const {
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) ||
        !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    // Called for every overlap the broadphase finds: it reads only the two objects, whose user
    // fields AddBody and AddStandalone fill in before the objects go in.
    const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
    // The same body's id: a body's trigger against the body itself; both 0: static against static.
    if (oa->getUserIndex() == ob->getUserIndex()) return false;
    if (scene->IsIgnoredPair(*oa, *ob)) return false;
    return (oa->getUserIndex2() | ob->getUserIndex2()) != 0; // something moves, or a trigger
}

PhysicsScene::PhysicsScene(PhysicsSettings settings) : m_settings(settings) {
    // Bullet's pools start at 4096 contact manifolds and 4096 pair algorithms (4.4 MB,
    // every page written when the world is made). A race has a few dozen touching pairs at a
    // time; pairs beyond the pools come from the heap, so smaller pools change nothing else.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 256;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    m_config = std::make_unique<btDefaultCollisionConfiguration>(pools);
    m_dispatcher = std::make_unique<btCollisionDispatcher>(m_config.get());
    m_broadphase = std::make_unique<btDbvtBroadphase>();
    m_solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_world = std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(),
                                                        m_solver.get(), m_config.get());
    // Gravity and damping are applied by the scene itself, to the engine's own rules.
    m_world->setGravity(btVector3(0.f, 0.f, 0.f));
    m_filter.scene = this;
    m_world->getPairCache()->setOverlapFilterCallback(&m_filter);
    // Bounds are refreshed for what moves only; the scene refreshes static pieces it moves.
    m_world->setForceUpdateAllAabbs(false);
    // Left to itself the broadphase tests a body's leaf against both of its trees each time the
    // leaf moves. Our static pieces stay in the tree of resting objects, so every moving body
    // would walk two trees a step. Deferred, one pass of the moving tree against itself and the
    // resting one finds the overlaps when the step's collision detection begins, before any pair
    // is used (queries walk the trees, not the pairs).
    m_broadphase->m_deferedcollide = true;
    m_world->getSolverInfo().m_numIterations = std::max(1, m_settings.solverIterations);
}

PhysicsScene::~PhysicsScene() {
    // Components normally leave before the world; whatever is left is let go here.
    m_closing = true;
    for (auto& j : m_joints) {
        RemoveConstraint(*j);
        j->joint->m_proxy = nullptr;
        j->joint->m_world = nullptr;
    }
    for (auto& c : m_colliders) {
        RemoveStandalone(*c);
        c->collider->m_proxy = nullptr;
        c->collider->m_world = nullptr;
    }
    for (auto& b : m_bodies) {
        RemoveBody(*b);
        b->rb->m_proxy = nullptr;
        b->rb->m_world = nullptr;
    }
    for (auto& w : m_wheels) {
        w->wheel->m_owner = nullptr;
        w->wheel->m_world = nullptr;
    }
}

void PhysicsScene::IgnoreLayerCollision(int a, int b, bool ignore) {
    m_settings.IgnoreLayerCollision(a, b, ignore);
    m_filtersDirty = true;
}

int PhysicsScene::dynamicBodyCount() const {
    return static_cast<int>(std::count_if(m_bodies.begin(), m_bodies.end(), [](const auto& b) {
        return b->inWorld && !b->kinematic;
    }));
}
int PhysicsScene::kinematicBodyCount() const {
    return static_cast<int>(std::count_if(m_bodies.begin(), m_bodies.end(), [](const auto& b) {
        return b->inWorld && b->kinematic;
    }));
}
int PhysicsScene::staticColliderCount() const {
    return static_cast<int>(
        std::count_if(m_colliders.begin(), m_colliders.end(),
                      [](const auto& c) { return c->placed && !c->owner && c->object; }));
}

// ---------------------------------------------------------------------------------------------
// Registration

void PhysicsScene::Register(Collider& c) {
    auto p = std::make_unique<ColliderProxy>(*this);
    p->collider = &c;
    p->id = c.GetInstanceID();
    p->index = m_colliders.size();
    p->Watch(c.transform());
    c.m_proxy = p.get();
    Queue(*p);
    m_colliders.push_back(std::move(p));
}

void PhysicsScene::Unregister(Collider& c) {
    ColliderProxy* p = c.m_proxy;
    if (!p) return;
    const GameObject& go = c.gameObject();
    const bool destroying =
        go.destroying() || (c.enabled() && go.activeInHierarchy() && !c.isActiveAndEnabled());
    m_contacts.ColliderRemoved(*p, destroying);
    RemoveProxy(c);
}

void PhysicsScene::Forget(Collider& c) {
    if (!c.m_proxy) return;
    m_contacts.Forget(*c.m_proxy);
    RemoveProxy(c);
}

void PhysicsScene::RemoveProxy(Collider& c) {
    ColliderProxy* p = c.m_proxy;
    Detach(*p);
    if (p->queued) EraseValue(m_queuedColliders, p);
    if (p->shape.shape) m_retired.push_back(std::move(p->shape));
    const std::size_t i = p->index;
    c.m_proxy = nullptr;
    if (i + 1 != m_colliders.size()) {
        std::swap(m_colliders[i], m_colliders.back());
        m_colliders[i]->index = i;
    }
    m_colliders.pop_back();
}

void PhysicsScene::ColliderChanged(Collider& c, bool homeToo) {
    if (!c.m_proxy) return;
    c.m_proxy->shapeDirty = true;
    if (homeToo) c.m_proxy->homeDirty = true;
    Queue(*c.m_proxy);
}

void PhysicsScene::ColliderDestroyed(Collider& c) {
    m_contacts.FlushPending();
    const std::int64_t id = c.GetInstanceID();
    if (std::erase_if(m_ignoredColliders,
                      [id](const auto& p) { return p.first == id || p.second == id; }) > 0)
        m_ignoredDirty = true;
}

void PhysicsScene::Register(Rigidbody& rb) {
    GameObject& go = rb.gameObject();
    if (m_bodyByObject.contains(&go)) {
        Log::Error("'{}' has a second Rigidbody; only the first one is simulated", go.name());
        return;
    }
    auto p = std::make_unique<BodyProxy>(*this);
    p->rb = &rb;
    p->filterId = ++m_lastFilterId;
    p->Watch(rb.transform());
    p->compound = std::make_unique<btCompoundShape>(true, 0);
    p->motion = std::make_unique<btDefaultMotionState>();
    const float m = rb.m_mass;
    btRigidBody::btRigidBodyConstructionInfo info(m, nullptr, p->compound.get(),
                                                  btVector3(m, m, m) / 6.f);
    info.m_linearDamping = 0.f;
    info.m_angularDamping = 0.f;
    info.m_friction = 0.6f;
    info.m_restitution = 0.f;
    p->body = std::make_unique<btRigidBody>(info);
    p->body->setUserPointer(static_cast<ProxyTag*>(p.get()));
    // Bullet's gyroscopic term is added past the angular factor and would turn a body about a
    // frozen axis.
    p->body->setFlags(p->body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
    p->com = rb.m_centerOfMass;
    p->scale = rb.transform().lossyScale();
    p->layer = go.layer();
    rb.m_proxy = p.get();
    BodyProxy& ref = *p;
    m_bodyByObject[&go] = p.get();
    m_bodies.push_back(std::move(p));
    Teleport(ref, rb.transform().position(), rb.transform().rotation());
    ref.body->setLinearVelocity(ToBt(rb.m_velocity));
    ref.body->setAngularVelocity(ToBt(rb.m_angularVelocity));
    Queue(ref);
    m_homesDirty = true;
    m_jointsDirty = true;
}

void PhysicsScene::Unregister(Rigidbody& rb) {
    BodyProxy* p = rb.m_proxy;
    if (!p) return;
    rb.m_velocity = FromBt(p->body->getLinearVelocity());
    rb.m_angularVelocity = FromBt(p->body->getAngularVelocity());
    // Its colliders find a new home (a body above, or static) before the next step or query.
    for (ColliderProxy* c : p->children) {
        c->owner = nullptr;
        c->childIndex = -1;
        c->placed = false;
        c->homeDirty = true;
    }
    for (ColliderProxy* c : p->triggers) {
        RemoveStandalone(*c);
        c->owner = nullptr;
        c->placed = false;
        c->homeDirty = true;
    }
    for (WheelCollider* w : p->wheels)
        w->m_owner = nullptr;
    // Bullet's constraints point at the body, which is freed below.
    DropJointsOf(*p);
    if (!m_ignoredColliders.empty()) m_ignoredDirty = true;
    RemoveBody(*p);
    if (p->queued) EraseValue(m_queuedBodies, p);
    for (auto it = m_bodyByObject.begin(); it != m_bodyByObject.end(); ++it)
        if (it->second == p) {
            m_bodyByObject.erase(it);
            break;
        }
    rb.m_proxy = nullptr;
    auto it =
        std::find_if(m_bodies.begin(), m_bodies.end(), [p](const auto& b) { return b.get() == p; });
    if (it != m_bodies.end()) m_bodies.erase(it);
    m_homesDirty = true;
    m_jointsDirty = true;
}

void PhysicsScene::BodyChanged(Rigidbody& rb) {
    if (!rb.m_proxy) return;
    rb.m_proxy->settingsDirty = true;
    Queue(*rb.m_proxy);
}

void PhysicsScene::BodyMoved(Rigidbody& rb) {
    if (rb.m_proxy) Queue(*rb.m_proxy);
}

void PhysicsScene::Register(WheelCollider& w) {
    for (const auto& watch : m_wheels)
        if (watch->wheel == &w) return;
    auto watch = std::make_unique<WheelWatch>(*this, w);
    watch->Watch(w.transform());
    m_wheels.push_back(std::move(watch));
    m_wheelsDirty = true;
}

void PhysicsScene::Unregister(WheelCollider& w) {
    if (w.m_owner) {
        EraseValue(w.m_owner->wheels, &w);
        ApplyActivation(*w.m_owner);
        w.m_owner = nullptr;
    }
    std::erase_if(m_wheels, [&w](const auto& watch) { return watch->wheel == &w; });
}

BodyProxy* PhysicsScene::FindOwner(const Transform& t) const {
    for (const Transform* x = &t; x; x = x->parent()) {
        auto it = m_bodyByObject.find(&x->gameObject());
        if (it != m_bodyByObject.end()) return it->second;
    }
    return nullptr;
}

bool PhysicsScene::IsDestroying(const Rigidbody& rb) {
    // A registered body is enabled and active; only a pending Destroy turns this off.
    return !rb.isActiveAndEnabled();
}

// ---------------------------------------------------------------------------------------------
// Bodies

btTransform PhysicsScene::BodyFrame(const BodyProxy& p) const {
    const Transform& t = p.rb->transform();
    const Quaternion q = t.rotation();
    return ToBt(q, glm::vec3(t.position()) + glm::vec3(q * p.scaledCom()));
}

Vector3 PhysicsScene::ObjectPosition(const BodyProxy& p) const {
    const btTransform& t = p.body->getWorldTransform();
    const Quaternion q = FromBt(t.getRotation());
    return glm::vec3(FromBt(t.getOrigin())) - glm::vec3(q * p.scaledCom());
}

void PhysicsScene::Teleport(BodyProxy& p, const Vector3& position, const Quaternion& rotation) {
    btRigidBody& b = *p.body;
    const btTransform t = ToBt(rotation, glm::vec3(position) + glm::vec3(rotation * p.scaledCom()));
    b.setWorldTransform(t);
    b.setInterpolationWorldTransform(t);
    p.motion->setWorldTransform(t);
    b.updateInertiaTensor();
    if (p.inWorld) m_world->updateSingleAabb(&b);
    b.activate(true);
    p.lastPosition = position;
    p.lastRotation = rotation;
    p.lastPose = t;
    PlaceTriggers(p);
}

void PhysicsScene::AddBody(BodyProxy& p) {
    if (p.inWorld) return;
    p.layer = p.rb->gameObject().layer();
    p.body->setUserIndex(p.filterId);
    p.body->setUserIndex2(p.kinematic ? 0 : kFilterMoves);
    m_world->addRigidBody(p.body.get(), GroupOf(p.layer),
                          static_cast<int>(CollisionMaskOf(p.layer)));
    p.inWorld = true;
}

void PhysicsScene::RemoveBody(BodyProxy& p) {
    if (!p.inWorld) return;
    // What rested on the body or leant on it must not stay asleep in the air.
    if (p.compound->getNumChildShapes() > 0) WakeAround(*p.body);
    m_world->removeRigidBody(p.body.get());
    p.inWorld = false;
}

void PhysicsScene::UpdateMass(BodyProxy& p) {
    btRigidBody& b = *p.body;
    if (p.kinematic) {
        b.setMassProps(0.f, btVector3(0.f, 0.f, 0.f));
        // Mass 0 marks a body static; a kinematic one must stay in the moving set.
        b.setCollisionFlags(b.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
    } else {
        const float m = p.rb->m_mass;
        btVector3 inertia(m / 6.f, m / 6.f, m / 6.f); // a unit cube when there is no shape
        if (p.compound->getNumChildShapes() > 0) {
            p.compound->calculateLocalInertia(m, inertia);
            // A flat shape has no inertia about one axis; keep the body from spinning up at once.
            const float least = m * 1e-3f;
            inertia.setMax(btVector3(least, least, least));
        }
        b.setMassProps(m, inertia);
    }
    b.updateInertiaTensor();
}

void PhysicsScene::ApplyActivation(BodyProxy& p) {
    btRigidBody& b = *p.body;
    const bool awake = p.kinematic || !p.wheels.empty() || p.rb->m_sleepThreshold <= 0.f;
    if (awake) {
        b.forceActivationState(DISABLE_DEACTIVATION);
        return;
    }
    if (b.getActivationState() == DISABLE_DEACTIVATION) b.forceActivationState(ACTIVE_TAG);
    const float v = std::sqrt(2.f * p.rb->m_sleepThreshold);
    b.setSleepingThresholds(v, v);
}

void PhysicsScene::ApplyBodySettings(BodyProxy& p) {
    Rigidbody& rb = *p.rb;
    btRigidBody& b = *p.body;
    if (p.kinematic != rb.m_isKinematic) {
        const bool was = p.inWorld;
        RemoveBody(p);
        p.kinematic = rb.m_isKinematic;
        if (p.kinematic) {
            b.setLinearVelocity(btVector3(0.f, 0.f, 0.f));
            b.setAngularVelocity(btVector3(0.f, 0.f, 0.f));
            // Bullet takes a kinematic body's pose from its motion state, which still holds
            // where the body last was by hand: it starts from where the simulation has got.
            p.motion->setWorldTransform(b.getWorldTransform());
        }
        if (was) AddBody(p);
    }
    int flags = b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (p.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.setCollisionFlags(flags);
    b.setMotionState(p.kinematic ? p.motion.get() : nullptr);
    p.motion->setWorldTransform(b.getWorldTransform());

    const RigidbodyConstraints c = rb.m_constraints;
    auto free = [c](RigidbodyConstraints axis) { return Any(c & axis) ? 0.f : 1.f; };
    b.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                free(RigidbodyConstraints::FreezePositionY),
                                free(RigidbodyConstraints::FreezePositionZ)));
    b.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                 free(RigidbodyConstraints::FreezeRotationY),
                                 free(RigidbodyConstraints::FreezeRotationZ)));
    b.setDamping(0.f, 0.f);
    UpdateMass(p);
    ApplyActivation(p);
    if (rb.m_detection == CollisionDetectionMode::Continuous) {
        btVector3 lo, hi;
        p.compound->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 ext = hi - lo;
        const float least = p.compound->getNumChildShapes() > 0
                                ? std::max(0.01f, std::min({ext.x(), ext.y(), ext.z()}))
                                : 0.1f;
        b.setCcdMotionThreshold(0.5f * least);
        b.setCcdSweptSphereRadius(0.4f * least);
    } else {
        b.setCcdMotionThreshold(0.f);
        b.setCcdSweptSphereRadius(0.f);
    }
    AddBody(p);
    p.settingsDirty = false;
}

void PhysicsScene::PlaceTriggers(BodyProxy& p) {
    for (ColliderProxy* c : p.triggers) {
        if (!c->object) continue;
        const btTransform t = p.body->getWorldTransform() * c->local;
        c->object->setWorldTransform(t);
        c->object->setInterpolationWorldTransform(t);
        if (c->object->getBroadphaseHandle()) m_world->updateSingleAabb(c->object.get());
    }
}

void PhysicsScene::RebuildCompound(BodyProxy& p) {
    // Shapes may leave or shrink: whatever touched the old bounds wakes, the body among them.
    if (p.inWorld) WakeAround(*p.body);
    btCompoundShape& cs = *p.compound;
    while (cs.getNumChildShapes() > 0)
        cs.removeChildShapeByIndex(cs.getNumChildShapes() - 1);
    // Children without a shape (a mesh that failed to build) hold no compound slot.
    std::stable_partition(p.children.begin(), p.children.end(),
                          [](const ColliderProxy* c) { return c->shape.shape != nullptr; });
    int index = 0;
    for (ColliderProxy* c : p.children) {
        if (!c->shape.shape) {
            c->childIndex = -1;
            continue;
        }
        c->local = AtCentreOfMass(p, *c) ? btTransform::getIdentity() : LocalPose(p, *c);
        ChainKey(p, *c, c->chain);
        cs.addChildShape(c->local, c->shape.shape.get());
        c->childIndex = index++;
    }
    cs.recalculateLocalAabb();
    UpdateMass(p);
    // A lone convex shape at the centre of mass needs no compound round it: Bullet's compound
    // pass costs about as much again as the shape's own test against a mesh. The compound stays
    // for the mass properties.
    p.sole = index == 1 ? p.children[0] : nullptr;
    btCollisionShape* shape = p.compound.get();
    if (index == 1 && !p.children[0]->shape.concave && AtCentreOfMass(p, *p.children[0]))
        shape = p.children[0]->shape.shape.get();
    if (p.body->getCollisionShape() != shape) {
        p.body->setCollisionShape(shape);
        // The pairs' algorithms were chosen for the old shape.
        if (p.inWorld)
            m_broadphase->getOverlappingPairCache()->cleanProxyFromPairs(
                p.body->getBroadphaseHandle(), m_dispatcher.get());
    }
    if (p.inWorld) {
        m_world->updateSingleAabb(p.body.get());
        WakeAround(*p.body);
    }
    p.compoundDirty = false;
    p.settingsDirty = true; // the swept-sphere size follows the shape
}

void PhysicsScene::SyncBodyPose(BodyProxy& p) {
    Rigidbody& rb = *p.rb;
    const Transform& tr = rb.transform();
    const Vector3 scale = tr.lossyScale();
    const bool rescaled = scale != p.scale;
    const bool reframed = rescaled || rb.m_centerOfMass != p.com;
    if (reframed) {
        // The colliders' shapes were rebuilt for the new scale before the bodies sync.
        p.scale = scale;
        p.com = rb.m_centerOfMass;
        m_jointsDirty = true;
        RebuildCompound(p);
        for (ColliderProxy* c : p.triggers)
            c->local = LocalPose(p, *c);
    }
    const Vector3 pos = tr.position();
    const Quaternion rot = tr.rotation();
    if (reframed || pos != p.lastPosition || rot != p.lastRotation) {
        if (p.kinematic && !reframed) {
            // Travels there during the step, so it pushes what it meets.
            const btTransform target = BodyFrame(p);
            p.motion->setWorldTransform(target);
            p.lastPosition = pos;
            p.lastRotation = rot;
            p.lastPose = target;
        } else {
            Teleport(p, pos, rot);
        }
    }

    bool moved = false;
    for (ColliderProxy* c : p.children) {
        // One on the body's own object sits still in it until the compound is rebuilt.
        if (c->childIndex < 0 || OnBodyObject(p, *c)) continue;
        ChainKey(p, *c, m_chainScratch);
        if (m_chainScratch == c->chain) continue;
        c->chain = m_chainScratch;
        c->local = LocalPose(p, *c);
        p.compound->updateChildTransform(c->childIndex, c->local, false);
        moved = true;
    }
    if (moved) {
        p.compound->recalculateLocalAabb();
        UpdateMass(p);
        if (p.inWorld) m_world->updateSingleAabb(p.body.get());
    }
    for (ColliderProxy* c : p.triggers) {
        if (OnBodyObject(p, *c)) continue;
        ChainKey(p, *c, m_chainScratch);
        if (m_chainScratch == c->chain) continue;
        c->chain = m_chainScratch;
        c->local = LocalPose(p, *c);
        moved = true;
    }
    if (moved) PlaceTriggers(p);

    if (p.inWorld && rb.gameObject().layer() != p.layer) {
        RemoveBody(p);
        AddBody(p);
    }
}

void PhysicsScene::DropDestroyedBodies() {
    std::vector<Rigidbody*> doomed;
    for (auto& b : m_bodies)
        if (IsDestroying(*b->rb)) doomed.push_back(b->rb);
    for (Rigidbody* rb : doomed)
        Unregister(*rb);
}

// ---------------------------------------------------------------------------------------------
// Colliders

btTransform PhysicsScene::ColliderWorldPose(const ColliderProxy& p) const {
    const Transform& t = p.collider->transform();
    return ToBt(t.rotation(), t.TransformPoint(p.collider->center()));
}

btTransform PhysicsScene::LocalPose(const BodyProxy& owner, const ColliderProxy& p) const {
    return BodyFrame(owner).inverse() * ColliderWorldPose(p);
}

bool PhysicsScene::OnBodyObject(const BodyProxy& owner, const ColliderProxy& p) {
    return &p.collider->gameObject() == &owner.rb->gameObject();
}

bool PhysicsScene::AtCentreOfMass(const BodyProxy& owner, const ColliderProxy& p) {
    return OnBodyObject(owner, p) && p.collider->center() == owner.com;
}

void PhysicsScene::ChainKey(const BodyProxy& owner, const ColliderProxy& p,
                            std::vector<float>& out) const {
    out.clear();
    const Transform* stop = &owner.rb->transform();
    for (const Transform* t = &p.collider->transform(); t && t != stop; t = t->parent()) {
        const Vector3& lp = t->localPosition();
        const Quaternion& lr = t->localRotation();
        const Vector3& ls = t->localScale();
        out.insert(out.end(), {lp.x, lp.y, lp.z, lr.w, lr.x, lr.y, lr.z, ls.x, ls.y, ls.z});
    }
    const Vector3& c = p.collider->center();
    out.insert(out.end(), {c.x, c.y, c.z});
}

void PhysicsScene::Rehome(ColliderProxy& p) {
    BodyProxy* owner = FindOwner(p.collider->transform());
    const bool trigger = p.collider->isTrigger();
    p.homeDirty = false;
    if (p.placed && owner == p.owner && trigger == p.trigger) return;
    Detach(p);
    p.owner = owner;
    p.trigger = trigger;
    Attach(p);
}

void PhysicsScene::Detach(ColliderProxy& p) {
    if (!m_ignoredColliders.empty()) m_ignoredDirty = true;
    if (p.owner) {
        const auto before = p.owner->children.size();
        EraseValue(p.owner->children, &p);
        if (p.owner->sole == &p) p.owner->sole = nullptr;
        if (p.owner->children.size() != before) MarkCompoundDirty(*p.owner);
        EraseValue(p.owner->triggers, &p);
    }
    RemoveStandalone(p);
    p.owner = nullptr;
    p.childIndex = -1;
    p.placed = false;
}

void PhysicsScene::Attach(ColliderProxy& p) {
    if (!m_ignoredColliders.empty()) m_ignoredDirty = true;
    if (p.shapeDirty || !p.shape.shape) RebuildShape(p);
    p.layer = p.collider->gameObject().layer();
    if (p.owner && !p.trigger) {
        p.owner->children.push_back(&p);
        MarkCompoundDirty(*p.owner);
    } else {
        if (p.owner) p.owner->triggers.push_back(&p);
        AddStandalone(p);
    }
    p.placed = true;
}

void PhysicsScene::RebuildShape(ColliderProxy& p) {
    const Vector3 scale = p.collider->transform().lossyScale();
    ShapeHandle h = p.collider->BuildShape(scale, *this);
    if (p.shape.shape) m_retired.push_back(std::move(p.shape));
    p.shape = std::move(h);
    p.shapeScale = scale;
    p.shapeDirty = false;
    if (!p.placed) return;
    if (p.owner && !p.trigger) {
        MarkCompoundDirty(*p.owner);
    } else {
        RemoveStandalone(p);
        AddStandalone(p);
    }
}

void PhysicsScene::AddStandalone(ColliderProxy& p) {
    if (!p.shape.shape) return;
    if (!p.object) p.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *p.object;
    o.setCollisionShape(p.shape.shape.get());
    o.setUserPointer(static_cast<ProxyTag*>(&p));
    int flags = p.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    btTransform pose;
    if (p.owner) {
        // A trigger riding on a body: placed after every step and teleport.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        p.local = LocalPose(*p.owner, p);
        ChainKey(*p.owner, p, p.chain);
        pose = p.owner->body->getWorldTransform() * p.local;
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        pose = ColliderWorldPose(p);
        p.lastWorld = p.collider->transform().localToWorldMatrix();
    }
    o.setCollisionFlags(flags);
    // A static piece counts as asleep, as Bullet's own static bodies do: the step leaves its bounds
    // alone (the scene refreshes them when it moves) and pairs of it with sleeping bodies rest.
    o.forceActivationState(p.owner ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    o.setWorldTransform(pose);
    o.setInterpolationWorldTransform(pose);
    p.layer = p.collider->gameObject().layer();
    // One with a body is always a trigger (the others are in the body's compound).
    o.setUserIndex(p.owner ? p.owner->filterId : 0);
    o.setUserIndex2(p.trigger ? kFilterTrigger : 0);
    m_world->addCollisionObject(&o, GroupOf(p.layer), static_cast<int>(CollisionMaskOf(p.layer)));
}

void PhysicsScene::RemoveStandalone(ColliderProxy& p) {
    if (!p.object) return;
    if (p.object->getBroadphaseHandle()) {
        // Bullet leaves bodies asleep on an object that goes; a trigger holds nothing up.
        if (!p.trigger) WakeAround(*p.object);
        m_world->removeCollisionObject(p.object.get());
    }
    p.object.reset();
}

void PhysicsScene::WakeAround(const btCollisionObject& o) {
    if (const btBroadphaseProxy* h = o.getBroadphaseHandle())
        WakeAround(h->m_aabbMin, h->m_aabbMax);
}

void PhysicsScene::WakeAround(const btVector3& lo, const btVector3& hi) {
    if (m_closing) return;
    struct Wake : btBroadphaseAabbCallback {
        bool process(const btBroadphaseProxy* proxy) override {
            auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (auto* b = btRigidBody::upcast(o); b && !b->isStaticOrKinematicObject())
                b->activate();
            return true;
        }
    } wake;
    m_broadphase->aabbTest(lo, hi, wake);
}

void PhysicsScene::SyncStaticPose(ColliderProxy& p) {
    const Transform& t = p.collider->transform();
    const glm::mat4& m = t.localToWorldMatrix();
    if (m == p.lastWorld) return;
    p.lastWorld = m;
    btCollisionObject& o = *p.object;
    btVector3 oldLo(0.f, 0.f, 0.f), oldHi(0.f, 0.f, 0.f);
    if (const btBroadphaseProxy* h = o.getBroadphaseHandle()) {
        oldLo = h->m_aabbMin;
        oldHi = h->m_aabbMax;
    }
    if (t.lossyScale() != p.shapeScale) {
        RebuildShape(p);
    } else {
        const btTransform pose = ColliderWorldPose(p);
        o.setWorldTransform(pose);
        o.setInterpolationWorldTransform(pose);
        m_world->updateSingleAabb(&o);
    }
    // Bodies asleep on (or under) the moved piece must notice it has gone.
    WakeAround(oldLo, oldHi);
    if (p.object) WakeAround(*p.object);
}

void PhysicsScene::RehomeWheels() {
    m_wheelsDirty = false;
    for (const auto& watch : m_wheels) {
        WheelCollider* w = watch->wheel;
        BodyProxy* owner = w->isActiveAndEnabled() ? FindOwner(w->transform()) : nullptr;
        if (owner == w->m_owner) continue;
        if (w->m_owner) {
            EraseValue(w->m_owner->wheels, w);
            ApplyActivation(*w->m_owner);
        }
        w->m_owner = owner;
        if (!owner) w->m_grounded = false;
        if (owner) {
            owner->wheels.push_back(w);
            ApplyActivation(*owner);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Catching up

void PhysicsScene::SyncForQuery() {
    Sync(false);
}

void PhysicsScene::QueueUntold() {
    for (auto& c : m_colliders) {
        if (c->queued) continue;
        // Destroyed this frame (still registered until the end of the frame), or on a new layer.
        if (!c->collider->isActiveAndEnabled() ||
            (c->object && c->collider->gameObject().layer() != c->layer))
            Queue(*c);
    }
    for (auto& b : m_bodies)
        if (b->inWorld && b->rb->gameObject().layer() != b->layer) Queue(*b);
}

void PhysicsScene::CatchUp(ColliderProxy& c) {
    if (!c.collider->isActiveAndEnabled()) {
        // Destroyed during this frame: gone from the world now, freed at the end of the frame.
        if (c.placed) Detach(c);
        return;
    }
    if (c.homeDirty || !c.placed) Rehome(c);
    // Reading the world scale also refreshes the transform's pose, so its next move is told.
    if (!c.shapeDirty && c.collider->transform().lossyScale() != c.shapeScale) c.shapeDirty = true;
    if (c.shapeDirty) RebuildShape(c);
    if (c.object && c.object->getBroadphaseHandle() &&
        c.collider->gameObject().layer() != c.layer) {
        RemoveStandalone(c);
        AddStandalone(c);
    }
    if (c.owner)
        Queue(*c.owner); // its place in the body is checked with the body's
    else if (c.placed && c.object)
        SyncStaticPose(c);
}

void PhysicsScene::Sync(bool stepping) {
    if (stepping) {
        DropDestroyedBodies();
        QueueUntold();
    }
    if (m_filtersDirty) {
        m_filtersDirty = false;
        for (auto& b : m_bodies)
            if (b->inWorld) {
                RemoveBody(*b);
                AddBody(*b);
            }
        for (auto& c : m_colliders)
            if (c->object && c->object->getBroadphaseHandle()) {
                RemoveStandalone(*c);
                AddStandalone(*c);
            }
    }
    // Walked by index: catching up queues more (a collider's body, a rebuilt compound).
    for (std::size_t i = 0; i < m_queuedBodies.size(); ++i)
        if (m_queuedBodies[i]->settingsDirty) ApplyBodySettings(*m_queuedBodies[i]);

    if (m_homesDirty) {
        // A body came or went: any collider may have a new nearest body above it, any wheel too.
        m_homesDirty = false;
        m_wheelsDirty = true;
        for (auto& c : m_colliders) {
            c->homeDirty = true;
            Queue(*c);
        }
    }
    for (std::size_t i = 0; i < m_queuedColliders.size(); ++i) {
        ColliderProxy& c = *m_queuedColliders[i];
        c.queued = false;
        CatchUp(c);
    }
    m_queuedColliders.clear();
    if (m_wheelsDirty) RehomeWheels();
    for (std::size_t i = 0; i < m_queuedBodies.size(); ++i) {
        BodyProxy& b = *m_queuedBodies[i];
        b.queued = false;
        if (b.compoundDirty) RebuildCompound(b);
        SyncBodyPose(b);
        if (b.settingsDirty) ApplyBodySettings(b);
    }
    m_queuedBodies.clear();
    // The joints only change with their bodies or their own settings; a query between steps
    // mostly finds nothing to do.
    if (stepping || m_jointsDirty) SyncJoints();
    if (m_ignoredDirty) RebuildIgnoredObjects();
    // Every compound has been rebuilt: nothing points at the old shapes any more.
    m_retired.clear();
}

} // namespace engine::detail
