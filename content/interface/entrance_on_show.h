#pragma once
// Plays an animator's entrance from its start each time its object is shown. The engine's
// animator keeps its state while hidden, so a star or a dialog shown a second time would stand
// at the end of its last animation; this sends it back through the entrance instead, with no
// trigger left set from the last showing.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
}

namespace content::interface {

class EntranceOnShow final : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;
    std::string state; ///< the entrance state of the animator's first layer

    void OnEnable() override;
};

} // namespace content::interface
