#pragma once
// The pieces of the first scene that pay rewards, built in code: the flying-coin template kept
// under the interface root, the trophy render rig, and the results screen's stars, labels,
// buttons and trophy popup. RewardsFixture puts them all on the interface fixture's game.
#include <vector>

#include "engine/core/engine.h"
#include "tests/game/race/interface_fixture.h"

namespace engine {
class GameObject;
class RawImage;
class Text;
} // namespace engine

namespace motoway {
class UI_core;
class UI_win;
class jiangbei;
class jiangbei_cube;
class showMoney;
} // namespace motoway

namespace testing_support {

/// The coin template as the first scene keeps it: an inactive copy under the interface root.
motoway::showMoney& AddCoinTemplate(motoway::UI_core& core);
/// The rig with `trophies` cameras, each filming into a texture of its own, its model as child 0.
motoway::jiangbei_cube& AddTrophyRig(engine::Engine& engine, int trophies);

/// What DressWin put on the results screen.
struct WinParts {
    std::vector<engine::GameObject*> stars;
    engine::Text* money = nullptr;
    engine::Text* distance = nullptr;
    engine::GameObject* get = nullptr;
    engine::GameObject* double_ = nullptr;
    motoway::jiangbei* popup = nullptr;
    engine::RawImage* popupImage = nullptr;
};
/// Three stars, both labels, both buttons and the (hidden) trophy popup, set on a results screen
/// that has not woken yet.
WinParts DressWin(motoway::UI_win& win);

/// The interface fixture's game with an interface root, the coin template, a dressed results
/// screen (hidden) and a rig of four trophies.
class RewardsFixture : public InterfaceFixture {
protected:
    void SetUp() override;

    /// The coins flying now (copies of the template), in the order they were made.
    std::vector<motoway::showMoney*> Coins();
    /// Attribution events called `name`, oldest first.
    std::vector<engine::AttributionEvent> Reports(const std::string& name) const;

    motoway::UI_win* win = nullptr;
    WinParts parts;
    motoway::jiangbei_cube* rig = nullptr;
};

} // namespace testing_support
