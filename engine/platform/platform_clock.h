#pragma once
// The one wall clock of the game: what time it is in UTC and which local offset is in force.
// Either the system's clock or one held at a fixed start (tests, `--clock`) that moves on with
// the engine's unscaled game time, so a run can be replayed to the same dates.
#include <cstdint>

#include "engine/platform/iso_date_time.h"

namespace engine {

class Time;

/// A moment on the wall clock.
struct WallClockReading {
    std::int64_t unixNanoseconds = 0; ///< since 1970-01-01T00:00:00Z
    int localOffsetMinutes = 0;       ///< east of UTC, of the local time at that moment
};

class PlatformClock {
public:
    /// Starts held at 2000-01-01T00:00:00Z, so an engine nobody set up never reads the system
    /// clock. `time` must outlive the clock (the engine owns both).
    explicit PlatformClock(const Time& time);

    /// From now on, the system's clock and the process time zone.
    void UseSystemClock();
    /// Holds the clock at `start` as of the current unscaled game time; it then advances with
    /// unscaled game time. Local time is `start`'s offset when it states one, else UTC.
    void SetFixed(const IsoDateTime& start);
    bool isFixed() const { return m_fixed; }

    WallClockReading Now() const;

private:
    const Time& m_time;
    bool m_fixed = true;
    std::int64_t m_startUnixNanoseconds = 0;
    double m_startUnscaledTime = 0.0;
    int m_fixedOffsetMinutes = 0;
};

} // namespace engine
