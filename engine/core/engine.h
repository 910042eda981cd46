#pragma once
// The engine: owns the world's objects, the scene manager, time, random numbers, input and the
// subsystems, and runs the frame. There is no global engine: everything reaches it through the
// objects that live in it.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/coroutine_scheduler.h"
#include "engine/core/engine_system.h"
#include "engine/core/game_object.h"
#include "engine/core/main_thread_queue.h"
#include "engine/core/math.h"
#include "engine/core/message_handlers.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "engine/core/scene_manager.h"
#include "engine/core/tags_and_layers.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/transform_kind.h"
#include "engine/platform/input.h"
#include "engine/platform/platform_clock.h"
#include "engine/platform/platform_services.h"

namespace engine {

struct EngineConfig {
    bool headless = true;
    int screenWidth = 1920;
    int screenHeight = 1080;
    std::uint64_t seed = 0x5eed;
    /// The data folder of the default platform services; ask platform().dataFolder() for it.
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir; ///< content shipped with the game
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineConfig& config() const { return m_config; }
    int screenWidth() const { return m_config.screenWidth; }
    int screenHeight() const { return m_config.screenHeight; }
    void setScreenSize(int w, int h);

    Time& time() { return m_time; }
    const Time& time() const { return m_time; }
    Random& random() { return m_random; }
    Input& input() { return m_input; }
    SceneManager& sceneManager() { return m_scenes; }
    Resources& resources() { return m_resources; }
    TagsAndLayers& tagsAndLayers() { return m_tagsAndLayers; }
    CoroutineScheduler& coroutines() { return m_coroutines; }
    /// The wall clock. Held at 2000-01-01T00:00:00Z (advancing with unscaled time) until someone
    /// sets it, so an engine nobody set up never reads the system clock.
    PlatformClock& clock() { return m_clock; }
    const PlatformClock& clock() const { return m_clock; }
    /// Data folder, device identifier, version, OpenURL, reachability. Until SetPlatform, a
    /// FixedPlatformServices on config().dataDir that touches nothing outside.
    PlatformServices& platform() const { return *m_platform; }
    void SetPlatform(std::unique_ptr<PlatformServices> services);
    /// Workers post here; the queue runs their tasks at the start of each Step, before the fixed
    /// steps. It outlives the systems and objects, which must join their workers as they go.
    MainThreadQueue& mainThread() { return m_mainThread; }

    MessageHandlers& messageHandlers() { return m_messageHandlers; }

    /// The enabled components of kind T that registered themselves (see ComponentRegistry).
    template <class T> ComponentRegistry<T>& componentRegistry() {
        for (auto& r : m_componentRegistries)
            if (r.type == std::type_index(typeid(T)))
                return static_cast<ComponentRegistry<T>&>(*r.registry);
        auto registry = std::make_unique<ComponentRegistry<T>>();
        ComponentRegistry<T>& ref = *registry;
        m_componentRegistries.push_back({std::type_index(typeid(T)), std::move(registry)});
        return ref;
    }

    /// The backend whose events feed input (SDL or a script). The engine owns it.
    void SetInputBackend(std::unique_ptr<InputBackend> backend) {
        m_inputBackend = std::move(backend);
    }
    InputBackend* inputBackend() const { return m_inputBackend.get(); }

    // Subsystems, one per type, driven in the order they were added.
    template <class T, class... Args> T& AddSystem(Args&&... args) {
        auto sys = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *sys;
        m_systems.push_back({std::type_index(typeid(T)), std::move(sys)});
        return ref;
    }
    template <class T> T* GetSystem() const {
        for (auto& s : m_systems)
            if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.system.get());
        return nullptr;
    }

