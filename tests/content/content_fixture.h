#pragma once
// A headless engine with every content template registered, and the lookups the content
// tests share.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/color.h"
#include "engine/render/mesh.h"
#include "tests/support/headless_fixture.h"

namespace content_testing {

class ContentFixture : public testing_support::HeadlessFixture {
protected:
    /// Registers every content template with the fixture's engine.
    ContentFixture();
    /// Registers again (after a test changed the tables the content reads).
    void RegisterContent();

    /// An instance of the template at `path`, a root at the origin; fails the test when absent.
    engine::GameObject& Spawn(std::string_view path);
};

/// The first descendant (depth first) named `name`, or nullptr.
engine::Transform* FindDeep(const engine::Transform& root, std::string_view name);

/// World-space box around every mesh drawn under `root` (its own included).
struct Box {
    engine::Vector3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
    bool empty() const { return min.x > max.x; }
    engine::Vector3 size() const { return glm::vec3(max) - glm::vec3(min); }
};
Box WorldBox(const engine::GameObject& root);

/// Every vertex of every mesh under `root`, in world space, with its vertex colour.
struct WorldVertex {
    engine::Vector3 position;
    engine::Color color;
};
std::vector<WorldVertex> WorldVertices(const engine::GameObject& root);

/// Colour distance (RGB, Euclidean).
float ColorDistance(const engine::Color& a, const engine::Color& b);

} // namespace content_testing
