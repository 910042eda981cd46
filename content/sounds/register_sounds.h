#pragma once
// Makes every sound of the game available by its identifier name in the engine's AudioSystem.
#include <filesystem>

namespace engine {
class Engine;
}

namespace content {

/// Installs the AudioSystem if the engine has none (null backend when headless), then adds
/// the 33 clips: each from `<assets>/sounds/<name>.wav` as baked at build time, or made now
/// when that file is missing or unreadable. Effects are read into memory; music stays in its
/// file and streams from there; on a backend that wants no samples (null) every clip is only
/// its file's header.
void RegisterSounds(engine::Engine& engine);

/// The folder the baked sounds are read from: `<assets>/sounds` when the engine has an assets
/// folder, else the build tree's baked folder.
std::filesystem::path SoundsDir(const engine::Engine& engine);

} // namespace content
