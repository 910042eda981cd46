/*
 * Asks the audio manager for a source and configures it, then destroys itself.
 */
#include "game/audio/music_add.h"

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/audio/music.h"

namespace motoway {

void music_add::Start() {
    music* manager = music::Single();
    engine::AudioSource* source =
        manager ? manager->add(music_class, gameObject(), volume) : nullptr;
    // With no manager or no source, the return skips Destroy and the component stays.
    if (!source) return;
    if (play) source->Play();
    source->setPlayOnAwake(playonawake);
    source->setLoop(loop);
    engine().Destroy(*this);
}

} // namespace motoway
