// When normalised time passes a mark: the rule behind exit times.
#include <gtest/gtest.h>

#include "engine/anim/animator_graph.h"

namespace engine::anim_detail {
namespace {

TEST(Crossed, AMarkBelowOneRecursOnEveryPassAMarkFromOneUpCountsOnce) {
    struct Case {
        float from, to;
        bool includeFrom;
        float mark;
        bool everyPass, crossed;
    };
    const Case cases[] = {
        {0.4f, 0.6f, false, 0.5f, true, true},   // first pass
        {1.4f, 1.6f, false, 0.5f, true, true},   // a later pass
        {0.6f, 1.4f, false, 0.5f, true, false},  // between two marks
        {0.6f, 2.7f, false, 0.5f, true, true},   // a big step over several
        {0.5f, 0.7f, false, 0.5f, true, false},  // on the mark last time: already counted
        {0.5f, 0.7f, true, 0.5f, true, true},    // ... unless the state just began there
        {0.4f, 0.5f, false, 0.5f, true, true},   // landing on it counts
        {0.f, 0.3f, false, 0.f, true, false},    // mark 0: not at the start of the first pass
        {0.f, 0.3f, true, 0.f, true, true},      // ... unless fresh
        {0.9f, 1.1f, false, 0.f, true, true},    // ... but at the start of the next
        {1.4f, 1.6f, false, 0.5f, false, false}, // once only
        {1.9f, 2.1f, false, 2.f, false, true},   // a mark past one
        {2.9f, 3.1f, false, 2.f, false, false},
        {0.6f, 0.6f, false, 0.6f, true, false}, // no time passed
    };
    for (const Case& c : cases)
        EXPECT_EQ(Crossed(c.from, c.to, c.includeFrom, c.mark, c.everyPass), c.crossed)
            << c.from << " -> " << c.to << " mark " << c.mark;
}

} // namespace
} // namespace engine::anim_detail
