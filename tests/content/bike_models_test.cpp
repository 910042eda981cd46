// Every bike model: its wheels where the race turns them, the anchors the bike and rider code
// look up, and sensible geometry between them; the garage's machines are really different; the
// bike table's rows load real models.
#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/models/bike_design.h"
#include "content/models/bike_models.h"
#include "content/models/prefab_paths.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "tests/content/content_fixture.h"

namespace {

namespace bike = content::paths::bike;
using content_testing::ContentFixture;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// The parameter is the template path of one bike.
class BikeModel : public ContentFixture, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(BikeModel, HasWheelsAsChildrenOneAndTwoStandingOnTheGround) {
    GameObject& b = Spawn(GetParam());
    // This has to stop the test when it fails, because the three lookups by index below rely on
    // those children being there.
    ASSERT_GE(b.transform().childCount(), 3);
    EXPECT_EQ(b.transform().GetChild(bike::kBodyChild)->gameObject().name(), bike::kBody);
    const Transform& front = *b.transform().GetChild(bike::kFrontWheelChild);
    const Transform& rear = *b.transform().GetChild(bike::kRearWheelChild);
    EXPECT_EQ(front.gameObject().name(), bike::kFrontWheel);
    EXPECT_EQ(rear.gameObject().name(), bike::kRearWheel);
    EXPECT_GT(front.localPosition().z, 0.4f) << "the front wheel leads along +z";
    EXPECT_LT(rear.localPosition().z, -0.4f);
    // The bike is spawned at the origin, so a wheel's box in world space can be compared directly
    // with its local position.
    for (const Transform* wheel : {&front, &rear}) {
        const content_testing::Box box = content_testing::WorldBox(wheel->gameObject());
        // A wheel of radius 0.3 has a box from y 0 to 0.6 and a centre at 0.3, so its own position
        // must also be 0.3 high, within 0.02. If the origin were off the axle, the wheel would
        // wobble as it turns.
        EXPECT_NEAR(box.min.y, 0.f, 0.02f) << wheel->gameObject().name() << " touches the ground";
        // Turning about its own x axis must keep the tyre round that axle.
        EXPECT_NEAR((box.min.y + box.max.y) * 0.5f, wheel->localPosition().y, 0.02f);
        EXPECT_NEAR((box.min.z + box.max.z) * 0.5f, wheel->localPosition().z, 0.02f);
    }
}

TEST_P(BikeModel, CarriesEveryAnchorWhereTheRiderAndEffectsNeedIt) {
    GameObject& b = Spawn(GetParam());
    const Transform& t = b.transform();
    // All the anchors are checked before any is used, since the lines below dereference the
    // results of Find without a further test.
    for (std::string_view name :
         {bike::kBoostFlame, bike::kExhaust, bike::kSeat, bike::kRightGrip, bike::kLeftGrip,
          bike::kRightPeg, bike::kLeftPeg, bike::kLeftFootGround})
        ASSERT_NE(t.Find(name), nullptr) << name << " is a direct child";
    const Vector3 seat = t.Find(bike::kSeat)->localPosition();
    const Vector3 gripR = t.Find(bike::kRightGrip)->localPosition(),
                  gripL = t.Find(bike::kLeftGrip)->localPosition();
    const Vector3 pegR = t.Find(bike::kRightPeg)->localPosition(),
                  pegL = t.Find(bike::kLeftPeg)->localPosition();
    const Vector3 ground = t.Find(bike::kLeftFootGround)->localPosition();
    const Vector3 exhaust = t.Find(bike::kExhaust)->localPosition(),
                  flame = t.Find(bike::kBoostFlame)->localPosition();
    const float front = t.GetChild(1)->localPosition().z, rear = t.GetChild(2)->localPosition().z;

    EXPECT_GT(gripR.x, 0.2f) << "right is +x";
    // The grips and the pegs must mirror each other across the bike's middle plane: a right grip
    // at x 0.3 needs a left one at x -0.3.
    EXPECT_FLOAT_EQ(gripL.x, -gripR.x);
    EXPECT_FLOAT_EQ(pegL.x, -pegR.x);
    EXPECT_GT(gripR.y, seat.y) << "the bars stand above the seat";
    EXPECT_GT(gripR.z, seat.z) << "and ahead of it";
    EXPECT_LT(pegR.y, seat.y - 0.2f);
    // Along z the order is rear wheel, seat, front wheel, so the rider sits between the axles.
    EXPECT_GT(seat.z, rear);
    EXPECT_LT(seat.z, front);
    EXPECT_LT(ground.x, -0.25f) << "the left foot comes down to the left";
    EXPECT_FLOAT_EQ(ground.y, 0.f);
    EXPECT_LT(exhaust.z, seat.z) << "the exhaust leaves behind the rider";
    EXPECT_LT(flame.z, exhaust.z) << "the boost flame sits just out of the exhaust";
}

// Each path in kBikes runs both of the parameterised tests above as a case of its own.
INSTANTIATE_TEST_SUITE_P(Garage, BikeModel, ::testing::ValuesIn(content::paths::kBikes));

TEST_F(ContentFixture, TheGarageHoldsAtLeastEightDifferentMachines) {
    const std::vector<content::models::BikeDesign>& designs = content::models::BikeDesigns();
    // Designs and paths are paired by index in the loop below, so there must be a design for each
    // path; extra designs are allowed.
    ASSERT_GE(designs.size(), content::paths::kBikes.size());
    // Sets drop duplicates, so their sizes at the end give the number of distinct values among the
    // bikes.
    std::set<int> triangleCounts, lengths;
    std::set<std::uint32_t> paints;
    for (std::size_t i = 0; i < content::paths::kBikes.size(); ++i) {
        GameObject& b = Spawn(content::paths::kBikes[i]);
        const auto* body = b.transform()
                               .GetChild(bike::kBodyChild)
                               ->gameObject()
                               .GetComponent<engine::MeshRenderer>();
        ASSERT_NE(body, nullptr);
        triangleCounts.insert(body->mesh()->triangleCount());
        // The design's paint is on the body, and it is its own.
        const std::uint32_t paint = designs[i].paint.ToRGBA8();
        const auto& v = body->mesh()->vertices();
        const auto painted = std::count_if(
            v.begin(), v.end(), [&](const engine::Vertex& x) { return x.color == paint; });
        // The match is on the exact packed colour, and more than a fiftieth of the vertices must
        // have it: a body of 5000 vertices needs at least 101.
        EXPECT_GT(painted, static_cast<long>(v.size() / 50))
            << content::paths::kBikes[i] << " wears its paint";
        paints.insert(paint);
        // Lengths are cut down to whole steps before they are compared: 2.13 gives 42 and 2.16
        // gives 43, while 2.11 and 2.13 both give 42 and count as one length.
        lengths.insert(
            static_cast<int>(content_testing::WorldBox(b).size().z * 20.f)); // 5 cm steps
    }
    EXPECT_GE(triangleCounts.size(), 8u) << "frames, tanks, fairings and exhausts differ";
    EXPECT_GE(paints.size(), 8u);
    EXPECT_GE(lengths.size(), 6u) << "machines differ in size, not only in paint";
}

// The column is found by its header, so it may stand first or last, after a byte order mark, and
// beside quoted cells that contain commas.
TEST(ModelUrlsOf, ReadsTheColumnWhereverItStands) {
    using content::models::ModelUrlsOf;
    struct Case {
        const char* table;
        std::vector<std::string> urls;
    };
    // A row too short to reach the column still gives an empty string, which keeps later rows at
    // their positions, whereas a blank line gives no entry. A table without the column, or without
    // text, gives an empty list.
    const Case cases[] = {
        {"Id,Name,Modelurl\n1,A,P/a\n2,B,P/b\n", {"P/a", "P/b"}},
        {"\xEF\xBB\xBFModelurl,Id\r\nP/a,1\r\n\r\nP/b,2", {"P/a", "P/b"}},
        {"Id,Name,Modelurl\n1,\"Wren, the small\",P/a\n", {"P/a"}},
        {"Id,Modelurl\n1\n", {""}},
        {"Id,Name\n1,A\n", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModelUrlsOf(c.table), c.urls) << c.table;
}

TEST_F(ContentFixture, EveryRowOfTheBikeTableLoadsARealModel) {
    // The tables ship in the assets folder beside the game; the content reads them from there.
    engine().resources().setAssetsDir(CONTENT_TEST_ASSETS_DIR);
    // The fixture's constructor registered the content before the assets folder was set, so it has
    // to be registered again to pick up the shipped table.
    RegisterContent();
    const std::optional<std::string> table = engine().resources().LoadText("Datas/CarData");
    ASSERT_TRUE(table) << "the bike table is in the assets folder";
    const std::vector<std::string> urls = content::models::ModelUrlsOf(*table);
    ASSERT_GE(urls.size(), 8u);
    for (const std::string& url : urls) {
        GameObject& b = Spawn(url);
        // A real bike has at least a body and two wheels; fewer children means the path did not
        // lead to a bike model.
        ASSERT_GE(b.transform().childCount(), 3) << url << " is still a placeholder";
        EXPECT_EQ(b.transform().GetChild(1)->gameObject().name(), bike::kFrontWheel) << url;
        EXPECT_NE(b.transform().Find(bike::kSeat), nullptr) << url;
    }
}

TEST_F(ContentFixture, ARowNamingAnotherPathGetsTheDesignAtItsPosition) {
    // The table is supplied as text and has to be in place before the content is registered,
    // because its rows decide which paths are bound.
    engine().resources().RegisterText("Datas/CarData",
                                      "Id,Modelurl\n1,Custom/first\n2,Custom/second\n3,\n");
    RegisterContent();
    // The triangle count of the body serves as a fingerprint of the design. It identifies one only
    // while the designs compared have different counts, which the last comparison below confirms
    // for the first two.
    auto bodyTriangles = [&](std::string_view path) {
        GameObject& b = Spawn(path);
        return b.transform()
            .GetChild(0)
            ->gameObject()
            .GetComponent<engine::MeshRenderer>()
            ->mesh()
            ->triangleCount();
    };
    EXPECT_EQ(bodyTriangles("Custom/first"), bodyTriangles(content::paths::kBikes[0]));
    EXPECT_EQ(bodyTriangles("Custom/second"), bodyTriangles(content::paths::kBikes[1]));
    EXPECT_NE(bodyTriangles("Custom/first"), bodyTriangles("Custom/second"));
    // The third row of the table ends right after its comma, so its path is empty.
    EXPECT_FALSE(engine().resources().Has("")) << "an empty Modelurl binds nothing";
}

} // namespace
