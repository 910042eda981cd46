#include "app/autoplay/lane_choice.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app::autoplay {

namespace {

constexpr float kLookAheadSeconds = 2.5f;
constexpr float kMinLookAhead = 30.f;
constexpr float kMaxLookAhead = 110.f;

/// Half the bike's width and the room it keeps from anything solid beside it.
constexpr float kBikeHalfWidth = 0.45f;
constexpr float kClearance = 0.8f;
/// The bike's nose ahead of its origin, and its tail behind.
constexpr float kNose = 1.2f;
constexpr float kTail = 1.2f;
/// Room kept from the walls: touching one slows the bike.
constexpr float kWallMargin = 1.0f;
/// Lines tried across the road, this far apart.
constexpr float kLineStep = 0.25f;

/// The steering turns the heading by at most 10 degrees; the bot plans with most of that, and
/// with the time the bike takes to answer the finger.
constexpr float kMaxHeadingDegrees = 10.f;
constexpr float kReachShare = 0.7f;
constexpr float kAnswerSeconds = 0.35f;
/// Below this the bike barely moves sideways; the planning speed never drops under it.
constexpr float kSlowest = 5.f;
/// Closing speeds below this are a car keeping pace: it is only avoided while beside the bike.
constexpr float kSlowestClosing = 0.5f;

/// Costs, per unit of sideways distance, of moving off the bike's line and of changing the
/// chosen line; and what riding through the middle of a can is worth.
constexpr float kMoveCost = 0.1f;
constexpr float kChangeCost = 0.15f;
constexpr float kCanValue = 3.f;
/// A can counts as taken when the bike passes this close to its centre.
constexpr float kCanReach = 0.6f;
/// Cans closer than this are too late to turn for.
constexpr float kCanTooClose = 4.f;

struct Reach {
    float fromX, speed, sideways;
    /// Where the bike heading for `x` is after `seconds`.
    float At(float x, float seconds) const {
        const float most = sideways * std::max(0.f, seconds - kAnswerSeconds);
        return fromX + std::clamp(x - fromX, -most, most);
    }
};

struct Judged {
    bool clear = true;
    float firstHit = std::numeric_limits<float>::infinity(); ///< distance to the first crash
    float cost = 0.f;
};

Judged Judge(const RoadAhead& road, const Reach& reach, float x, float held, float ahead) {
    Judged j;
    const float half = kBikeHalfWidth + kClearance;
    for (const Footprint& o : road.obstacles) {
        const float front = o.minZ - road.bikeZ - kNose;
        const float back = o.maxZ - road.bikeZ + kTail;
        if (back < 0.f || front > ahead) continue;
        const float closing = reach.speed - o.speedZ;
        if (closing < kSlowestClosing && front > 0.f) continue; // keeping ahead of the bike
        const float rate = std::max(closing, kSlowestClosing);
        const float x0 = reach.At(x, std::max(front, 0.f) / rate);
        const float x1 = reach.At(x, back / rate);
        if (std::max(x0, x1) > o.minX - half && std::min(x0, x1) < o.maxX + half) {
            j.clear = false;
            j.firstHit = std::min(j.firstHit, std::max(front, 0.f));
        }
    }
    j.cost = kMoveCost * std::abs(x - road.bikeX) + kChangeCost * std::abs(x - held);
    for (const engine::Vector2& can : road.cans) {
        const float d = can.y - road.bikeZ;
        if (d < kCanTooClose || d > ahead) continue;
        // Worth most through its middle, so the bike does not skim its edge.
        const float off = std::abs(reach.At(x, d / reach.speed) - can.x);
        if (off < kCanReach) j.cost -= kCanValue * (1.f - off / kCanReach);
    }
    return j;
}

bool Better(const Judged& a, const Judged& b) {
    if (a.clear != b.clear) return a.clear;
    if (!a.clear && a.firstHit != b.firstHit) return a.firstHit > b.firstHit;
    return a.cost < b.cost;
}

} // namespace

float LookAheadDistance(float speed) {
    return std::clamp(speed * kLookAheadSeconds, kMinLookAhead, kMaxLookAhead);
}

float ChooseLine(const RoadAhead& road, float held) {
    const float speed = std::max(road.speed, kSlowest);
    const Reach reach{road.bikeX, speed,
                      speed * std::sin(kMaxHeadingDegrees * 3.14159265f / 180.f) * kReachShare};
    const float ahead = LookAheadDistance(road.speed);
    float lo = road.leftEdge + kWallMargin + kBikeHalfWidth;
    float hi = road.rightEdge - kWallMargin - kBikeHalfWidth;
    if (lo > hi) lo = hi = (road.leftEdge + road.rightEdge) * 0.5f;

    float bestX = std::clamp(held, lo, hi);
    Judged best = Judge(road, reach, bestX, held, ahead);
    const auto consider = [&](float x) {
        const Judged j = Judge(road, reach, x, held, ahead);
        if (Better(j, best)) {
            best = j;
            bestX = x;
        }
    };
    const int steps = static_cast<int>(std::floor((hi - lo) / kLineStep));
    for (int i = 0; i <= steps; ++i)
        consider(lo + kLineStep * static_cast<float>(i));
    // A can's own line, which the steps across the road may miss.
    for (const engine::Vector2& can : road.cans)
        if (can.x >= lo && can.x <= hi) consider(can.x);
    return bestX;
}

} // namespace app::autoplay
