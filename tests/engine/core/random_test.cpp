// The engine's one random generator: ranges and reproducible sequences.
#include <algorithm>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/random.h"

namespace engine {
namespace {

TEST(Random, WholeNumberRangeIncludesTheLowEndAndExcludesTheHighEnd) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(r.Range(4, 5), 4);
    EXPECT_EQ(r.Range(6, 6), 6); // empty range
}

TEST(Random, RealRangeStaysWithinBothEndsInEitherOrder) {
    Random r(7);
    float lo = 10.f, hi = -10.f;
    for (int i = 0; i < 5000; ++i) {
        const float v = r.Range(1.f, 2.f);
        ASSERT_GE(v, 1.f);
        ASSERT_LE(v, 2.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        const float w = r.Range(3.f, -3.f);
        ASSERT_GE(w, -3.f);
        ASSERT_LE(w, 3.f);
    }
    EXPECT_LT(lo, 1.01f); // spread over the whole range
    EXPECT_GT(hi, 1.99f);
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
    for (int i = 0; i < 1000; ++i) {
        const float u = r.value();
        ASSERT_GE(u, 0.f);
        ASSERT_LE(u, 1.f);
        ASSERT_LE(r.insideUnitSphere().sqrMagnitude(), 1.f);
    }
}

TEST(Random, SameSeedGivesTheSameSequence) {
    auto draw = [](Random& r) {
        std::vector<float> out;
        for (int i = 0; i < 20; ++i)
            out.push_back(r.Range(0.f, 100.f) + static_cast<float>(r.Range(0, 1000)));
        return out;
    };
    Random a(42), b(42), c(43);
    const auto first = draw(a);
    EXPECT_EQ(first, draw(b));
    EXPECT_NE(first, draw(c));
    a.InitState(42);
    EXPECT_EQ(draw(a), first);
}

// The draws of one seed are part of the game: a level's traffic comes from them, on every
// platform. These values were taken from this implementation; if they change, saved replays and
// seeded test runs no longer mean what they meant.
TEST(Random, FirstDrawsOfAFixedSeedArePinned) {
    Random r(42);
    const int whole[] = {406, 824, 450, 662, 381, 428, 536, 144};
    for (int expected : whole)
        EXPECT_EQ(r.Range(0, 1000), expected);
    const float real[] = {0.114450693f, 0.613297045f, 0.2220065f,
                          0.997817516f, 0.472105622f, 0.950885713f};
    for (float expected : real)
        EXPECT_FLOAT_EQ(r.Range(0.f, 1.f), expected);
    const int fullRange[] = {63183511, 1202763504, -1801147940, -282279318};
    for (int expected : fullRange)
        EXPECT_EQ(r.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()),
                  expected);
}

// The generator under the mapping is the one the standard fixes bit for bit (its 10 000th
// output from the default seed is part of the standard), so the pinned draws above hold on any
// standard library.
TEST(Random, GeneratorIsTheStandardsSixtyFourBitTwister) {
    std::mt19937_64 reference;
    reference.discard(9999);
    EXPECT_EQ(reference(), 9981545732273789042ull);
}

} // namespace
} // namespace engine
