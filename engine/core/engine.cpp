#include "engine/core/engine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/assert.h"
#include "engine/core/log.h"

namespace engine {

namespace {
constexpr double kTimeSlack = 1e-9; // frame times are summed in floating point

// Farewells that keep destroying (or spawning) more get this many rounds; then the rest goes
// without farewells, so one that always leaves something behind cannot hang the frame.
constexpr int kMaxFarewellRounds = 16;

std::string NamesOf(const std::vector<GameObject*>& objects) {
    constexpr std::size_t kShown = 8;
    std::string out;
    for (std::size_t i = 0; i < objects.size() && i < kShown; ++i)
        out += (i ? ", '" : "'") + objects[i]->name() + "'";
    if (objects.size() > kShown) out += fmt::format(" and {} more", objects.size() - kShown);
    return out;
}

// Visits the children `parent` has now. A visit runs user code that may add, move or reorder
// children, so walk a copy and skip those that left meanwhile; one added meanwhile took its
// state from the parent as it already is.
template <class F>
void ForEachChild(const std::vector<Transform*>& children, const Transform& parent, F&& visit) {
    if (children.empty()) return;
    const std::vector<Transform*> snapshot = children;
    for (Transform* child : snapshot)
        if (child->parent() == &parent) visit(child->gameObject());
}
} // namespace

Engine::Engine(EngineConfig config)
    : m_config(std::move(config)), m_clock(m_time), m_random(m_config.seed), m_coroutines(m_time),
      m_platform(std::make_unique<FixedPlatformServices>(m_config.dataDir)) {
    m_resources.setAssetsDir(m_config.assetsDir);
}

Engine::~Engine() {
    DestroyRoots(false);
    m_pendingStart.clear();
    m_delayedDestroys.clear();
    m_objects.clear();
    m_systems.clear();
}

void Engine::SetPlatform(std::unique_ptr<PlatformServices> services) {
    MW_ASSERT(services, "SetPlatform needs services; the engine always has some");
    m_platform = std::move(services);
}

void Engine::setScreenSize(int w, int h) {
    m_config.screenWidth = w;
    m_config.screenHeight = h;
}

// ---------------------------------------------------------------------------------------------
// Objects

void Engine::Register(Object& obj) {
    obj.m_engine = this;
    obj.m_registry = &m_registry;
    obj.m_handle = m_registry.Add(&obj);
}

GameObject& Engine::NewObject(std::string name, Transform* parent, TransformFactory kind) {
    auto go = std::make_unique<GameObject>(std::move(name));
    Register(*go);
    std::unique_ptr<Transform> t = kind ? kind() : std::make_unique<Transform>();
    MW_ASSERT(t, "a transform factory made no transform");
    t->m_gameObject = go.get();
    Register(*t);
    go->m_transform = t.get();
    go->m_components.push_back(std::move(t));
    if (parent) {
        go->m_transform->m_parent = parent;
        parent->m_children.push_back(go->m_transform);
        go->m_activeInHierarchy = parent->gameObject().activeInHierarchy();
    }
    if (m_buildDepth > 0) {
        go->m_building = true;
        m_builtDuringBuild.push_back(go.get());
    }
    GameObject& ref = *go;
    m_objects.push_back(std::move(go));
    return ref;
}

GameObject& Engine::CreateGameObject(std::string name, Transform* parent) {
    return NewObject(std::move(name), parent);
}

GameObject& Engine::BuildFromPrefab(const Prefab& prefab, Transform* parent) {
    GameObject& go = NewObject(prefab.name(), parent, prefab.rootTransform());
    go.m_prefab = &prefab;
    prefab.Build(go);
    return go;
}

GameObject& Engine::Instantiate(const Prefab& prefab, Transform* parent) {
    BeginBuild();
    GameObject& go = BuildFromPrefab(prefab, parent);
    EndBuild();
    return go;
}

GameObject& Engine::Instantiate(const Prefab& prefab, const Vector3& position,
                                const Quaternion& rotation, Transform* parent) {
    BeginBuild();
    GameObject& go = BuildFromPrefab(prefab, parent);
    go.transform().SetPositionAndRotation(position, rotation);
    EndBuild();
    return go;
}

GameObject& Engine::Instantiate(const GameObject& original, Transform* parent) {
    MW_ASSERT(original.prefab(), "Instantiate of an object that was not built from a template");
    BeginBuild();
    GameObject& go = BuildFromPrefab(*original.prefab(), parent);
    go.setName(original.name());
    Transform& t = go.transform();
    t.setLocalPosition(original.transform().localPosition());
    t.setLocalRotation(original.transform().localRotation());
    t.setLocalScale(original.transform().localScale());
    go.SetActive(original.activeSelf());
    EndBuild();
    return go;
}

GameObject& Engine::Instantiate(const GameObject& original, const Vector3& position,
                                const Quaternion& rotation, Transform* parent) {
    MW_ASSERT(original.prefab(), "Instantiate of an object that was not built from a template");
    BeginBuild();
    GameObject& go = BuildFromPrefab(*original.prefab(), parent);
    go.setName(original.name());
    go.transform().setLocalScale(original.transform().localScale());
    go.transform().SetPositionAndRotation(position, rotation);
    go.SetActive(original.activeSelf());
    EndBuild();
    return go;
}

void Engine::EndBuild() {
    MW_ASSERT(m_buildDepth > 0, "EndBuild without BeginBuild");
    if (--m_buildDepth > 0) return;
    // Every object of the build exists and holds its settings: now they wake, in creation order.
    auto built = std::move(m_builtDuringBuild);
    m_builtDuringBuild.clear();
    for (GameObject* go : built)
        go->m_building = false;
    for (GameObject* go : built)
        if (go->m_activeInHierarchy && !go->m_destroying) Activate(*go);
}

void Engine::Activate(GameObject& obj) {
    // Index loop: a component's Awake may add further components to its own object.
    for (std::size_t i = 0; i < obj.m_components.size(); ++i) {
        if (!obj.m_activeInHierarchy || obj.m_destroying) return;
        ActivateComponent(*obj.m_components[i]);
    }
}

void Engine::ActivateComponent(Component& c) {
    if (c.m_destroying || c.m_isTransform) return;
    if (!c.m_awoken) {
        c.m_awoken = true;
        m_pendingStart.emplace_back(c);
        c.Awake();
    }
    if (c.m_enabled && !c.m_enableCalled && !c.m_destroying &&
        c.m_gameObject->m_activeInHierarchy) {
        c.m_enableCalled = true;
        c.OnEnable();
        // Awoken and then put away before its first frame: it starts now that it is back.
        if (c.m_waitingStart && !c.m_started) {
            c.m_waitingStart = false;
            m_pendingStart.emplace_back(c);
        }
    }
}

void Engine::DeactivateComponent(Component& c) {
    if (!c.m_enableCalled) return;
    c.m_enableCalled = false;
    c.OnDisable();
}

void Engine::OnComponentAttached(Component& c) {
    Register(c);
    if (c.m_isTransform) return;
    m_components.push_back(&c);
    if (c.m_frameHooks & detail::kFixedUpdateHook) m_fixedUpdaters.push_back(&c);
    if (c.m_frameHooks & detail::kUpdateHook) m_updaters.push_back(&c);
    if (c.m_frameHooks & detail::kLateUpdateHook) m_lateUpdaters.push_back(&c);
    if (c.m_frameHooks & detail::kOnGUIHook) m_guiDrawers.push_back(&c);
    if (!c.m_gameObject->m_building && c.m_gameObject->m_activeInHierarchy) ActivateComponent(c);
}

void Engine::OnEnabledChanged(Component& c) {
    GameObject& go = *c.m_gameObject;
    if (go.m_building || c.m_destroying) return;
    if (c.m_enabled) {
        if (go.m_activeInHierarchy) ActivateComponent(c);
    } else {
        DeactivateComponent(c);
    }
}

void Engine::OnActiveChanged(GameObject& obj) {
    Transform* parent = obj.m_transform->parent();
    RefreshActive(obj, parent ? parent->gameObject().m_activeInHierarchy : true);
}

void Engine::OnParentChanged(GameObject& obj) {
    OnActiveChanged(obj);
}

void Engine::RefreshActive(GameObject& obj, bool parentActive) {
    const bool now = parentActive && obj.m_activeSelf;
    if (now == obj.m_activeInHierarchy) return;
    obj.m_activeInHierarchy = now;
    if (!obj.m_building && !obj.m_destroying) {
        if (now) {
            Activate(obj);
        } else {
            Deactivate(obj);
        }
    }
    ForEachChild(obj.m_transform->m_children, *obj.m_transform,
                 [&](GameObject& child) { RefreshActive(child, obj.m_activeInHierarchy); });
}

void Engine::Deactivate(GameObject& obj) {
    // Index loop: an OnDisable may add components to its own object, moving the list.
    for (std::size_t i = 0; i < obj.m_components.size(); ++i) {
        if (obj.m_activeInHierarchy) return; // an OnDisable switched it back on
        Component& c = *obj.m_components[i];
        if (c.m_isTransform) continue;
        m_coroutines.StopAll(c);
        DeactivateComponent(c);
    }
}

void Engine::Destroy(GameObject& obj, float delay) {
    if (obj.m_destroying) return;
    if (delay > 0.f) {
        m_delayedDestroys.push_back({Ref<GameObject>(obj), m_time.m_time + delay});
        return;
    }
    MarkDestroying(obj);
}

void Engine::Destroy(Component& component) {
    MW_ASSERT(!component.m_isTransform, "Destroy of a Transform; destroy its GameObject instead");
    if (component.m_destroying) return;
    component.m_destroying = true;
    m_coroutines.StopAll(component);
    m_destroyedComponents.push_back(&component);
    m_anyDestroyed = true;
}

void Engine::MarkDestroying(GameObject& obj) {
    if (obj.m_destroying) return;
    obj.m_destroying = true;
    m_anyDestroyed = true;
    // Index loops: stopping a routine destroys its frame, and a frame's destructor is user code.
    // A child skipped because a sibling left the list meanwhile is marked at its parent's
    // farewell.
    for (std::size_t i = 0; i < obj.m_components.size(); ++i) {
        Component& c = *obj.m_components[i];
        c.m_destroying = true;
        m_coroutines.StopAll(c);
    }
    const auto& children = obj.m_transform->m_children;
    for (std::size_t i = 0; i < children.size(); ++i)
        MarkDestroying(children[i]->gameObject());
}

void Engine::DontDestroyOnLoad(GameObject& obj) {
    Transform& root = obj.m_transform->root();
    if (&root != obj.m_transform)
        Log::Warning("DontDestroyOnLoad only works for root objects; keeping the root of '{}'",
                     obj.name());
    root.gameObject().m_dontDestroyOnLoad = true;
}

// Runs the farewell callbacks of a destroyed subtree: OnDisable, then OnDestroy, per component.
void Engine::DestroyNow(GameObject& obj) {
    obj.m_farewellSaid = true;
    for (std::size_t i = 0; i < obj.m_components.size(); ++i) {
        Component& c = *obj.m_components[i];
        if (c.m_isTransform) continue;
        DeactivateComponent(c);
        if (c.m_awoken) {
            c.m_awoken = false;
            c.OnDestroy();
        }
    }
    // Index loop over the live list: a child attached after the Destroy call (or during these
    // callbacks) goes with its parent; left unmarked it would outlive the parent's transform.
    // One that leaves the list meanwhile is picked up by the next farewell round.
    const auto& children = obj.m_transform->m_children;
    for (std::size_t i = 0; i < children.size(); ++i) {
        GameObject& child = children[i]->gameObject();
        MarkDestroying(child);
        if (!child.m_farewellSaid) DestroyNow(child);
    }
}

void Engine::RemoveDestroyed(Farewells farewells) {
    if (!m_anyDestroyed) return;
    std::vector<Component*> removed; // destroyed on their own; their objects stay
    if (farewells == Farewells::Say) SayFarewells(removed);
    removed.insert(removed.end(), m_destroyedComponents.begin(), m_destroyedComponents.end());
    m_destroyedComponents.clear();
    FreeDestroyed(removed);
}

// A farewell may destroy more (a trigger exit that closes a popup, a chain of OnDestroys), and
// what it marks must get its own farewell and leave its parent before anything is freed: repeat
// "collect marked roots, say farewell" until nothing new is marked.
void Engine::SayFarewells(std::vector<Component*>& removedComponents) {
    for (int round = 0;; ++round) {
        std::vector<GameObject*> roots = CollectFarewellRoots();
        if (roots.empty() && m_destroyedComponents.empty()) return;
        if (round == kMaxFarewellRounds) {
            for (Component* c : m_destroyedComponents)
                roots.push_back(c->m_gameObject);
            Log::Error(
                "Destroy: farewell callbacks were still destroying after {} rounds; removing "
                "{} without farewells",
                kMaxFarewellRounds, NamesOf(roots));
            return;
        }
        auto components = std::move(m_destroyedComponents);
        m_destroyedComponents.clear();
        for (Component* c : components) {
            removedComponents.push_back(c);
            if (c->m_gameObject->m_destroying) continue; // its object's farewell covers it
            DeactivateComponent(*c);
            if (c->m_awoken) {
                c->m_awoken = false;
                c->OnDestroy();
            }
        }
        for (GameObject* root : roots)
            DestroyNow(*root);
    }
}

// Marked objects whose farewell is due, topmost first: those whose parent lives on or has had its
// farewell already. A live object under a parent that has had its farewell (made or moved there
// by a farewell) is marked here, so it goes with that parent.
std::vector<GameObject*> Engine::CollectFarewellRoots() {
    std::vector<GameObject*> roots;
    for (std::size_t i = 0; i < m_objects.size(); ++i) {
        GameObject& obj = *m_objects[i];
        if (obj.m_farewellSaid) continue;
        const Transform* parent = obj.m_transform->parent();
        const GameObject* above = parent ? &parent->gameObject() : nullptr;
        if (above && above->m_destroying && !above->m_farewellSaid) continue; // goes with it
        if (above && above->m_farewellSaid) MarkDestroying(obj);
        if (obj.m_destroying) roots.push_back(&obj);
    }
    return roots;
}

void Engine::FreeDestroyed(const std::vector<Component*>& removedComponents) {
    // After farewells were cut short (or skipped), a live object may still hang under a doomed
    // one: it goes too. Then the doomed leave their live parents' child lists.
    for (std::size_t i = 0; i < m_objects.size(); ++i) {
        GameObject& obj = *m_objects[i];
        const Transform* parent = obj.m_transform->parent();
        if (parent && !obj.m_destroying && parent->gameObject().m_destroying) MarkDestroying(obj);
    }
    for (auto& obj : m_objects) {
        const Transform* parent = obj->m_transform->parent();
        if (obj->m_destroying && parent && !parent->gameObject().m_destroying)
            obj->m_transform->Unlink();
    }
    m_anyDestroyed = false;

    // Now nothing refers to the doomed ones any more: take them out of every list.
    auto dropDoomed = [](std::vector<Component*>& list) {
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [](const Component* c) { return c->m_destroying; }),
                   list.end());
    };
    dropDoomed(m_components);
    dropDoomed(m_fixedUpdaters);
    dropDoomed(m_updaters);
    dropDoomed(m_lateUpdaters);
    dropDoomed(m_guiDrawers);

    for (Component* c : removedComponents) {
        GameObject& go = *c->m_gameObject;
        if (go.m_destroying) continue; // freed with its object
        m_registry.Remove(c->m_handle);
        auto& list = go.m_components;
        list.erase(
            std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }),
            list.end());
    }

    std::vector<std::unique_ptr<GameObject>> doomed;
    auto keep = std::stable_partition(m_objects.begin(), m_objects.end(),
                                      [](const auto& o) { return !o->m_destroying; });
    for (auto it = keep; it != m_objects.end(); ++it) {
        for (auto& c : (*it)->m_components)
            m_registry.Remove(c->m_handle);
        m_registry.Remove((*it)->m_handle);
        doomed.push_back(std::move(*it));
    }
    m_objects.erase(keep, m_objects.end());
}

