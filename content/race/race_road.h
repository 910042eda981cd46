#pragma once
// The road of a race scene, built from a theme's templates: road pieces that the road builder
// recycles, each with its surface "s12" carrying every collider of the road (the slab, the side
// walls "wall", ramps "jump", hard blocks "scene1"), its lane path "line_list", its knockable
// roadside objects "scene2" and its decorations; and the run-out pieces after the finish.
//
// Decorations never carry a collider: the road builder hides far decorations, and a hidden
// object's colliders are off.
#include <span>
#include <string_view>
#include <vector>

#include "game/road/impactor.h"

namespace engine {
class Engine;
class GameObject;
class Transform;
} // namespace engine

namespace content::themes {
struct Theme;
}

namespace content::race {

using KnockableKind = motoway::Impactor::imptype;

/// A knockable roadside object and the kind its impactor takes (`imp`).
struct Knockable {
    engine::GameObject* object = nullptr;
    KnockableKind kind = KnockableKind::putong;
};

/// Something placed on one piece beyond its dressed layout, local to the piece's centre.
struct RoadFeature {
    enum class Kind {
        Ramp,     ///< on the lane at x
        Block,    ///< a concrete block on the left verge ("scene1"); x is ignored
        LampPost, ///< a knockable lamp post on the verge of x's side
    };
    int piece;
    Kind kind;
    float x, z;
};

struct RoadPieceParts {
    engine::GameObject* piece = nullptr;
    engine::GameObject* surface = nullptr;  ///< "s12"
    engine::GameObject* lanePath = nullptr; ///< tagged "line_list"; centre points as children
    std::vector<Knockable> knockables;
    std::vector<engine::GameObject*> walls; ///< left, right; named and tagged "wall"
    std::vector<engine::GameObject*> ramps;
    std::vector<engine::GameObject*> blocks;
};

/// Dressed piece `variant` of the theme at (0, 0, z) under `parent`, with its colliders, lane
/// path, knockables and the features of `features` whose piece is `index`.
RoadPieceParts BuildRoadPiece(engine::Engine& engine, const themes::Theme& theme, int variant,
                              int index, float z, std::span<const RoadFeature> features,
                              engine::Transform& parent);

/// The theme's run-out piece at (0, 0, z) under `parent`, its surface with the slab and walls.
engine::GameObject* BuildRunOutPiece(engine::Engine& engine, const themes::Theme& theme, float z,
                                     engine::Transform& parent);

} // namespace content::race
