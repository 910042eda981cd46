#include "content/sounds/register_sounds.h"

#include <string>
#include <system_error>

#include "content/sounds/recipes.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace content {

std::filesystem::path SoundsDir(const engine::Engine& engine) {
    const std::filesystem::path& assets = engine.config().assetsDir;
    if (!assets.empty()) return assets / "sounds";
    return MOTOWAY_BAKED_SOUNDS_DIR;
}

void RegisterSounds(engine::Engine& engine) {
    engine::AudioSystem& audio = engine::InstallAudio(engine);
    const std::filesystem::path dir = SoundsDir(engine);
    // Music is most of the sound by size and plays one track at a time: it streams from its
    // file. With no output at all nothing needs samples, only lengths.
    const bool wantsSamples = audio.backend().wantsSamples();
    int made = 0;
    for (const sounds::SoundRecipe& recipe : sounds::SoundRecipes()) {
        const std::string name(recipe.name);
        const std::filesystem::path file = dir / (name + ".wav");
        std::error_code ec;
        std::shared_ptr<const engine::AudioClip> clip;
        if (std::filesystem::is_regular_file(file, ec))
            clip = wantsSamples && !recipe.isMusic() ? engine::AudioClip::LoadWav(name, file)
                                                     : engine::AudioClip::OpenWav(name, file);
        if (!clip) {
            clip = recipe.make();
            ++made;
        }
        audio.AddClip(std::move(clip));
    }
    if (made > 0)
        engine::Log::Warning("sounds: {} of {} clips were not found baked in {} and were made now",
                             made, sounds::SoundRecipes().size(), dir.string());
}

} // namespace content
