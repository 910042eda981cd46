/*
 * Holds the one player record of the bound engine and moves it between memory and the save file.
 * Bind comes first; Single() then builds the instance on demand, and its constructor loads the
 * save, falls back to the backup or makes a new player. The fallback and new-player paths end in
 * savedata, so a usable record is written back at once where a data folder is set. m_fileIsGood
 * links loading and saving: it tells the writer whether the file on disk may become the backup.
 */
#include "game/data/game_data.h"

#include <memory>
#include <stdexcept>

#include "engine/core/assert.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/data/language_data.h"
#include "game/data/save_cipher.h"
#include "game/data/save_file.h"
#include "motoway/build_settings.h"

namespace motoway {

namespace fs = std::filesystem;

namespace {

EngineBound<game_data> g_single;

} // namespace

game_data::Binding game_data::Bind(engine::Engine& engine) {
    // No state is passed, so an instance left from an earlier engine is dropped here and Single()
    // builds the next one.
    return g_single.Bind(engine);
}

bool game_data::Bound() {
    return g_single.engine() != nullptr;
}

game_data& game_data::Single() {
    MW_ASSERT(g_single.engine(), "game_data::Single() used before game_data::Bind(engine)");
    // The new object is complete before reset takes it, so a throwing load leaves the holder empty
    // and a later call tries again.
    if (!g_single.get()) g_single.reset(std::make_unique<game_data>(*g_single.engine()));
    return *g_single.get();
}

void game_data::reloaddata() {
    MW_ASSERT(g_single.engine(), "game_data::reloaddata() used before game_data::Bind(engine)");
    // Built while the old instance still exists: if loading throws, the old one stays in place.
    g_single.reset(std::make_unique<game_data>(*g_single.engine()));
}

engine::Coroutine game_data::CountTime() {
    for (;;) {
        co_await engine::WaitForSeconds{1.f};
        // The engine may have been unbound during the wait, and Single() would then assert.
        if (!Bound()) co_return;
        // A cooldown of 0.5 ends at -0.5, so a finished one is at or below 0, not exactly 0.
        for (float& left : Single().userdata.List_TrophyTime)
            if (left > 0.f) left -= 1.f;
    }
}

game_data::game_data(engine::Engine& engine)
    : m_engine(engine), m_folder(engine.platform().dataFolder()) {
    achievementnumber = 5;
    loaddata();
    achievementnumber = 5;
    levelcount = 1000;
    achievementcount = 180;
    m_engine.time().setTargetFrameRate(60);
}

std::string game_data::RijndaelEncrypt(std::string_view text, std::string_view key) {
    // The namespace must be spelled out: the bare name would find this member and call itself
    // without end.
    return motoway::RijndaelEncrypt(text, key);
}

std::string game_data::RijndaelDecrypt(std::string_view base64, std::string_view key) {
    return motoway::RijndaelDecrypt(base64, key);
}

void game_data::loaddata() {
    const SavePaths paths(m_folder);
    dataurl = paths.file.string();
    // Cleared first, so that until the main file has been read or written, a save does not take it
    // for a good one to back up.
    m_fileIsGood = false;
    if (m_folder.empty()) {
        engine::Log::Warning("no data folder is set: progress will not be kept");
        newplayer();
        return;
    }
    // A save that cannot be read for permissions or I/O throws SaveAccessError out of here:
    // it is not damage, so it is neither moved aside nor saved over.
    LoadedSave loaded = LoadSave(paths, build_settings::kSaveKey);
    for (const std::string& why : loaded.why)
        engine::Log::Warning("cannot read the save {}", why);
    switch (loaded.outcome) {
    case LoadedSave::Outcome::NoSave:
        newplayer();
        return;
    case LoadedSave::Outcome::Loaded:
        // Logged before the move below, which empties loaded.record.
        engine::Log::Debug("loaded {}: {}", loaded.source.string(),
                           UserdataToJson(loaded.record).dump());
        userdata = std::move(loaded.record);
        if (!loaded.fromBackup) {
            m_fileIsGood = true;
            return;
        }
        engine::Log::Warning("the save could not be read; the backup {} was loaded instead",
                             paths.backup.string());
        // The damaged file is moved aside before savedata writes a new one at the same path.
        // m_fileIsGood is still false, so the damaged file is not offered as the backup.
        if (loaded.fileDamaged) KeepAside(paths, paths.file);
        savedata();
        return;
    case LoadedSave::Outcome::Unreadable:
        if (KeepAside(paths, loaded.source))
            engine::Log::Warning("no readable save: starting a new player");
        newplayer();
        return;
    }
}

bool game_data::KeepAside(const SavePaths& paths, const fs::path& file) {
    fs::path keptAs;
    // The stamp comes from the engine's clock. The cast is needed because system_clock may tick
    // more coarsely than nanoseconds.
    const auto now = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::nanoseconds(m_engine.clock().Now().unixNanoseconds)));
    if (auto failed = KeepAsBroken(paths, file, now, &keptAs)) {
        engine::Log::Warning("{}", *failed);
        return false;
    }
    engine::Log::Warning("the unreadable save {} is kept as {}", file.string(), keptAs.string());
    return true;
}

bool game_data::savedata() {
    const SavePaths paths(m_folder);
    dataurl = paths.file.string();
    if (m_folder.empty()) {
        engine::Log::Warning("no data folder is set: the game was not saved");
        return false;
    }
    // On failure the record stays in memory and m_fileIsGood keeps its value, so a later call can
    // try again.
    if (auto failed = WriteSaveFile(paths, userdata, build_settings::kSaveKey, m_fileIsGood)) {
        engine::Log::Warning("the game could not be saved ({}); the previous save is kept",
                             *failed);
        return false;
    }
    m_fileIsGood = true;
    return true;
}

void game_data::newplayer() {
    // Qualified because the member userdata hides the type of the same name. The assignment clears
    // every field before the starting values go in.
    userdata = motoway::userdata{};
    userdata.language = language_code::kEnglish;
    userdata.hascarid.push_back(kStarterBikeId);
    userdata.totalRank = m_engine.random().Range(100000, 150000);
    userdata.ranking = userdata.totalRank;
    userdata.OnlineTimeLog =
        OnlineTimeLogdata{0, 0, std::vector<std::map<std::string, std::int32_t>>{}};
    savedata();
}

} // namespace motoway
