/*
 * Gives wall clock readings from one of two sources, picked by a flag. Held at a fixed start, a
 * reading is that start plus the unscaled game time passed since SetFixed; otherwise the system
 * clock and time zone answer.
 */
#include "engine/platform/platform_clock.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/time.h"

namespace engine {

PlatformClock::PlatformClock(const Time& time) : m_time(time) {
    IsoDateTime start;
    start.year = 2000;
    start.zone = IsoDateTime::Zone::Utc;
    SetFixed(start);
}

void PlatformClock::UseSystemClock() {
    m_fixed = false;
}

void PlatformClock::SetFixed(const IsoDateTime& start) {
    m_fixed = true;
    m_startUnixNanoseconds = ToUnixNanoseconds(start);
    m_startUnscaledTime = m_time.unscaledTimeAsDouble();
    m_fixedOffsetMinutes = start.zone == IsoDateTime::Zone::Offset ? start.offsetMinutes : 0;
}

WallClockReading PlatformClock::Now() const {
    if (m_fixed) {
        const double elapsed = m_time.unscaledTimeAsDouble() - m_startUnscaledTime;
        // Seconds become nanoseconds, rounded to the nearest: 1.5 s adds 1,500,000,000.
        return {m_startUnixNanoseconds + std::llround(elapsed * 1e9), m_fixedOffsetMinutes};
    }
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    // The offset is worked out for this very moment, so it follows daylight saving; 7200 s gives
    // 120 minutes, and a failed conversion counts as UTC.
    const int offsetMinutes =
        localtime_r(&seconds, &local) ? static_cast<int>(local.tm_gmtoff / 60) : 0;
    return {duration_cast<nanoseconds>(now.time_since_epoch()).count(), offsetMinutes};
}

} // namespace engine
