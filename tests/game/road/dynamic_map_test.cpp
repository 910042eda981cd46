// The endless road: pieces laid end to end and recycled behind the rider, decorations kept
// hidden until near and shown in batches, lane paths gathered (and copied) for the traffic,
// the lane cursor's steps, and the road's end at the level's distance.
#include "game/road/dynamic_map.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game/road/impactor.h"
#include "game/road/toendscene.h"
#include "tests/game/road/road_fixture.h"

namespace motoway {
namespace {

// These tests lay a short road, let one Step start the builder, then move the bike with RideTo and
// read where pieces, decorations, lane paths and impactors ended up. Lengths, lane traffic and the
// managed switch are set before that first Step, because layout, sorting, hiding and path
// gathering are done by the time it returns. Default pieces are 58 long, so the expected positions
// build on 58, the half length 29 and the 40 units a piece must lie behind the rider before it
// moves. Loops that build several roads destroy the builder and Step again, so that each case
// starts with no builder standing.
class DynamicMapTest : public testing_support::RoadFixture {
protected:
    static std::vector<std::string> Names(const std::vector<engine::Ref<engine::Transform>>& list) {
        std::vector<std::string> names;
        for (const auto& t : list)
            names.push_back(t->gameObject().name());
        return names;
    }
};

TEST_F(DynamicMapTest, SingleIsTheSceneBuilderUntilItGoes) {
    dynamicMap& map = Builder(Road(2));
    EXPECT_EQ(dynamicMap::Single(), &map);
    // The Step after this lets the destruction take effect before Single() is read again.
    engine().Destroy(map.gameObject());
    Step();
    EXPECT_EQ(dynamicMap::Single(), nullptr);
}

TEST_F(DynamicMapTest, PiecesTouchEndToEndFromTheOrigin) {
    struct Case {
        std::vector<float> lengths;
        std::vector<float> centres;
        float total;
    };
    // Neighbouring centres lie half of each length apart: 40/2 + 60/2 = 50, then 30 + 40 more is
    // 120, then 40 + 10 more is 170. An empty list is filled with the default 58 for each piece,
    // which is why its size is checked as 4 afterwards.
    const Case cases[] = {
        {{}, {0.f, 58.f, 116.f, 174.f}, 232.f},
        {{40.f, 60.f, 80.f, 20.f}, {0.f, 50.f, 120.f, 170.f}, 200.f},
    };
    for (const Case& c : cases) {
        std::vector<engine::GameObject*> pieces = Road(4);
        // One piece is put out of place on all three axes, to show that the layout overwrites the
        // whole position and does not merely adjust z.
        pieces[2]->transform().setPosition(engine::Vector3(7.f, 3.f, -90.f));
        dynamicMap& map = Builder(pieces);
        map.mapintervallist = c.lengths;
        Step();
        EXPECT_EQ(map.allline, c.total);
        ASSERT_EQ(map.mapintervallist.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(pieces[i]->transform().position(), engine::Vector3(0.f, 0.f, c.centres[i]));
        engine().Destroy(map.gameObject());
        Step();
    }
}

TEST_F(DynamicMapTest, TheRearmostPieceJumpsAheadOnceTheRiderIsFortyPastItsFarEnd) {
    std::vector<engine::GameObject*> pieces = Road(4);
    dynamicMap& map = Builder(pieces);
    engine::GameObject& wall = engine().CreateGameObject("wall");
    wall.transform().setPosition(engine::Vector3(2.f, 1.f, -40.f));
    map.wall = wall;
    Step();

    // The far end of piece 0 is at 29, so the limit is 29 + 40 = 69. At exactly 69 the piece still
    // stays, as the rider has to be past it.
    for (float z : {68.9f, 69.f}) {
        RideTo(z);
        EXPECT_EQ(Z(*pieces[0]), 0.f) << z;
    }
    RideTo(69.1f);
    // A recycled piece moves on by the length of the whole road, 4 × 58 = 232, and so lands right
    // behind the last one.
    EXPECT_EQ(Z(*pieces[0]), 232.f);
    // The wall follows by one piece length per jump, −40 + 58 = 18, and keeps its x and y.
    EXPECT_EQ(wall.transform().position(), engine::Vector3(2.f, 1.f, 18.f));
    EXPECT_EQ(map.listindex, 1);
    EXPECT_EQ(map.index, 1);
    RideTo(69.1f); // one piece per frame, and only when it is behind
    EXPECT_EQ(Z(*pieces[1]), 58.f);

    // After a lap the first piece is the rearmost again.
    for (float z : {127.1f, 185.1f, 243.1f, 301.1f})
        RideTo(z);
    // Five jumps in all, two of them by piece 0: 232 + 232 = 464. `listindex` wraps with the four
    // pieces, 5 mod 4 = 1, while `index` goes on counting.
    EXPECT_EQ(Z(*pieces[0]), 464.f);
    EXPECT_EQ(map.listindex, 1);
    EXPECT_EQ(map.index, 5);
    for (engine::GameObject* piece : pieces)
        EXPECT_TRUE(piece->activeSelf());
}

TEST_F(DynamicMapTest, DecorationsAndImpactorsAreListedByZWithTiesInChildOrder) {
    engine::GameObject& piece = Piece();
    // "a" and "c" share z = 5, so only a stable order puts "a", the earlier child, first.
    for (auto [name, z] : {std::pair{"a", 5.f}, {"b", -3.f}, {"c", 5.f}, {"d", 0.f}})
        Child(piece, name, z);
    // Added far before near, so the order found later must come from sorting and not from the
    // order of the children.
    Impactor& ahead = dynamicMap::getcom<Impactor>(Child(piece, "far", 9.f, "scene2"));
    Impactor& behind = dynamicMap::getcom<Impactor>(Child(piece, "near", -9.f, "scene2"));
    Child(piece, "nobody yet", 1.f, "scene2"); // gets its impactor from the builder
    // The lane path is a child of the piece too, yet it must not turn up among the decorations,
    // where it would be hidden with them.
    LanePath(piece);
    dynamicMap& map = Builder({&piece});
    Step();

    ASSERT_EQ(map.scenebodylist.size(), 1u);
    EXPECT_EQ(Names(map.scenebodylist[0]), (std::vector<std::string>{"b", "d", "a", "c"}));
    ASSERT_EQ(map.implists[0].size(), 3u);
    EXPECT_EQ(map.implists[0][0].get(), &behind);
    EXPECT_EQ(map.implists[0][1]->gameObject().name(), "nobody yet");
    EXPECT_EQ(map.implists[0][2].get(), &ahead);
    EXPECT_TRUE(map.nottouch);
}

TEST_F(DynamicMapTest, FarDecorationsStartHiddenAndRecycledOnesHideAgainButS12NeverHides) {
    std::vector<engine::GameObject*> pieces = Road(4);
    engine::GameObject& deco = pieces[0]->transform().GetChild(0)->gameObject();
    // Exempt from hiding by its name, both at the start and when its piece is recycled.
    engine::GameObject& keep = Child(*pieces[0], "s12", 0.f);
    Builder(pieces);
    bike->setPosition(engine::Vector3(0.f, 0.f, -200.f)); // everything beyond reach at start
    Step();
    EXPECT_FALSE(deco.activeSelf());
    EXPECT_TRUE(keep.activeSelf());
    // Hiding works on the children. The pieces themselves stay active, or the road surface would
    // vanish with its decorations.
    for (engine::GameObject* piece : pieces)
        EXPECT_TRUE(piece->activeSelf());

    RideTo(0.f);
    EXPECT_TRUE(deco.activeSelf());
    RideTo(69.1f);
    // The piece is now 232 − 69.1 = 162.9 ahead of the rider, out of reach again, so its
    // decorations have to wait for the reveal pass once more.
    ASSERT_EQ(Z(*pieces[0]), 232.f);
    EXPECT_FALSE(deco.activeSelf());
    EXPECT_TRUE(keep.activeSelf());
}

TEST_F(DynamicMapTest, TheRevealPassShowsTenAtMostPerFrameOnceTheNextIsInReach) {
    engine::GameObject& piece = Piece();
    std::vector<engine::GameObject*> decorations;
    for (int i = 0; i < 25; ++i)
        decorations.push_back(&Child(piece, "deco" + std::to_string(i), static_cast<float>(i)));
    Builder({&piece});
    bike->setPosition(engine::Vector3(0.f, 0.f, -200.f));
    Step();
    const auto shown = [&] {
        return std::count_if(decorations.begin(), decorations.end(),
                             [](engine::GameObject* d) { return d->activeSelf(); });
    };
    EXPECT_EQ(shown(), 0);
    // deco0 at 100 ahead and deco10 at 110 are in reach; deco20 at 120 is not.
    const long expected[] = {10, 20, 20};
    for (long count : expected) {
        // The rider stays at the same spot for all three rounds, so the count can grow only
        // through further passes and not through distance.
        RideTo(-100.f);
        EXPECT_EQ(shown(), count);
    }
    // The second pass ended with deco19, 10 + 10 = 20 shown. The third adds none, because deco20
    // is next in line and out of reach.
    EXPECT_TRUE(decorations[19]->activeSelf());
    EXPECT_FALSE(decorations[20]->activeSelf());
}

TEST_F(DynamicMapTest, PiecesWithoutALanePathGetACopyOfTheFirstWhateverDecorationsDo) {
    for (bool managed : {true, false}) {
        SCOPED_TRACE(managed);
        std::vector<engine::GameObject*> pieces;
        for (int i = 0; i < 4; ++i) {
            pieces.push_back(&Piece());
            Child(*pieces.back(), "deco", 0.f);
        }
        // Only the second piece has a path: 5 points and 3 lanes. The offset and width set next
        // differ from piece to piece only if the copy loses them.
        line_list& first = LanePath(*pieces[1], 5, 3);
        first.transform().setLocalPosition(engine::Vector3(1.f, 0.f, 2.f));
        first.road_width = 4.f;
        dynamicMap& map = Builder(pieces);
        map.openDynamicMap = managed;
        // Lane traffic is switched on before the Step that starts the builder, and switched off
        // below so that the second round begins like the first.
        race->hasrow = true;
        bike->setPosition(engine::Vector3(0.f, 0.f, -200.f));
        Step();

        EXPECT_EQ(pieces[0]->transform().childCount(), 1); // before the first: none
        // One original and two copies, for pieces 2 and 3. The list therefore runs one behind the
        // pieces: entry k belongs to piece k + 1.
        ASSERT_EQ(map.linelistcount.size(), 3u);
        EXPECT_EQ(map.linelistcount[0].get(), &first);
        for (std::size_t k = 1; k < 3; ++k) {
            const line_list& copy = *map.linelistcount[k];
            EXPECT_EQ(copy.transform().parent(), &pieces[k + 1]->transform());
            EXPECT_EQ(copy.transform().localPosition(), engine::Vector3(1.f, 0.f, 2.f));
            EXPECT_EQ(copy.road_number, 3);
            EXPECT_EQ(copy.road_width, 4.f);
            // Five points make 4 segments, and each segment holds one marker for each of the 3
            // lanes.
            ASSERT_EQ(copy.allline.size(), 4u); // its lanes laid too
            EXPECT_EQ(copy.allline[0].size(), 3u);
        }
        // Only a managed road hides what is far and lists what it shows.
        EXPECT_EQ(pieces[3]->transform().GetChild(0)->gameObject().activeSelf(), !managed);
        EXPECT_EQ(map.scenebodylist.size(), managed ? 4u : 0u);
        engine().Destroy(map.gameObject());
        race->hasrow = false;
        Step();
    }
}

TEST_F(DynamicMapTest, StartsWithLaneTrafficOnNoOrShortLanePaths) {
    struct Case {
        const char* what;
        int points; // 0: no lane path at all
        bool managed;
    };
    const Case cases[] = {
        {"no lane path", 0, true},
        {"no lane path, unmanaged", 0, false},
        {"three points", 3, true},
        {"four points, unmanaged", 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<engine::GameObject*> pieces;
        for (int i = 0; i < 2; ++i) {
            pieces.push_back(&Piece());
            Child(*pieces.back(), "deco", 0.f);
        }
        if (c.points > 0) LanePath(*pieces[0], c.points, 2);
        dynamicMap& map = Builder(pieces);
        map.openDynamicMap = c.managed;
        race->hasrow = true;
        Step();
        // The path on the first piece is copied to the second, which makes two. With no path to
        // copy from, the list stays empty.
        ASSERT_EQ(map.linelistcount.size(), c.points > 0 ? 2u : 0u);
        // With no paths the loop body never runs, so −1 is never cast to an unsigned size.
        // Otherwise 3 points give 2 segments and 4 points give 3.
        for (const auto& path : map.linelistcount)
            EXPECT_EQ(path->allline.size(), static_cast<std::size_t>(c.points - 1));
        RideTo(69.1f);
        // The road must still recycle whatever the paths are: with two pieces the jump is 2 × 58 =
        // 116.
        EXPECT_EQ(Z(*pieces[0]), 116.f);
        engine().Destroy(map.gameObject());
        race->hasrow = false;
        Step();
    }
}

TEST_F(DynamicMapTest, TheLaneCursorStepsThroughSegmentsAndOnIntoTheNextPiece) {
    dynamicMap& map = Builder(Road(4)); // 5 points: 4 segments of 2 lanes each
    race->hasrow = true;
    Step();
    ASSERT_EQ(map.linelistcount.size(), 4u);
    // getnext() takes the lane first and the segment second, the reverse of the order used here
    // and in the table.
    const auto marker = [&](int path, int id, int row) {
        return map.linelistcount[static_cast<std::size_t>(path)]->getnext(row, id);
    };
    // A point of the path itself, used for rows that name no lane.
    const auto point = [&](int path, int id) {
        return map.linelistcount[static_cast<std::size_t>(path)]
            ->line[static_cast<std::size_t>(id)]
            .get();
    };
    struct Case {
        int rowid, id, row;
        int outRowid, outId;
        engine::Transform* expected;
    };
    // `rowid` picks the path, `id` the segment in it and `row` the lane. From path 1, segment 3,
    // the last of its four, the cursor goes on to path 2, segment 0, and keeps lane 1. The lanes
    // are 0 and 1, so row 2 is already past them.
    const Case cases[] = {
        {0, 0, 0, 0, 1, marker(0, 1, 0)}, {1, 3, 1, 2, 0, marker(2, 0, 1)},
        {3, 3, 0, 0, 0, marker(0, 0, 0)}, // last segment of the last piece wraps
        {3, 3, 100, 0, 0, point(0, 0)},   // the spawner walks the centre line
        {2, 1, 2, 2, 2, point(2, 2)},     // any row past the lanes does too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rowid << "," << c.id << "," << c.row);
        // Starts from −1, which is no valid index, so an output left unwritten would show.
        int outRowid = -1, outId = -1;
        EXPECT_EQ(map.nextrow(c.rowid, c.id, c.row, outRowid, outId), c.expected);
        EXPECT_EQ(outRowid, c.outRowid);
        EXPECT_EQ(outId, c.outId);
    }
}

TEST_F(DynamicMapTest, KeyWrapsIntoTheCount) {
    // Negative values need care, as % keeps the sign in C++: −6 % 5 is −1, and it has to come out
    // as 4. A value equal to the count wraps to 0.
    const int cases[][3] = {{-1, 5, 4}, {7, 5, 2}, {0, 5, 0}, {5, 5, 0}, {-6, 5, 4}, {12, 5, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(dynamicMap::key(c[0], c[1]), c[2]) << c[0] << " in " << c[1];
}

// Adds a finish and a run-out to the plain road. Its Road() sets the distance and the run-out
// before the Step that starts the builder, then returns the running builder, so a test only has to
// ride.
class RoadEndTest : public testing_support::RoadFixture {
protected:
    /// Four default pieces, a run-out of two pieces of 50, the finish at `distance`.
    dynamicMap& Road(bool ends, float distance) {
        // Qualified because the Road() declared here hides the one in the base class, which makes
        // the pieces.
        pieces = testing_support::RoadFixture::Road(4);
        engine::GameObject& runout = engine().CreateGameObject("toend");
        for (int i = 0; i < 2; ++i)
            engine().CreateGameObject("runout" + std::to_string(i), &runout.transform());
        toend = &runout.AddComponent<toendscene>();
        // The length of one run-out piece, from which their spacing and the first centre follow.
        toend->longs = 50.f;
        dynamicMap& map = Builder(pieces);
        map.changeEndScene = ends;
        map.toend = toend;
        race->maxdistance = distance;
        Step();
        return map;
    }

    std::vector<engine::GameObject*> pieces;
    toendscene* toend = nullptr;
};

TEST_F(RoadEndTest, WithoutAnEndTheRoadGoesOnPastTheDistance) {
    dynamicMap& map = Road(false, 100.f);
    // Each stop recycles one piece, so all four end up beyond the distance of 100 and must still
    // be showing.
    for (float z : {69.1f, 127.1f, 185.1f, 243.1f})
        RideTo(z);
    for (engine::GameObject* piece : pieces)
        EXPECT_TRUE(piece->activeSelf());
    EXPECT_FALSE(map.toendmap);
    EXPECT_FALSE(toend->gameObject().activeSelf());
}

TEST_F(RoadEndTest, TheFirstPieceBeyondTheDistanceGivesWayToTheRunOutOnce) {
    dynamicMap& map = Road(true, 300.f);
    EXPECT_FALSE(toend->gameObject().activeSelf());
    RideTo(69.1f); // piece 0 to 232: it ends at 261, short of 300
    EXPECT_TRUE(pieces[0]->activeSelf());
    EXPECT_FALSE(map.toendmap);

    RideTo(127.1f); // piece 1 to 290 would end at 319
    EXPECT_FALSE(pieces[1]->activeSelf());
    EXPECT_TRUE(map.toendmap);
    EXPECT_TRUE(toend->gameObject().activeSelf());
    ASSERT_EQ(toend->objlist.size(), 2u);
    // The run-out begins where the hidden piece would have begun: 290 − 29 = 261, plus half of 50
    // gives 286. The second piece follows 50 further on.
    EXPECT_EQ(Z(*toend->objlist[0]), 286.f); // near edge at 290 − 29
    EXPECT_EQ(Z(*toend->objlist[1]), 336.f);

    // Piece 2 is still moved on, 116 + 232 = 348, but it lies beyond the finish and is hidden as
    // well. The run-out must not be placed a second time, so its first piece stays at 286.
    RideTo(185.1f);
    EXPECT_EQ(Z(*pieces[2]), 348.f);
    EXPECT_FALSE(pieces[2]->activeSelf());
    EXPECT_EQ(Z(*toend->objlist[0]), 286.f);
}

TEST_F(DynamicMapTest, TheProximityPassReleasesImpactorsInReachWhenSwitchedOn) {
    engine::GameObject& piece = Piece();
    Child(piece, "deco", 0.f);
    std::vector<Impactor*> props;
    for (float z : {-10.f, 5.f, 20.f})
        props.push_back(&dynamicMap::getcom<Impactor>(Child(piece, "prop", z, "scene2")));
    dynamicMap& map = Builder({&piece});
    Step();
    EXPECT_TRUE(map.nottouch); // as configured, a road with impactors keeps the pass off
    // Puts each impactor back to frozen rotation, so that constraints of None further down can
    // only come from the pass.
    for (Impactor* prop : props)
        prop->remake();
    map.nottouch = false;
    Step();
    EXPECT_EQ(props[0]->rig->constraints(), engine::RigidbodyConstraints::None);
    EXPECT_EQ(props[1]->rig->constraints(), engine::RigidbodyConstraints::None);
    EXPECT_EQ(props[2]->rig->constraints(), engine::RigidbodyConstraints::FreezeRotation);
    // Two impactors were released and the cursor waits at the third, index 2. Since the list is
    // sorted by z, the pass can stop at the first one out of reach.
    EXPECT_EQ(map.touchlistindex_, 2);
    RideTo(1000.f); // everything in reach: one lap, no endless loop
    EXPECT_EQ(props[2]->rig->constraints(), engine::RigidbodyConstraints::None);
}

} // namespace
} // namespace motoway
