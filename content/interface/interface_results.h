#pragma once
// The level results screen: a world canvas the size of the reference screen, standing at the
// bike's stopping point and seen through the race's chase camera (ResultsPlacement keeps it
// there). Its face carries the title, the three stars that pop in one after another, the reward
// and the distance coasted, the double-by-video and collect buttons, and the new-trophy popup.
#include "content/interface/interface_builder.h"
#include "content/interface/interface_parts.h"

namespace engine {
class AnimatorController;
}

namespace content::interface {

/// Canvas units between the results canvas and its face: with the chase camera's 60-degree view
/// (1080 / (2 tan 30)) the face stands halfway between the camera and the bike.
inline constexpr float kResultsFaceLead = 935.f;

/// A star's entrance: state "pop" (the default) scales it in and calls `next` at its end.
std::shared_ptr<const engine::AnimatorController> StarEntranceController();

/// The screen on a stage under `keeper` (kept across scene loads), hidden.
ResultsParts BuildResultsScreen(InterfaceBuilder& ui, engine::Transform& keeper);

} // namespace content::interface
