/*
 * Turns the registered components into sorted, batched passes, one per camera, and hands them to
 * the backend. Components, cameras and lights are held as plain pointers, so they must unregister
 * before they are destroyed. Render orders the cameras and calls DrawCamera for each, which culls,
 * sorts and builds geometry in the shared m_frame, then submits the pass. DrawOverlay, EndFrame
 * and ReadPixels go straight to the backend, and the overlay has to come after Render and before
 * EndFrame.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <chrono>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/assert.h"
#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/camera_interface_source.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

/// The six planes of a view-projection matrix (OpenGL clip space), normals pointing inwards.
struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& vp) {
        const glm::mat4 m = glm::transpose(vp);
        // With the matrix transposed, m[i] is row i of vp. A clip-space point is inside when -w <=
        // x <= w, and likewise for y and z, so row 3 plus or minus another row is positive inside.
        // The planes are not normalised, because Intersects needs just the sign.
        planes[0] = m[3] + m[0];
        planes[1] = m[3] - m[0];
        planes[2] = m[3] + m[1];
        planes[3] = m[3] - m[1];
        planes[4] = m[3] + m[2];
        planes[5] = m[3] - m[2];
    }
    // Tests the box corner farthest along each plane's normal; if even that is outside, the whole
    // box is. With normal (1, 0, 0), p.w = 5 and extent 2, a centre at x = -6 gives 1 and stays,
    // while x = -8 gives -1 and is rejected. A box near a frustum corner can pass without being in
    // view.
    bool Intersects(const Bounds& b) const {
        if (b.empty) return false;
        const glm::vec3 c = b.center(), e = b.extents();
        for (const glm::vec4& p : planes) {
            const glm::vec3 n(p);
            if (glm::dot(n, c) + glm::dot(glm::abs(n), e) + p.w < 0.f) return false;
        }
        return true;
    }
};

// Erasing keeps the others in order, which sun() and the ties between cameras rely on. An item
// that is not in the list is ignored.
template <class T> void RemoveFrom(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

InstanceData MakeInstance(const glm::mat4& model) {
    InstanceData d;
    d.model = model;
    // The inverse transpose keeps normals perpendicular to the surface under uneven scale: a scale
    // of (2, 1, 1) multiplies them by (0.5, 1, 1), so they may not be unit length.
    const glm::mat3 n = glm::inverseTranspose(glm::mat3(model));
    for (int i = 0; i < 3; ++i)
        d.normal[i] = glm::vec4(n[i], 0.f);
    return d;
}

} // namespace

struct Renderer::Frame {
    struct Item {
        const RenderComponent* component;
        const Material* material;
        const Mesh* mesh; ///< for mesh renderers
        int queue;
        float distance; ///< squared, from the camera to the bounds' centre
        // Sort keys that depend only on the order things were made and registered in, so a
        // seeded run draws the same sequence every time, wherever the allocator put them.
        std::uint64_t materialId;
        std::uint64_t meshId; ///< 0 for particles and lines
        std::uint64_t registration;
    };
    std::vector<Item> opaque, blended;
    std::vector<DrawCommand> commands;
    std::vector<InstanceData> instances;
    std::vector<DynamicVertex> dynamic;
    InterfaceGeometry canvases; ///< the interface the camera shows
};

Renderer::Renderer(Engine& engine, std::unique_ptr<RenderBackend> backend)
    : m_engine(engine), m_backend(std::move(backend)), m_frame(std::make_unique<Frame>()) {
    MW_ASSERT(m_backend, "Renderer needs a backend (CreateNullBackend for headless runs)");
    // Components enabled before the renderer existed register now.
    for (auto* c : engine.FindObjectsOfType<RenderComponent>())
        if (c->enabled()) Register(*c);
    for (auto* c : engine.FindObjectsOfType<Camera>())
        if (c->enabled()) Register(*c);
    for (auto* l : engine.FindObjectsOfType<Light>())
        if (l->enabled()) Register(*l);
}

// Components may outlive the renderer, and their destructor and OnDisable follow m_registeredWith,
// so without this they would call into a destroyed object.
Renderer::~Renderer() {
    for (RenderComponent* c : m_renderers)
        c->m_registeredWith = nullptr;
}

void Renderer::setDrawableSize(int width, int height) {
    m_drawableSize = {width, height};
}

glm::ivec2 Renderer::drawableSize() const {
    // Both sides must be positive for the stored size to count; (0, 600) falls back to the
    // engine's screen size as a whole.
    if (m_drawableSize.x > 0 && m_drawableSize.y > 0) return m_drawableSize;
    return {std::max(1, m_engine.screenWidth()), std::max(1, m_engine.screenHeight())};
}

// The stored index lets Unregister find the slot without a search. m_registration grows each time,
// so a component that is disabled and enabled again sorts as the newest.
void Renderer::Register(RenderComponent& c) {
    if (c.m_registeredWith) return;
    c.m_registeredWith = this;
    c.m_registryIndex = m_renderers.size();
    c.m_registration = ++m_registrations;
    m_renderers.push_back(&c);
}

void Renderer::Unregister(RenderComponent& c) {
    if (c.m_registeredWith != this) return;
    // Swap-remove keeps this O(1); the list's order does not matter, drawing sorts by keys that
    // do not depend on it.
    const std::size_t i = c.m_registryIndex;
    // With slots A, B, C and A leaving, C moves to slot 0 and its index follows. When c is itself
    // the last, it is written onto itself and then popped.
    RenderComponent* last = m_renderers.back();
    m_renderers[i] = last;
    last->m_registryIndex = i;
    m_renderers.pop_back();
    c.m_registeredWith = nullptr;
}

void Renderer::Register(Camera& c) {
    if (std::find(m_cameras.begin(), m_cameras.end(), &c) == m_cameras.end())
        m_cameras.push_back(&c);
}
void Renderer::Unregister(Camera& c) {
    RemoveFrom(m_cameras, &c);
}
void Renderer::Register(Light& l) {
    if (std::find(m_lights.begin(), m_lights.end(), &l) == m_lights.end()) m_lights.push_back(&l);
}
void Renderer::Unregister(Light& l) {
    RemoveFrom(m_lights, &l);
}

// Cameras with a target texture do not count. The first registered camera with the tag wins at
// once; otherwise the lowest depth does, and the strict comparison leaves equal depths to the
// earlier one.
Camera* Renderer::mainCamera() const {
    Camera* best = nullptr;
    for (Camera* c : m_cameras) {
        if (c->targetTexture()) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!best || c->depth < best->depth) best = c;
    }
    return best;
}

// The longest registered light; when it unregisters, the next in the list takes over.
Light* Renderer::sun() const {
    return m_lights.empty() ? nullptr : m_lights.front();
}

std::vector<RenderComponent*> Renderer::VisibleFor(const Camera& camera) const {
    std::vector<RenderComponent*> out;
    const Frustum frustum(camera.viewProjectionMatrix());
    for (RenderComponent* c : m_renderers)
        if (c->material() && camera.DrawsLayer(c->gameObject().layer()) &&
            frustum.Intersects(c->worldBounds()))
            out.push_back(c);
    // Swap-removal shuffles m_renderers, so sorting by instance ID makes the result repeatable.
    std::sort(out.begin(), out.end(), [](const RenderComponent* a, const RenderComponent* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    });
    return out;
}

void Renderer::Render() {
    // Cleared before the early return, so a backend that wants no draws reports zeros instead of
    // old numbers.
    m_stats = {};
    // Headless: preparing draws nobody looks at was most of a frame.
    if (!m_backend->wantsDraws()) return;
    const Clock::time_point start = Clock::now();
    const glm::ivec2 size = drawableSize();

    double backend = 0.0;
    {
        const Clock::time_point b0 = Clock::now();
        m_backend->BeginFrame(size.x, size.y);
        backend += Ms(Clock::now() - b0);
    }
    if (m_interfaceSource) m_interfaceSource->BeginInterfaceFrame();

    // Cameras that film into textures first, so the window's cameras and the UI see this frame.
    std::vector<Camera*> order = m_cameras;
    // Stable, so cameras of the same group and depth keep their registration order.
    std::stable_sort(order.begin(), order.end(), [](const Camera* a, const Camera* b) {
        const bool ta = a->targetTexture() != nullptr, tb = b->targetTexture() != nullptr;
        if (ta != tb) return ta;
        return a->depth < b->depth;
    });
    for (Camera* cam : order) {
        ++m_stats.cameras;
        // DrawCamera adds its backend time to this field, and `backend` sums it over the cameras
        // together with BeginFrame. A frame of 10 ms with 6 ms in the backend leaves cpuMs at 4.
        m_stats.backendMs = 0.0;
        DrawCamera(*cam, *m_frame);
        backend += m_stats.backendMs;
    }
    m_stats.backendMs = backend;
    m_stats.cpuMs = Ms(Clock::now() - start) - backend;
}

// Culls and sorts into f, turns the sorted items into commands, instances and vertices, adds the
// interface, then fills and submits the pass. Counts are added to m_stats, so Render must have
// reset it for the frame.
void Renderer::DrawCamera(const Camera& camera, Frame& f) {
    f.opaque.clear();
    f.blended.clear();
    f.commands.clear();
    f.instances.clear();
    f.dynamic.clear();
    f.canvases.Clear();

    const Transform& camTf = camera.transform();
    const glm::vec3 camPos = camTf.position();
    const glm::mat4 view = camera.viewMatrix();
    const glm::mat4 proj = camera.projectionMatrix();
    const Frustum frustum(proj * view);

    for (const RenderComponent* c : m_renderers) {
        const Material* mat = c->material().get();
        if (!mat || !camera.DrawsLayer(c->gameObject().layer())) {
            ++m_stats.culled;
            continue;
        }
        const Mesh* mesh = nullptr;
        // The kind decides the casts here and in emitDynamic, so a subclass must pass the Kind
        // that matches its type.
        if (c->kind() == RenderComponent::Kind::Mesh) {
            mesh = static_cast<const MeshRenderer*>(c)->mesh().get();
            if (!mesh || mesh->indices().empty()) continue;
        }
        const Bounds b = c->worldBounds();
        if (!frustum.Intersects(b)) {
            ++m_stats.culled;
            continue;
        }
        ++m_stats.visible;
        const glm::vec3 d = glm::vec3(b.center()) - camPos;
        Frame::Item item{c,
                         mat,
                         mesh,
                         mat->queue(),
                         glm::dot(d, d),
                         mat->id(),
                         mesh ? mesh->id() : 0,
                         c->m_registration};
        // An opaque material with a queue at or past Transparent still goes to the blended list,
        // so it is drawn after the opaque items.
        if (mat->blend == BlendMode::Opaque && mat->queue() < RenderQueue::Transparent)
            f.opaque.push_back(item);
        else
            f.blended.push_back(item);
    }

    // Opaque: by queue, then state (material, mesh) so equal ones become one instanced draw.
    std::sort(f.opaque.begin(), f.opaque.end(), [](const Frame::Item& a, const Frame::Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.materialId != b.materialId) return a.materialId < b.materialId;
        if (a.meshId != b.meshId) return a.meshId < b.meshId;
        // Distance comes after material and mesh, so nearest first holds within one batch; putting
        // it earlier would split batches. Registration decides exact ties because std::sort does
        // not keep equal items in order.
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.registration < b.registration;
    });
    // Blended: by queue, then back to front.
    std::sort(f.blended.begin(), f.blended.end(), [](const Frame::Item& a, const Frame::Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.registration < b.registration;
    });

    const glm::vec3 camRight = camTf.right(), camUp = camTf.up(), camFwd = camTf.forward();

    // Extends the last command when material and mesh match and the new instance follows directly
    // on its range. Meshes A, A, B, A with one material give three commands with counts 2, 1 and
    // 1; in the opaque list, sorting brings the A items together.
    auto emitMesh = [&](const Frame::Item& it) {
        const auto& model = it.component->transform().localToWorldMatrix();
        if (!f.commands.empty()) {
            DrawCommand& last = f.commands.back();
            if (last.kind == DrawKind::Mesh && last.material == it.material &&
                last.mesh == it.mesh && last.first + last.count == f.instances.size()) {
                f.instances.push_back(MakeInstance(model));
                ++last.count;
                m_stats.triangles += it.mesh->triangleCount();
                ++m_stats.instances;
                return;
            }
        }
        DrawCommand cmd{DrawKind::Mesh, it.material, it.mesh,
                        static_cast<std::uint32_t>(f.instances.size()), 1};
        f.instances.push_back(MakeInstance(model));
        f.commands.push_back(cmd);
        m_stats.triangles += it.mesh->triangleCount();
        ++m_stats.instances;
    };

    auto quad = [&](const glm::vec3& bl, const glm::vec3& br, const glm::vec3& tr,
                    const glm::vec3& tl, std::uint32_t color) {
        const DynamicVertex v[4] = {
            {bl, {0, 0}, color}, {br, {1, 0}, color}, {tr, {1, 1}, color}, {tl, {0, 1}, color}};
        f.dynamic.insert(f.dynamic.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
    };

    auto emitParticles = [&](const ParticleSystem& ps) {
        const glm::quat rot = ps.transform().rotation();
        const bool local = ps.simulationSpace == SimulationSpace::Local;
        for (const Particle& p : ps.particles()) {
            const float t = p.ageFraction();
            const Color col = p.color * Color::Lerp(ps.colorStart, ps.colorEnd, t);
            if (col.a <= 0.f) continue;
            // Half the edge length, since corners lie s to either side of pos: a size of 2 with a
            // scale of 1 gives a billboard 2 units wide.
            const float s = p.size * Mathf::LerpUnclamped(ps.sizeStart, ps.sizeEnd, t) * 0.5f;
            if (s <= 0.f) continue;
            const glm::vec3 pos = ps.WorldPosition(p);
            const std::uint32_t packed = col.ToRGBA8();
            ++m_stats.particles;
            switch (ps.renderMode) {
            case ParticleRenderMode::Billboard: {
                glm::vec3 r = camRight * s, u = camUp * s;
                if (p.rotation != 0.f) {
                    // Turns both axes within the view plane; at 90 degrees r becomes the old u and
                    // u the old -r, counter-clockwise on screen.
                    const float a = glm::radians(p.rotation), c = std::cos(a), sn = std::sin(a);
                    const glm::vec3 r2 = r * c + u * sn, u2 = u * c - r * sn;
                    r = r2;
                    u = u2;
                }
                quad(pos - r - u, pos + r - u, pos + r + u, pos - r + u, packed);
                break;
            }
            case ParticleRenderMode::Stretched: {
                // Local particles keep their velocity in the object's space, so it needs the
                // object's rotation to become a world direction.
                glm::vec3 vel = local ? rot * glm::vec3(p.velocity) : glm::vec3(p.velocity);
                const float speed = glm::length(vel);
                const glm::vec3 axis = speed > 1e-5f ? vel / speed : camUp;
                // With s = 0.5, lengthScale 2, speed 4 and speedScale 0.1 the streak is 2 + 0.4 =
                // 2.4 units long. It trails behind pos, which marks its head.
                const float length = 2.f * s * ps.lengthScale + speed * ps.speedScale;
                // Perpendicular to both the axis and the line of sight, which turns the quad
                // towards the camera. Looking straight along the axis the cross product vanishes,
                // and camRight takes its place.
                glm::vec3 side = glm::cross(axis, pos - camPos);
                const float sl = glm::length(side);
                side = sl > 1e-6f ? side / sl * s : camRight * s;
                const glm::vec3 tail = pos - axis * length;
                quad(tail - side, tail + side, pos + side, pos - side, packed);
                break;
            }
            case ParticleRenderMode::Horizontal: {
                const glm::vec3 x(s, 0, 0), z(0, 0, s);
                quad(pos - x - z, pos + x - z, pos + x + z, pos - x + z, packed);
                break;
            }
            }
        }
    };

    auto emitLine = [&](const LineRenderer& line) {
        const std::size_t n = line.positions.size();
        if (n < 2) return;
        // A loop visits the first point again to close: 3 points give indices 0, 1, 2, 0 and three
        // segments. Having at least 2 entries keeps the division by count - 1 valid.
        const std::size_t count = line.loop ? n + 1 : n;
        std::vector<glm::vec3> pts(count);
        for (std::size_t i = 0; i < count; ++i)
            pts[i] = line.WorldPoint(i % n);
        glm::vec3 prevL{}, prevR{};
        std::uint32_t prevC = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(count - 1);
            // Inner points take the direction from the previous to the next point, which evens out
            // the bend; the ends use their single neighbour.
            const glm::vec3 a = pts[i == 0 ? 0 : i - 1], b = pts[i + 1 < count ? i + 1 : count - 1];
            glm::vec3 tangent = b - a;
            if (glm::length(tangent) < 1e-6f) tangent = camFwd;
            glm::vec3 side = glm::cross(tangent, pts[i] - camPos);
            const float sl = glm::length(side);
            side = sl > 1e-6f ? side / sl : camRight;
            side *= Mathf::Lerp(line.startWidth, line.endWidth, t) * 0.5f;
            const glm::vec3 l = pts[i] - side, r = pts[i] + side;
            const std::uint32_t c = Color::Lerp(line.startColor, line.endColor, t).ToRGBA8();
            if (i > 0) {
                // Starts from the previous point's edge, so neighbouring quads meet without a gap.
                // u runs from 0 to 1 over each segment and v across the width.
                const DynamicVertex v[4] = {
                    {prevL, {0, 0}, prevC}, {prevR, {0, 1}, prevC}, {r, {1, 1}, c}, {l, {1, 0}, c}};
                f.dynamic.insert(f.dynamic.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
            }
            prevL = l;
            prevR = r;
            prevC = c;
        }
    };

    auto emitDynamic = [&](const Frame::Item& it) {
        const std::size_t before = f.dynamic.size();
        if (it.component->kind() == RenderComponent::Kind::Particles)
            emitParticles(*static_cast<const ParticleSystem*>(it.component));
        else
            emitLine(*static_cast<const LineRenderer*>(it.component));
        const auto added = static_cast<std::uint32_t>(f.dynamic.size() - before);
        if (added == 0) return;
        m_stats.triangles += static_cast<int>(added / 3);
        if (!f.commands.empty()) {
            DrawCommand& last = f.commands.back();
            // Vertices that follow on directly under the same material join the last command; a
            // mesh drawn in between ends the run, which keeps the drawing order.
            if (last.kind == DrawKind::Dynamic && last.material == it.material &&
                last.first + last.count == before) {
                last.count += added;
                return;
            }
        }
        f.commands.push_back(
            {DrawKind::Dynamic, it.material, nullptr, static_cast<std::uint32_t>(before), added});
    };

    for (const Frame::Item& it : f.opaque) {
        if (it.mesh)
            emitMesh(it);
        else
            emitDynamic(it);
    }
    for (const Frame::Item& it : f.blended) {
        if (it.mesh)
            emitMesh(it);
        else
            emitDynamic(it);
    }
    m_stats.drawCalls += static_cast<int>(f.commands.size());
    if (m_interfaceSource) {
        m_interfaceSource->AppendInterface(camera, f.canvases);
        m_stats.drawCalls += static_cast<int>(f.canvases.batches().size());
        m_stats.triangles += static_cast<int>(f.canvases.vertices().size() / 3);
    }

    RenderPass pass;
    pass.target = camera.targetTexture().get();
    const glm::ivec2 full =
        pass.target ? glm::ivec2(pass.target->width(), pass.target->height()) : drawableSize();
    // Adding 0.5 before the cast rounds to the nearest pixel: 0.25 of 1001 is 250.25 and gives
    // 250, while 0.75 is 750.75 and gives 751.
    pass.viewport = {static_cast<int>(camera.rect.x * full.x + 0.5f),
                     static_cast<int>(camera.rect.y * full.y + 0.5f), camera.pixelSize().x,
                     camera.pixelSize().y};
    pass.clear = camera.clearFlags;
    pass.clearColor = camera.backgroundColor;
    pass.view = view;
    pass.projection = proj;
    pass.cameraPosition = camPos;
    if (const Light* l = sun()) {
        pass.lightDirection = l->direction();
        pass.lightColor = l->color * l->intensity;
    } else {
        pass.lightDirection = m_settings.defaultLightDirection.normalized();
        pass.lightColor = m_settings.defaultLightColor;
    }
    // Scaling by intensity may have changed alpha, so it is set back to 1.
    pass.lightColor.a = 1.f;
    pass.settings = &m_settings;
    pass.commands = f.commands;
    pass.instances = f.instances;
    pass.dynamicVertices = f.dynamic;
    pass.interfaceVertices = f.canvases.vertices();
    pass.interfaceBatches = f.canvases.batches();

    const Clock::time_point b0 = Clock::now();
    m_backend->DrawPass(pass);
    m_stats.backendMs += Ms(Clock::now() - b0);
}

// wantsDraws is not asked here, so a backend that wants no draws can get EndFrame without a
// BeginFrame.
void Renderer::EndFrame() {
    m_backend->EndFrame();
}

void Renderer::DrawOverlay(std::span<const OverlayVertex> triangles, const Texture* texture,
                           const glm::ivec4* scissor) {
    m_backend->DrawOverlay(triangles, texture, scissor);
}

bool Renderer::ReadPixels(const RenderTexture* target, PixelImage& out, std::string& error) {
    return m_backend->ReadPixels(target, out, error);
}

} // namespace engine
