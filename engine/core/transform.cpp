/*
 * Stores local poses and derives world poses from them on demand. Setters write local values and
 * mark the subtree stale, which notifies listeners; world getters go through UpdateWorld, which
 * refreshes stale ancestors first. Marking can stop early because whatever lies below a stale
 * transform is stale too, and code that changes a pose or a link has to keep that true.
 * Reparenting updates the parent pointer and the child lists together, and a listener and its
 * transform point at each other, so either one's end must clear the other's side.
 */
#include "engine/core/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/engine.h"

namespace engine {

namespace detail {
int ChildCount(const Transform& t) { return t.childCount(); }
GameObject& ChildObject(const Transform& t, int i) { return t.GetChild(i)->gameObject(); }
const Transform* ParentOf(const Transform& t) { return t.parent(); }
GameObject& ObjectOf(const Transform& t) { return t.gameObject(); }
} // namespace detail

Transform::Transform() { m_isTransform = true; }

Transform::~Transform() {
    // A listener may outlive its transform. Without this, its destructor would call RemoveListener
    // on a dead object.
    for (TransformListener* l : m_listeners)
        if (l) l->m_watched = nullptr;
}

void Transform::MarkDirty() {
    // Everything below a stale transform is stale too, and was told so when it went stale.
    if (m_worldDirty) return;
    // Flagged before the listeners run, so one that reads this world pose gets the new value, not
    // the cached one.
    m_worldDirty = true;
    Notify(TransformChange::Pose);
    for (Transform* c : m_children) c->MarkDirty();
}

// ---------------------------------------------------------------------------------------------
// Listeners

TransformListener::~TransformListener() {
    StopWatching();
}

void TransformListener::Watch(Transform& t) {
    if (m_watched == &t) return;
    // A listener watches one transform at a time; leaving the old one first keeps it out of two
    // lists.
    StopWatching();
    t.AddListener(*this);
    m_watched = &t;
}

void TransformListener::StopWatching() {
    if (!m_watched) return;
    m_watched->RemoveListener(*this);
    m_watched = nullptr;
}

void Transform::AddListener(TransformListener& l) {
    m_listeners.push_back(&l);
}

void Transform::RemoveListener(TransformListener& l) {
    auto it = std::find(m_listeners.begin(), m_listeners.end(), &l);
    if (it == m_listeners.end()) return;
    // Mid-notice the walk is by index: leave a gap and close it when the walk is done.
    if (m_notifying > 0)
        *it = nullptr;
    else
        m_listeners.erase(it);
}

void Transform::Notify(TransformChange changes) {
    if (m_listeners.empty()) return;
    ++m_notifying;
    // By index, with the size read again each time, since a callback may add listeners and
    // reallocate the vector. One added during the walk is still reached by it.
    for (std::size_t i = 0; i < m_listeners.size(); ++i)
        if (TransformListener* l = m_listeners[i]) l->OnTransformChanged(*this, changes);
    // Notices can nest. Only the outermost closes the gaps, as doing it sooner would shift entries
    // under a walk still running.
    if (--m_notifying == 0) std::erase(m_listeners, nullptr);
}

// Unlike MarkDirty, this does not stop at stale transforms: a stale pose says nothing about
// whether the listeners heard of this change.
void Transform::NotifySubtree(TransformChange changes) {
    Notify(changes);
    for (Transform* c : m_children)
        c->NotifySubtree(changes);
}

namespace {

/// Translation, rotation and scale as one matrix: the rotation's columns scaled, the position
/// beside them. Gives the same values as multiplying the three 4x4 matrices out, at a fraction of
/// the work.
glm::mat4 ComposeLocal(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    const glm::mat3 r = glm::mat3_cast(glm::quat(rotation));
    return {glm::vec4(r[0] * scale.x, 0.f), glm::vec4(r[1] * scale.y, 0.f),
            glm::vec4(r[2] * scale.z, 0.f), glm::vec4(glm::vec3(position), 1.f)};
}

} // namespace

void Transform::UpdateWorld() const {
    if (!m_worldDirty) return;
    const glm::mat4 local = ComposeLocal(m_localPosition, m_localRotation, m_localScale);
    if (m_parent) {
        // Recurses up to the nearest fresh ancestor, so the product below uses an up-to-date
        // parent matrix.
        m_parent->UpdateWorld();
        m_world = m_parent->m_world * local;
        // Built from the rotations, not read out of the matrix, where scale and shear would
        // distort it. Normalizing stops rounding errors from growing down a deep chain.
        m_worldRotation = glm::normalize(glm::quat(m_parent->m_worldRotation) * glm::quat(m_localRotation));
        // A product per axis that ignores rotation: a child turned 90 degrees about z under a
        // parent scaled (2, 1, 1) reports (2, 1, 1), though it is really its y axis that is
        // stretched.
        m_worldScale = glm::vec3(m_parent->m_worldScale) * glm::vec3(m_localScale);
    } else {
        m_world = local;
        m_worldRotation = m_localRotation;
        m_worldScale = m_localScale;
    }
    m_worldPosition = glm::vec3(m_world[3]);
    m_worldDirty = false;
}

void Transform::setLocalPosition(const Vector3& p) {
    m_localPosition = p;
    MarkDirty();
}
void Transform::setLocalRotation(const Quaternion& q) {
    // ComposeLocal's mat3_cast expects a unit quaternion, so only normalized rotations are stored.
    m_localRotation = q.normalized();
    MarkDirty();
}
void Transform::setLocalScale(const Vector3& s) {
    m_localScale = s;
    MarkDirty();
}

Vector3 Transform::position() const {
    UpdateWorld();
    return m_worldPosition;
}
Quaternion Transform::rotation() const {
    UpdateWorld();
    return m_worldRotation;
}
Vector3 Transform::lossyScale() const {
    UpdateWorld();
    return m_worldScale;
}
const glm::mat4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return m_world;
}

