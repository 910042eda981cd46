#pragma once
// The persistent interface root. It keeps itself alive across scene loads, loads the race scene
// of the current level, swaps the menus for the race HUD and back, sells bikes, makes message
// pop-ups, keeps the registry of localised labels and remembers where the player last touched
// the screen (where flying coins start). Reached through Single().
//
// Set the references before the root's object first becomes active: its creation step loads
// the race scene from `scenelist` and takes its own rectangle.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/race/gamestate.h"
#include "game/ui/ui_text.h"

namespace engine {
class GameObject;
class Prefab;
class RectTransform;
} // namespace engine

namespace motoway {

// Screens of the menus and the race; the ones not built yet are only named here.
class UI_head;
class UI_foot;
class UI_shop;
class UI_achievement;
class UI_index;
class UI_car;
class UI_set;
class UI_running;
class UI_readyTimer;
class UI_win;
class RankPanel;
class PlayerInfoPanel;
class UI_timeout;
class showMoney;
class UI_bullerframe;
class game;

/// How the last race ended, taken as it ends: the race scene that knew it is reloaded then.
struct LastRace {
    gamestate state = gamestate::wait; ///< the race's state at its end
    float nowlasttime = 0.f;           ///< seconds left
    float pastFinish = 0.f;            ///< distance coasted past the finish; 0 when not finished
    std::int32_t crashes = 0;          ///< times the rider was thrown off
    std::int32_t level = 0;            ///< the level raced, 1-based
    double seconds = 0.0;              ///< scaled seconds from the start signal to the end
};

class UI_core : public engine::Component {
public:
    engine::Ref<UI_head> head;               ///< header bar: money, name, rank, country
    engine::Ref<UI_foot> foot;               ///< footer tab bar
    engine::Ref<UI_shop> shop;               ///< shop page
    engine::Ref<UI_achievement> achievement; ///< achievements page
    engine::Ref<UI_index> index;             ///< main menu page
    engine::Ref<UI_car> car;                 ///< garage page
    engine::Ref<UI_set> set;                 ///< settings page
    engine::Ref<UI_running> run;             ///< race HUD
    engine::Ref<UI_readyTimer> readyTimer;   ///< start countdown
    engine::Ref<UI_win> win;                 ///< level results screen
    engine::Ref<RankPanel> rank;             ///< leaderboard panel
    engine::Ref<PlayerInfoPanel> changename; ///< profile panel
    engine::Ref<UI_timeout> timeout;         ///< regular time-out screen
    engine::Ref<UI_timeout> timeout_nodieed; ///< first time-out screen
    engine::Ref<showMoney> showmoney;        ///< flying-coin template, kept inactive
    /// Message pop-up template; its root carries a UI_bullerframe.
    const engine::Prefab* bullerframe = nullptr;
    /// Names of the race scenes; level k plays scene k modulo their number. Never empty.
    std::vector<std::string> scenelist;
    engine::Ref<engine::GameObject> evaluate; ///< not used by the code

private:
    std::vector<texclass> texlist; ///< every started label with its id; made at creation

public:
    static UI_core* UI_core_;                     ///< the single instance, or null
    engine::Ref<engine::RectTransform> thistrans; ///< the root's own rectangle, taken at creation
    engine::Vector2 lastv2; ///< screen pixels where the primary pointer last went down
    /// The race that ended last in this run; empty until one has.
    std::optional<LastRace> lastRace;

    /// The interface root, or null while there is none.
    static UI_core* Single() { return UI_core_; }
    /// The race HUD of the interface root, or null while there is neither.
    static UI_running* Hud();

    /// Loads the race scene at `index` of `scenelist` at the end of this frame; −1 is the
    /// current level's scene (the save's nowlevel modulo the number of names).
    void loadscene(int index);
    /// Hides the menus (the root's first child) and shows the race HUD.
    void gamestart();
    /// Reloads the current level's race scene, shows the menus and hides the HUD. Hides both
    /// time-out screens and lets time run again.
    void gameend();
    /// Gives (`Free`) or sells the bike with this id. False when it is owned already, unknown,
    /// or not affordable (then a not-enough-money pop-up is open).
    bool buycar(const std::string& id, bool Free);
    /// A new message pop-up under the root, for the caller to fill; null without a template.
    UI_bullerframe* addbullerform();
    /// Registers a started label with its text id. The registry only grows.
    void addtex(UI_text& label, const std::string& id);
    /// The labels registered so far, oldest first.
    const std::vector<texclass>& labels() const { return texlist; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    /// Keeps lastRace from the race scene about to go.
    void KeepLastRace();

    engine::Ref<game> m_race;              ///< the race controller watched for its start
    std::optional<double> m_raceStartedAt; ///< scaled time its start signal came
    std::int32_t m_raceLevel = 0;          ///< nowlevel, 1-based, when play was pressed
};

} // namespace motoway
