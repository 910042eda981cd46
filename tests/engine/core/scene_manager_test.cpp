// Scenes by name and build index; bad requests are reported and ignored.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "tests/support/headless_fixture.h"

namespace engine {
namespace {

using testing::ElementsAre;

// Checks scene registration and switching by name and by build index. The fixture registers two
// scenes, each building one root object, and starts in the first, so the presence of a root shows
// which scene was built. LoadScene() only makes a request that Step() carries out, while
// LoadSceneNow() acts at once.
class Scenes : public testing_support::HeadlessFixture {
protected:
    void SetUp() override {
        engine().sceneManager().Register("Menu", [](Engine& e) { e.CreateGameObject("MenuRoot"); });
        engine().sceneManager().Register("Race", [](Engine& e) { e.CreateGameObject("RaceRoot"); });
        engine().LoadSceneNow("Menu");
    }
};

TEST_F(Scenes, LoadByNameOrBuildIndexAtTheEndOfTheFrame) {
    SceneManager& sm = engine().sceneManager();
    EXPECT_THAT(sm.sceneNames(), ElementsAre("Menu", "Race"));
    EXPECT_EQ(sm.GetActiveScene().name, "Menu");
    EXPECT_EQ(sm.GetActiveScene().buildIndex, 0);

    // Build indices follow the order of registration from 0, so 1 means "Race".
    sm.LoadScene(1);
    EXPECT_EQ(sm.GetActiveScene().name, "Menu"); // not before the end of the frame
    Step();
    EXPECT_EQ(sm.GetActiveScene().name, "Race");
    EXPECT_EQ(sm.GetActiveScene().buildIndex, 1);
    EXPECT_NE(engine().Find("RaceRoot"), nullptr);
    EXPECT_EQ(engine().Find("MenuRoot"), nullptr);

    // Re-registering replaces the builder but keeps the index.
    sm.Register("Menu", [](Engine& e) { e.CreateGameObject("NewMenuRoot"); });
    sm.LoadScene("Menu");
    Step();
    EXPECT_EQ(sm.GetActiveScene().buildIndex, 0);
    EXPECT_NE(engine().Find("NewMenuRoot"), nullptr);
}

TEST_F(Scenes, UnknownScenesAreReportedAndIgnored) {
    SceneManager& sm = engine().sceneManager();
    LogCapture log;
    sm.LoadScene("Nowhere");
    // With two scenes registered, 2 is one past the last valid index, and -1 lies below the first.
    sm.LoadScene(2);
    sm.LoadScene(-1);
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "build index 2"));
    EXPECT_EQ(sm.GetActiveScene().name, "Menu");
    EXPECT_NE(engine().Find("MenuRoot"), nullptr); // the scene was not torn down

    // The immediate path must also refuse an unknown name before it tears down the current scene,
    // so the root is checked without a step.
    engine().LoadSceneNow("Nowhere");
    EXPECT_NE(engine().Find("MenuRoot"), nullptr);
}

} // namespace
} // namespace engine
