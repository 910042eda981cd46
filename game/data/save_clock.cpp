/*
 * Keeps one replaceable clock function for the whole process; reading falls back to the system
 * clock while none is set.
 */
#include "game/data/save_clock.h"

namespace motoway {

namespace {

SaveClock& ClockSlot() {
    static SaveClock clock;
    return clock;
}

} // namespace

std::chrono::system_clock::time_point SaveClockNow() {
    if (const SaveClock& clock = ClockSlot()) return clock();
    return std::chrono::system_clock::now();
}

void SetSaveClock(SaveClock clock) {
    ClockSlot() = std::move(clock);
}

} // namespace motoway
