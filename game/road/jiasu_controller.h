#pragma once
// The boost effect on the bike: two particle systems whose colour and size grow with the boost
// level the drive gives it.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/color.h"

namespace engine {
class ParticleSystem;
}

namespace motoway {

class jiasu_controller : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> par1;          ///< first boost effect
    engine::Ref<engine::ParticleSystem> par2;          ///< second boost effect
    engine::Color startcolor = engine::Color::White(); ///< colour at strength 0
    engine::Color endcolor = engine::Color::White();   ///< colour at strength 1

    /// Strength 0..1: colour from startcolor to endcolor; sizes 2..5 and 1..2.
    void setpar(float values);
};

} // namespace motoway
