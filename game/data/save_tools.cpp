#include "game/data/save_tools.h"

#include <fstream>
#include <ostream>
#include <sstream>

#include "game/data/save_cipher.h"
#include "game/data/save_file.h"
#include "motoway/build_settings.h"

namespace motoway {

namespace fs = std::filesystem;

nlohmann::ordered_json SaveAsJson(const userdata& record) { return UserdataToJson(record); }

int RunSaveShow(const fs::path& dataDir, std::ostream& out, std::ostream& err) {
    const SavePaths paths(dataDir);
    std::error_code ec;
    if (!fs::is_regular_file(paths.file, ec)) {
        err << "motoway save show: there is no save in " << dataDir.string() << "\n";
        return 1;
    }
    try {
        std::ifstream in(paths.file, std::ios::binary);
        std::ostringstream sealed;
        sealed << in.rdbuf();
        if (!in) throw std::runtime_error("cannot read " + paths.file.string());
        const std::string json = RijndaelDecrypt(sealed.str(), build_settings::kSaveKey);
        auto parsed = nlohmann::ordered_json::parse(json, nullptr, false);
        if (parsed.is_discarded()) throw std::runtime_error("the decrypted save is not JSON");
        UserdataFromJson(parsed); // the game must be able to load what is shown as good
        out << parsed.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
        return 0;
    } catch (const std::exception& e) {
        err << "motoway save show: " << paths.file.string() << " is not a readable save: "
            << e.what() << "\n";
        return 1;
    }
}

int RunSaveImport(const fs::path& file, const fs::path& dataDir, std::ostream& out,
                  std::ostream& err) {
    userdata record;
    try {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw std::runtime_error("cannot open it");
        std::ostringstream text;
        text << in.rdbuf();
        nlohmann::json parsed;
        try {
            parsed = nlohmann::json::parse(text.str());
        } catch (const nlohmann::json::parse_error& e) {
            throw std::runtime_error(std::string("not JSON: ") + e.what());
        }
        record = UserdataFromJson(parsed);
        if (record.nowlevel < 0 || record.nowlevel > static_cast<std::int32_t>(record.leverStar.size()))
            throw std::invalid_argument("member \"nowlevel\": " + std::to_string(record.nowlevel) +
                                        " is not between 0 and the " +
                                        std::to_string(record.leverStar.size()) +
                                        " cleared levels");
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
    } catch (const std::exception&) {
        // An unreadable or missing save is replaced without taking the place of the backup.
    }
    if (auto failed = WriteSaveFile(paths, record, build_settings::kSaveKey, oldSaveReadable)) {
        err << "motoway save import: nothing was written: " << *failed << "\n";
        return 1;
    }
    out << "imported " << file.string() << " as the save in " << dataDir.string() << "\n";
    return 0;
}

} // namespace motoway
