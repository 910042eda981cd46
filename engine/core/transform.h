#pragma once
// Position, rotation and scale of a GameObject, and its place in the hierarchy. Local values
// are stored; world values are derived and cached until something above changes. A kind of
// transform with more to it (a UI rect) derives from this one; the engine makes it where the
// object is made (CreateGameObject<T>, a prefab's root kind). Transforms get no lifecycle hooks.
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/transform_listener.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
public:
    Transform();

    // Local pose (relative to the parent).
    const Vector3& localPosition() const { return m_localPosition; }
    void setLocalPosition(const Vector3& p);
    const Quaternion& localRotation() const { return m_localRotation; }
    void setLocalRotation(const Quaternion& q);
    const Vector3& localScale() const { return m_localScale; }
    void setLocalScale(const Vector3& s);
    /// Each in [0, 360).
    Vector3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
    void setLocalEulerAngles(const Vector3& e) { setLocalRotation(Quaternion::Euler(e)); }

    // World pose.
    Vector3 position() const;
    void setPosition(const Vector3& p);
    Quaternion rotation() const;
    void setRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(const Vector3& e) { setRotation(Quaternion::Euler(e)); }
    /// World scale, ignoring shear from rotated, non-uniformly scaled parents.
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    /// Turns the object so its forward axis points along `f` (keeping world up).
    void setForward(const Vector3& f) { setRotation(Quaternion::LookRotation(f)); }

    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    /// Rotation only.
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const;
    /// Rotation and scale.
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& d, Space space = Space::Self);
    void Rotate(const Vector3& eulers, Space space = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) {
        LookAt(target.position(), worldUp);
    }

    // Hierarchy.
    Transform* parent() const { return m_parent; }
    /// With `worldPositionStays` the world pose is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return m_children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// A child by name, or a path of names below this one ("Body/Wheel"); nullptr if absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    void DetachChildren();

    /// Brings what a derived kind works out from the hierarchy (a UI rect's layout) up to date;
    /// a plain transform has nothing to work out. Lets a pass over a tree skip type checks.
    virtual void ResolveDerived() const {}

    /// Lets its listeners go (they stop watching).
    ~Transform() override;

private:
    friend class Engine;
    friend class TransformListener;
    /// Makes the world pose of this subtree stale, telling each listener once.
    void MarkDirty();
    void UpdateWorld() const;
    void Unlink();

    void AddListener(TransformListener& l);
    void RemoveListener(TransformListener& l);
    void Notify(TransformChange changes);
    /// Tells this transform and everything below it.
    void NotifySubtree(TransformChange changes);

    Vector3 m_localPosition{0.f, 0.f, 0.f};
    Quaternion m_localRotation;
    Vector3 m_localScale{1.f, 1.f, 1.f};
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    std::vector<TransformListener*> m_listeners; ///< nullptr: a gap left mid-notice
    int m_notifying = 0;

    mutable bool m_worldDirty = true;
    mutable glm::mat4 m_world{1.f};
    mutable Vector3 m_worldPosition;
    mutable Quaternion m_worldRotation;
    mutable Vector3 m_worldScale{1.f, 1.f, 1.f};
};

} // namespace engine
