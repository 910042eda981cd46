/*
 * Moves its object along z each frame and swings x on a sine, then takes heading and lean from the
 * sideways speed and wheel spin from the distance covered. Start records the x to swing around, so
 * the object must be placed before it runs.
 */
#include "content/scenes/showroom_ride.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace content::scenes {

void ShowroomRide::Start() {
    m_startX = transform().position().x;
}

void ShowroomRide::Update() {
    const float dt = time().deltaTime();
    m_elapsed += dt;
    const float w = weavePeriod > 0.f ? 2.f * engine::Mathf::PI / weavePeriod : 0.f;
    engine::Vector3 p = transform().position();
    p.z += speed * dt;
    p.x = m_startX + weave * std::sin(m_elapsed * w);
    transform().setPosition(p);
    const float drift = weave * w * std::cos(m_elapsed * w); // sideways speed
    // With speed 34, weave 1.4 and period 3.2, drift peaks near 2.75; that gives 14.6 degrees,
    // clamped to 14.
    const float lean =
        speed > 0.f ? engine::Mathf::Clamp(-drift / speed * 180.f, -maxLean, maxLean) : 0.f;
    const float heading = speed > 0.f ? std::atan2(drift, speed) * engine::Mathf::Rad2Deg : 0.f;
    transform().setEulerAngles({0.f, heading, lean});
    if (engine::Transform* m = model.get()) {
        const float spin = speed * dt / wheelRadius * engine::Mathf::Rad2Deg;
        for (int i : {1, 2})
            if (engine::Transform* wheel = m->GetChild(i)) wheel->Rotate({spin, 0.f, 0.f});
    }
}

} // namespace content::scenes
