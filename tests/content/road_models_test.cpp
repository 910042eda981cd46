// Road pieces and the props on them: the layout every theme shares (lanes, marks, walls), the
// decorations the road builder hides and shows, and the children game code looks up.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "content/models/prefab_paths.h"
#include "content/models/road_models.h"
#include "content/themes/theme.h"
#include "engine/core/transform.h"
#include "engine/render/particle_system.h"
#include "tests/content/content_fixture.h"

namespace {

namespace road = content::paths::road;
using content_testing::ColorDistance;
using content_testing::ContentFixture;
using engine::GameObject;

// The parameter is a pointer to a theme, so each TEST_P below runs once for every theme that
// AllThemes returns.
class ThemedRoad : public ContentFixture,
                   public ::testing::WithParamInterface<const content::themes::Theme*> {};

TEST_P(ThemedRoad, PieceIsFourLanesWithMarksBetweenThemAndWallsOutside) {
    const content::themes::Theme& theme = *GetParam();
    GameObject& piece =
        Spawn(content::paths::ThemePath(theme.name, content::paths::theme::kRoadPiece));
    const engine::Transform* surface = piece.transform().Find(road::kSurface);
    ASSERT_NE(surface, nullptr) << "the never-hidden road surface";
    const content_testing::Box box = content_testing::WorldBox(surface->gameObject());
    // The piece is centred on its origin along z, so pieces set one kPieceLength apart meet end to
    // end, within the tolerance.
    EXPECT_NEAR(box.min.z, -road::kPieceLength * 0.5f, 0.05f);
    EXPECT_NEAR(box.max.z, road::kPieceLength * 0.5f, 0.05f);
    // Lane marks lie between the lanes, never down a lane's middle.
    int onLines = 0, inLanes = 0;
    for (const auto& v : content_testing::WorldVertices(surface->gameObject())) {
        // Only vertices in the mark colour and close to the ground count; anything of that colour
        // higher than 0.05 is passed over.
        if (ColorDistance(v.color, theme.road.laneMark) > 0.02f || v.position.y > 0.05f) continue;
        // Starting at 1 and stopping before kLanes leaves out the road's outer edges. With a half
        // width of 6 and lanes 3 wide, the inner borders would lie at -3, 0 and 3.
        for (int k = 1; k < road::kLanes; ++k)
            if (std::fabs(v.position.x - (-road::kHalfWidth + road::kLaneWidth * k)) < 0.1f)
                ++onLines;
        // The half lane added to k gives lane centres: with the same numbers -4.5, -1.5, 1.5 and
        // 4.5. A mark vertex within 0.5 of one is counted as lying in the lane.
        for (int k = 0; k < road::kLanes; ++k)
            if (std::fabs(v.position.x - (-road::kHalfWidth + road::kLaneWidth * (k + 0.5f))) <
                0.5f)
                ++inLanes;
    }
    // This counts vertices, not marks. It also keeps the zero check below meaningful, since a
    // piece with no mark-coloured vertices would pass that one by itself.
    EXPECT_GT(onLines, 100);
    EXPECT_EQ(inLanes, 0);
    // Walls: wall-coloured geometry only beyond the lanes, up to knee height and more.
    float wallTop = 0.f;
    for (const auto& v : content_testing::WorldVertices(surface->gameObject()))
        if (ColorDistance(v.color, theme.road.wall) < 0.02f) {
            // The absolute value covers the walls on both sides, and the 0.01 allows for rounding.
            EXPECT_GE(std::fabs(v.position.x), road::kWallX - 0.01f);
            wallTop = std::max(wallTop, v.position.y);
        }
    // wallTop starts at zero, so a piece without any wall-coloured vertices fails here, although
    // the loop above would have found nothing to object to.
    EXPECT_GT(wallTop, 0.8f);
}

TEST_P(ThemedRoad, DressedPiecesKeepTheirSceneryOnThePieceAndOffTheLanes) {
    const content::themes::Theme& theme = *GetParam();
    for (int v = 0; v < content::paths::theme::kDressedVariants; ++v) {
        GameObject& piece = Spawn(content::paths::DressedPiecePath(theme.name, v));
        int decorations = 0;
        for (engine::Transform* c : piece.transform().children()) {
            // The surface spans the lanes by design, so it is left out of both the count and the
            // position limits.
            if (c->gameObject().name() == road::kSurface) continue;
            ++decorations;
            // This is the position of the child's origin, not its extent; the 0.5 beyond the lane
            // edge is measured from that point.
            const engine::Vector3 at = c->localPosition();
            EXPECT_LE(std::fabs(at.z), road::kPieceLength * 0.5f)
                << c->gameObject().name() << " moves with its piece";
            EXPECT_GT(std::fabs(at.x), road::kHalfWidth + 0.5f)
                << c->gameObject().name() << " stays off the lanes";
        }
        EXPECT_GE(decorations, 8) << "variant " << v;
    }
}

// GoogleTest builds each test's name from this string, so theme names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Themes, ThemedRoad, ::testing::ValuesIn(content::themes::AllThemes()),
                         [](const auto& info) { return std::string(info.param->name); });

