#pragma once
// One flying coin of a money gain: it rises from where the money came from to a point a little
// off it, holds there, then flies to the header's money counter near the top right and goes.
// Copies are made of the interface root's inactive coin template and started with setvalue.
//
// Positions are interface units with the origin at the centre of the interface: the coin's
// anchors sit at the centre of its parent, which covers the interface root.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class RectTransform;
}

namespace motoway {

class showMoney : public engine::Component {
public:
    /// −1 idle; 0 rising to the jump point; 1 holding; 2 flying to the counter.
    std::int32_t state = -1;
    engine::Vector2 endv2;   ///< the header's money counter
    engine::Vector2 startv2; ///< where the money came from
    engine::Vector2 jumpv2;  ///< the start moved by a random offset

private:
    engine::Ref<engine::RectTransform> rect; ///< the coin's own rectangle, taken by setvalue

public:
    float lerpval = 0.f; ///< progress 0..1 within the current phase

    /// Shows the coin at `from` and starts it rising.
    void setvalue(const engine::Vector2& from);
    /// Enters phase `next` from its beginning.
    void change(std::int32_t next);
    /// Destroys the coin's object.
    void remove();

    void Update() override;

private:
    void Place(const engine::Vector2& at);
};

} // namespace motoway
