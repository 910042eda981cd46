#include "game/traffic/ai_npc.h"

#include "engine/core/random.h"
#include "game/audio/music.h"

namespace motoway {

void AI_NPC::after() {
    music* sounds = music::Single();
    if (sounds) sounds->play(musicclass::jingGuoChe, true);
    if (random().Range(0, 100) < 60 && sounds) sounds->play(afterhorn_music, false);
}

} // namespace motoway
