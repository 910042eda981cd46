// The message pop-up: the bike on show in the purchase message, and its close controls.
#include "game/ui/ui_bullerframe.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/race/bike_model_data.h"
#include "game/race/ui_core.h"
#include "game/ui/ui_event_listener.h"
#include "game/ui/ui_text.h"
#include "tests/game/race/interface_fixture.h"
#include "tests/support/math_matchers.h"

namespace motoway {
namespace {

class UIBullerframeTest : public testing_support::InterfaceFixture {
protected:
    void SetUp() override {
        StartGame();
        BuildRoot();
    }
};

TEST_F(UIBullerframeTest, ThePurchaseShowsACopyOfTheBikeWithoutItsBikeDataOnTheInterfaceLayer) {
    UI_bullerframe& popup = *core->addbullerform();
    popup.successBuy(1); // the model that carries bike data
    // The bike is put beside bodytex under the same parent, so of the two children expected here
    // the one at index 1 is the copy.
    engine::Transform& holder = *popup.bodytex->transform().parent();
    ASSERT_EQ(holder.childCount(), 2);
    engine::GameObject& bike = holder.GetChild(1)->gameObject();
    EXPECT_EQ(bike.name(), "two");
    EXPECT_EQ(bike.transform().localScale(), engine::Vector3(600.f));
    EXPECT_EQ(bike.transform().localPosition(), engine::Vector3(0.f, 100.f, -100.f));
    EXPECT_THAT(bike.transform().localEulerAngles(),
                testing_support::VecNear(engine::Vector3(0.f, 90.f, 0.f), 1e-3f));
    EXPECT_EQ(bike.layer(), 0) << "the model's own root keeps its layer";
    // The layer is set from the root's children downwards; a child and a grandchild are both
    // checked to show that it reaches more than one level.
    engine::GameObject& body = bike.transform().GetChild(0)->gameObject();
    EXPECT_EQ(body.layer(), UI_bullerframe::kInterfaceLayer);
    EXPECT_EQ(body.transform().GetChild(0)->gameObject().layer(), UI_bullerframe::kInterfaceLayer);
    // Taking a component off may wait for the end of the frame, so the check for BikeModelData
    // comes after one has run.
    Frame();
    EXPECT_EQ(bike.GetComponent<BikeModelData>(), nullptr);
}

TEST_F(UIBullerframeTest, EachCloseControlRemovesItsOwnPopUp) {
    for (const char* control : {"backdrop", "back", "button"}) {
        SCOPED_TRACE(control);
        // The pop-up under test is made first and one with a known headline after it, so a control
        // that closed the newest pop-up rather than its own would be caught.
        UI_bullerframe& mine = *core->addbullerform();
        core->addbullerform()->notmoney();
        // A count of two also shows that the round before left none behind.
        ASSERT_EQ(Popups().size(), 2u);
        engine::GameObject& obj = mine.transform().Find(control)->gameObject();
        obj.GetComponent<UIEventClick>()->OnClick.Invoke(obj);
        Frame();
        ASSERT_EQ(Popups().size(), 1u);
        EXPECT_EQ(Shown(Popups()[0]->headtex), "Not enough money") << "the other one stays";
        Popups()[0]->close(obj);
        Frame();
    }
}

} // namespace
} // namespace motoway
