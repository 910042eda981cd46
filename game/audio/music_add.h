#pragma once
// Registers its object's sound with the audio manager at start, then removes itself.
#include "engine/core/component.h"
#include "game/audio/musicclass.h"

namespace motoway {

class music_add : public engine::Component {
public:
    musicclass music_class = musicclass::null_; ///< the identifier to register
    bool play = false;                          ///< start playing once registered
    bool playonawake = false;                   ///< the new source's play-on-creation flag
    bool loop = false;                          ///< the new source loops
    float volume = 1.f;                         ///< this object's volume factor

    void Start() override;
};

} // namespace motoway
