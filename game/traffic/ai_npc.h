#pragma once
// A traffic car, as far as the rider passing it goes: entering its pass zone plays the passing
// sound and, often, the car's own horn.
#include "game/audio/musicclass.h"
#include "game/bike/controller_basic.h"

namespace motoway {

class AI_NPC : public ControllerBasic {
public:
    /// The horn played after the rider passes (after1, after2 or after3), set on the template.
    musicclass afterhorn_music = musicclass::after1;

    /// The rider entered the pass zone: the passing sound restarts; in 60 of 100 passes the
    /// horn sounds too, unless it is still sounding.
    void after();
};

} // namespace motoway
