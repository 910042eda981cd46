/*
 * Blends colour and size linearly from one strength value and writes them to whichever particle
 * systems are set.
 */
#include "game/road/jiasu_controller.h"

#include "engine/render/particle_system.h"

namespace motoway {

void jiasu_controller::setpar(float values) {
    const engine::Color colour(startcolor.r + (endcolor.r - startcolor.r) * values,
                               startcolor.g + (endcolor.g - startcolor.g) * values,
                               startcolor.b + (endcolor.b - startcolor.b) * values,
                               startcolor.a + (endcolor.a - startcolor.a) * values);
    if (par1) {
        par1->startColor = colour;
        // Strength 0.5 gives 3.5 here and 1.5 for par2. values is not clamped, so the caller keeps
        // the range.
        par1->startSize = engine::MinMax(2.f + 3.f * values);
    }
    if (par2) {
        par2->startColor = colour;
        par2->startSize = engine::MinMax(1.f + values);
    }
}

} // namespace motoway
