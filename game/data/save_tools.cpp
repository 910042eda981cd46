#include "game/data/save_tools.h"

#include <algorithm>
#include <ostream>

#include "game/data/bounded_json.h"
#include "game/data/input_file.h"
#include "game/data/save_file.h"
#include "motoway/build_settings.h"

namespace motoway {

namespace fs = std::filesystem;

namespace {

// A record the game can play: the types were checked by reading it; what a player cannot be
// without must be there too, or an empty object (or a --dump file) would import as a player
// with no bike.
void CheckPlayable(const nlohmann::json& json, const userdata& record) {
    if (!json.contains("hascarid"))
        throw std::invalid_argument("member \"hascarid\" is missing (the bikes the player owns, "
                                    "at least [\"" +
                                    std::string(kStarterBikeId) + "\"])");
    if (std::find(record.hascarid.begin(), record.hascarid.end(), kStarterBikeId) ==
        record.hascarid.end())
        throw std::invalid_argument("member \"hascarid\": lacks the starter bike \"" +
                                    std::string(kStarterBikeId) + "\"");
    const auto cleared = static_cast<std::int32_t>(record.leverStar.size());
    if (record.nowlevel < 0 || record.nowlevel > cleared)
        throw std::invalid_argument("member \"nowlevel\": " + std::to_string(record.nowlevel) +
                                    " is not between 0 and the " + std::to_string(cleared) +
                                    " cleared levels");
}

userdata ReadRecordToImport(const fs::path& file) {
    InputFile in = ReadInputFile(file);
    if (in.status != InputFile::Status::Read) throw std::runtime_error(in.error);
    const nlohmann::json parsed = ParseBoundedJson<nlohmann::json>(in.text);
    RecordRepairs repairs;
    userdata record = UserdataFromJson(parsed, repairs);
    // The game would load such a number changed; a record to import is taken as it is or not.
    if (!repairs.empty()) throw std::invalid_argument(repairs.front());
    CheckPlayable(parsed, record);
    return record;
}

} // namespace

nlohmann::ordered_json SaveAsJson(const userdata& record) {
    return UserdataToJson(record);
}

int RunSaveShow(const fs::path& dataDir, std::ostream& out, std::ostream& err) {
    const SavePaths paths(dataDir);
    LoadedSave loaded;
    try {
        loaded = LoadSave(paths, build_settings::kSaveKey);
    } catch (const SaveAccessError& e) {
        err << "motoway save show: " << e.what() << "\n";
        return 1;
    }
    for (const std::string& why : loaded.why)
        err << "motoway save show: not a readable save: " << why << "\n";
    switch (loaded.outcome) {
    case LoadedSave::Outcome::NoSave:
        err << "motoway save show: there is no save in " << dataDir.string() << "\n";
        return 1;
    case LoadedSave::Outcome::Unreadable:
        err << "motoway save show: no readable save in " << dataDir.string()
            << "; the game would start a new player\n";
        return 1;
    case LoadedSave::Outcome::Loaded:
        break;
    }
    err << "motoway save show: the game would load " << loaded.source.string() << "\n";
    out << SaveAsJson(loaded.record).dump(2, ' ', false, nlohmann::json::error_handler_t::replace)
        << "\n";
    return 0;
}

int RunSaveImport(const fs::path& file, const fs::path& dataDir, std::ostream& out,
                  std::ostream& err) {
    userdata record;
    try {
        record = ReadRecordToImport(file);
    } catch (const std::exception& e) {
        err << "motoway save import: " << file.string() << " is not a player record: " << e.what()
            << "\n";
        return 1;
    }

    const SavePaths paths(dataDir);
    bool oldSaveReadable = false;
    try {
        ReadSaveFile(paths.file, build_settings::kSaveKey);
        oldSaveReadable = true;
    } catch (const SaveAccessError& e) {
        // A save we cannot read may still be the player's progress: leave it be. A missing one
        // is fine to write.
        std::error_code ec;
        if (fs::exists(fs::symlink_status(paths.file, ec))) {
            err << "motoway save import: nothing was written: " << e.what() << "\n";
            return 1;
        }
    } catch (const std::exception&) {
        // A damaged save is replaced without taking the place of the backup.
    }
    if (auto failed = WriteSaveFile(paths, record, build_settings::kSaveKey, oldSaveReadable)) {
        err << "motoway save import: nothing was written: " << *failed << "\n";
        return 1;
    }
    out << "imported " << file.string() << " as the save in " << dataDir.string() << "\n";
    return 0;
}

} // namespace motoway
