// The trophy render rig registers itself hidden and is switched on and off by its users.
#include "game/road/jiangbei_cube.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "tests/support/headless_fixture.h"

namespace motoway {
namespace {

class JiangbeiCubeTest : public testing_support::HeadlessFixture {};

TEST_F(JiangbeiCubeTest, TheRigRegistersHiddenAndItsEndClearsIt) {
    engine::GameObject& obj = engine().CreateGameObject("rig");
    auto& rig = obj.AddComponent<jiangbei_cube>();
    EXPECT_EQ(jiangbei_cube::Single, &rig);
    EXPECT_FALSE(obj.activeSelf());
    rig.setactive(true);
    EXPECT_TRUE(obj.activeSelf());
    rig.setactive(false);
    EXPECT_FALSE(obj.activeSelf());
    engine().Destroy(obj);
    Step();
    EXPECT_EQ(jiangbei_cube::Single, nullptr);
}

} // namespace
} // namespace motoway
