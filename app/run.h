#pragma once
// One run of the game: boot the engine and the content, loop frames until something says stop,
// write the dump. Main is the whole program; main.cpp only hands it argv and the console.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/options.h"

namespace engine {
class Engine;
}

namespace app {

/// Ways for tests (and later tools) to look into a run without changing it.
struct RunHooks {
    std::function<void(engine::Engine&)> afterBoot;  ///< the first scene is built, no frame has run
    std::function<void(engine::Engine&)> afterFrame; ///< after every frame
};

/// Exit codes: 0 a finished run, 1 the environment failed us (no window, unwritable folder or
/// dump), 2 bad input before the game started (command line, script, scene name).
int Run(const AppOptions& options, std::ostream& err, const RunHooks& hooks = {});

/// Parses `args` (args[0] = program name) and runs.
int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
         const RunHooks& hooks = {});

} // namespace app