// Destroys every root (but the kept ones, when asked) with its farewells. Farewells may make new
// roots (debris dropped in an OnDestroy): those go too, in further rounds, so a reloaded scene
// starts clean.
void Engine::DestroyRoots(bool keepDontDestroyOnLoad) {
    for (int round = 0;; ++round) {
        std::vector<GameObject*> marked;
        for (std::size_t i = 0; i < m_objects.size(); ++i) {
            GameObject& obj = *m_objects[i];
            if (obj.m_transform->parent() || obj.m_destroying) continue;
            if (keepDontDestroyOnLoad && obj.m_dontDestroyOnLoad) continue;
            marked.push_back(&obj);
            MarkDestroying(obj);
        }
        if (!m_anyDestroyed) return;
        if (round == kMaxFarewellRounds) {
            Log::Error("Unload: farewell callbacks were still making objects after {} rounds; "
                       "removing {} without farewells",
                       kMaxFarewellRounds, NamesOf(marked));
            RemoveDestroyed(Farewells::Skip);
            return;
        }
        RemoveDestroyed();
    }
}

GameObject* Engine::Find(std::string_view nameOrPath) const {
    auto slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        std::string_view rootName = nameOrPath.substr(0, slash);
        for (auto& obj : m_objects) {
            if (obj->m_transform->parent() || obj->name() != rootName || obj->m_destroying)
                continue;
            if (Transform* t = obj->m_transform->Find(nameOrPath.substr(slash + 1)))
                if (t->gameObject().activeInHierarchy()) return &t->gameObject();
        }
        return nullptr;
    }
    for (auto& obj : m_objects)
        if (obj->name() == nameOrPath && obj->m_activeInHierarchy && !obj->m_destroying)
            return obj.get();
    return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    for (auto& obj : m_objects)
        if (obj->m_tag == tag && obj->m_activeInHierarchy && !obj->m_destroying) return obj.get();
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& obj : m_objects)
        if (obj->m_tag == tag && obj->m_activeInHierarchy && !obj->m_destroying)
            out.push_back(obj.get());
    return out;
}

