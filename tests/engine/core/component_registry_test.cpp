// The per-type registry of enabled components: registration order, and safe changes while a
// system walks it.
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "tests/support/headless_fixture.h"

namespace engine {
namespace {

using testing::ElementsAre;

/// Registers itself while enabled, as the components systems drive do.
class Driven : public Component {
public:
    explicit Driven(int id) : id(id) {}
    int id;
    void OnEnable() override { engine().componentRegistry<Driven>().Add(*this); }
    void OnDisable() override { engine().componentRegistry<Driven>().Remove(*this); }
};

class ComponentRegistryTest : public testing_support::HeadlessFixture {
protected:
    Driven& Make(int id) { return engine().CreateGameObject("d").AddComponent<Driven>(id); }
    std::vector<int> Walk() {
        std::vector<int> ids;
        registry().ForEach([&](Driven& d) { ids.push_back(d.id); });
        return ids;
    }
    ComponentRegistry<Driven>& registry() { return engine().componentRegistry<Driven>(); }
};

TEST_F(ComponentRegistryTest, HoldsTheEnabledOnesInRegistrationOrder) {
    Driven& a = Make(1);
    Driven& b = Make(2);
    Make(3);
    EXPECT_THAT(Walk(), ElementsAre(1, 2, 3));
    b.setEnabled(false);
    a.gameObject().SetActive(false);
    EXPECT_THAT(Walk(), ElementsAre(3));
    a.gameObject().SetActive(true);
    b.setEnabled(true);
    EXPECT_THAT(Walk(), ElementsAre(3, 1, 2)) << "back in the order they came back";
    engine().Destroy(a.gameObject());
    Step();
    EXPECT_THAT(Walk(), ElementsAre(3, 2));
    EXPECT_EQ(registry().size(), 2u);
}

TEST_F(ComponentRegistryTest, AddedDuringAWalkWaitRemovedAreSkipped) {
    Driven& a = Make(1);
    Driven& b = Make(2);
    Driven& c = Make(3);
    std::vector<int> seen;
    registry().ForEach([&](Driven& d) {
        seen.push_back(d.id);
        if (d.id == 1) {
            c.setEnabled(false); // later in this walk: skipped
            Make(4);             // new: waits for the next walk
            a.setEnabled(false); // the one being visited: fine
            a.setEnabled(true);  // and back, at the end
        }
    });
    EXPECT_THAT(seen, ElementsAre(1, 2));
    EXPECT_THAT(Walk(), ElementsAre(2, 4, 1));
    EXPECT_TRUE(registry().Contains(b));
    EXPECT_FALSE(registry().Contains(c));
}

} // namespace
} // namespace engine
