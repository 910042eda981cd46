#include "game/data/game_data.h"

#include <algorithm>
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

engine::Engine* g_boundEngine = nullptr;
std::unique_ptr<game_data> g_single;

} // namespace

game_data::Binding::~Binding() {
    // A binding made later for another engine has taken over; leave it alone.
    if (!m_engine || g_boundEngine != m_engine) return;
    g_single.reset();
    g_boundEngine = nullptr;
}

game_data::Binding game_data::Bind(engine::Engine& engine) {
    g_single.reset();
    g_boundEngine = &engine;
    return Binding(engine);
}

bool game_data::Bound() { return g_boundEngine != nullptr; }

game_data& game_data::Single() {
    MW_ASSERT(g_boundEngine, "game_data::Single() used before game_data::Bind(engine)");
    if (!g_single) g_single = std::make_unique<game_data>(*g_boundEngine);
    return *g_single;
}

void game_data::reloaddata() {
    MW_ASSERT(g_boundEngine, "game_data::reloaddata() used before game_data::Bind(engine)");
    auto fresh = std::make_unique<game_data>(*g_boundEngine);
    g_single = std::move(fresh);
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
    return motoway::RijndaelEncrypt(text, key);
}

std::string game_data::RijndaelDecrypt(std::string_view base64, std::string_view key) {
    return motoway::RijndaelDecrypt(base64, key);
}

bool game_data::TryLoad(const fs::path& file, const char* which) {
    try {
        engine::Log::Debug("loading the {} {}", which, file.string());
        motoway::userdata record = ReadSaveFile(file, build_settings::kSaveKey);
        engine::Log::Debug("{}", UserdataToJson(record).dump());
        // The level to play is never past the first uncleared one.
        const auto cleared = static_cast<std::int32_t>(record.leverStar.size());
        record.nowlevel = std::clamp(record.nowlevel, 0, cleared);
        userdata = std::move(record);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Warning("cannot read the {} {}: {}", which, file.string(), e.what());
        return false;
    }
}

void game_data::loaddata() {
    const SavePaths paths(m_folder);
    dataurl = paths.file.string();
    m_fileIsGood = false;
    if (m_folder.empty()) {
        engine::Log::Warning("no data folder is set: progress will not be kept");
        newplayer();
        return;
    }
    std::error_code ec;
    const bool haveFile = fs::exists(paths.file, ec);
    const bool haveBackup = fs::exists(paths.backup, ec);
    if (!haveFile && !haveBackup) {
        newplayer();
        return;
    }
    if (haveFile && TryLoad(paths.file, "save")) {
        m_fileIsGood = true;
        return;
    }
    if (haveBackup && TryLoad(paths.backup, "backup save")) {
        engine::Log::Warning("the save could not be read; the backup {} was loaded instead",
                             paths.backup.string());
        if (haveFile) {
            if (auto failed = KeepAsBroken(paths, paths.file)) engine::Log::Warning("{}", *failed);
        }
        savedata();
        return;
    }
    const fs::path& unreadable = haveFile ? paths.file : paths.backup;
    if (auto failed = KeepAsBroken(paths, unreadable))
        engine::Log::Warning("{}", *failed);
    else
        engine::Log::Warning("no readable save: starting a new player; the old file is kept as {}",
                             paths.broken.string());
    newplayer();
}

bool game_data::savedata() {
    const SavePaths paths(m_folder);
    dataurl = paths.file.string();
    if (m_folder.empty()) {
        engine::Log::Warning("no data folder is set: the game was not saved");
        return false;
    }
    if (auto failed = WriteSaveFile(paths, userdata, build_settings::kSaveKey, m_fileIsGood)) {
        engine::Log::Warning("the game could not be saved ({}); the previous save is kept", *failed);
        return false;
    }
    m_fileIsGood = true;
    return true;
}

void game_data::newplayer() {
    userdata = motoway::userdata{};
    userdata.language = language_code::kEnglish;
    userdata.hascarid.push_back("1");
    userdata.totalRank = m_engine.random().Range(100000, 150000);
    userdata.ranking = userdata.totalRank;
    userdata.OnlineTimeLog = OnlineTimeLogdata{0, 0, std::vector<std::map<std::string, std::int32_t>>{}};
    savedata();
}

} // namespace motoway
