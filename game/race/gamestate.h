#pragma once
// The race states. Other components compare them by order (`state >= gamestate::toend`), so the
// values are fixed and spaced.
#include <cstdint>

namespace motoway {

enum class gamestate : std::int32_t {
    wait = -100,    ///< scene loaded, menu showing; the bike is parked at the start
    play = 0,       ///< never entered
    ready = 100,    ///< race chosen; camera intro and start countdown run
    start = 200,    ///< racing: time runs, distance is measured
    gamestop = 250, ///< timed out; time scale 0; time-out screen shown
    toend = 300,    ///< finish line passed; the bike coasts on run-out fuel
    notfuel = 400,  ///< run-out fuel spent; the bike brakes to a stop
    stop = 500,     ///< bike at a standstill; results screen open
};

} // namespace motoway
