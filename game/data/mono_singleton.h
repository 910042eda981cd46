#pragma once
// Find-or-create singleton base of a component type T (T derives from MonoSingleton<T> and
// names itself in `static constexpr std::string_view kTypeName`).
#include <mutex>
#include <string>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace motoway {

template <class T> class MonoSingleton : public engine::Component {
public:
    /// The instance in `engine`: the one taken before, else the first active T in the loaded
    /// objects, else a new object named after T with a T added (its Awake runs at once).
    static T& Instance(engine::Engine& engine) {
        std::lock_guard<std::recursive_mutex> guard(lockItem);
        if (!instance) {
            instance = engine.FindObjectOfType<T>();
            if (engine.FindObjectsOfType<T>().size() > 1) {
                engine::Log::Error("{}的实例在当前场景不唯一", T::kTypeName);
                return *instance;
            }
            if (!instance) {
                engine::GameObject& go = engine.CreateGameObject(std::string(T::kTypeName));
                // Awake may already have taken the slot (a T that asks for itself); keep that.
                T& made = go.AddComponent<T>();
                if (!instance) instance = &made;
            }
        }
        return *instance;
    }

    /// The instance taken so far, or nullptr.
    static T* Existing() { return instance; }

protected:
    void OnDestroy() override {
        std::lock_guard<std::recursive_mutex> guard(lockItem);
        if (instance == this) instance = nullptr;
    }

private:
    /// Recursive, because an Awake run inside Instance may ask for Instance again.
    static inline std::recursive_mutex lockItem;
    /// Cleared by the instance's OnDestroy, so it never outlives its object.
    static inline T* instance = nullptr;
};

} // namespace motoway
