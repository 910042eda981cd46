#include "game/audio/music.h"

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/data/game_data.h"

namespace motoway {

namespace {

/// The saved music volume. An engine without a bound save (a preview scene) plays at the level
/// a new player starts with.
float SavedVolume() {
    return game_data::Bound() ? game_data::Single().userdata.volume : userdata{}.volume;
}

} // namespace

music* music::music_ = nullptr;

void music::Awake() {
    music_ = this;
    musiclist.assign(kMusicClassCount, engine::Ref<engine::AudioSource>());
}

void music::OnDestroy() {
    if (music_ == this) music_ = nullptr;
}

engine::AudioSource* music::Slot(musicclass id) const {
    const auto i = static_cast<std::int32_t>(id);
    if (i < 0 || static_cast<std::size_t>(i) >= musiclist.size()) return nullptr;
    return musiclist[static_cast<std::size_t>(i)].get();
}

engine::AudioSource* music::add(musicclass muc, engine::GameObject& obj, float volume) {
    for (music_key_value& entry : music_key) {
        if (entry.classs != muc) continue;
        auto& source = obj.AddComponent<engine::AudioSource>();
        source.setClip(entry.music_file);
        const auto slot = static_cast<std::size_t>(muc);
        if (slot < musiclist.size()) musiclist[slot] = source;
        entry.volume = volume;
        entry.audio = source;
        source.setVolume(SavedVolume() * volume);
        return &source;
    }
    engine::Log::Debug("添加音乐失败 {} - {}", MusicClassName(muc), obj.name());
    return nullptr;
}

void music::play(musicclass muc, bool iscover) {
    engine::AudioSource* source = Slot(muc);
    if (!source) return;
    if (source->isPlaying() && !iscover) return;
    source->Play();
}

void music::stop(musicclass muc) {
    if (engine::AudioSource* source = Slot(muc)) source->Stop();
}

void music::stop() {
    stopmusic.clear();
    for (const auto& slot : musiclist) {
        engine::AudioSource* source = slot.get();
        if (!source || !source->isPlaying()) continue;
        stopmusic.emplace_back(source);
        source->Pause();
    }
}

void music::play() {
    // Taken out first: a second resume-all (an advert closing twice, a menu interstitial after
    // a rewarded video) must not start again what the first one already gave back.
    std::vector<engine::Ref<engine::AudioSource>> paused;
    paused.swap(stopmusic);
    for (const auto& slot : paused) {
        engine::AudioSource* source = slot.get();
        if (!source) continue; // went with its scene while the advert was up
        if (source->isPaused())
            source->UnPause();
        else
            source->Play();
    }
}

void music::setmusicpitch(musicclass clas, float value) {
    if (engine::AudioSource* source = Slot(clas)) source->setPitch(value);
}

engine::AudioSource* music::getmusic(musicclass clas) const {
    return Slot(clas);
}

void music::setvolume(float volume) {
    if (volume == -1.f) volume = SavedVolume();
    for (music_key_value& entry : music_key)
        if (engine::AudioSource* source = entry.audio.get())
            source->setVolume(volume * entry.volume);
}

void music::playBGM() {
    BGMid = random().Range(0, 4);
    nowBGM = static_cast<musicclass>(static_cast<std::int32_t>(musicclass::BGM1) + BGMid);
    play(nowBGM, false);
}

} // namespace motoway
