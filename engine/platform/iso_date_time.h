#pragma once
// Calendar date-times as people write them (ISO 8601), and the day arithmetic of the proleptic
// Gregorian calendar. Pure: no clock is read here.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

/// A date-time as written, before any zone is applied.
struct IsoDateTime {
    enum class Zone { Unstated, Utc, Offset };

    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    std::int64_t nanoseconds = 0; ///< fraction of the second; digits past the ninth are dropped
    Zone zone = Zone::Unstated;
    int offsetMinutes = 0; ///< east of UTC; 0 unless zone is Offset

    friend bool operator==(const IsoDateTime&, const IsoDateTime&) = default;
};

/// "YYYY-MM-DDTHH:MM:SS", an optional ".fraction" (at least one digit), then nothing, "Z",
/// "±hh:mm" or "±hhmm" (at most ±14:59). Years 0001 to 9999; the date must exist.
std::optional<IsoDateTime> ParseIsoDateTime(std::string_view text);

/// Days from 1970-01-01 to the date (negative before it). The date must exist.
std::int64_t DaysFromCivil(int year, int month, int day);

struct CivilDate {
    int year;
    int month;
    int day;
};
/// The date `days` days after 1970-01-01.
CivilDate CivilFromDays(std::int64_t days);

/// Nanoseconds since 1970-01-01T00:00:00Z of the instant `t` names; an unstated zone counts as UTC.
std::int64_t ToUnixNanoseconds(const IsoDateTime& t);

} // namespace engine
