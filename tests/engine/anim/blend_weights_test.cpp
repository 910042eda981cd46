// Blend tree weights: 1D by neighbouring thresholds, 2D by cartesian gradient bands.
#include <array>
#include <numeric>

#include <gtest/gtest.h>

#include "engine/anim/blend_weights.h"

namespace engine {
namespace {

TEST(BlendWeights1D, FallLinearlyToTheNeighboursAndClampAtTheEnds) {
    // Given out of order on purpose: the neighbours are found by value, not by position.
    const std::array<float, 3> thresholds = {1.f, -1.f, 0.f};
    struct Case {
        float value;
        std::array<float, 3> weights;
    };
    const Case cases[] = {
        {-1.f, {0.f, 1.f, 0.f}}, // at a threshold
        {0.f, {0.f, 0.f, 1.f}},  // at the middle one
        {1.f, {1.f, 0.f, 0.f}},
        {-0.25f, {0.f, 0.25f, 0.75f}}, // between: linear
        {0.5f, {0.5f, 0.f, 0.5f}},
        {-7.f, {0.f, 1.f, 0.f}}, // beyond the ends: the end child has it all
        {3.f, {1.f, 0.f, 0.f}},
    };
    for (const Case& c : cases) {
        std::array<float, 3> w{};
        BlendWeights1D(thresholds, c.value, w);
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(w[i], c.weights[i]) << c.value << " child " << i;
    }
    std::array<float, 1> single{};
    BlendWeights1D(std::array<float, 1>{5.f}, -2.f, single);
    EXPECT_FLOAT_EQ(single[0], 1.f);
}

TEST(BlendWeights2D, AChildAtThePointHasItAllAndWeightsAlwaysSumToOne) {
    const std::array<Vector2, 5> children = {Vector2(0.f, 0.f), Vector2(1.f, 0.f),
                                             Vector2(-1.f, 0.f), Vector2(0.f, 1.f),
                                             Vector2(0.f, -1.f)};
    std::array<float, 5> w{};
    for (std::size_t i = 0; i < children.size(); ++i) {
        BlendWeights2D(children, children[i], w);
        for (std::size_t j = 0; j < children.size(); ++j)
            EXPECT_NEAR(w[j], i == j ? 1.f : 0.f, 1e-6f) << "at child " << i << ", child " << j;
    }
    for (Vector2 p : {Vector2(0.5f, 0.f), Vector2(0.3f, 0.6f), Vector2(-2.f, 3.f)}) {
        BlendWeights2D(children, p, w);
        EXPECT_NEAR(std::accumulate(w.begin(), w.end(), 0.f), 1.f, 1e-5f);
        for (float x : w)
            EXPECT_GE(x, 0.f);
    }
    BlendWeights2D(children, Vector2(0.5f, 0.f), w);
    EXPECT_NEAR(w[0], 0.5f, 1e-5f) << "halfway between the centre and the right child";
    EXPECT_NEAR(w[1], 0.5f, 1e-5f);
    BlendWeights2D(children, Vector2(5.f, 0.f), w);
    EXPECT_NEAR(w[1], 1.f, 1e-5f) << "beyond the outermost child it has it all";
}

} // namespace
} // namespace engine
