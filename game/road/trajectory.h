#pragma once
// A line and a position kept on an object for the scene's use; the component does nothing
// with them.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class LineRenderer;
}

namespace motoway {

class trajectory : public engine::Component {
public:
    engine::Ref<engine::LineRenderer> line; ///< set in the scene
    engine::Vector3 lastv3;
};

} // namespace motoway
