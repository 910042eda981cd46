#pragma once
// Where the scenery of a dressed road piece stands. Every theme uses the same slots, so the
// three themes share one layout and differ only in what stands in each slot.
#include <span>
#include <string_view>

namespace content::themes {

struct SceneSlot {
    /// A theme role (paths::theme::kTree, ...) or, when it starts with "Prefabs/", a template
    /// that is the same in every theme (cones, barriers).
    std::string_view what;
    float x, z; ///< on the piece, its centre at the origin
    float yaw;  ///< degrees
    float scale = 1.f;
};

/// The slots of dressed piece `variant` (0 .. paths::theme::kDressedVariants - 1).
std::span<const SceneSlot> DressedLayout(int variant);

/// The slots beside a finish run-out piece.
std::span<const SceneSlot> RunOutLayout();

} // namespace content::themes
