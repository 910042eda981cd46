/*
 * Turns the running time into a camera pose. Start places the camera at time zero, then LateUpdate
 * adds the frame time and has Place work the pose out afresh from the total, with StopAt choosing
 * the stop.
 */
#include "content/scenes/showroom_tour.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace content::scenes {

int ShowroomTour::StopAt(float seconds) const {
    if (stops.empty() || dwell <= 0.f) return 0;
    return static_cast<int>(std::floor(seconds / dwell)) % static_cast<int>(stops.size());
}

void ShowroomTour::Start() {
    Place(0.f);
}

void ShowroomTour::LateUpdate() {
    m_elapsed += time().deltaTime();
    Place(m_elapsed);
}

void ShowroomTour::Place(float seconds) {
    if (stops.empty()) return;
    const ShowroomStop& s = stops[static_cast<std::size_t>(StopAt(seconds))];
    // Runs from -0.5 up to 0.5 over a stop, so the glide is centred on the eye: 1 s into a 4 s
    // stop gives -0.25, which is -0.15 units at a drift of 0.6.
    const float phase = dwell > 0.f ? std::fmod(seconds, dwell) / dwell - 0.5f : 0.f;
    const glm::vec3 view = glm::vec3(s.target) - glm::vec3(s.eye);
    glm::vec3 side = glm::cross(view, glm::vec3(0.f, 1.f, 0.f));
    if (glm::length(side) > 1e-5f) side = glm::normalize(side);
    transform().setPosition(glm::vec3(s.eye) + side * (phase * drift));
    transform().LookAt(s.target);
}

} // namespace content::scenes
