#pragma once
// Moves the showroom camera from bay to bay: each stop holds for `dwell` seconds, then the
// camera cuts to the next one and comes back to the first after the last.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace content::scenes {

struct ShowroomStop {
    engine::Vector3 eye;
    engine::Vector3 target;
};

class ShowroomTour final : public engine::Component {
public:
    std::vector<ShowroomStop> stops;
    float dwell = 4.f;  ///< seconds at each stop
    float drift = 0.6f; ///< units the camera glides sideways during a stop, for life

    /// The stop shown at `seconds` into the tour.
    int StopAt(float seconds) const;

    void Start() override;
    void LateUpdate() override;

private:
    void Place(float seconds);
    float m_elapsed = 0.f;
};

} // namespace content::scenes
