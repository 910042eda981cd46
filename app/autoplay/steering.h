#pragma once
// How the bot's finger moves: the steering that takes the bike to a line across the road, and
// the drag that gives that steering under the bike's drag law (steering = drag in pixels ×
// sensitivity × 0.0001, from where the finger went down).
namespace app::autoplay {

/// Steering in [-1, 1] that brings the bike at `x` (moving sideways at `lateralSpeed`, forward
/// at `speed`) onto `targetX` without overshooting it.
float SteerTowards(float targetX, float x, float lateralSpeed, float speed);

/// Pixels right of the drag's start that give `turn` at `sensitivity`; 0 when the sensitivity
/// would let no drag steer.
float DragPixels(float turn, float sensitivity);

} // namespace app::autoplay
