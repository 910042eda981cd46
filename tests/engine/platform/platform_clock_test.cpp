/*
 * Checks the engine's wall clock in its fixed mode, where it starts at a given instant and moves
 * on with the engine's unscaled time. Now() gives the instant in Unix nanoseconds and the local
 * offset in minutes, and the tests compare both.
 */
#include "engine/platform/platform_clock.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace engine {
namespace {

constexpr std::int64_t kSecond = 1'000'000'000;

// Dereferences the parse result unchecked, so pass only texts that parse.
std::int64_t Unix(const char* text) {
    return ToUnixNanoseconds(*ParseIsoDateTime(text));
}

TEST(PlatformClock, AnEngineNobodySetUpStartsAtTheMillenniumInUtc) {
    Engine engine;
    EXPECT_TRUE(engine.clock().isFixed());
    const WallClockReading now = engine.clock().Now();
    EXPECT_EQ(now.unixNanoseconds, Unix("2000-01-01T00:00:00Z"));
    EXPECT_EQ(now.localOffsetMinutes, 0);
}

TEST(PlatformClock, AFixedClockRunsWithUnscaledGameTimeFromWhenItWasSet) {
    Engine engine;
    // Time that ran before SetFixed must not count, so the clock then reads exactly the given
    // instant.
    engine.Step(0.25);
    engine.clock().SetFixed(*ParseIsoDateTime("2026-12-24T10:00:00+02:00"));
    EXPECT_EQ(engine.clock().Now().unixNanoseconds, Unix("2026-12-24T08:00:00Z"));
    EXPECT_EQ(engine.clock().Now().localOffsetMinutes, 120);

    // Paused game time still passes on the wall clock; a frame longer than the engine's cap
    // counts only as far as unscaled time does.
    engine.time().setTimeScale(0.f);
    for (int i = 0; i < 4; ++i)
        engine.Step(0.25);
    engine.Step(10.0);
    // Four steps of 0.25 s add 1 s, and the 10 s step adds only maximumDeltaTime.
    const double expected = 4 * 0.25 + engine.time().maximumDeltaTime();
    EXPECT_NEAR(
        static_cast<double>(engine.clock().Now().unixNanoseconds - Unix("2026-12-24T08:00:00Z")) /
            kSecond,
        expected, 1e-6);
}

TEST(PlatformClock, LocalOffsetOfAFixedClockIsTheGivenOneElseUtc) {
    Engine engine;
    struct Case {
        const char* start;
        int offset;
    };
    // One engine serves all cases, so each SetFixed must replace the earlier start and offset.
    // -03:30 is -(3 * 60 + 30) = -210.
    for (const Case c : {Case{"2026-06-01T12:00:00", 0}, Case{"2026-06-01T12:00:00Z", 0},
                         Case{"2026-06-01T12:00:00-03:30", -210}}) {
        engine.clock().SetFixed(*ParseIsoDateTime(c.start));
        EXPECT_EQ(engine.clock().Now().localOffsetMinutes, c.offset) << c.start;
        EXPECT_EQ(engine.clock().Now().unixNanoseconds, Unix(c.start)) << c.start;
    }
}

} // namespace
} // namespace engine
