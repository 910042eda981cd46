#pragma once
// A named object in the world: one Transform, an ordered list of components, a tag, a layer
// and an active flag. Made by Engine::CreateGameObject or Instantiate, owned by the engine.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

class Prefab;
class Transform;

class GameObject final : public Object {
public:
    explicit GameObject(std::string name);
    ~GameObject() override;

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::string& tag() const { return m_tag; }
    /// The tag must be one the engine's tag list knows.
    void setTag(std::string_view tag);
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    /// 0..31.
    int layer() const { return m_layer; }
    void setLayer(int layer);

    Transform& transform() const { return *m_transform; }

    /// Adds a component; outside a scene or prefab build its Awake and OnEnable run before this
    /// returns (if the object is active in the hierarchy).
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        static_cast<Component&>(ref).m_frameHooks = detail::FrameHooksOf<T>();
        Attach(std::move(c));
        return ref;
    }
    /// First component whose dynamic type is T or derives from it.
    template <class T> T* GetComponent() const {
        for (auto& c : m_components)
            if (!c->m_destroying)
                if (auto* p = dynamic_cast<T*>(c.get())) return p;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (!c->m_destroying)
                if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
        return out;
    }
    /// Depth-first, this object first; inactive objects only when asked.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// This object, then its ancestors.
    template <class T> T* GetComponentInParent() const;

    void SetActive(bool active);
    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }

    /// The template this object was built from, if any.
    const Prefab* prefab() const { return m_prefab; }
    /// True from Destroy until the object is removed at the end of the frame.
    bool destroying() const { return m_destroying; }

    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

private:
    friend class Engine;
    friend class Transform;

    void Attach(std::unique_ptr<Component> c);

    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroying = false;
    bool m_farewellSaid = false; ///< its components had OnDisable/OnDestroy; freed soon
    bool m_dontDestroyOnLoad = false;
    bool m_building = false; ///< made inside a scene or prefab build that has not finished
    const Prefab* m_prefab = nullptr;
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components; ///< [0] is the Transform
};

} // namespace engine

namespace engine {

namespace detail {
// Hierarchy access for the templates above, so this header needs no complete Transform.
int ChildCount(const Transform& t);
GameObject& ChildObject(const Transform& t, int i);
const Transform* ParentOf(const Transform& t);
GameObject& ObjectOf(const Transform& t);
} // namespace detail

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) return nullptr;
    if (T* p = GetComponent<T>()) return p;
    for (int i = 0, n = detail::ChildCount(*m_transform); i < n; ++i)
        if (T* p = detail::ChildObject(*m_transform, i).GetComponentInChildren<T>(includeInactive))
            return p;
    return nullptr;
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    auto visit = [&](auto&& self, const GameObject& go) -> void {
        if (!includeInactive && !go.m_activeInHierarchy) return;
        for (T* p : go.GetComponents<T>())
            out.push_back(p);
        for (int i = 0, n = detail::ChildCount(*go.m_transform); i < n; ++i)
            self(self, detail::ChildObject(*go.m_transform, i));
    };
    visit(visit, *this);
    return out;
}

template <class T> T* GameObject::GetComponentInParent() const {
    for (const Transform* t = m_transform; t; t = detail::ParentOf(*t))
        if (T* p = detail::ObjectOf(*t).GetComponent<T>()) return p;
    return nullptr;
}

template <class T> T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}

} // namespace engine
