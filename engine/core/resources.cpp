/*
 * Keeps prefabs and texts in maps keyed by path. Each prefab lives in its own heap allocation, so
 * the references and pointers handed out stay valid as further paths are registered. Text lookups
 * try the in-memory map first, then read from disk on every call without storing the result. A
 * path that is not found gives nullptr or nullopt, not an error.
 */
#include "engine/core/resources.h"

#include <fstream>
#include <sstream>

namespace engine {

Prefab::Prefab(std::string path, Builder builder, TransformFactory rootTransform)
    : m_path(std::move(path)), m_builder(std::move(builder)), m_rootTransform(rootTransform) {
    // "ui/menu/Button" gives "Button"; a path ending in a slash gives an empty name.
    auto slash = m_path.find_last_of('/');
    m_name = slash == std::string::npos ? m_path : m_path.substr(slash + 1);
}

const Prefab& Resources::Register(std::string path, Prefab::Builder builder,
                                  TransformFactory rootTransform) {
    // A replaced template keeps its address: objects built from it still point at it.
    if (auto it = m_prefabs.find(path); it != m_prefabs.end()) {
        *it->second = Prefab(path, std::move(builder), rootTransform);
        return *it->second;
    }
    auto prefab = std::make_unique<Prefab>(path, std::move(builder), rootTransform);
    // Taken before the move below: ownership changes hands, but the Prefab itself stays where it
    // is.
    const Prefab& ref = *prefab;
    m_prefabs[std::move(path)] = std::move(prefab);
    return ref;
}

const Prefab* Resources::Load(std::string_view path) const {
    auto it = m_prefabs.find(path);
    return it == m_prefabs.end() ? nullptr : it->second.get();
}

void Resources::RegisterText(std::string path, std::string text) {
    m_texts[std::move(path)] = std::move(text);
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    if (auto it = m_texts.find(path); it != m_texts.end()) return it->second;
    if (m_assetsDir.empty() || path.empty()) return std::nullopt;
    // Resource paths are relative names inside the assets folder, never a way out of it.
    std::filesystem::path rel(path);
    if (rel.is_absolute()) return std::nullopt;
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    // The bare path comes first, then .csv ahead of .txt and .json when several exist.
    for (const char* ext : {"", ".csv", ".txt", ".json"}) {
        std::filesystem::path file = m_assetsDir / (std::string(path) + ext);
        // With an error_code, a failed lookup counts as "no such file" instead of throwing.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        std::ifstream in(file, std::ios::binary);
        if (!in) continue;
        std::ostringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    return std::nullopt;
}

std::vector<std::string> Resources::prefabPaths() const {
    std::vector<std::string> out;
    for (auto& [path, p] : m_prefabs)
        out.push_back(path);
    return out;
}

} // namespace engine
