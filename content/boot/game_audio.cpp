/*
 * Builds the manager's object with its catalogue of clips and a child object for each menu sound,
 * and separately the menu music under the menus' object. The manager's object outlives scene
 * loads; the music shares the life of its parent.
 */
#include "content/boot/game_audio.h"

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/audio/music.h"
#include "game/audio/music_add.h"

namespace content {

engine::GameObject& BuildGameAudio(engine::Engine& engine) {
    engine::GameObject& object = engine.CreateGameObject(std::string(kGameAudioName));
    engine.DontDestroyOnLoad(object);
    auto& manager = object.AddComponent<motoway::music>();
    // Without an AudioSystem the catalogue stays empty, but the sound objects below are still
    // made.
    if (const auto* audio = engine.GetSystem<engine::AudioSystem>()) {
        for (int i = 0; i < motoway::kMusicClassCount; ++i) {
            // The cast relies on the identifiers running from 0 to kMusicClassCount - 1 without
            // gaps.
            const auto id = static_cast<motoway::musicclass>(i);
            if (auto clip = audio->clip(motoway::MusicClassName(id)))
                manager.music_key.push_back({id, std::move(clip), 1.f, {}});
        }
    }
    for (motoway::musicclass id : kMenuSounds) {
        engine::GameObject& owner = engine.CreateGameObject(
            "Sound " + std::string(motoway::MusicClassName(id)), &object.transform());
        owner.AddComponent<motoway::music_add>().music_class = id;
    }
    return object;
}

engine::GameObject& AddMenuMusic(engine::Engine& engine, engine::GameObject& menus) {
    engine::GameObject& owner =
        engine.CreateGameObject(std::string(kMenuMusicName), &menus.transform());
    auto& adder = owner.AddComponent<motoway::music_add>();
    adder.music_class = motoway::musicclass::zhujiemian;
    adder.play = true;
    adder.playonawake = true;
    adder.loop = true;
    adder.volume = kMenuMusicVolume;
    return owner;
}

} // namespace content
