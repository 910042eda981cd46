#pragma once
// `motoway save show [--data-dir DIR]` and `motoway save import FILE [--data-dir DIR]`: look at
// or replace the player's save without starting the game.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"

namespace app {

/// Runs the save command when `args[1]` is "save" and returns its exit code (0, 1 for a bad or
/// unreadable file, 2 for a bad command line); nothing when the arguments are not a save command.
std::optional<int> RunSaveCommand(const std::vector<std::string>& args, const DefaultPaths& defaults,
                                  std::ostream& out, std::ostream& err);

} // namespace app
