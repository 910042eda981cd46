/*
 * Checks the parsing of ISO 8601 date-times, their conversion to nanoseconds since the Unix epoch,
 * and the conversion between calendar dates and day counts. The parser returns an optional:
 * refused texts are compared with nullopt, and the conversion tests dereference it directly
 * because their texts are valid.
 */
#include "engine/platform/iso_date_time.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using Zone = IsoDateTime::Zone;

// The defaults describe a text with no fraction and no zone. The zone is compared apart from the
// offset, so no suffix, Z and +00:00 are three different results although each has offset 0.
IsoDateTime At(int y, int mo, int d, int h, int mi, int s, std::int64_t ns = 0,
               Zone zone = Zone::Unstated, int offset = 0) {
    IsoDateTime t;
    t.year = y;
    t.month = mo;
    t.day = d;
    t.hour = h;
    t.minute = mi;
    t.second = s;
    t.nanoseconds = ns;
    t.zone = zone;
    t.offsetMinutes = offset;
    return t;
}

TEST(IsoDateTime, ReadsTheZoneAndTheFraction) {
    struct Case {
        const char* text;
        IsoDateTime expected;
    };
    // The sign of an offset covers its minutes too: -0930 is -(9 * 60 + 30) = -570. A fraction is
    // scaled to nanoseconds, so .5 is 500,000,000.
    const Case cases[] = {
        {"2026-12-24T10:00:00", At(2026, 12, 24, 10, 0, 0)},
        {"2026-12-24T10:00:00Z", At(2026, 12, 24, 10, 0, 0, 0, Zone::Utc)},
        {"2026-12-24T10:00:00+02:00", At(2026, 12, 24, 10, 0, 0, 0, Zone::Offset, 120)},
        {"2026-12-24T10:00:00-0930", At(2026, 12, 24, 10, 0, 0, 0, Zone::Offset, -570)},
        {"2026-12-24T10:00:00+00:00", At(2026, 12, 24, 10, 0, 0, 0, Zone::Offset, 0)},
        {"2024-02-29T23:59:59.5Z", At(2024, 2, 29, 23, 59, 59, 500'000'000, Zone::Utc)},
        // Digits past nanoseconds are read and dropped, not rounded.
        {"2024-02-29T23:59:59.1234567899", At(2024, 2, 29, 23, 59, 59, 123'456'789)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseIsoDateTime(c.text), c.expected) << c.text;
}

TEST(IsoDateTime, RefusesWhatIsNotADateTime) {
    // Among the rules shown: seconds are required, T and Z must be upper case, second 60 is out of
    // range, and 29 February needs a leap year.
    for (const char* bad :
         {"", "2026-12-24", "2026-12-24T10:00", "2026-12-24t10:00:00", "2025-02-29T00:00:00",
          "2026-04-31T00:00:00", "2026-12-24T10:60:00", "2026-12-24T10:00:60",
          "2026-12-24T10:00:00+15:00", "2026-12-24T10:00:00+02:60", "2026-12-24T10:00:00+2",
          "2026-12-24T10:00:00z", "2026-12-24T10:00:00Z+01:00", "-2026-12-24T10:00:00",
          "2026-12-24T10:00:00.Z", "tomorrow"})
        EXPECT_EQ(ParseIsoDateTime(bad), std::nullopt) << bad;
}

TEST(IsoDateTime, NamesTheInstantOnTheUnixTimeline) {
    constexpr std::int64_t kSecond = 1'000'000'000;
    EXPECT_EQ(ToUnixNanoseconds(*ParseIsoDateTime("1970-01-01T00:00:00Z")), 0);
    // A text without a zone is taken as UTC: 10,957 days of 86,400 seconds make 946,684,800.
    EXPECT_EQ(ToUnixNanoseconds(*ParseIsoDateTime("2000-01-01T00:00:00")), 946'684'800 * kSecond);
    // Before the epoch the fraction still counts forward: -1 s + 0.25 s = -0.75 s.
    EXPECT_EQ(ToUnixNanoseconds(*ParseIsoDateTime("1969-12-31T23:59:59.25Z")), -kSecond * 3 / 4);
    // An offset names local time: 10:00 at +02:00 is 08:00 UTC, and across midnight too.
    EXPECT_EQ(ToUnixNanoseconds(*ParseIsoDateTime("2026-12-24T10:00:00+02:00")),
              ToUnixNanoseconds(*ParseIsoDateTime("2026-12-24T08:00:00Z")));
    EXPECT_EQ(ToUnixNanoseconds(*ParseIsoDateTime("2026-12-31T20:00:00-05:00")),
              ToUnixNanoseconds(*ParseIsoDateTime("2027-01-01T01:00:00Z")));
}

TEST(IsoDateTime, DayCountsAndDatesAgree) {
    EXPECT_EQ(DaysFromCivil(1970, 1, 1), 0);
    EXPECT_EQ(DaysFromCivil(1, 1, 1), -719'162);
    // The ends are 0001-01-01 and 9999-12-31, and 11,016 is the leap day 2000-02-29.
    for (std::int64_t days : {-719'162L, -1L, 0L, 11'016L, 2'932'896L}) {
        const CivilDate d = CivilFromDays(days);
        EXPECT_EQ(DaysFromCivil(d.year, d.month, d.day), days) << days;
    }
    const CivilDate leap = CivilFromDays(DaysFromCivil(2000, 2, 28) + 1);
    // Month and day are packed into one number: 2 * 100 + 29 = 229.
    EXPECT_EQ(leap.month * 100 + leap.day, 229);
}

} // namespace
} // namespace engine
