/*
 * Checks a date and time value that counts ticks of 100 nanoseconds from the start of year 1. Text
 * is parsed and printed in both directions, the calendar fields are compared day by day around
 * century years, and the current time is read from an engine clock set to a known moment. Much of
 * the calendar test goes through the parser, so a parsing error can show up there too.
 */
#include "game/data/date_time.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/engine.h"
#include "engine/platform/iso_date_time.h"

namespace motoway {
namespace {

using Kind = date_time::Kind;

TEST(DateTime, DefaultsAreTheSmallestDateTime) {
    EXPECT_EQ(date_time().ToIso8601(), "0001-01-01T00:00:00");
    EXPECT_EQ(date_time().ticks(), 0);
}

TEST(DateTime, TextFormsRoundTrip) {
    struct Case {
        date_time value;
        const char* text;
    };
    // The eighth argument is the fraction in ticks: 5000000 prints as .5, 10 prints as .000001,
    // and zero prints no fraction. The offset is in minutes, so -330 becomes -05:30. The
    // unspecified kind prints no suffix.
    const Case cases[] = {
        {date_time::FromParts(2021, 1, 1), "2021-01-01T00:00:00"},
        {date_time::FromParts(2024, 2, 29, 23, 59, 58, 1234567, Kind::Local, 120),
         "2024-02-29T23:59:58.1234567+02:00"},
        {date_time::FromParts(1999, 12, 31, 6, 5, 4, 5000000, Kind::Local, -330),
         "1999-12-31T06:05:04.5-05:30"},
        {date_time::FromParts(2030, 7, 14, 12, 0, 0, 10, Kind::Utc), "2030-07-14T12:00:00.000001Z"},
        {date_time::FromParts(9999, 12, 31, 23, 59, 59, 9999999), "9999-12-31T23:59:59.9999999"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.ToIso8601(), c.text);
        EXPECT_EQ(date_time::ParseIso8601(c.text), c.value) << c.text;
    }
}

TEST(DateTime, ParsingAcceptsCompactOffsetsAndLongFractions) {
    EXPECT_EQ(date_time::ParseIso8601("2022-03-04T05:06:07+0100"),
              date_time::FromParts(2022, 3, 4, 5, 6, 7, 0, Kind::Local, 60));
    // Digits past the seventh are cut off, not rounded: rounding would give 1234568.
    EXPECT_EQ(date_time::ParseIso8601("2022-03-04T05:06:07.123456789"),
              date_time::FromParts(2022, 3, 4, 5, 6, 7, 1234567));
}

TEST(DateTime, ParsingRejectsWhatIsNotADateTime) {
    // Each text has a flaw of its own, among them month 13, 29 February in a common year, hour 24,
    // a point without digits, a one-digit offset, year 0 and trailing characters.
    for (const char* bad : {"", "2021-01-01", "2021-13-01T00:00:00", "2023-02-29T00:00:00",
                            "2021-01-01 00:00:00", "2021-01-01T24:00:00", "2021-01-01T00:00:00.",
                            "2021-01-01T00:00:00+1", "2021-01-01T00:00:00Zx", "0000-01-01T00:00:00",
                            "2021-01-01T00:00:00 "})
        EXPECT_EQ(date_time::ParseIso8601(bad), std::nullopt) << bad;
}

TEST(DateTime, CalendarFieldsMatchTheDateAcrossCenturiesAndLeapDays) {
    // Every day around each kind of century year (1900 and 2100 are not leap years, 2000 and
    // 2400 are), and across the first years of the calendar.
    for (int from : {1, 1899, 1999, 2099, 2399}) {
        // Restarts for each block of years, because the gap between two blocks is far more than
        // one day.
        std::int64_t previous = -1;
        for (int y = from; y <= from + 2; ++y)
            for (int m = 1; m <= 12; ++m)
                for (int d = 1; d <= 31; ++d) {
                    char text[32];
                    std::snprintf(text, sizeof text, "%04d-%02d-%02dT00:00:00", y, m, d);
                    auto t = date_time::ParseIso8601(text);
                    // Days such as 31 April do not parse and are skipped. A real day wrongly
                    // refused would still be caught, since the next one would then lie two days
                    // after the previous.
                    if (!t) continue;
                    ASSERT_EQ(t->year(), y) << text;
                    ASSERT_EQ(t->month(), m) << text;
                    ASSERT_EQ(t->day(), d) << text;
                    if (previous >= 0) {
                        // One day is 86400 seconds of 10000000 ticks each.
                        ASSERT_EQ(t->ticks() - previous, 864'000'000'000) << text;
                    }
                    previous = t->ticks();
                }
    }
    // 1999 full years give 1999 * 365 + 484 leap days = 730119, and the 31 + 29 days of January
    // and February 2000 make 730179.
    EXPECT_EQ(date_time::ParseIso8601("2000-03-01T00:00:00")->ticks() / 864'000'000'000, 730179);
    EXPECT_EQ(date_time::FromParts(1900, 2, 28).Date(), date_time::FromParts(1900, 2, 28));
}

TEST(DateTime, NowComesFromTheEnginesClock) {
    engine::Engine engine;
    engine.clock().SetFixed(*engine::ParseIsoDateTime("2026-12-31T23:30:00-01:00"));
    // The fixed clock still moves on with the engine's steps, which is where the .25 comes from.
    engine.Step(0.25);
    // Local time keeps the clock's offset; UTC is the same instant, here already the next year.
    EXPECT_EQ(date_time::Now(engine.clock()).ToIso8601(), "2026-12-31T23:30:00.25-01:00");
    EXPECT_EQ(date_time::UtcNow(engine.clock()).ToIso8601(), "2027-01-01T00:30:00.25Z");

    // Before 1970 the clock's count is negative; the date must still come out right.
    engine.clock().SetFixed(*engine::ParseIsoDateTime("1969-12-31T23:59:59.5Z"));
    // Half a second before the epoch. A conversion that truncates toward zero would land on 1
    // January 1970 instead of the day before.
    EXPECT_EQ(date_time::UtcNow(engine.clock()).ToIso8601(), "1969-12-31T23:59:59.5Z");
    // Local time prints a zero offset as +00:00; the Z is kept for UTC.
    EXPECT_EQ(date_time::Now(engine.clock()).ToIso8601(), "1969-12-31T23:59:59.5+00:00");
}

} // namespace
} // namespace motoway
