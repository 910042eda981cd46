#pragma once
// The tools every model builder shares: the few materials all models are drawn with, shape
// helpers on top of MeshBuilder, and the calls that hang parts and anchors on a model root.
//
// Models carry their colours as vertex colours and share a handful of materials, so identical
// parts (every cone, every lamp post) batch into one instanced draw and a whole bike body is a
// single draw. Meshes are built once when the templates are registered and shared by every
// instance.
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_builder.h"

namespace content::models {

/// The materials shared by every model; colours come from the meshes' vertex colours.
struct Surfaces {
    std::shared_ptr<engine::Material> solid;  ///< lit, opaque
    std::shared_ptr<engine::Material> glow;   ///< lamps, screens, lit windows: ignores the light
    std::shared_ptr<engine::Material> glass;  ///< lit, alpha from the vertex colour
    std::shared_ptr<engine::Material> shadow; ///< soft dark blob lying under vehicles and props
    std::shared_ptr<engine::Material> halo;   ///< additive soft dot: light pools, glows
    std::shared_ptr<engine::Mesh> groundQuad; ///< 1 x 1, lying flat, facing up (shadows, pools)

    static std::shared_ptr<const Surfaces> Make();
};

/// A value made on first use: templates build their meshes when they are first instantiated,
/// so registering every template stays cheap and a race builds only what it shows. Shared by
/// the template's builder (through a shared_ptr); single-threaded like the rest of the engine.
template <class T> class Lazy {
public:
    explicit Lazy(std::function<T()> make) : m_make(std::move(make)) {}
    const T& get() {
        if (!m_value) m_value.emplace(m_make());
        return *m_value;
    }
    bool made() const { return m_value.has_value(); }

private:
    std::function<T()> m_make;
    std::optional<T> m_value;
};

template <class T> std::shared_ptr<Lazy<T>> MakeLazy(std::function<T()> make) {
    return std::make_shared<Lazy<T>>(std::move(make));
}

/// A placement whose local +y axis runs from `a` to `b`, centred between them (for cylinders and
/// capsules strung between two points); `a` and `b` must differ.
engine::Placement Between(const engine::Vector3& a, const engine::Vector3& b);

/// A placement whose local +y runs from `a` to `b` and whose local +z leans as close to `up` as
/// it can: flat parts (leaves, boards, blades) strung between two points.
engine::Placement Along(const engine::Vector3& a, const engine::Vector3& b,
                        const engine::Vector3& up,
                        const engine::Vector3& scale = engine::Vector3::one());

/// A round tube from `a` to `b`.
void AddTube(engine::MeshBuilder& b, const engine::Vector3& from, const engine::Vector3& to,
             float radius, int segments = 8);

/// A chain of tubes through `points` with a ball at every bend (frames, rails, exhaust pipes).
void AddTubePath(engine::MeshBuilder& b, std::span<const engine::Vector3> points, float radius,
                 int segments = 8);

/// A side profile drawn in the (z, y) plane (z forward, y up, either winding) made solid across
/// x: `width` wide, centred on x = `centerX`. `bevel` cuts the long edges at 45 degrees, which
/// is what makes tanks, fairings and car bodies read as rounded with flat shading.
void AddProfile(engine::MeshBuilder& b, std::span<const engine::Vector2> zy, float width,
                float centerX = 0.f, float bevel = 0.f);

/// The outline moved inwards by `distance` (mitred corners); the outline is made
/// counter-clockwise first.
std::vector<engine::Vector2> Inset(std::span<const engine::Vector2> outline, float distance);

/// The part of the outline on the side of the line through `point` that `normal` points to
/// (z, y coordinates): splits a panel into two-tone paint along a straight seam.
std::vector<engine::Vector2> ClipOutline(std::span<const engine::Vector2> outline,
                                         const engine::Vector2& point,
                                         const engine::Vector2& normal);

/// Ellipse-ish outline of `count` points around (cz, cy) with radii (rz, ry), counter-clockwise.
std::vector<engine::Vector2> Oval(float cz, float cy, float rz, float ry, int count = 16);

/// A child object drawing `mesh` with `material` at a local pose.
engine::GameObject& AddPart(engine::GameObject& parent, std::string name,
                            std::shared_ptr<engine::Mesh> mesh,
                            std::shared_ptr<engine::Material> material,
                            const engine::Vector3& position = engine::Vector3::zero(),
                            const engine::Vector3& euler = engine::Vector3::zero());

/// An empty child marking a point of the model that game code looks up by name.
engine::Transform& AddAnchor(engine::GameObject& parent, std::string name,
                             const engine::Vector3& position,
                             const engine::Vector3& euler = engine::Vector3::zero());

/// A soft shadow blob lying on the ground (y = 0) under the parent, `width` by `length`.
engine::GameObject& AddBlobShadow(engine::GameObject& parent, const Surfaces& surfaces, float width,
                                  float length, float z = 0.f);

} // namespace content::models
