#pragma once
// The message pop-up, made by the interface root on demand and filled by its caller: the bike
// purchase message with the new bike on show, or the not-enough-money message. Any of its close
// controls (backdrop, close button, main button) destroys it with everything in it. Several may
// be open at once, each closed by its own controls.
//
// The references are part of the template; set them before the pop-up first becomes active.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace motoway {

class UI_text;

class UI_bullerframe : public engine::Component {
public:
    engine::Ref<engine::GameObject> backgroundd; ///< the backdrop; a click closes the pop-up
    engine::Ref<engine::GameObject> back;        ///< the close button
    engine::Ref<UI_text> headtex;                ///< title
    engine::Ref<UI_text> bodytex; ///< body; its parent also receives the purchased bike's model
    engine::Ref<engine::GameObject> button;       ///< main button; a click closes the pop-up
    engine::Ref<UI_text> buttontex;               ///< the main button's label
    engine::Ref<engine::GameObject> scenelistobj; ///< the store-page offer, hidden until shown

    /// The layer the interface camera draws; the bike model on show goes on it.
    static constexpr int kInterfaceLayer = 5;

    /// The purchase message, with a copy of the model of bike row `carid` beside the body.
    void successBuy(std::int32_t carid);
    /// The not-enough-money message.
    void notmoney();
    /// Destroys the pop-up. `obj`, the clicked control, is ignored.
    void close(engine::GameObject& obj);

    void Awake() override;
};

} // namespace motoway
