// The run-out road: its pieces gathered and hidden at start, laid from where the road ends,
// and leapfrogging one another as the rider passes them.
#include "game/road/toendscene.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "tests/game/road/road_fixture.h"

namespace motoway {
namespace {

class ToEndSceneTest : public testing_support::RoadFixture {
protected:
    ToEndSceneTest() {
        engine::GameObject& runout = engine().CreateGameObject("toend");
        // The three pieces are parented before the component is added and stepped, so its start
        // finds them as children and can fill objlist.
        for (int i = 0; i < 3; ++i)
            engine().CreateGameObject("runout" + std::to_string(i), &runout.transform());
        toend = &runout.AddComponent<toendscene>();
        toend->longs = 50.f;
        Step();
    }
    std::vector<float> Zs() const {
        std::vector<float> zs;
        for (const auto& piece : toend->objlist)
            zs.push_back(Z(*piece));
        return zs;
    }

    toendscene* toend = nullptr;
};

TEST_F(ToEndSceneTest, PiecesLineUpAndHideAtStartThenLieFromTheRoadsEnd) {
    EXPECT_EQ(Zs(), (std::vector<float>{0.f, 50.f, 100.f}));
    EXPECT_FALSE(toend->gameObject().activeSelf());
    toend->gameObject().SetActive(true);
    toend->setposition(engine::Vector3(0.f, 0.f, 1000.f));
    // The first centre lies half of longs past the given z, 1000 + 25 = 1025, and the others
    // follow 50 apart.
    EXPECT_EQ(Zs(), (std::vector<float>{1025.f, 1075.f, 1125.f}));
}

TEST_F(ToEndSceneTest, TheRearmostPieceMovesAheadOnceTheRiderIsTenPastItsFarEnd) {
    toend->gameObject().SetActive(true);
    toend->setposition(engine::Vector3(0.f, 0.f, 1000.f));
    // Piece 0 is centred at 1025 and ends at 1050. At 1060 the rider is exactly ten past, which is
    // not enough; at 1060.5 the piece jumps three lengths, to 1175.
    RideTo(1060.f);
    EXPECT_EQ(toend->nowid, 0);
    RideTo(1060.5f);
    EXPECT_EQ(Zs(), (std::vector<float>{1175.f, 1075.f, 1125.f}));
    EXPECT_EQ(toend->nowid, 1);
    // Each stop is half a unit past the next threshold: piece 1 goes to 1225, piece 2 to 1275,
    // then piece 0 again, from 1175 to 1325.
    for (float z : {1110.5f, 1160.5f, 1210.5f})
        RideTo(z);
    EXPECT_EQ(Zs(), (std::vector<float>{1325.f, 1225.f, 1275.f}));
    EXPECT_EQ(toend->nowid, 1); // wrapped round the three
}

} // namespace
} // namespace motoway
