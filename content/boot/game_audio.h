#pragma once
// The audio manager of the first scene, kept across scene loads: its catalogue holds every
// sound of the game by identifier, and the sounds the menus and the traffic play are registered
// on its own objects. The race scenes register their own sounds when they load.
#include <array>
#include <string_view>

#include "game/audio/musicclass.h"

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace content {

inline constexpr std::string_view kGameAudioName = "music";

/// The sounds the audio manager's object owns: everything no race scene brings, and the tap.
/// The menu music is not among them: it lives with the menus (AddMenuMusic).
inline constexpr std::array<motoway::musicclass, 16> kMenuSounds = {
    motoway::musicclass::kaishi,     motoway::musicclass::kaishihou1,
    motoway::musicclass::kaishihou2, motoway::musicclass::kaishideng,
    motoway::musicclass::shengliyanhua,
    motoway::musicclass::touch,      motoway::musicclass::getprop,
    motoway::musicclass::getmoney,   motoway::musicclass::sanxing,
    motoway::musicclass::gameend,    motoway::musicclass::zhuangjilangan,
    motoway::musicclass::mingci,     motoway::musicclass::jingGuoChe,
    motoway::musicclass::after1,     motoway::musicclass::after2,
    motoway::musicclass::after3,
};

/// The menu music's volume factor; it loops under the menus like the race's tracks.
inline constexpr float kMenuMusicVolume = 0.5f;
/// The object under the menus that owns the menu music.
inline constexpr std::string_view kMenuMusicName = "Sound zhujiemian";

/// Builds the manager's object in the scene being built. The catalogue takes each clip from the
/// engine's AudioSystem by the identifier's name; an identifier without a clip is left out.
engine::GameObject& BuildGameAudio(engine::Engine& engine);

/// The menu music on an object of its own under `menus`: it starts when registered and loops,
/// and since a source stops with its object and plays again when the object comes back, it is
/// heard while the menus are up and falls silent for the race.
engine::GameObject& AddMenuMusic(engine::Engine& engine, engine::GameObject& menus);

} // namespace content