void Transform::setPosition(const Vector3& p) {
    // Takes the point into the parent's space: under an unrotated parent at (10, 0, 0) with scale
    // 2, world (14, 0, 0) becomes local (2, 0, 0). The parent matrix must be invertible, so no
    // scale axis above may be zero.
    if (m_parent) setLocalPosition(glm::vec3(glm::inverse(m_parent->localToWorldMatrix()) * glm::vec4(glm::vec3(p), 1.f)));
    else setLocalPosition(p);
}

void Transform::setRotation(const Quaternion& q) {
    if (m_parent) setLocalRotation(Quaternion::Inverse(m_parent->rotation()) * q);
    else setLocalRotation(q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    if (m_parent) {
        // Both values are written before the single MarkDirty, so listeners get one notice for the
        // whole pose.
        m_localPosition =
            glm::vec3(glm::inverse(m_parent->localToWorldMatrix()) * glm::vec4(glm::vec3(p), 1.f));
        m_localRotation = (Quaternion::Inverse(m_parent->rotation()) * q).normalized();
        MarkDirty();
        return;
    }
    // A root's world pose is its local one: store it fresh right away (the physics world writes
    // every moving body back this way, and the pose is read straight after). Listeners and the
    // subtree hear of the move as they would from going stale, unless they were told already.
    m_localPosition = p;
    m_localRotation = q.normalized();
    // Remembered because UpdateWorld clears the flag, which is forced on next so that it
    // recomputes.
    const bool told = m_worldDirty;
    m_worldDirty = true;
    UpdateWorld();
    if (told) return;
    Notify(TransformChange::Pose);
    for (Transform* c : m_children)
        c->MarkDirty();
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(glm::vec3(p), 1.f));
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(glm::vec3(p), 1.f));
}
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return Quaternion::Inverse(rotation()) * d;
}
Vector3 Transform::TransformVector(const Vector3& v) const {
    // With w at 0 the translation drops out; TransformPoint uses 1 to keep it.
    return glm::vec3(localToWorldMatrix() * glm::vec4(glm::vec3(v), 0.f));
}
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(glm::vec3(v), 0.f));
}

