/*
 * Builds three hidden full-size screens from one layout. BuildEndScreens calls EndScreen once per
 * screen with its names and text ids and gathers the returned parts; the caller gets pointers to
 * each root and button, and no press handler is attached here.
 */
#include "content/interface/interface_end_screens.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/text_ids.h"

namespace content::interface {

namespace {

namespace ids = motoway::text_ids;

// The names become object names, while the two ids go through FixedLabel and so join the builder's
// label list.
EndScreenParts EndScreen(InterfaceBuilder& ui, engine::Transform& parent, const char* name,
                         std::string_view titleId, const char* buttonName,
                         std::string_view buttonId) {
    EndScreenParts s;
    engine::RectTransform& root = ui.Rect(name, parent, Place::Fill());
    s.root = &root.gameObject();
    // Dims the road so the panel reads; it takes the presses the panel does not.
    ui.Picture("shade", root, Place::Fill(), "", engine::ImageType::Simple,
               engine::Color(0.f, 0.f, 0.f, 0.45f));
    engine::Image& panel = ui.Picture("panel", root, Place::At({0.5f, 0.5f}, {}, {900.f, 520.f}),
                                      "ui/panel", engine::ImageType::Sliced);
    // The title hangs 40 below the panel's top edge and is 900 - 60 = 840 wide.
    ui.FixedLabel("title", panel.transform(),
                  {{0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, -40.f}, {-60.f, 120.f}}, titleId, 80);
    // The button's bottom edge is 150 above the panel's, so it covers 150 to 290 of the 520.
    engine::Button& button =
        ui.Button(buttonName, panel.transform(),
                  Place::At({0.5f, 0.f}, {0.f, 150.f}, {440.f, 140.f}), "ui/button_primary");
    s.button = &button.gameObject();
    engine::Text& caption =
        ui.FixedLabel("caption", button.transform(), Place::Fill(), buttonId, 56);
    caption.raycastTarget = false;
    // Hidden last, once the screen is complete; showing it is a matter of activating the root.
    root.gameObject().SetActive(false);
    return s;
}

} // namespace

EndScreensParts BuildEndScreens(InterfaceBuilder& ui, engine::Transform& parent) {
    EndScreensParts p;
    // Both timeout screens have the same title and button and differ only in object name and
    // field.
    p.timeout_nodieed =
        EndScreen(ui, parent, "timeout_nodieed", ids::kTimeoutTitle, "bike", ids::kTimeoutGiveUp);
    p.timeout = EndScreen(ui, parent, "timeout", ids::kTimeoutTitle, "bike", ids::kTimeoutGiveUp);
    p.win = EndScreen(ui, parent, "win", ids::kResultsTitle, "next", ids::kResultsCollect);
    return p;
}

} // namespace content::interface
