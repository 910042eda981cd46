#pragma once
// What the command line and the state dump need from the save: the record as JSON, showing a
// save file, importing a record from a JSON file. The tools use the build's save key and never
// print it.
#include <filesystem>
#include <iosfwd>

#include <nlohmann/json.hpp>

#include "game/data/userdata.h"

namespace motoway {

/// The record as the save file's JSON holds it (the dump's "save" member).
nlohmann::ordered_json SaveAsJson(const userdata& record);

/// `motoway save show`: prints the record the game would load from `dataDir` (userdata, else
/// userdata.bak) as indented JSON on `out`, and on `err` which file it came from. A missing or
/// unreadable save is reported on `err`. Changes nothing. Returns the exit code (0, or 1 on
/// failure).
int RunSaveShow(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err);

/// `motoway save import FILE`: reads `file` (a regular file) as a record's JSON and writes it
/// as the save of `dataDir` with the game's atomic write (the save it replaces becomes
/// userdata.bak when it was readable). The record must be playable: every member present of
/// its type, numbers within their range, and the bikes owned (hascarid) with the starter bike.
/// A bad file, or a current save that cannot be read for permissions or I/O, is reported on
/// `err` and nothing is written. Returns the exit code (0, or 1 on failure).
int RunSaveImport(const std::filesystem::path& file, const std::filesystem::path& dataDir,
                  std::ostream& out, std::ostream& err);

} // namespace motoway
