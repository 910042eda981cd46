/*
 * Turns clock readings, calendar fields and ISO 8601 text into one tick count, and back. Clock
 * readings and parsed text both pass through FromParts, which adds days, time of day and
 * sub-second ticks; the getters and ToIso8601 split the sum again. Ticks hold the clock face as
 * shown, so a local time already includes its offset, which is kept beside it for printing.
 */
#include "game/data/date_time.h"

#include <spdlog/fmt/fmt.h>

#include "engine/platform/iso_date_time.h"
#include "engine/platform/platform_clock.h"

namespace motoway {

namespace {

constexpr std::int64_t kTicksPerDay = 86'400 * date_time::kTicksPerSecond;
constexpr std::int64_t kNanosPerTick = 100;

// The save counts days from 0001-01-01, the engine's calendar from 1970-01-01.
constexpr std::int64_t kDaysBeforeUnixEpoch = 719'162;

// C++ division rounds towards zero; this rounds down, so a reading before 1970 lands in the tick
// that contains it: -150 / 100 gives -1, corrected to -2.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// Needs ticks of 0 or more, as the division truncates. Tick 0 becomes day -719'162 of the engine's
// calendar, which is 0001-01-01.
engine::CivilDate CivilFromTicks(std::int64_t ticks) {
    return engine::CivilFromDays(ticks / kTicksPerDay - kDaysBeforeUnixEpoch);
}

date_time FromReading(const engine::WallClockReading& now, date_time::Kind kind) {
    // A UTC result takes no offset; a local one is moved by it, so 120 minutes add 72'000'000'000
    // ticks.
    const int offset = kind == date_time::Kind::Local ? now.localOffsetMinutes : 0;
    const std::int64_t ticks = kDaysBeforeUnixEpoch * kTicksPerDay +
                               FloorDiv(now.unixNanoseconds, kNanosPerTick) +
                               std::int64_t{offset} * 60 * date_time::kTicksPerSecond;
    // FromParts adds the sub-second ticks as they come, so the whole count can ride there.
    return date_time::FromParts(1, 1, 1, 0, 0, 0, ticks, kind, offset);
}

} // namespace

date_time date_time::FromParts(int year, int month, int day, int hour, int minute, int second,
                               std::int64_t subsecondTicks, Kind kind, int offsetMinutes) {
    date_time t;
    t.m_ticks = (engine::DaysFromCivil(year, month, day) + kDaysBeforeUnixEpoch) * kTicksPerDay +
                ((hour * 60 + minute) * 60 + second) * kTicksPerSecond + subsecondTicks;
    t.m_kind = kind;
    // Equality compares this member too, so an offset passed with a UTC or unspecified time is
    // dropped.
    t.m_offsetMinutes = kind == Kind::Local ? offsetMinutes : 0;
    return t;
}

date_time date_time::Now(const engine::PlatformClock& clock) {
    return FromReading(clock.Now(), Kind::Local);
}

date_time date_time::UtcNow(const engine::PlatformClock& clock) {
    return FromReading(clock.Now(), Kind::Utc);
}

int date_time::year() const {
    return CivilFromTicks(m_ticks).year;
}
int date_time::month() const {
    return CivilFromTicks(m_ticks).month;
}
int date_time::day() const {
    return CivilFromTicks(m_ticks).day;
}

date_time date_time::Date() const {
    date_time t = *this;
    t.m_ticks -= m_ticks % kTicksPerDay;
    return t;
}

std::string date_time::ToIso8601() const {
    const engine::CivilDate c = CivilFromTicks(m_ticks);
    const std::int64_t inDay = m_ticks % kTicksPerDay;
    const std::int64_t secs = inDay / kTicksPerSecond;
    std::string out = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", c.year, c.month, c.day,
                                  secs / 3600, secs / 60 % 60, secs % 60);
    if (const std::int64_t frac = inDay % kTicksPerSecond) {
        // Padding to seven digits keeps the leading zeros: 5'000 ticks become 0005000, then .0005.
        // The fraction is not zero here, so the trimming stops at a digit.
        std::string digits = fmt::format("{:07}", frac);
        while (digits.back() == '0') digits.pop_back();
        out += "." + digits;
    }
    if (m_kind == Kind::Utc) {
        out += "Z";
    } else if (m_kind == Kind::Local) {
        // Works on the magnitude so that hours and minutes both come out positive: -330 gives
        // -05:30.
        const int off = m_offsetMinutes < 0 ? -m_offsetMinutes : m_offsetMinutes;
        out += fmt::format("{}{:02}:{:02}", m_offsetMinutes < 0 ? '-' : '+', off / 60, off % 60);
    }
    return out;
}

std::optional<date_time> date_time::ParseIso8601(std::string_view text) {
    const std::optional<engine::IsoDateTime> t = engine::ParseIsoDateTime(text);
    if (!t) return std::nullopt;
    const Kind kind = t->zone == engine::IsoDateTime::Zone::Utc      ? Kind::Utc
                      : t->zone == engine::IsoDateTime::Zone::Offset ? Kind::Local
                                                                     : Kind::Unspecified;
    // Digits finer than a tick are cut off: 123'456'789 ns become 1'234'567 ticks.
    return FromParts(t->year, t->month, t->day, t->hour, t->minute, t->second,
                     t->nanoseconds / kNanosPerTick, kind, t->offsetMinutes);
}

} // namespace motoway
