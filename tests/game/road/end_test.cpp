// The run-out's distance markers: seven labelled markers 20 apart, the oldest replaced beyond
// the farthest as the bike nears it, none once the race has stopped; the two start objects.
#include "game/road/end.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/game/road/road_fixture.h"

namespace motoway {
namespace {

// The constructor places the row and the bike at z = 3000 and runs one frame, so each test starts
// with the markers already laid. Moving the bike with RideTo() is what drives them on from there.
class EndTest : public testing_support::RoadFixture {
protected:
    EndTest() {
        // The text sits on a child, because Markers() reads each label from child 0 of the marker.
        engine().resources().Register("road/distance_marker", [](engine::GameObject& root) {
            engine::GameObject& label =
                root.engine().CreateGameObject<engine::RectTransform>("label", &root.transform());
            label.AddComponent<engine::Text>();
        });
        engine::GameObject& template_ =
            engine().Instantiate(*engine().resources().Load("road/distance_marker"));
        // The template is not parented to the row, so LiveMarkers() does not count it.
        template_.SetActive(false);
        row = &engine().CreateGameObject("end");
        row->transform().setPosition(engine::Vector3(0.f, 0.f, 3000.f));
        start1 = &engine().CreateGameObject("start1", &row->transform());
        start2 = &engine().CreateGameObject("start2", &row->transform());
        markers = &row->AddComponent<end>();
        markers->plane = template_;
        markers->start1 = *start1;
        markers->start2 = *start2;
        bike->setPosition(engine::Vector3(0.f, 0.f, 3000.f));
        Step();
    }
    /// Each live marker's label and z, in ring order.
    std::vector<std::pair<std::string, float>> Markers() const {
        std::vector<std::pair<std::string, float>> out;
        // The order is that of the slots, not of distance: a new marker takes the slot of the one
        // it replaces, so 160 can stand before 40.
        for (const auto& marker : markers->planelist) {
            const auto* label =
                marker->transform().GetChild(0)->gameObject().GetComponent<engine::Text>();
            out.emplace_back(label->text(), Z(*marker));
        }
        return out;
    }
    // Builds the expected list from distances alone: 160 becomes the label "160" at z = 3160. The
    // 3000 has to match the row's position set in the constructor.
    static std::vector<std::pair<std::string, float>> Row(std::vector<int> distances) {
        std::vector<std::pair<std::string, float>> out;
        for (int d : distances)
            out.emplace_back(std::to_string(d), 3000.f + static_cast<float>(d));
        return out;
    }
    // The two start objects are children of the row as well, so nine children mean seven markers.
    int LiveMarkers() const { return row->transform().childCount() - 2; }

    engine::GameObject* row = nullptr;
    end* markers = nullptr;
    engine::GameObject* start1 = nullptr;
    engine::GameObject* start2 = nullptr;
};

TEST_F(EndTest, SevenMarkersCountTheDistanceBeyondIt) {
    EXPECT_EQ(Markers(), Row({20, 40, 60, 80, 100, 120, 140}));
    EXPECT_EQ(markers->key2, 7);
    EXPECT_EQ(markers->z, 3000.f);
    EXPECT_EQ(start1->transform().localPosition(), engine::Vector3(0.f, 7.f, 100.f));
    EXPECT_EQ(start2->transform().localPosition(), engine::Vector3(0.f, 7.f, 200.f));
}

TEST_F(EndTest, TheOldestMarkerGivesWayToOneBeyondTheFarthestAsTheBikeNears) {
    // The limit is exclusive. At 3040 nothing changes, and at 3040.5 the marker at 3020 gives way
    // to one at 3160, 20 beyond the farthest at 3140. The next change follows one spacing later.
    RideTo(3040.f);
    EXPECT_EQ(markers->key2, 7);
    RideTo(3040.5f);
    EXPECT_EQ(Markers(), Row({160, 40, 60, 80, 100, 120, 140}));
    RideTo(3060.5f);
    EXPECT_EQ(Markers(), Row({160, 180, 60, 80, 100, 120, 140}));
    EXPECT_EQ(markers->key, 2);
    EXPECT_EQ(LiveMarkers(), 7); // the replaced ones are gone
}

TEST_F(EndTest, NoMarkerIsMadeOnceTheRaceHasStopped) {
    race->changestate(gamestate::stop);
    RideTo(3500.f);
    RideTo(3600.f);
    // Counted through the row's children, because the component has removed itself and `markers`
    // must not be used any more.
    EXPECT_EQ(LiveMarkers(), 7);
    EXPECT_EQ(row->GetComponent<end>(), nullptr);
}

} // namespace
} // namespace motoway