bool Engine::SendMessage(std::string_view objectName, std::string_view handler,
                         std::string_view text) {
    GameObject* target = Find(objectName);
    if (target && m_messageHandlers.Send(*target, handler, std::string(text)) > 0) return true;
    Log::Warning("SendMessage: no receiver for '{}' on object '{}'", handler, objectName);
    return false;
}

std::vector<GameObject*> Engine::rootObjects() const {
    std::vector<GameObject*> out;
    for (auto& obj : m_objects)
        if (!obj->m_transform->parent() && !obj->m_destroying) out.push_back(obj.get());
    return out;
}

// ---------------------------------------------------------------------------------------------
// The frame

void Engine::LoadSceneNow(std::string_view name) {
    MW_ASSERT(!m_inFrame,
              "LoadSceneNow called inside a frame; use SceneManager::LoadScene, which loads at the "
              "end of the frame");
    const SceneManager::Entry* entry = m_scenes.Find(name);
    if (!entry) {
        Log::Error("LoadScene: no scene named '{}'", name);
        return;
    }
    DestroyRoots(true);
    m_scenes.m_active.name = entry->name;
    m_scenes.m_active.buildIndex = static_cast<int>(entry - m_scenes.m_scenes.data());
    m_time.m_levelLoadTime = m_time.m_time;
    auto builder = entry->builder; // the builder may register scenes
    BeginBuild();
    builder(*this);
    EndBuild();
}

