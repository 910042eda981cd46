#pragma once
// The process-wide game data: the player record and its save file. A plain object made on
// first use of Single(), which needs the engine it serves bound first (game_data::Bind).
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/coroutine.h"
#include "engine/core/math.h"
#include "game/data/engine_bound.h"
#include "game/data/userdata.h"

namespace engine {
class Engine;
}

namespace motoway {

struct SavePaths;

class game_data {
public:
    /// Keeps Single() tied to one engine for as long as it lives; its end drops the instance.
    using Binding = EngineBound<game_data>::Binding;

    /// Binds Single() to `engine` (its data folder, clock and random numbers) and drops any
    /// instance made for an engine before. Keep the result alive while the engine runs:
    /// `auto binding = game_data::Bind(engine);`.
    [[nodiscard]] static Binding Bind(engine::Engine& engine);
    /// True while some engine is bound.
    static bool Bound();
    /// The instance, made (and the save loaded) on first use. Needs a live Bind. Throws
    /// SaveAccessError (see loaddata), and then makes none.
    static game_data& Single();
    /// Makes a new instance that loads the save file again; the old one and every reference
    /// to it are gone. Throws SaveAccessError as loaddata.
    static void reloaddata();

    /// Loads the save (see loaddata). Also asks the engine for 60 frames per second.
    explicit game_data(engine::Engine& engine);

    std::int32_t achievementnumber = 5;  ///< levels per trophy
    std::int32_t levelcount = 1000;      ///< levels offered by level select
    std::int32_t achievementcount = 180; ///< level span covered by trophies
    motoway::userdata userdata;
    std::int32_t moneynum = 0;    ///< last level reward: base
    std::int32_t addmoney = 0;    ///< last level reward: distance bonus
    std::int32_t reaulemoney = 0; ///< last level reward: total
    std::int32_t WhitchAd = 0;    ///< kind of the advert last asked for
    std::string dataurl;          ///< the save file's path

    /// Loads the save into `userdata`. A damaged save falls back to userdata.bak (which is
    /// then saved back); only when neither can be read is a new player made, the damaged file
    /// first kept aside as userdata.broken-<time stamp>. Throws SaveAccessError, changing
    /// nothing, when a save is there but cannot be read (permissions, I/O, not a regular file).
    void loaddata();
    /// Writes `userdata` to the save file. On failure a warning is logged, the old file stays
    /// and false is returned; the game goes on.
    bool savedata();
    /// Makes a fresh player record and saves it.
    void newplayer();
    /// Asks the ad flow for a rewarded video of kind `ADindex`.
    void ShowRewardAD(std::int32_t ADindex);
    /// Asks the ad flow for an interstitial of kind `ADindex`; true when one is being shown.
    bool ShowInterstitial(std::int32_t ADindex);

    // Money, level rewards and trophies. Every gain goes through getmoney: the balance, the
    // money sound, flying coins towards the header's counter, and a save.

    /// The level reward for riding `distance` past the finish: base money of the level row of
    /// nowlevel plus distance × 0.001 × base, truncated. Sets moneynum, addmoney, reaulemoney.
    std::int32_t countmoney(float distance);
    /// Doubles reaulemoney (the double-reward video has paid).
    void doublemoney();
    /// Pays reaulemoney with 10 coins from the centre, reporting it as a level-clear reward.
    void getmoney();
    /// Pays `amount` with `coins` coins from the centre of the screen.
    void getmoney(std::int32_t amount, std::int32_t coins);
    /// Adds `amount` to the balance, plays the money sound, sends `coins` coins from `from`
    /// (interface units, origin at the centre) and saves.
    void getmoney(std::int32_t amount, const engine::Vector2& from, std::int32_t coins);
    /// Pays from where the player last touched the screen.
    void getmoney_mouse(std::int32_t amount, std::int32_t coins);
    /// One flying coin from `from`, a copy of the interface root's coin template beside it.
    void showmoney(const engine::Vector2& from);
    void showmoney() { showmoney(engine::Vector2(0.f, 0.f)); }
    /// Records a clear of nowlevel with `stars` (1 to 3): the better stars of a replay, or on a
    /// first clear the stars, the leaderboard and scene-list flags and the next level; every
    /// fifth level grants its trophy. Saves.
    void clearance(std::int32_t stars);
    /// Sets trophy `number`'s state; a grant (1) never overwrites a 2. A trophy reached for
    /// the first time pops up on the results screen and lights the achievements red dot.
    void setachievement(std::int32_t number, std::int32_t state);

    /// The trophy cooldowns, counted down for the life of the app: every second of scaled time,
    /// each cooldown above 0 loses one second. The interface root runs it. It reads the data
    /// object through Single() at each tick, so a reload of the save never leaves it counting
    /// on a record that is gone. The cooldowns reach the file with the next save.
    static engine::Coroutine CountTime();

    /// The record sealed as the save file holds it.
    static std::string RijndaelEncrypt(std::string_view text, std::string_view key);
    /// Throws std::runtime_error for bad Base64, a wrong key or bad padding.
    static std::string RijndaelDecrypt(std::string_view base64, std::string_view key);

    /// The save folder (the engine's data folder).
    const std::filesystem::path& dataFolder() const { return m_folder; }

private:
    /// Moves a damaged save aside, logging where to; false when it could not be moved.
    bool KeepAside(const SavePaths& paths, const std::filesystem::path& file);

    engine::Engine& m_engine;
    std::filesystem::path m_folder;
    /// The file at dataurl is one this game read or wrote, so a save may keep it as the backup.
    bool m_fileIsGood = false;
};

} // namespace motoway
