#pragma once
// A race scene's road built in code: a race controller whose bike body (with a bare bike drive)
// the test moves by hand, road pieces with decorations, knockable objects and lane paths as
// children, and frames of 1/60 s. Lane paths and lane markers come from templates, as a race
// scene's do, so the road builder can copy them.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/race/game.h"
#include "game/road/dynamic_map.h"
#include "game/road/line_list.h"
#include "tests/support/headless_fixture.h"

namespace testing_support {

class RoadFixture : public HeadlessFixture {
protected:
    RoadFixture();

    /// The bike at (0, 0, z), then one frame.
    void RideTo(float z);
    /// A piece with no children yet (the builder lays it).
    engine::GameObject& Piece(const std::string& name = "piece");
    /// A child of `piece` at local z.
    engine::GameObject& Child(engine::GameObject& piece, const std::string& name, float localZ,
                              const std::string& tag = "Untagged");
    /// A lane path under `piece`, built from a template: `points` centre points 10 apart along
    /// z, centred on the piece, and `lanes` lanes over a half width of 6.
    motoway::line_list& LanePath(engine::GameObject& piece, int points = 5, int lanes = 2);
    /// The road builder over `pieces`, its settings left to the test before the first frame.
    motoway::dynamicMap& Builder(const std::vector<engine::GameObject*>& pieces);
    /// `count` pieces, each with one decoration at its centre and a lane path.
    std::vector<engine::GameObject*> Road(int count);

    static float Z(const engine::GameObject& obj) { return obj.transform().position().z; }

    motoway::game* race = nullptr;
    engine::Transform* bike = nullptr;
    engine::GameObject* laneMarker = nullptr; ///< the lane marker template
};

} // namespace testing_support
