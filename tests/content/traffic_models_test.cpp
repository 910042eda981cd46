// Traffic: enough kinds in enough paints, standing on their wheels, facing up the road.
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "content/models/palette.h"
#include "content/models/prefab_paths.h"
#include "content/models/traffic_models.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "tests/content/content_fixture.h"

namespace {

using content::models::VehicleKind;
using content_testing::ColorDistance;
using content_testing::ContentFixture;
using engine::GameObject;

TEST(TrafficKinds, FourKindsOrMoreEachInSeveralPaints) {
    std::map<VehicleKind, int> count;
    for (std::string_view path : content::paths::kTraffic)
        ++count[content::models::VehicleKindOf(path)];
    // Reading count[k] adds a missing kind with 0, so an absent kind fails the check instead of
    // throwing.
    for (VehicleKind k : {VehicleKind::Hatchback, VehicleKind::Sedan, VehicleKind::Van,
                          VehicleKind::Lorry, VehicleKind::Bus})
        EXPECT_GE(count[k], 2) << "kind " << static_cast<int>(k);
    // z is the length of a vehicle, as cars face along it.
    EXPECT_GT(content::models::VehicleSize(VehicleKind::Bus).z,
              content::models::VehicleSize(VehicleKind::Hatchback).z * 2.f);
}

// ContentFixture is already a fixture, so only the parameter interface is added. The parameter is
// a prefab path, and each path becomes a test of its own.
class TrafficCar : public ContentFixture, public ::testing::WithParamInterface<std::string_view> {};

TEST_P(TrafficCar, StandsOnItsWheelsFacingUpTheRoad) {
    GameObject& car = Spawn(GetParam());
    const engine::Vector3 size =
        content::models::VehicleSize(content::models::VehicleKindOf(GetParam()));
    const content_testing::Box box = content_testing::WorldBox(car);
    EXPECT_NEAR(box.min.y, 0.f, 0.04f) << "the tyres (or the shadow under them) meet the ground";
    // The built model may exceed its stated size a little: with a stated length of 4 it may
    // measure up to 4.7.
    EXPECT_LE(box.size().z, size.z + 0.7f) << "its stated size covers it";
    EXPECT_LE(box.size().y, size.y + 0.1f);
    // Wheels are found by name prefix, so a wheel named otherwise is not counted; more than four
    // are fine for longer vehicles.
    int wheels = 0;
    for (engine::Transform* c : car.transform().children())
        if (c->gameObject().name().starts_with("Wheel_")) {
            ++wheels;
            // Each wheel is measured alone, because the car's box would touch the ground even if
            // only one wheel did.
            EXPECT_NEAR(content_testing::WorldBox(c->gameObject()).min.y, 0.f, 0.02f)
                << c->gameObject().name();
        }
    EXPECT_GE(wheels, 4);
    // Headlights in front (+z), tail lights behind.
    const engine::Transform* lights = car.transform().Find("Lights");
    ASSERT_NE(lights, nullptr);
    // Both kinds of lamp share one object, so their vertices are told apart by colour and the z of
    // each group is averaged.
    float headZ = 0.f, tailZ = 0.f;
    int heads = 0, tails = 0;
    for (const auto& v : content_testing::WorldVertices(lights->gameObject())) {
        if (ColorDistance(v.color, content::palette::kHeadlight) < 0.05f)
            headZ += v.position.z, ++heads;
        if (ColorDistance(v.color, content::palette::kTailLight) < 0.05f)
            tailZ += v.position.z, ++tails;
    }
    // ASSERT keeps the averages below from dividing by zero.
    ASSERT_GT(heads, 0);
    ASSERT_GT(tails, 0);
    // With the car centred on the origin its ends lie at half its length, so the lamps must sit
    // near them: for a length of 4, beyond 1.6 in front and -1.6 behind.
    EXPECT_GT(headZ / heads, size.z * 0.4f);
    EXPECT_LT(tailZ / tails, -size.z * 0.4f);
}

INSTANTIATE_TEST_SUITE_P(Traffic, TrafficCar, ::testing::ValuesIn(content::paths::kTraffic));

TEST_F(ContentFixture, CarsOfOneKindWearDifferentPaints) {
    std::map<VehicleKind, std::set<std::uint32_t>> paints;
    for (std::string_view path : content::paths::kTraffic) {
        GameObject& car = Spawn(path);
        const auto* body =
            car.transform().Find("Body")->gameObject().GetComponent<engine::MeshRenderer>();
        // The colour worn by the most vertices counts as the paint, so small parts in other
        // colours do not matter. On a tie the lowest colour value wins, as the map is sorted.
        std::map<std::uint32_t, int> histogram;
        for (const engine::Vertex& v : body->mesh()->vertices())
            ++histogram[v.color];
        paints[content::models::VehicleKindOf(path)].insert(
            std::max_element(histogram.begin(), histogram.end(), [](auto& a, auto& b) {
                return a.second < b.second;
            })->first);
    }
    std::map<VehicleKind, int> count;
    for (std::string_view path : content::paths::kTraffic)
        ++count[content::models::VehicleKindOf(path)];
    // A set drops repeats, so three cars of a kind in two paints give 2 against 3 and fail.
    for (const auto& [kind, set] : paints)
        EXPECT_EQ(static_cast<int>(set.size()), count[kind]) << static_cast<int>(kind);
}

} // namespace