TEST_F(ContentFixture, DistanceBoardsCarryTheirTextAsFirstChild) {
    GameObject& board = Spawn(content::paths::kDistanceBoard);
    // The count is asserted before child 0 is fetched. At least two children are required, so the
    // text cannot be the whole board.
    ASSERT_GE(board.transform().childCount(), 2);
    const engine::Transform& text = *board.transform().GetChild(0);
    EXPECT_EQ(text.gameObject().name(), content::paths::kDistanceBoardText);
    EXPECT_GT(text.localPosition().y, 2.f) << "at the board's height";
}

TEST_F(ContentFixture, FuelCanGlowsAndHoldsItsBurstReadyButNotPlaying) {
    GameObject& can = Spawn(content::paths::kFuelCan);
    // The steps give the glow time to emit particles, and would let a burst that starts on
    // spawning show itself.
    Step(30);
    const engine::Transform* burst = can.transform().Find(content::paths::kFuelCanBurst);
    ASSERT_NE(burst, nullptr);
    auto* ps = burst->gameObject().GetComponent<engine::ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0);
    const engine::Transform* glow = can.transform().Find("Glow");
    ASSERT_NE(glow, nullptr);
    ASSERT_NE(glow->gameObject().GetComponent<engine::ParticleSystem>(), nullptr);
    EXPECT_TRUE(glow->gameObject().GetComponent<engine::ParticleSystem>()->isPlaying());
    EXPECT_GT(glow->gameObject().GetComponent<engine::ParticleSystem>()->particleCount(), 0);
    // The can floats a unit up (where the spawner drops it); its halo lies on the ground below.
    EXPECT_NEAR(content_testing::WorldBox(can.transform().Find("Halo")->gameObject()).min.y, -0.96f,
                0.01f);
}

TEST_F(ContentFixture, FinishArchStandsOutsideTheWallsAndRampRisesUpTheRoad) {
    const content_testing::Box arch = content_testing::WorldBox(Spawn(content::paths::kFinishArch));
    EXPECT_LT(arch.min.x, -road::kWallX);
    EXPECT_GT(arch.max.x, road::kWallX);
    EXPECT_GT(arch.min.y + arch.size().y, 5.f) << "tall enough for lorries to pass under";
    GameObject& ramp = Spawn(content::paths::kRamp);
    // The extremes start out of reach so that the first vertex within the ramp's width replaces
    // both.
    float highZ = 0.f, low = 1e9f, high = -1e9f;
    for (const auto& v : content_testing::WorldVertices(ramp)) {
        if (std::fabs(v.position.x) > content::models::kRampWidth * 0.5f) continue;
        // The comma expression keeps the height and its z in step. The comparison is strict, so
        // among equally high vertices the first one met supplies highZ.
        if (v.position.y > high) high = v.position.y, highZ = v.position.z;
        low = std::min(low, v.position.y);
    }
    EXPECT_NEAR(high, content::models::kRampHeight, 0.1f);
    EXPECT_GT(highZ, 0.f) << "the lip is at the far end";
    EXPECT_NEAR(low, 0.f, 0.01f);
}

} // namespace