void Transform::Translate(const Vector3& d, Space space) {
    // The offset is rotated but not scaled, so its length is in world units even under a scaled
    // parent.
    if (space == Space::Self) setPosition(glm::vec3(position()) + glm::vec3(TransformDirection(d)));
    else setPosition(glm::vec3(position()) + glm::vec3(d));
}

void Transform::Rotate(const Vector3& eulers, Space space) {
    Quaternion q = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self) setLocalRotation(m_localRotation * q);
    else setRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    if (space == Space::Self) setLocalRotation(m_localRotation * Quaternion::AngleAxis(degrees, axis));
    else setRotation(Quaternion::AngleAxis(degrees, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    // Turning 180 degrees about y around (2, 0, 0), an object at (5, 0, 0) has offset 3, which
    // becomes -3 and puts it at (-1, 0, 0).
    Vector3 offset = glm::vec3(position()) - glm::vec3(point);
    setPosition(glm::vec3(point) + glm::vec3(q * offset));
    setRotation(q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = glm::vec3(target) - glm::vec3(position());
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (dir.sqrMagnitude() < 1e-12f) return;
    setRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::Unlink() {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    Transform* old = m_parent;
    m_parent = nullptr;
    // Sent once both links are cut, so listeners find the child already gone. The pose is not
    // marked stale here; SetParent does that.
    old->Notify(TransformChange::Children);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    MW_ASSERT(!parent || (parent != this && !parent->IsChildOf(*this)),
              "SetParent would make a transform its own ancestor");
    // Read before the links change, or a stale pose would be worked out against the new parent.
    // Reading also clears the stale flag, so the MarkDirty below does reach listeners and
    // children.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    Unlink();
    m_parent = parent;
    if (parent) {
        parent->m_children.push_back(this);
        parent->Notify(TransformChange::Children);
    }
    if (worldPositionStays) {
        if (parent) {
            glm::vec3 ps = parent->lossyScale();
            // Divides by the size of the parent's scale and then restores its sign: world 6 under
            // -2 gives 6 / 2 * -1 = -3. On a zero axis the floor avoids dividing by zero and the
            // sign makes the result 0.
            m_localScale = glm::vec3(ws) / glm::max(glm::abs(ps), glm::vec3(1e-12f)) * glm::sign(ps);
        } else {
            m_localScale = ws;
        }
        MarkDirty();
        setRotation(wr);
        setPosition(wp);
    } else {
        MarkDirty();
    }
    // Sent after the links and the local pose are final, so listeners can read the new state.
    NotifySubtree(TransformChange::Parent);
    engine().OnParentChanged(gameObject());
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    MW_ASSERT(index >= 0 && index < childCount(), "GetChild index out of range");
    return m_children[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    // Roots have no sibling list here, so they report 0.
    if (!m_parent) return 0;
    auto& s = m_parent->m_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_parent) return;
    auto& s = m_parent->m_children;
    const auto from = std::find(s.begin(), s.end(), this);
    const int was = static_cast<int>(from - s.begin());
    s.erase(from);
    // Clamped after the removal, so the index counts positions without this transform: in [A, B,
    // C], moving A to 2 gives [B, C, A], and larger values also put it last.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    if (index != was) m_parent->Notify(TransformChange::SiblingOrder);
}

void Transform::SetAsLastSibling() {
    if (m_parent) SetSiblingIndex(static_cast<int>(m_parent->m_children.size()));
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty segments are skipped, so "Body//Wheel" means the same as "Body/Wheel".
        if (name.empty()) continue;
        const Transform* next = nullptr;
        // Takes the first live child of that name and never backtracks: if two are called "Body"
        // and only the second has a "Wheel", "Body/Wheel" gives nullptr.
        for (Transform* c : at->m_children)
            if (c->gameObject().name() == name && !c->gameObject().destroying()) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    // Still at the start when the path was empty or only slashes, which counts as not found.
    return at == this ? nullptr : const_cast<Transform*>(at);
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &other) return true;
    return false;
}

// Each SetParent removes the child from the list through Unlink, which is what ends the loop.
// World poses are kept.
void Transform::DetachChildren() {
    while (!m_children.empty()) m_children.back()->SetParent(nullptr, true);
}

} // namespace engine