template <class F> void Engine::ForEachLive(const std::vector<Component*>& list, F&& f) {
    // Components added during the pass wait for the next one. Index walk: the list may grow
    // (and move) under a callback; removal waits for the end of the frame.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c->m_started && c->m_enabled && !c->m_destroying &&
            c->m_gameObject->m_activeInHierarchy)
            f(*c);
    }
}

void Engine::RunPendingStarts() {
    if (m_pendingStart.empty()) return;
    auto pending = std::move(m_pendingStart);
    m_pendingStart.clear();
    for (auto& ref : pending) {
        Component* c = ref.get();
        if (!c || c->m_started || c->m_destroying) continue;
        if (!c->isActiveAndEnabled()) {
            // Asleep or switched off: it rejoins the queue when it is enabled again, so the
            // hidden screens and templates are not looked at again every frame.
            c->m_waitingStart = true;
            continue;
        }
        c->m_started = true;
        c->Start();
    }
}

void Engine::Step(double realDeltaSeconds) {
    m_inFrame = true;
    Time& t = m_time;
    realDeltaSeconds = std::max(0.0, realDeltaSeconds);
    t.m_realtime += realDeltaSeconds;
    t.m_unscaledDeltaTime =
        static_cast<float>(std::min<double>(realDeltaSeconds, t.m_maximumDeltaTime));
    t.m_deltaTime = t.m_unscaledDeltaTime * t.m_timeScale;
    t.m_unscaledTime += t.m_unscaledDeltaTime;
    t.m_time += t.m_deltaTime;
    ++t.m_frameCount;

    // Results workers handed back since the last frame, before anything of this frame runs.
    m_mainThread.Drain();

    // 2. Fixed steps.
    const int maxSteps =
        std::max(1, static_cast<int>(t.m_maximumDeltaTime / t.m_fixedDeltaTime + 1e-4));
    for (int steps = 0;
         steps < maxSteps && t.m_fixedTime + t.m_fixedDeltaTime <= t.m_time + kTimeSlack; ++steps) {
        t.m_fixedTime += t.m_fixedDeltaTime;
        RunPendingStarts(); // Start is no part of the fixed step: it reads the frame's clock
        t.m_inFixedStep = true;
        ForEachLive(m_fixedUpdaters, [](Component& c) { c.FixedUpdate(); });
        for (auto& s : m_systems)
            s.system->FixedStep(t.m_fixedDeltaTime);
        t.m_inFixedStep = false;
    }
    if (t.m_fixedTime + t.m_fixedDeltaTime <= t.m_time) t.m_fixedTime = t.m_time; // too far behind

    // 3. Input.
    if (m_inputBackend) m_inputBackend->Pump(m_input, t.m_unscaledTime, t.m_frameCount);
    m_input.NewFrame();
    for (auto& s : m_systems)
        s.system->InputStep();

    // 4. Update.
    RunPendingStarts();
    ForEachLive(m_updaters, [](Component& c) { c.Update(); });

    // 5. Coroutines.
    m_coroutines.RunFrameSlot();

    // 6. Animators.
    for (auto& s : m_systems)
        s.system->Animate(t.m_deltaTime);

    // 7. LateUpdate and tweens.
    RunPendingStarts();
    ForEachLive(m_lateUpdaters, [](Component& c) { c.LateUpdate(); });
    for (auto& s : m_systems)
        s.system->AfterLateUpdate(t.m_deltaTime, t.m_unscaledDeltaTime);

    // 8. Render, then one OnGUI pass.
    for (auto& s : m_systems)
        s.system->Render();
    ForEachLive(m_guiDrawers, [](Component& c) { c.OnGUI(); });

    // 9. End of frame.
    EndOfFrame();
}

