/*
 * Registers the content templates as the fixture is built, and gives tests the means to inspect
 * what they spawn. WorldVertices gathers the vertices of the meshes under an object and moves them
 * into world space; WorldBox takes its limits from that list, so it bounds the drawn geometry and
 * not the positions of the objects.
 */
#include "tests/content/content_fixture.h"

#include <cmath>

#include "content/content.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"

namespace content_testing {

ContentFixture::ContentFixture() {
    RegisterContent();
}

void ContentFixture::RegisterContent() {
    content::RegisterContent(engine());
}

engine::GameObject& ContentFixture::Spawn(std::string_view path) {
    const engine::Prefab* prefab = engine().resources().Load(path);
    EXPECT_NE(prefab, nullptr) << "no template at " << path;
    // The failure above does not stop the test, so the caller still needs a valid object to refer
    // to.
    if (!prefab) return engine().CreateGameObject("missing " + std::string(path));
    return engine().Instantiate(*prefab);
}

engine::Transform* FindDeep(const engine::Transform& root, std::string_view name) {
    // A child is compared before its own descendants are searched; the root itself is not
    // compared.
    for (engine::Transform* c : root.children()) {
        if (c->gameObject().name() == name) return c;
        if (engine::Transform* found = FindDeep(*c, name)) return found;
    }
    return nullptr;
}

std::vector<WorldVertex> WorldVertices(const engine::GameObject& root) {
    std::vector<WorldVertex> out;
    for (const engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        if (!r->mesh()) continue;
        const glm::mat4& m = r->transform().localToWorldMatrix();
        for (const engine::Vertex& v : r->mesh()->vertices()) {
            // Red sits in the lowest byte and alpha in the highest, so 0xff0000ff unpacks to
            // opaque red.
            const std::uint32_t c = v.color;
            out.push_back({glm::vec3(m * glm::vec4(v.position, 1.f)),
                           engine::Color((c & 0xff) / 255.f, ((c >> 8) & 0xff) / 255.f,
                                         ((c >> 16) & 0xff) / 255.f, ((c >> 24) & 0xff) / 255.f)});
        }
    }
    return out;
}

Box WorldBox(const engine::GameObject& root) {
    Box b;
    for (const WorldVertex& v : WorldVertices(root)) {
        b.min = glm::min(glm::vec3(b.min), glm::vec3(v.position));
        b.max = glm::max(glm::vec3(b.max), glm::vec3(v.position));
    }
    return b;
}

float ColorDistance(const engine::Color& a, const engine::Color& b) {
    // Alpha is left out; black to white gives about 1.73, the largest distance between colours in
    // the 0 to 1 range.
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                     (a.b - b.b) * (a.b - b.b));
}

} // namespace content_testing
