#pragma once
// Templates (prefabs) and text resources by path, as content registers them.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/transform_kind.h"

namespace engine {

class GameObject;

/// A template: a builder that fills a fresh root object. Instantiate runs it.
class Prefab {
public:
    using Builder = std::function<void(GameObject& root)>;
    /// `rootTransform` makes the kind of transform the root is made with (null: a plain one).
    Prefab(std::string path, Builder builder, TransformFactory rootTransform = nullptr);

    const std::string& path() const { return m_path; }
    /// The last segment of the path; the name instances get.
    const std::string& name() const { return m_name; }
    void Build(GameObject& root) const { m_builder(root); }
    TransformFactory rootTransform() const { return m_rootTransform; }

private:
    std::string m_path;
    std::string m_name;
    Builder m_builder;
    TransformFactory m_rootTransform;
};

class Resources {
public:
    /// Registers (or replaces) the template at `path`; its root gets a plain Transform.
    const Prefab& Register(std::string path, Prefab::Builder builder) {
        return Register(std::move(path), std::move(builder), nullptr);
    }
    /// Registers a template whose root is made with a transform of kind T (a UI rect).
    template <class T> const Prefab& Register(std::string path, Prefab::Builder builder) {
        return Register(std::move(path), std::move(builder), &MakeTransform<T>);
    }
    const Prefab& Register(std::string path, Prefab::Builder builder,
                           TransformFactory rootTransform);
    /// nullptr when nothing is registered there.
    const Prefab* Load(std::string_view path) const;
    bool Has(std::string_view path) const { return Load(path) != nullptr; }

    /// A text held in memory under `path` (takes precedence over files).
    void RegisterText(std::string path, std::string text);
    /// The text at `path`: a registered one, else the file `<assets>/<path>` with one of the
    /// extensions "", ".csv", ".txt", ".json". Nothing when neither exists or cannot be read.
    std::optional<std::string> LoadText(std::string_view path) const;

    void setAssetsDir(std::filesystem::path dir) { m_assetsDir = std::move(dir); }
    const std::filesystem::path& assetsDir() const { return m_assetsDir; }

    std::vector<std::string> prefabPaths() const;

    /// Registers (or replaces) a shared asset of type T (a sprite, a texture) at `path`. Each
    /// type has its own paths, so a sprite and its texture may share one.
    template <class T> void Register(std::string path, std::shared_ptr<T> asset) {
        m_assets[std::type_index(typeid(T))][std::move(path)] = {std::move(asset), {}};
    }
    /// The same, made by `make` the first time someone loads it (art that takes a while to draw
    /// is only drawn when a screen needs it).
    template <class T>
    void RegisterLazy(std::string path, std::function<std::shared_ptr<T>()> make) {
        m_assets[std::type_index(typeid(T))][std::move(path)] = {
            nullptr, [make = std::move(make)]() -> std::shared_ptr<void> { return make(); }};
    }
    /// The asset of type T at `path`, or nullptr.
    template <class T> std::shared_ptr<T> Load(std::string_view path) const {
        auto byType = m_assets.find(std::type_index(typeid(T)));
        if (byType == m_assets.end()) return nullptr;
        auto it = byType->second.find(path);
        if (it == byType->second.end()) return nullptr;
        Asset& asset = it->second;
        if (!asset.object && asset.make) asset.object = asset.make();
        return std::static_pointer_cast<T>(asset.object);
    }
    /// Every path holding an asset of type T (made or not yet), in order.
    template <class T> std::vector<std::string> assetPaths() const {
        std::vector<std::string> out;
        if (auto byType = m_assets.find(std::type_index(typeid(T))); byType != m_assets.end())
            for (const auto& entry : byType->second)
                out.push_back(entry.first);
        return out;
    }

private:
    struct Asset {
        std::shared_ptr<void> object;
        std::function<std::shared_ptr<void>()> make; ///< for one registered lazily, until made
    };
    using AssetsByPath = std::map<std::string, Asset, std::less<>>;
    mutable std::map<std::type_index, AssetsByPath> m_assets;
    std::map<std::string, std::unique_ptr<Prefab>, std::less<>> m_prefabs;
    std::map<std::string, std::string, std::less<>> m_texts;
    std::filesystem::path m_assetsDir;
};

} // namespace engine
