// The contact tracker's pair table: what goes in comes out through growth and emptying.
#include <cstdint>

#include <gtest/gtest.h>

#include "engine/physics/pair_index.h"

namespace engine::detail {
namespace {

TEST(PairIndex, KeepsEveryPairThroughGrowthAndForgetsThemAllOnClear) {
    PairIndex index;
    // Ids close together, as instance ids are, and far more pairs than the first capacity.
    constexpr std::int64_t kIds = 60;
    std::uint32_t value = 0;
    for (std::int64_t a = 1; a <= kIds; ++a)
        for (std::int64_t b = a + 1; b <= kIds; ++b)
            EXPECT_EQ(index.FindOrAdd(a, b, value++), PairIndex::kNone);
    EXPECT_EQ(index.size(), value);

    value = 0;
    for (std::int64_t a = 1; a <= kIds; ++a)
        for (std::int64_t b = a + 1; b <= kIds; ++b) {
            ASSERT_EQ(index.Find(a, b), value) << a << ", " << b;
            // Adding again hands back what is stored and keeps it.
            ASSERT_EQ(index.FindOrAdd(a, b, 12345u), value) << a << ", " << b;
            ++value;
        }
    // The order of the ids is part of the key, and unknown ids are not found.
    EXPECT_EQ(index.Find(2, 1), PairIndex::kNone);
    EXPECT_EQ(index.Find(1, kIds + 1), PairIndex::kNone);

    index.Clear();
    EXPECT_EQ(index.size(), 0u);
    EXPECT_EQ(index.Find(1, 2), PairIndex::kNone);
    EXPECT_EQ(index.Find(kIds - 1, kIds), PairIndex::kNone);
    // Filled again after emptying, old slots do not shadow new pairs.
    EXPECT_EQ(index.FindOrAdd(kIds - 1, kIds, 7u), PairIndex::kNone);
    EXPECT_EQ(index.Find(kIds - 1, kIds), 7u);
    EXPECT_EQ(index.Find(1, 2), PairIndex::kNone);
}

} // namespace
} // namespace engine::detail
