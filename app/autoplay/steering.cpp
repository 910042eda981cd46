#include "app/autoplay/steering.h"

#include <algorithm>
#include <cmath>

namespace app::autoplay {

namespace {

/// Full steering turns the heading by 10 degrees.
constexpr float kFullLockRadians = 10.f * 3.14159265f / 180.f;
/// How fast the sideways gap closes (per second), and the share of full lock's sideways speed
/// the bot asks for at most.
constexpr float kCloseRate = 2.5f;
constexpr float kSidewaysShare = 0.8f;
/// How hard a sideways speed off the wanted one is corrected.
constexpr float kSpeedCorrection = 0.6f;
constexpr float kSlowest = 3.f;

} // namespace

float SteerTowards(float targetX, float x, float lateralSpeed, float speed) {
    const float v = std::max(speed, kSlowest);
    const float fullSideways = v * std::sin(kFullLockRadians);
    const float most = fullSideways * kSidewaysShare;
    const float wanted = std::clamp(kCloseRate * (targetX - x), -most, most);
    const float hold = std::asin(std::clamp(wanted / v, -1.f, 1.f)) / kFullLockRadians;
    const float correct = kSpeedCorrection * (wanted - lateralSpeed) / fullSideways;
    return std::clamp(hold + correct, -1.f, 1.f);
}

float DragPixels(float turn, float sensitivity) {
    if (!(sensitivity > 0.f)) return 0.f;
    return turn / (sensitivity * 0.0001f);
}

} // namespace app::autoplay
