/*
 * Keeps scene builders in registration order, so a scene's position in the list is its build
 * index. LoadScene only checks the request and stores a name; no builder runs here, and a later
 * request overwrites one still pending.
 */
#include "engine/core/scene_manager.h"

#include "engine/core/log.h"

namespace engine {

void SceneManager::Register(std::string name, Builder builder) {
    for (auto& e : m_scenes)
        if (e.name == name) {
            // Replaced in place, so the build index does not change.
            e.builder = std::move(builder);
            return;
        }
    m_scenes.push_back({std::move(name), std::move(builder)});
}

bool SceneManager::Has(std::string_view name) const { return Find(name) != nullptr; }

// The pointer aims into the vector: do not hold it across a Register.
const SceneManager::Entry* SceneManager::Find(std::string_view name) const {
    for (auto& e : m_scenes)
        if (e.name == name) return &e;
    return nullptr;
}

void SceneManager::LoadScene(std::string_view name) {
    if (!Find(name)) {
        Log::Error("LoadScene: no scene named '{}'", name);
        return;
    }
    m_requested = std::string(name);
}

void SceneManager::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("LoadScene: no scene with build index {}", buildIndex);
        return;
    }
    m_requested = m_scenes[static_cast<std::size_t>(buildIndex)].name;
}

std::vector<std::string> SceneManager::sceneNames() const {
    std::vector<std::string> out;
    for (auto& e : m_scenes) out.push_back(e.name);
    return out;
}

} // namespace engine
