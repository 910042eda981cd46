#pragma once
// The trophy-won popup of the results screen. Shown with `id` set to the trophy won, it plays
// its celebration, switches the trophy render rig on with that trophy's camera and shows what
// the camera films; hidden, it switches them off again.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class ParticleSystem;
class RawImage;
} // namespace engine

namespace motoway {

class jiangbei : public engine::Component {
public:
    std::int32_t id = 0;                          ///< the trophy shown: a child of the rig
    engine::Ref<engine::RawImage> jiangbei_img;   ///< shows the trophy camera's render texture
    engine::Ref<engine::ParticleSystem> par;      ///< celebration effect
    engine::Ref<engine::GameObject> jiangbeicube; ///< the rig's object, taken when shown
    float lerpval = 0.f;                          ///< not used

    void OnEnable() override;
    void OnDisable() override;

private:
    /// The rig's camera object of trophy `id`, or null (no rig, or no such trophy).
    engine::GameObject* TrophyCamera() const;
};

} // namespace motoway
