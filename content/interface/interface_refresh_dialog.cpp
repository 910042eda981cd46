/*
 * Builds the dialog that offers a trophy refresh, and the animator controller that opens and
 * closes it. BuildRefreshDialog lays a shade and a panel under one root, and the controller's
 * clips scale only the panel, found by its name, so the shade keeps its size. Showing the root
 * plays "in"; the trigger "out" plays the closing clip, whose last moment raises the event `end`.
 * The dialog does not deactivate itself here: that is left to whatever answers `end`.
 */
#include "content/interface/interface_refresh_dialog.h"

#include "content/interface/entrance_on_show.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/text_ids.h"

namespace content::interface {

namespace {

namespace ids = motoway::text_ids;
using engine::AnimationClip;
using engine::AnimationCurve;
using engine::ClipProperty;
using engine::TextAnchor;

std::shared_ptr<const AnimationClip> PanelScale(std::string name, float length,
                                                const AnimationCurve& scale) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    // The path is relative to the object with the animator, so it must match the name of the
    // root's child "panel". Renaming either one alone would leave the panel unscaled.
    clip->Key("panel", ClipProperty::LocalScaleX, scale)
        .Key("panel", ClipProperty::LocalScaleY, scale);
    return clip;
}

} // namespace

std::shared_ptr<const engine::AnimatorController> RefreshDialogController() {
    // Built on the first call and shared by later ones; it is const, so no dialog can change it
    // for another.
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        // Keys must stay in time order, so kDialogEntrance has to remain above 0.16, and
        // kDialogClosing above 0.08 for the curve of "out".
        auto in = PanelScale("in", kDialogEntrance,
                             AnimationCurve{{0.f, 0.6f}, {0.16f, 1.05f}, {kDialogEntrance, 1.f}});
        // PanelScale returns a const clip, so it is copied here to get one that can still take an
        // event.
        auto outClip = std::make_shared<AnimationClip>(
            *PanelScale("out", kDialogClosing,
                        AnimationCurve{{0.f, 1.f}, {0.08f, 1.06f}, {kDialogClosing, 0.f}}));
        outClip->Event(kDialogClosing, "end");
        auto c = std::make_shared<engine::AnimatorController>();
        c->parameters.push_back({"out", engine::AnimatorParameterType::Trigger});
        engine::AnimatorLayer layer;
        layer.name = "Base";
        layer.states = {{"in", in, nullptr, 1.f}, {"out", outClip, nullptr, 1.f}};
        layer.defaultState = "in";
        engine::AnimatorTransition close;
        close.from = "in";
        close.to = "out";
        close.conditions = {{engine::AnimatorConditionMode::If, "out", 0.f}};
        // The only transition leads from "in" to "out". Nothing leads back, so the panel rests at
        // scale 0 after closing until "in" is started afresh.
        layer.transitions = {close};
        c->layers.push_back(std::move(layer));
        return c;
    }();
    return controller;
}

RefreshDialogParts BuildRefreshDialog(InterfaceBuilder& ui, engine::Transform& parent) {
    RefreshDialogParts d;
    engine::RectTransform& root = ui.Rect("jump", parent, Place::Fill());
    d.root = &root.gameObject();
    // Over the whole page: a press beside the panel goes nowhere.
    ui.Picture("shade", root, Place::Fill(), "", engine::ImageType::Simple,
               engine::Color(0.f, 0.f, 0.f, 0.55f));
    // Added after the shade, so the panel is drawn over it and its buttons receive presses first.
    engine::Image& panel = ui.Picture("panel", root, Place::At({0.5f, 0.5f}, {}, {900.f, 540.f}),
                                      "ui/popup", engine::ImageType::Sliced);
    d.panel = &panel.gameObject();
    engine::Transform& body = panel.transform();
    ui.FixedLabel("title", body,
                  {{0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, -44.f}, {-160.f, 100.f}},
                  ids::kTrophyRefreshTitle, 60, TextAnchor::MiddleCenter, ink::kGold);
    engine::Text& message =
        ui.FixedLabel("message", body, Place::At({0.5f, 0.5f}, {0.f, 30.f}, {760.f, 170.f}),
                      ids::kTrophyRefreshBody, 42);
    message.setWrap(true);
    d.yes = &ui.CaptionedButton(body, "yes", Place::At({0.5f, 0.f}, {0.f, 40.f}, {520.f, 130.f}),
                                "ui/button_primary", ids::kTrophyRefreshWatch, true);
    d.no = &ui.CaptionedButton(body, "no",
                               {{1.f, 1.f}, {1.f, 1.f}, {1.f, 1.f}, {-24.f, -24.f}, {200.f, 84.f}},
                               "ui/button_secondary", ids::kClose, false, 34);

    d.clip = &root.gameObject().AddComponent<engine::Animator>();
    d.clip->setController(RefreshDialogController());
    auto& entrance = root.gameObject().AddComponent<EntranceOnShow>();
    entrance.animator = *d.clip;
    // Must be the name of a state in the controller above.
    entrance.state = "in";
    root.gameObject().SetActive(false);
    return d;
}

} // namespace content::interface
