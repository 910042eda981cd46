#pragma once
// Scenes by name. A scene is a builder that makes its objects; LoadScene swaps scenes at the
// end of the frame, keeping only objects marked DontDestroyOnLoad.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

struct Scene {
    std::string name;
    int buildIndex = -1; ///< registration order
    bool isLoaded() const { return buildIndex >= 0; }
};

class SceneManager {
public:
    using Builder = std::function<void(Engine&)>;

    /// Registers (or replaces) the scene `name`; the first registration fixes its build index.
    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;
    /// Asks for `name` at the end of this frame. An unknown name is an error log and is ignored.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);

    const Scene& GetActiveScene() const { return m_active; }
    int sceneCountInBuildSettings() const { return static_cast<int>(m_scenes.size()); }
    std::vector<std::string> sceneNames() const;

private:
    friend class Engine;
    struct Entry {
        std::string name;
        Builder builder;
    };
    const Entry* Find(std::string_view name) const;

    std::vector<Entry> m_scenes;
    Scene m_active;
    std::optional<std::string> m_requested;
};

} // namespace engine