    // Objects.
    /// A new active root object (or child of `parent`, local pose identity).
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    /// The same, with a transform of kind T (derived from Transform, e.g. a UI rect); the
    /// object's GetComponent<T>() finds it.
    template <class T> GameObject& CreateGameObject(std::string name, Transform* parent = nullptr) {
        return NewObject(std::move(name), parent, &MakeTransform<T>);
    }
    /// Builds the template as a child of `parent` (or a root); the builder's local pose stands.
    GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    /// Builds the template at a world pose.
    GameObject& Instantiate(const Prefab& prefab, const Vector3& position,
                            const Quaternion& rotation, Transform* parent = nullptr);
    /// Rebuilds the template `original` came from, with its local pose and active flag.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, const Vector3& position,
                            const Quaternion& rotation, Transform* parent = nullptr);

    /// Destroys the object and its children at the end of this frame, or `delay` seconds of
    /// scaled time later.
    void Destroy(GameObject& obj, float delay = 0.f);
    /// Removes one component at the end of this frame. The Transform cannot be destroyed.
    void Destroy(Component& component);
    /// Keeps a root object (and its hierarchy) through scene loads.
    void DontDestroyOnLoad(GameObject& obj);

    /// The active object with this name, or a path "Root/Child/Leaf" from a root.
    GameObject* Find(std::string_view nameOrPath) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    /// Calls the handler `handler` (see MessageHandlers) on every component of the active
    /// object `objectName` with `text`. False, with a warning, when nobody received it.
    bool SendMessage(std::string_view objectName, std::string_view handler,
                     std::string_view text = {});
    /// Components of type T on objects active in the hierarchy (all objects when asked).
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : m_components)
            if (c && !c->m_destroying && (includeInactive || c->gameObject().activeInHierarchy()))
                if (auto* p = dynamic_cast<T*>(c)) out.push_back(p);
        return out;
    }
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : m_components)
            if (c && !c->m_destroying && (includeInactive || c->gameObject().activeInHierarchy()))
                if (auto* p = dynamic_cast<T*>(c)) return p;
        return nullptr;
    }
    /// Root objects in creation order (both the scene's and the kept ones).
    std::vector<GameObject*> rootObjects() const;
    std::size_t objectCount() const { return m_objects.size(); }

    // The frame.
    /// Loads a scene at once (start-up, tests). Not inside a frame, where objects are being
    /// walked: there use SceneManager::LoadScene, which loads at the end of the frame.
    void LoadSceneNow(std::string_view name);
    /// Runs one frame of `realDeltaSeconds` of real time.
    void Step(double realDeltaSeconds);
    void RequestQuit() { m_quit = true; }
    bool quitRequested() const;

    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationFocus(bool focused);

private:
    // The core's own objects tell the engine what changed; nothing else may.
    friend class Component;
    friend class GameObject;
    friend class Transform;
    void OnParentChanged(GameObject& obj);
    void OnComponentAttached(Component& c);
    void OnActiveChanged(GameObject& obj);
    void OnEnabledChanged(Component& c);

    struct SystemEntry {
        std::type_index type;
        std::unique_ptr<EngineSystem> system;
    };
    struct RegistryEntry {
        std::type_index type;
        std::unique_ptr<ComponentRegistryBase> registry;
    };
    struct DelayedDestroy {
        Ref<GameObject> target;
        double at;
    };

    void Register(Object& obj);
    GameObject& NewObject(std::string name, Transform* parent, TransformFactory kind = nullptr);
    GameObject& BuildFromPrefab(const Prefab& prefab, Transform* parent);
    void BeginBuild() { ++m_buildDepth; }
    void EndBuild();

    void RefreshActive(GameObject& obj, bool parentActive);
    void Activate(GameObject& obj);
    void Deactivate(GameObject& obj);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void MarkDestroying(GameObject& obj);

    void RunPendingStarts();
    template <class F> void ForEachLive(const std::vector<Component*>& list, F&& f);
    void EndOfFrame();

    enum class Farewells { Say, Skip };
    void RemoveDestroyed(Farewells farewells = Farewells::Say);
    void SayFarewells(std::vector<Component*>& removedComponents);
    std::vector<GameObject*> CollectFarewellRoots();
    void DestroyNow(GameObject& obj);
    void FreeDestroyed(const std::vector<Component*>& removedComponents);
    void DestroyRoots(bool keepDontDestroyOnLoad);

    EngineConfig m_config;
    ObjectRegistry m_registry;
    Time m_time;
    PlatformClock m_clock;
    Random m_random;
    Input m_input;
    std::unique_ptr<InputBackend> m_inputBackend;
    SceneManager m_scenes;
    Resources m_resources;
    TagsAndLayers m_tagsAndLayers;
    CoroutineScheduler m_coroutines;
    std::unique_ptr<PlatformServices> m_platform;
    MainThreadQueue m_mainThread; ///< before the systems, so it is still there while they close
    std::vector<SystemEntry> m_systems;
    MessageHandlers m_messageHandlers;
    std::vector<RegistryEntry> m_componentRegistries;

    std::vector<std::unique_ptr<GameObject>> m_objects; ///< creation order; owns every object
    std::vector<Component*> m_components; ///< every non-Transform component, creation order
    // The components whose type overrides each per-frame hook, in creation order.
    std::vector<Component*> m_fixedUpdaters, m_updaters, m_lateUpdaters, m_guiDrawers;
    std::vector<Ref<Component>> m_pendingStart;
    std::vector<GameObject*> m_builtDuringBuild;
    std::vector<DelayedDestroy> m_delayedDestroys;
    std::vector<Component*> m_destroyedComponents;
    int m_buildDepth = 0;
    bool m_anyDestroyed = false;
    bool m_quit = false;
    bool m_inFrame = false; ///< from the start of Step until the end-of-frame scene load
};

} // namespace engine
