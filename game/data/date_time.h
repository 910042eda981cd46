#pragma once
// A calendar date and time as the save stores it: 100-nanosecond ticks from 0001-01-01 00:00 on
// the clock it was taken from, and what that clock was (unstated, UTC, or local with its UTC
// offset). Written as ISO 8601 text: "2021-01-01T00:00:00", "2024-05-03T18:04:05.1234567+02:00".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class PlatformClock;
}

namespace motoway {

class date_time {
public:
    enum class Kind { Unspecified, Utc, Local };

    static constexpr std::int64_t kTicksPerSecond = 10'000'000;

    /// 0001-01-01T00:00:00, the smallest date-time.
    constexpr date_time() = default;
    /// A date and time of day with no stated clock. Fields must form a valid date.
    static date_time FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                               int second = 0, std::int64_t subsecondTicks = 0,
                               Kind kind = Kind::Unspecified, int offsetMinutes = 0);
    /// The local time on the engine's clock, with its UTC offset.
    static date_time Now(const engine::PlatformClock& clock);
    /// The engine's clock in UTC.
    static date_time UtcNow(const engine::PlatformClock& clock);

    /// Ticks on the clock the time was taken from.
    std::int64_t ticks() const { return m_ticks; }
    Kind kind() const { return m_kind; }
    /// Minutes east of UTC; 0 unless the kind is Local.
    int offsetMinutes() const { return m_offsetMinutes; }

    int year() const;
    int month() const;
    int day() const;
    /// The same date-time with the time of day dropped (same kind and offset).
    date_time Date() const;

    /// ISO 8601 text: fractional seconds only when present (trailing zeros dropped), then "Z"
    /// for UTC or "+hh:mm" for a local time.
    std::string ToIso8601() const;
    /// Reads what ToIso8601 writes; also "±hhmm" offsets and up to 7 fraction digits.
    static std::optional<date_time> ParseIso8601(std::string_view text);

    friend bool operator==(const date_time&, const date_time&) = default;

private:
    std::int64_t m_ticks = 0;
    Kind m_kind = Kind::Unspecified;
    int m_offsetMinutes = 0;
};

} // namespace motoway
