#pragma once
// An authoring aid for laying routes: carried along a road, it drops a copy of a marker
// template each time it has moved more than 10 units over the ground (height does not count),
// and records where it dropped them.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace motoway {

class DrawingRoute : public engine::Component {
public:
    engine::Ref<engine::GameObject> route;  ///< the marker template, built from a prefab
    engine::Ref<engine::GameObject> map;    ///< parent of the dropped markers
    std::vector<engine::Vector3> routelist; ///< where markers were dropped, in order
    engine::Vector3 lastv3;                 ///< position of the last drop (or of the start)
    engine::Vector3 v3;                     ///< offset from here to the last drop

    void Start() override;
    void Update() override;
};

} // namespace motoway
