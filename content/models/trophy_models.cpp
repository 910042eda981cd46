/*
 * Registers the trophy prefabs, taking the shape and the finish of each from its index. A shape is
 * a plain function that adds solids to a builder; it runs after the plinth has been added, so both
 * end up in one mesh. Metal and inlay differ in vertex colour alone, which lets the trophies share
 * a single material. A mesh is made lazily through its factory.
 */
#include "content/models/trophy_models.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/models/model_kit.h"
#include "content/models/palette.h"
#include "content/models/prefab_paths.h"
#include "engine/core/engine.h"

namespace content::models {

namespace p = palette;
using engine::Color;
using engine::GameObject;
using engine::MeshBuilder;
using engine::Placement;
using engine::Vector2;
using engine::Vector3;

namespace {

struct Finish {
    Color metal;
    Color shade; ///< darker inlay of the same metal
};

// Indexed by finish number, so the order decides which trophies get which metal.
const std::array<Finish, kTrophyFinishes> kFinishes = {{
    {Color::Hex(0xc9803e), Color::Hex(0x7a4620)}, // bronze
    {Color::Hex(0xd3d8df), Color::Hex(0x7d8590)}, // silver
    {Color::Hex(0xf4c542), Color::Hex(0xa8731b)}, // gold
    {Color::Hex(0xe3f1ff), Color::Hex(0x8fb3d9)}, // platinum
    {Color::Hex(0xe0345a), Color::Hex(0x8a1230)}, // ruby
    {Color::Hex(0x7ff0e6), Color::Hex(0x2c9c99)}, // diamond
}};

// The two steps end at y = 0.16 and 0.26, and the shapes are placed by hand to suit that top, so a
// change of height here means moving them too. The small plate stands 0.007 out of the front face.
void AddPlinth(MeshBuilder& b, const Finish& f) {
    b.color = p::kInk;
    b.AddBox({0.5f, 0.16f, 0.5f}, Placement::At({0.f, 0.08f, 0.f}));
    b.color = p::kCharcoal;
    b.AddBox({0.42f, 0.1f, 0.42f}, Placement::At({0.f, 0.21f, 0.f}));
    b.color = f.metal;
    b.AddBox({0.26f, 0.07f, 0.01f}, Placement::At({0.f, 0.09f, 0.252f}));
}

void Cup(MeshBuilder& b, const Finish& f) {
    // Pairs of radius and height, turned about the y axis. The first and last radius are 0, which
    // closes the cup at the foot and across the rim.
    const std::array<Vector2, 10> profile = {
        Vector2(0.f, 0.26f),   Vector2(0.13f, 0.26f), Vector2(0.12f, 0.3f), Vector2(0.04f, 0.34f),
        Vector2(0.035f, 0.5f), Vector2(0.1f, 0.56f),  Vector2(0.2f, 0.7f),  Vector2(0.25f, 0.92f),
        Vector2(0.24f, 0.95f), Vector2(0.f, 0.95f)};
    b.color = f.metal;
    b.AddLathe(profile, 14);
    // Each handle is a whole ring standing upright. Its centre is near the cup's wall, so the
    // inner half is hidden inside the cup.
    for (float s : {-1.f, 1.f})
        b.AddTorus(0.1f, 0.022f, 12, 5, Placement::At({s * 0.25f, 0.76f, 0.f}, {90.f, 0.f, 0.f}));
    b.color = f.shade;
    b.AddTorus(0.215f, 0.014f, 16, 4, Placement::At({0.f, 0.82f, 0.f}));
}

// Ten points, 36 degrees apart and anticlockwise from the top, alternate between the outer and
// inner radius. With 0.3, 0.13 and a centre at 0.78 the first is (0, 1.08) and the second about
// (-0.08, 0.89).
std::vector<Vector2> StarOutline(float outer, float inner, float cy) {
    std::vector<Vector2> o;
    for (int i = 0; i < 10; ++i) {
        const float a = engine::Mathf::PI * 0.5f + engine::Mathf::PI * static_cast<float>(i) / 5.f;
        const float r = i % 2 == 0 ? outer : inner;
        o.emplace_back(std::cos(a) * r, cy + std::sin(a) * r);
    }
    return o;
}

void Star(MeshBuilder& b, const Finish& f) {
    b.color = f.shade;
    b.AddCylinder(0.04f, 0.05f, 0.3f, 8, Placement::At({0.f, 0.41f, 0.f}));
    b.color = f.metal;
    const auto star = StarOutline(0.3f, 0.13f, 0.78f);
    b.AddExtrusion(star, 0.1f);
    b.color = f.shade;
    // Extruded deeper than the star, 0.12 against 0.1, so the inlay is not lost inside it.
    b.AddExtrusion(StarOutline(0.16f, 0.07f, 0.78f), 0.12f);
}

void Helmet(MeshBuilder& b, const Finish& f) {
    b.color = f.shade;
    b.AddCylinder(0.12f, 0.08f, 0.12f, 10, Placement::At({0.f, 0.32f, 0.f}));
    b.color = f.metal;
    b.AddSphere(0.26f, 14, 10, Placement::At({0.f, 0.62f, 0.f}, {}, {1.f, 1.02f, 1.1f}));
    b.AddBox({0.3f, 0.12f, 0.2f}, Placement::At({0.f, 0.45f, 0.14f}, {18.f, 0.f, 0.f}));
    b.color = f.shade;
    // The visor is a flattened sphere mostly buried in the shell. It reaches z = 0.12 + 0.22 * 0.8
    // = 0.296 against the shell's 0.26 * 1.1 = 0.286, so just its front shows.
    b.AddSphere(0.22f, 12, 6, Placement::At({0.f, 0.64f, 0.12f}, {}, {1.f, 0.42f, 0.8f}));
    b.AddTorus(0.265f, 0.02f, 18, 4,
               Placement::At({0.f, 0.62f, 0.f}, {0.f, 0.f, 90.f}, {1.f, 1.f, 1.1f}));
}

void Wheel(MeshBuilder& b, const Finish& f) {
    // Stands facing the viewer (+z), axle along z.
    const Vector3 c(0.f, 0.6f, 0.f);
    b.color = f.shade;
    // A block that holds the tyre: the tyre's lowest point, 0.6 - 0.32 = 0.28, lies inside it.
    b.AddBox({0.2f, 0.2f, 0.08f}, Placement::At({0.f, 0.34f, 0.f}));
    b.color = f.metal;
    b.AddTorus(0.26f, 0.06f, 24, 8, Placement::At(c, {90.f, 0.f, 0.f}));
    b.color = f.shade;
    b.AddTorus(0.19f, 0.018f, 20, 4, Placement::At(c, {90.f, 0.f, 0.f}));
    b.color = f.metal;
    for (int k = 0; k < 5; ++k) {
        const float a = 2.f * engine::Mathf::PI * k / 5.f;
        // Spokes start at the top and are 72 degrees apart. They end 0.2 from the centre, where
        // the tyre begins (0.26 - 0.06), and the box's length of 0.2 has to match that distance.
        const Vector3 out = glm::vec3(c) + glm::vec3(std::sin(a), std::cos(a), 0.f) * 0.2f;
        b.AddBox({0.04f, 0.2f, 0.03f}, Between(c, out));
    }
    b.AddCylinder(0.05f, 0.05f, 0.1f, 10, Placement::At(c, {90.f, 0.f, 0.f}));
}

void Shield(MeshBuilder& b, const Finish& f) {
    const std::array<Vector2, 7> shield = {
        Vector2(0.f, 0.3f),  Vector2(0.2f, 0.46f),   Vector2(0.22f, 0.82f), Vector2(0.12f, 0.86f),
        Vector2(0.f, 0.92f), Vector2(-0.12f, 0.86f), Vector2(-0.22f, 0.82f)};
    std::vector<Vector2> full(shield.begin(), shield.end());
    full.emplace_back(-0.2f, 0.46f);
    b.color = f.metal;
    b.AddExtrusion(full, 0.08f);
    b.color = f.shade;
    // The layers grow deeper towards the middle, 0.08, 0.1 and then 0.12 for the star, so each
    // shows over the one before.
    b.AddExtrusion(Inset(full, 0.05f), 0.1f);
    b.color = f.metal;
    b.AddExtrusion(StarOutline(0.09f, 0.04f, 0.63f), 0.12f);
    for (float s : {-1.f, 1.f}) {
        std::vector<Vector2> wing = {Vector2(s * 0.2f, 0.62f),  Vector2(s * 0.46f, 0.9f),
                                     Vector2(s * 0.42f, 0.78f), Vector2(s * 0.38f, 0.72f),
                                     Vector2(s * 0.34f, 0.64f), Vector2(s * 0.2f, 0.52f)};
        b.color = f.metal;
        b.AddExtrusion(wing, 0.05f);
    }
}

void Flags(MeshBuilder& b, const Finish& f) {
    for (float s : {-1.f, 1.f}) {
        // Foot and top lie on opposite sides of the centre, which makes the poles cross. Each flag
        // then runs from its pole's top back towards the middle.
        const Vector3 foot(s * 0.06f, 0.26f, 0.f), top(s * -0.26f, 0.98f, 0.f);
        b.color = f.shade;
        AddTube(b, foot, top, 0.018f, 6);
        b.color = f.metal;
        b.AddSphere(0.03f, 8, 5, Placement::At(top));
        // A chequered flag hanging from the pole's top, 4 by 3 squares.
        const float cell = 0.07f;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 3; ++j) {
                b.color = (i + j) % 2 == 0 ? f.metal : f.shade;
                b.AddBox({cell, cell, 0.02f},
                         Placement::At({top.x + s * (cell * (i + 0.5f) + 0.01f),
                                        top.y - 0.03f - cell * (j + 0.5f), 0.f}));
            }
    }
}

} // namespace

