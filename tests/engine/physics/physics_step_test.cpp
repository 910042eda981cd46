// The step's upkeep of the broadphase: static pieces that share their centre, as a run-out piece
// laid over a road piece does, must survive the rebuild of the resting objects' tree and keep
// carrying what rests on them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "tests/engine/physics/param_names.h"
#include "tests/engine/physics/physics_fixture.h"

namespace engine {
namespace {

using physics_testing::PhysicsFixture;

constexpr float kPieceLength = 10.f;
constexpr int kRoadPieces = 4;

struct SlabCase {
    std::string name;
    int coincidentOnPiece; ///< which road piece the extra slabs lie on
    int extraSlabs;        ///< slabs added with the road piece's centre
    Vector3 extraSize;     ///< their size; a road piece is 8 × 1 × 10
};
std::string Name(const SlabCase& c) {
    return c.name;
}
void PrintTo(const SlabCase& c, std::ostream* os) {
    *os << c.name;
}

class CoincidentSlabs : public PhysicsFixture, public testing::WithParamInterface<SlabCase> {
protected:
    void Slab(float z, const Vector3& size) {
        GameObject& go = Ground(0.f, size);
        go.transform().setPosition({0.f, -0.5f * size.y, z});
    }
};

TEST_P(CoincidentSlabs, CarryTheBodiesRestingOnThemStepAfterStep) {
    const SlabCase& c = GetParam();
    const Vector3 pieceSize{8.f, 1.f, kPieceLength};
    for (int i = 0; i < kRoadPieces; ++i)
        Slab(kPieceLength * static_cast<float>(i), pieceSize);
    for (int i = 0; i < c.extraSlabs; ++i)
        Slab(kPieceLength * static_cast<float>(c.coincidentOnPiece), c.extraSize);

    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < kRoadPieces; ++i)
        bodies.push_back(
            DynamicBox("Box" + std::to_string(i), {0.f, 0.5f, kPieceLength * static_cast<float>(i)})
                .GetComponent<Rigidbody>());

    // Long enough for the pieces to settle into the resting tree, for that tree to be rebuilt,
    // and for the bodies to fall asleep and join it.
    Steps(150);

    for (int i = 0; i < kRoadPieces; ++i) {
        SCOPED_TRACE("piece " + std::to_string(i));
        EXPECT_NEAR(bodies[i]->transform().position().y, 0.5f, 0.02f);
        EXPECT_TRUE(bodies[i]->IsSleeping());
        RaycastHit hit;
        // Between the bodies, so the ray meets the slab's top and nothing else.
        const float z = kPieceLength * (static_cast<float>(i) + 0.3f);
        ASSERT_TRUE(Physics::Raycast(engine(), {0.f, 5.f, z}, {0.f, -1.f, 0.f}, hit, 10.f));
        EXPECT_NEAR(hit.point.y, 0.f, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Step, CoincidentSlabs,
    testing::Values(SlabCase{"OneLikeSlabOnAPiece", 1, 1, {8.f, 1.f, kPieceLength}},
                    SlabCase{"TwoLikeSlabsOnAPiece", 2, 2, {8.f, 1.f, kPieceLength}},
                    // Another size, the same centre: the top faces still coincide.
                    SlabCase{"NarrowerSlabOnTheFirstPiece", 0, 1, {4.f, 1.f, 6.f}}),
    physics_testing::CaseName{});

} // namespace
} // namespace engine