void Engine::EndOfFrame() {
    m_coroutines.RunEndOfFrame();

    if (!m_delayedDestroys.empty()) {
        auto due = std::stable_partition(
            m_delayedDestroys.begin(), m_delayedDestroys.end(),
            [&](const DelayedDestroy& d) { return m_time.m_time + kTimeSlack < d.at; });
        std::vector<DelayedDestroy> fire(std::make_move_iterator(due),
                                         std::make_move_iterator(m_delayedDestroys.end()));
        m_delayedDestroys.erase(due, m_delayedDestroys.end());
        for (auto& d : fire)
            if (GameObject* go = d.target.get()) MarkDestroying(*go);
    }

    RemoveDestroyed();

    m_inFrame = false;
    if (m_scenes.m_requested) {
        std::string name = std::move(*m_scenes.m_requested);
        m_scenes.m_requested.reset();
        LoadSceneNow(name);
    }

    for (auto& s : m_systems)
        s.system->EndFrame();
}

bool Engine::quitRequested() const {
    return m_quit || (m_inputBackend && m_inputBackend->quitRequested());
}

void Engine::BroadcastApplicationPause(bool paused) {
    ForEachLive(m_components, [paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::BroadcastApplicationFocus(bool focused) {
    ForEachLive(m_components, [focused](Component& c) { c.OnApplicationFocus(focused); });
}

} // namespace engine
