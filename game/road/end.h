#pragma once
// The run-out's distance markers: seven at a time, 20 units apart, each labelled with how far
// beyond this object it stands ("20", "40", …). When the rider comes within 100 units of the
// farthest one, the oldest is destroyed and a new one is put 20 units beyond the farthest. Once
// the race has stopped it stops for good and leaves the markers where they are. It also places
// the two start objects at fixed offsets ahead of itself.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace motoway {

class end : public engine::Component {
public:
    /// Template of a marker, built from a prefab; its first child carries the text label.
    engine::Ref<engine::GameObject> plane;
    engine::Ref<engine::GameObject> start1; ///< put 100 units ahead (a child of this object)
    engine::Ref<engine::GameObject> start2; ///< put 200 units ahead (a child of this object)
    std::vector<engine::Ref<engine::GameObject>> planelist; ///< the live markers, as a ring
    std::int32_t key = 0;  ///< ring index of the oldest marker, replaced next
    std::int32_t key2 = 0; ///< the farthest marker stands 20 × key2 beyond this object
    float z = 0.f;         ///< this object's world z at start

    /// A new marker 20 × key2 units beyond this object, labelled with that distance.
    engine::GameObject& add();
    /// Replaces the oldest marker with one beyond the farthest.
    void next();

    void Start() override;
    void Update() override;
};

} // namespace motoway
