/*
 * Builds a small race scene for the road tests and the helpers that add road to it. The
 * constructor makes the bike, the race controller and one inactive lane marker, which every path
 * from LanePath() then shares. Road() puts pieces together with Piece(), Child() and LanePath(),
 * and its result can be handed to Builder(). Only RideTo() runs a frame, so a test can still
 * change settings after the other calls.
 */
#include "tests/game/road/road_fixture.h"

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "game/bike/forworld_drive.h"

namespace testing_support {

namespace {
constexpr float kPointSpacing = 10.f;
} // namespace

RoadFixture::RoadFixture() {
    // The tags are added up front, because LanePath() later gives its template root the line_list
    // tag.
    for (const char* tag : {"scene2", "line_list"})
        engine().tagsAndLayers().AddTag(tag);
    engine().resources().Register("road/marker", [](engine::GameObject&) {});

    engine::GameObject& body = engine().CreateGameObject("bike");
    body.AddComponent<motoway::forworld_drive>();
    bike = &body.transform();
    engine::GameObject& controller = engine().CreateGameObject("race");
    controller.SetActive(false); // the controller finds the bike drive when it first wakes
    race = &controller.AddComponent<motoway::game>();
    race->player = bike;
    controller.SetActive(true);

    laneMarker = &engine().Instantiate(*engine().resources().Load("road/marker"));
    laneMarker->SetActive(false);
}

void RoadFixture::RideTo(float z) {
    // Sets the whole position, so any sideways or vertical offset the test gave the bike is lost.
    bike->setPosition(engine::Vector3(0.f, 0.f, z));
    Step();
}

engine::GameObject& RoadFixture::Piece(const std::string& name) {
    return engine().CreateGameObject(name);
}

engine::GameObject& RoadFixture::Child(engine::GameObject& piece, const std::string& name,
                                       float localZ, const std::string& tag) {
    engine::GameObject& child = engine().CreateGameObject(name, &piece.transform());
    child.setTag(tag);
    child.transform().setLocalPosition(engine::Vector3(0.f, 0.f, localZ));
    return child;
}

motoway::line_list& RoadFixture::LanePath(engine::GameObject& piece, int points, int lanes) {
    // One template per point count, so the builder's copies carry the same centre line.
    const std::string path = "road/lane" + std::to_string(points);
    // Registered once per point count, and later calls reuse it. The lambda captures `points` by
    // value because the resource store keeps it beyond this call.
    if (!engine().resources().Has(path))
        engine().resources().Register(path, [points](engine::GameObject& root) {
            root.setTag("line_list");
            root.AddComponent<motoway::line_list>();
            // Centres the path on the piece: five points start at -0.5 * 10 * 4 = -20 and end at
            // 20. With no points the loop below adds nothing.
            const float first = -0.5f * kPointSpacing * static_cast<float>(points - 1);
            for (int i = 0; i < points; ++i) {
                engine::GameObject& point =
                    root.engine().CreateGameObject("point" + std::to_string(i), &root.transform());
                point.transform().setLocalPosition(
                    engine::Vector3(0.f, 0.f, first + kPointSpacing * static_cast<float>(i)));
            }
        });
    engine::GameObject& made =
        engine().Instantiate(*engine().resources().Load(path), &piece.transform());
    auto& lanePath = *made.GetComponent<motoway::line_list>();
    // Set on the copy and not in the template, so paths with equal point counts can differ in
    // lanes. The markers are laid later, by setdata().
    lanePath.road_number = lanes;
    lanePath.road_width = 6.f;
    lanePath.cube = laneMarker;
    return lanePath;
}

motoway::dynamicMap& RoadFixture::Builder(const std::vector<engine::GameObject*>& pieces) {
    auto& builder = engine().CreateGameObject("map").AddComponent<motoway::dynamicMap>();
    // The builder gets the pieces in the order given.
    for (engine::GameObject* piece : pieces)
        builder.mapObjList.emplace_back(piece);
    return builder;
}

std::vector<engine::GameObject*> RoadFixture::Road(int count) {
    std::vector<engine::GameObject*> pieces;
    for (int i = 0; i < count; ++i) {
        // The pieces are all left where they are created, since laying them out is the builder's
        // work.
        engine::GameObject& piece = Piece("piece" + std::to_string(i));
        Child(piece, "deco", 0.f);
        LanePath(piece);
        pieces.push_back(&piece);
    }
    return pieces;
}

} // namespace testing_support
