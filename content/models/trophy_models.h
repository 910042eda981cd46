#pragma once
// The 36 trophies: six shapes (cup, star, helmet, wheel, winged shield, crossed flags), each in
// six finishes from bronze up to diamond. Trophy i has shape i % 6 and finish i / 6, so the
// finishes climb as the player earns them. Each stands on a plinth, about one unit tall, its
// origin at the foot of the plinth.
namespace engine {
class Engine;
}

namespace content::models {

inline constexpr int kTrophyShapes = 6;
inline constexpr int kTrophyFinishes = 6;

void RegisterTrophies(engine::Engine& engine);

} // namespace content::models
