#pragma once
// The start countdown: its child images shown one after another over three seconds of scaled
// time, the last child first; at the end the race starts and the countdown hides itself. The
// images are the countdown object's children when it is first shown.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Transform;
}

namespace motoway {

class UI_readyTimer : public engine::Component {
public:
    float nowtime = 0.f;                                 ///< seconds left
    float maxtime = 3.f;                                 ///< length of the countdown, seconds
    std::vector<engine::Ref<engine::Transform>> imglist; ///< the images, in child order
    std::int32_t key = 0;                                ///< index of the image on show

    /// Shows the countdown and starts it from three seconds with the last image.
    void readyStart();
    /// Hides the image on show and shows the one before it, if any.
    void nextimg();
    /// Hides the image on show and the countdown.
    void stopready();

    void Awake() override;
    void Update() override;

private:
    void ShowImage(std::int32_t index, bool on);
};

} // namespace motoway
