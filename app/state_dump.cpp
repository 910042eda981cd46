/*
 * Gathers the state of a run into one ordered JSON object and writes it out as indented text.
 * Clock, scene and seed come straight from the engine, while the race, telemetry and advert parts
 * are built by their own functions and attached here. Members keep the order in which they are
 * added.
 */
#include "app/state_dump.h"

#include <cmath>

#include "app/adverts.h"
#include "app/output_file.h"
#include "app/race_dump.h"
#include "app/telemetry.h"
#include "engine/core/engine.h"
#include "game/data/game_data.h"
#include "game/data/save_tools.h"
#include "game/ui/ui_tips.h"

namespace app {

namespace {

// Scales, rounds to a whole number and scales back: 2.4000000954 becomes 2400000.0954, then
// 2400000, then 2.4.
double Round6(double v) {
    return std::round(v * 1e6) / 1e6;
}

} // namespace

nlohmann::ordered_json BuildStateDump(engine::Engine& engine) {
    const engine::Time& t = engine.time();
    nlohmann::ordered_json dump = {
        {"frameCount", t.frameCount()},
        {"time", Round6(t.timeAsDouble())},
        {"unscaledTime", Round6(t.unscaledTimeAsDouble())},
        {"timeScale", Round6(t.timeScale())},
        {"scene", engine.sceneManager().GetActiveScene().name},
        {"seed", engine.config().seed},
    };
    dump["race"] = RaceDump(Round6(t.timeScale()));
    dump["lastRace"] = LastRaceDump(engine);
    // Without bound game data the dump has no "save" member at all, so readers must allow for its
    // absence.
    if (motoway::game_data::Bound())
        dump["save"] = motoway::SaveAsJson(motoway::game_data::Single().userdata);
    // The telemetry members are lifted to the top level, beside "race", not nested. A key already
    // in the dump would be overwritten.
    nlohmann::ordered_json telemetry = TelemetryDump(engine);
    for (auto it = telemetry.begin(); it != telemetry.end(); ++it)
        dump[it.key()] = std::move(it.value());
    dump["adverts"] = AdvertsDump(engine);
    // Created before the search, so a scene without the tips object still dumps an empty list.
    dump["tips"] = nlohmann::ordered_json::array();
    if (const auto* tips = engine.FindObjectOfType<motoway::UI_tips>(true))
        for (const std::string& tip : tips->tiplist)
            dump["tips"].push_back(tip);
    return dump;
}

bool WriteStateDump(engine::Engine& engine, const std::filesystem::path& path, std::string& error) {
    // A returned value is the failure reason; `error` is left untouched on success.
    if (auto failed = WriteOutputFile(path, BuildStateDump(engine).dump(2) + "\n")) {
        error = *failed;
        return false;
    }
    return true;
}

} // namespace app
