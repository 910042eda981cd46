/*
 * Builds two full-screen time-out panels from one shared layout and leaves both inactive. They
 * differ in object name, in the offer button's text and in whether that button is marked as a
 * video offer. The returned parts carry each screen's root and its two buttons, which
 * AttachTimeout hands to a UI_timeout component.
 */
#include "content/interface/interface_timeout.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/text_ids.h"

namespace content::interface {

namespace {

namespace ids = motoway::text_ids;

TimeoutScreenParts TimeoutScreen(InterfaceBuilder& ui, engine::Transform& parent, const char* name,
                                 std::string_view offerId, bool byVideo) {
    TimeoutScreenParts s;
    engine::RectTransform& root = ui.Rect(name, parent, Place::Fill());
    s.root = &root.gameObject();
    // Dims the frozen road so the panel reads; it takes the presses the panel does not.
    ui.Picture("shade", root, Place::Fill(), "", engine::ImageType::Simple,
               engine::Color(0.f, 0.f, 0.f, 0.5f));
    engine::Image& panel = ui.Picture("panel", root, Place::At({0.5f, 0.5f}, {}, {960.f, 600.f}),
                                      "ui/popup", engine::ImageType::Sliced);
    engine::Transform& body = panel.transform();
    ui.FixedLabel("title", body,
                  {{0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, -50.f}, {-80.f, 120.f}},
                  ids::kTimeoutTitle, 84, engine::TextAnchor::MiddleCenter, ink::kGold);
    // The caller's text id and video flag go into this button alone; the give-up button below has
    // the same text on both screens and no video flag.
    s.addtime =
        &ui.CaptionedButton(body, "addtime", Place::At({0.5f, 0.5f}, {0.f, -10.f}, {760.f, 150.f}),
                            "ui/button_primary", offerId, byVideo, 46);
    s.bike = &ui.CaptionedButton(body, "bike", Place::At({0.5f, 0.f}, {0.f, 40.f}, {380.f, 110.f}),
                                 "ui/button_secondary", ids::kTimeoutGiveUp, false, 40);
    // Hiding the root hides the shade, panel and buttons with it, so a screen is shown or hidden
    // through s.root alone.
    root.gameObject().SetActive(false);
    return s;
}

} // namespace

TimeoutScreensParts BuildTimeoutScreens(InterfaceBuilder& ui, engine::Transform& parent) {
    TimeoutScreensParts p;
    p.timeout_nodieed =
        TimeoutScreen(ui, parent, "timeout_nodieed", ids::kTimeoutFreeRevive, false);
    p.timeout = TimeoutScreen(ui, parent, "timeout", ids::kTimeoutVideoRevive, true);
    return p;
}

} // namespace content::interface
