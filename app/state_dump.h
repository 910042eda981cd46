#pragma once
// The game's state as one JSON object, written by `--dump FILE` at exit for tests and scripts.
// Everything the dump holds is gathered in BuildStateDump, so a new subsystem adds its members
// there and nowhere else.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace app {

/// Times are rounded to 6 decimals: frame times are summed in float, and a reader comparing
/// 120 frames of 0.02 s with 2.4 should see exactly 2.4.
nlohmann::ordered_json BuildStateDump(engine::Engine& engine);

/// Writes the dump to `path` (see WriteOutputFile: a regular file is replaced atomically, a
/// device, FIFO or /dev/stdout written in place). Returns false with a one-line reason in
/// `error`.
bool WriteStateDump(engine::Engine& engine, const std::filesystem::path& path, std::string& error);

} // namespace app
