#pragma once
// The wall clock as the save sees it: the one place the save files read "now" (to stamp a save
// kept aside as damaged). Tests replace it; a platform clock can be put behind it here.
#include <chrono>
#include <functional>

namespace motoway {

using SaveClock = std::function<std::chrono::system_clock::time_point()>;

/// Now, from the clock last set (the system clock by default).
std::chrono::system_clock::time_point SaveClockNow();
/// Replaces the clock; an empty function puts the system clock back.
void SetSaveClock(SaveClock clock);

} // namespace motoway
