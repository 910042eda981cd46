#include "game/race/game.h"

namespace motoway {

game* game::game_ = nullptr;

void game::Awake() {
    game_ = this;
    maxfuel = 300.f;
}

void game::OnDestroy() {
    if (game_ == this) game_ = nullptr;
}

} // namespace motoway
