#pragma once
// The refresh-trophy dialog of the achievements page: over a dimmed page, a panel with the
// message, a watch-the-video button and a close button, hidden until the page opens it. Its
// animator pops the panel in each time the dialog shows ("in") and, on the trigger "out", shrinks
// it away ("out"), calling `end` on the dialog's components when it is gone.
#include <memory>

#include "content/interface/interface_builder.h"
#include "content/interface/interface_parts.h"

namespace engine {
class AnimatorController;
}

namespace content::interface {

inline constexpr float kDialogEntrance = 0.25f; ///< seconds of "in"
inline constexpr float kDialogClosing = 0.25f;  ///< seconds of "out"

std::shared_ptr<const engine::AnimatorController> RefreshDialogController();

/// The dialog "jump" over the whole of `parent`, hidden.
RefreshDialogParts BuildRefreshDialog(InterfaceBuilder& ui, engine::Transform& parent);

} // namespace content::interface
