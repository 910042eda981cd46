#include "content/race/race_road.h"

#include <string>

#include "content/models/prefab_paths.h"
#include "content/race/race_templates.h"
#include "content/riding/race_scene.h"
#include "content/riding/riding_layers.h"
#include "content/themes/theme.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"

namespace content::race {

using engine::GameObject;
using engine::Vector3;

namespace {

namespace road = paths::road;
namespace tag = riding::tag;

constexpr float kSlabHalfWidth = road::kWallX + 1.f; ///< under the walls too
constexpr float kSlabDepth = 1.f;
constexpr float kWallThickness = 0.6f;
/// The walls' colliders reach far above the guard rails they stand for: a bike coming off a
/// ramp with sideways speed flies more than 3 units high, and one that clears the wall falls
/// off the world and can never come to a stop.
constexpr float kWallHeight = 12.f;
/// Knockable lamp posts stand on the verge, between the asphalt and the wall.
constexpr float kVergeX = 7.1f;

/// A knockable template and the box it collides through.
struct KnockableShape {
    std::string_view path;
    KnockableKind kind;
    Vector3 size; ///< around (0, size.y / 2, 0)
};

/// Only the pole: the arm over the road is out of the bike's reach.
constexpr Vector3 kLampPostPole{0.4f, 7.6f, 0.4f};

constexpr KnockableShape kKnockableProps[] = {
    {paths::kCone, KnockableKind::putong, {0.42f, 0.75f, 0.42f}},
    {paths::kBarrier, KnockableKind::bansheng, {2.f, 1.1f, 0.3f}},
    {paths::kWaterBarrier, KnockableKind::bansheng, {1.92f, 0.82f, 0.6f}},
};

Knockable MakeKnockable(GameObject& object, KnockableKind kind, const Vector3& size) {
    object.setTag(tag::kKnockable);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.setSize(size);
    box.setCenter({0.f, size.y * 0.5f, 0.f});
    return {&object, kind};
}

/// The slab the wheels roll on, its top at y 0, and the two side walls.
std::vector<GameObject*> AddRoadColliders(engine::Engine& e, GameObject& surface, float length) {
    auto& slab = surface.AddComponent<engine::BoxCollider>();
    slab.setSize({2.f * kSlabHalfWidth, kSlabDepth, length});
    slab.setCenter({0.f, -kSlabDepth * 0.5f, 0.f});
    std::vector<GameObject*> walls;
    for (float side : {-1.f, 1.f}) {
        GameObject& wall =
            riding::SolidBox(e, std::string(tag::kWall), {kWallThickness, kWallHeight, length},
                             {0.f, kWallHeight * 0.5f, 0.f}, &surface.transform());
        wall.transform().setLocalPosition(
            {side * (road::kWallX + kWallThickness * 0.5f), 0.f, 0.f});
        wall.setTag(tag::kWall);
        walls.push_back(&wall);
    }
    return walls;
}

GameObject* Surface(GameObject& piece) {
    engine::Transform* t = piece.transform().Find(road::kSurface);
    return t ? &t->gameObject() : nullptr;
}

/// The dressed layout's cones and barriers become knockable.
void CollectKnockableProps(engine::Engine& e, RoadPieceParts& parts) {
    for (engine::Transform* child : parts.piece->transform().children())
        for (const KnockableShape& shape : kKnockableProps)
            if (child->gameObject().prefab() == e.resources().Load(shape.path))
                parts.knockables.push_back(
                    MakeKnockable(child->gameObject(), shape.kind, shape.size));
}

void AddFeature(engine::Engine& e, const themes::Theme& theme, const RoadFeature& f,
                RoadPieceParts& parts) {
    engine::Transform& surface = parts.surface->transform();
    switch (f.kind) {
    case RoadFeature::Kind::Ramp:
        if (GameObject* ramp = riding::BuildRamp(e, {f.x, 0.f, f.z}, &surface))
            parts.ramps.push_back(ramp);
        break;
    case RoadFeature::Kind::Block:
        parts.blocks.push_back(&riding::BuildRoadsideBlock(e, f.z, &surface));
        break;
    case RoadFeature::Kind::LampPost: {
        const float side = f.x < 0.f ? -1.f : 1.f;
        GameObject* lamp =
            riding::SpawnTemplate(e, paths::ThemePath(theme.name, paths::theme::kLamp),
                                  {side * kVergeX, 0.f, f.z}, &parts.piece->transform());
        if (!lamp) break;
        // Scenery faces the road along its local -x: the left one is turned half round.
        if (side < 0.f) lamp->transform().setLocalEulerAngles({0.f, 180.f, 0.f});
        parts.knockables.push_back(MakeKnockable(*lamp, KnockableKind::ludeng, kLampPostPole));
        break;
    }
    }
}

} // namespace

RoadPieceParts BuildRoadPiece(engine::Engine& e, const themes::Theme& theme, int variant, int index,
                              float z, std::span<const RoadFeature> features,
                              engine::Transform& parent) {
    RoadPieceParts parts;
    parts.piece = riding::SpawnTemplate(e, paths::DressedPiecePath(theme.name, variant),
                                        {0.f, 0.f, z}, &parent);
    if (!parts.piece) return parts;
    parts.piece->setName("Piece" + std::to_string(index));
    parts.surface = Surface(*parts.piece);
    if (!parts.surface) return parts;
    parts.walls = AddRoadColliders(e, *parts.surface, road::kPieceLength);
    CollectKnockableProps(e, parts);
    for (const RoadFeature& f : features)
        if (f.piece == index) AddFeature(e, theme, f, parts);
    parts.lanePath = riding::SpawnTemplate(e, templates::kLanePath, {}, &parts.piece->transform());
    return parts;
}

GameObject* BuildRunOutPiece(engine::Engine& e, const themes::Theme& theme, float z,
                             engine::Transform& parent) {
    GameObject* piece = riding::SpawnTemplate(
        e, paths::ThemePath(theme.name, paths::theme::kRunOutPiece), {0.f, 0.f, z}, &parent);
    if (!piece) return nullptr;
    if (GameObject* surface = Surface(*piece)) AddRoadColliders(e, *surface, road::kRunOutLength);
    return piece;
}

} // namespace content::race
