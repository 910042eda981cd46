#include "content/interface/interface_tips.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace content::interface {

TipsParts BuildTips(InterfaceBuilder& ui, engine::Transform& parent) {
    TipsParts p;
    engine::Image& box =
        ui.Picture("tips", parent, Place::At({0.5f, 1.f}, {0.f, -250.f}, {1300.f, 120.f}), "",
                   engine::ImageType::Simple, engine::Color(0.04f, 0.07f, 0.13f, 0.9f));
    // A tip is news, not a control: presses go through to what lies beneath.
    box.raycastTarget = false;
    p.root = &box.gameObject();
    p.text = &ui.Label("text", box.transform(), Place::Fill(30.f, 10.f, 30.f, 10.f), "", 44);
    p.text->setWrap(true);
    p.root->SetActive(false);
    return p;
}

} // namespace content::interface
