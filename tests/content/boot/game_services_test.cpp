// The services of the first scene beside the interface root: the launch is reported by the
// root once the telemetry client knows the device, and before any link the game was opened with.
#include "content/boot/game_services.h"

#include <gtest/gtest.h>

#include "engine/sdk/deep_link_plugin.h"
#include "tests/game/race/interface_fixture.h"

namespace content {
namespace {

class GameServicesTest : public testing_support::InterfaceFixture {};

TEST_F(GameServicesTest, TheRootReportsTheLaunchWithTheDeviceAndBeforeTheOpeningLink) {
    StartGame(false);
    engine().AddSystem<engine::DeepLinkPlugin>(engine()).Deliver("motoway://promo");
    BuildRoot({"race0"}, [](engine::Engine& e) { BuildGameServices(e); });
    Frame();

    std::vector<std::string> tracked;
    for (const auto& event : attribution().events())
        tracked.push_back(event.name);
    EXPECT_EQ(tracked, (std::vector<std::string>{"open", "deeplink"}));
    ASSERT_EQ(http().sent.size(), 1u);
    EXPECT_NE(http().sent[0].body.find("device-7"), std::string::npos) << http().sent[0].body;
}

} // namespace
} // namespace content
