#pragma once
// The component on the root of each bike model: at start it hands the model's anchor points to
// the race's rider (hand and foot targets) and bike drive (effects, seat).
#include "engine/core/ref.h"
#include "game/bike/ik_points_class.h"
#include "game/race/bike_model_data.h"

namespace engine {
class Transform;
}

namespace motoway {

/// Anchor transforms inside a bike model.
struct car_data_class {
    engine::Ref<engine::Transform> fairtrans; ///< where the boost flame sits
    engine::Ref<engine::Transform> tail;      ///< where the exhaust smoke and speed trail sit
    engine::Ref<engine::Transform> pigu;      ///< where the rider sits; may be empty
};

class car_data : public BikeModelData {
public:
    IKPointsClass data;     ///< the rider's hand and foot targets on this model
    car_data_class cardata; ///< the effect and seat anchors

    void Start() override;
};

} // namespace motoway
