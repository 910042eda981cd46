#pragma once
// The game's one audio manager. Scene objects that own a sound register it under its
// identifier (through music_add); from then on anyone plays, stops or re-pitches it by the
// identifier alone. It also pauses and resumes every sound around full-screen adverts, applies
// the player's saved music volume, and picks a background track at the start of a race.
//
// A slot holds a weak handle to its source: when the registering object goes with its scene the
// slot reads empty until another object registers that identifier.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/audio/musicclass.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
} // namespace engine

namespace motoway {

/// One entry of the clip catalogue.
struct music_key_value {
    musicclass classs = musicclass::null_;               ///< the identifier this clip serves
    std::shared_ptr<const engine::AudioClip> music_file; ///< the sound data
    float volume = 1.f;                                  ///< the registering object's volume factor
    engine::Ref<engine::AudioSource> audio; ///< the source made at registration, if any
};

class music : public engine::Component {
public:
    std::vector<music_key_value> music_key; ///< the clip catalogue; the first match serves
    /// One slot per identifier, indexed by its value; filled with empty slots at creation.
    std::vector<engine::Ref<engine::AudioSource>> musiclist;
    static music* music_; ///< the single instance, or null
    /// The sources the last pause-all paused; emptied by the resume-all that plays them.
    std::vector<engine::Ref<engine::AudioSource>> stopmusic;
    std::int32_t BGMid = 0;               ///< 0..3, drawn by the last playBGM
    musicclass nowBGM = musicclass::BGM1; ///< the track chosen by the last playBGM

    /// The audio manager, or null while there is none.
    static music* Single() { return music_; }
    /// `play(muc, iscover)` on the audio manager when there is one; a scene without sound
    /// plays nothing.
    static void PlayIfAny(musicclass muc, bool iscover) {
        if (music_) music_->play(muc, iscover);
    }
    /// `stop(muc)` on the audio manager when there is one.
    static void StopIfAny(musicclass muc) {
        if (music_) music_->stop(muc);
    }

    /// Registers a sound for `muc` on `obj` with volume factor `volume`: a new source on `obj`
    /// with the catalogue's clip, put into the slot. Null (and a log line) when the catalogue
    /// has no entry for `muc`.
    engine::AudioSource* add(musicclass muc, engine::GameObject& obj, float volume);
    /// Starts `muc` from its beginning; a sound already playing is restarted only with
    /// `iscover`.
    void play(musicclass muc, bool iscover);
    void stop(musicclass muc);
    /// Pause-all: pauses every playing registered sound and remembers them.
    void stop();
    /// Resume-all: plays again what the last pause-all paused, once.
    void play();
    /// Playback rate of `clas`; 1 is normal.
    void setmusicpitch(musicclass clas, float value);
    /// The source in the slot of `clas`, or null.
    engine::AudioSource* getmusic(musicclass clas) const;
    /// Master volume × each entry's factor on every registered sound; −1 means the player's
    /// saved music volume. The master volume itself is not kept.
    void setvolume(float volume);
    /// Starts one of the four background tracks, drawn with equal chance.
    void playBGM();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::AudioSource* Slot(musicclass id) const;
};

} // namespace motoway
