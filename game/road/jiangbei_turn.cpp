#include "game/road/jiangbei_turn.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace motoway {

namespace {

constexpr float kCurveSpeed = 0.3f;
constexpr float kSwingDegrees = -20.f;
/// The display's pose when the curve reads 0.
const engine::Vector3 kRest(-125.f, 7.f, 90.f);

} // namespace

void jiangbei_turn::Update() {
    index += time().deltaTime() * kCurveSpeed;
    transform().setEulerAngles(
        engine::Vector3(kRest.x, kRest.y, kRest.z + cur.Evaluate(index) * kSwingDegrees));
}

} // namespace motoway