void RegisterTrophies(engine::Engine& engine) {
    using Shape = void (*)(MeshBuilder&, const Finish&);
    // Must hold kTrophyShapes entries in the order the paths expect, as a trophy's index picks
    // from it.
    const std::array<Shape, kTrophyShapes> shapes = {Cup, Star, Helmet, Wheel, Shield, Flags};
    // Metal reads as metal when it keeps some of its colour in the shade.
    auto metal = engine::Material::Create(Color::White());
    metal->vertexColors = true;
    metal->emission = 0.22f;
    for (int i = 0; i < paths::kTrophyCount; ++i) {
        // Index 14 gives 14 / 6 = 2, gold, and 14 % 6 = 2, the helmet.
        const Finish& finish =
            kFinishes[static_cast<std::size_t>(i / kTrophyShapes % kTrophyFinishes)];
        const Shape shape = shapes[static_cast<std::size_t>(i % kTrophyShapes)];
        // The finish can be held by reference because its table is static; the shape is copied
        // because its table is local to this function.
        auto mesh = MakeLazy<std::shared_ptr<engine::Mesh>>([&finish, shape] {
            MeshBuilder b;
            AddPlinth(b, finish);
            shape(b, finish);
            return b.Build(true);
        });
        engine.resources().Register(paths::TrophyPath(i), [mesh, metal](GameObject& root) {
            AddPart(root, "Model", mesh->get(), metal);
        });
    }
}

} // namespace content::models
