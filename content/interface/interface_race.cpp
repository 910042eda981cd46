/*
 * Builds two full-screen branches of the interface, the race HUD and the start countdown, and
 * returns pointers into them for the code that fills and shows them later. In the HUD, ReadingBox
 * makes a captioned frame and Reading puts the changing value inside it; the boost box also gets
 * an animator driven by BoostBoxController. Both builders switch their branch's root off as the
 * last step. The boost box and the countdown pictures are switched off individually too, so
 * activating the root alone does not reveal them.
 */
#include "content/interface/interface_race.h"

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/text_ids.h"

namespace content::interface {

namespace {

namespace ids = motoway::text_ids;
using engine::TextAnchor;
using engine::Vector2;

/// A dark box for a reading over the bright road, with its caption along the top.
engine::Image& ReadingBox(InterfaceBuilder& ui, engine::Transform& parent, const char* name,
                          const Place& place, std::string_view captionId) {
    engine::Image& box = ui.Picture(name, parent, place, "ui/panel", engine::ImageType::Sliced);
    box.raycastTarget = false;
    // The anchors stretch along the box's top edge, so -24 is relative to the box's width: in the
    // 380-wide time box the caption is 356 wide. It takes the strip from 10 to 50 units below the
    // top.
    ui.FixedLabel("caption", box.transform(),
                  {{0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, -10.f}, {-24.f, 40.f}}, captionId, 30,
                  TextAnchor::MiddleCenter, ink::kMuted);
    return box;
}

/// A reading in the lower part of a box.
engine::Text& Reading(InterfaceBuilder& ui, engine::Transform& box, const char* name,
                      std::string text, int fontSize, float height) {
    // Anchored to the bottom edge and starting 8 units up, so `height` decides how close the value
    // comes to the caption. In the 156-high time box a height of 110 ends 38 units below the top.
    return ui.Label(name, box, {{0.f, 0.f}, {1.f, 0.f}, {0.5f, 0.f}, {0.f, 8.f}, {-24.f, height}},
                    std::move(text), fontSize);
}

} // namespace

std::shared_ptr<const engine::AnimatorController> BoostBoxController() {
    auto pop = std::make_shared<engine::AnimationClip>();
    pop->name = "pop";
    pop->length = 0.3f;
    // Starts and ends at scale 1, peaking at 1.22 after 0.12 s, so the box is back at its normal
    // size when the clip hands over to "idle", which has no clip of its own.
    const engine::AnimationCurve swell{{0.f, 1.f}, {0.12f, 1.22f}, {0.3f, 1.f}};
    // The empty path addresses the object carrying the animator, so the whole box swells together
    // with its caption, icon and number.
    pop->Key("", engine::ClipProperty::LocalScaleX, swell)
        .Key("", engine::ClipProperty::LocalScaleY, swell);

    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters.push_back({"setdata", engine::AnimatorParameterType::Trigger});
    engine::AnimatorLayer layer;
    layer.name = "Base";
    layer.states = {{"idle", nullptr, nullptr, 1.f}, {"pop", pop, nullptr, 1.f}};
    layer.defaultState = "idle";
    engine::AnimatorTransition onData;
    onData.to = "pop";
    // The condition finds the trigger by name, so this string, the parameter's name above and the
    // name used by whoever fires it have to stay the same.
    onData.conditions = {{engine::AnimatorConditionMode::If, "setdata", 0.f}};
    onData.canTransitionToSelf = true; // a second boost pops the box again
    layer.anyStateTransitions = {onData};
    engine::AnimatorTransition settle;
    settle.from = "pop";
    settle.to = "idle";
    // Exit time is counted in clip lengths, so 1 means after the full 0.3 s. With no condition
    // set, the end of the clip alone leads back to "idle".
    settle.hasExitTime = true;
    settle.exitTime = 1.f;
    layer.transitions = {settle};
    controller->layers.push_back(std::move(layer));
    return controller;
}

HudParts BuildHud(InterfaceBuilder& ui, engine::Transform& parent) {
    HudParts h;
    engine::RectTransform& root = ui.Rect("run", parent, Place::Fill());
    h.root = &root.gameObject();

    engine::Button& back =
        ui.Button("back", root, {{0.f, 1.f}, {0.f, 1.f}, {0.f, 1.f}, {40.f, -32.f}, {124.f, 124.f}},
                  "ui/button_secondary");
    h.backbutton = &back.gameObject();
    engine::Image& arrow = ui.Picture(
        "arrow", back.transform(), Place::At({0.5f, 0.5f}, {0.f, 4.f}, {68.f, 68.f}), "ui/arrow");
    arrow.raycastTarget = false;
    // The negative x scale mirrors the picture left to right; only the arrow is flipped, not the
    // button under it.
    arrow.transform().setLocalScale({-1.f, 1.f, 1.f});

    // The progress along the level, across the top.
    engine::Image& track = ui.Picture(
        "progressback", root, {{0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -44.f}, {900.f, 40.f}},
        "ui/progress_track", engine::ImageType::Sliced);
    track.raycastTarget = false;
    h.progressback = &track.gameObject();
    // Stretched by its upper anchor: anchorMax (f, 1) with zero offsets covers f of the track.
    engine::Image& bar =
        ui.Picture("progress", track.transform(), Place::Span({0.f, 0.f}, {0.f, 1.f}),
                   "ui/progress_fill", engine::ImageType::Sliced);
    bar.raycastTarget = false;
    bar.rectTransform().setPivot({0.f, 0.5f});
    // The bar starts with both anchors at the left edge, so it is empty. An anchorMax of (0.25, 1)
    // would make it 225 units wide on the 900-unit track.
    h.progress = &bar.gameObject();

    engine::Image& time = ReadingBox(
        ui, root, "time", {{0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -104.f}, {380.f, 156.f}},
        ids::kHudTime);
    h.lasttime = &Reading(ui, time.transform(), "lasttime", "00:00", 96, 110.f);

    engine::Image& left = ReadingBox(
        ui, root, "distance", {{1.f, 1.f}, {1.f, 1.f}, {1.f, 1.f}, {-40.f, -32.f}, {340.f, 140.f}},
        ids::kHudDistanceLeft);
    h.endlongs = &Reading(ui, left.transform(), "endlongs", "", 68, 90.f);

    // Past the finish, low on the dark asphalt below the bike, where gold reads best.
    h.win_show = &ui.Label("win_show", root, Place::At({0.5f, 0.5f}, {0.f, -380.f}, {700.f, 150.f}),
                           "", 120, TextAnchor::MiddleCenter, ink::kGold);

    engine::Image& fuel = ReadingBox(
        ui, root, "fuel", {{0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}, {40.f, 40.f}, {520.f, 132.f}},
        ids::kHudFuel);
    engine::Image& fuelTrack =
        ui.Picture("fuelback", fuel.transform(), Place::At({0.5f, 0.f}, {0.f, 24.f}, {460.f, 40.f}),
                   "ui/progress_track", engine::ImageType::Sliced);
    fuelTrack.raycastTarget = false;
    // Unlike the progress bar, this rect always spans its track as built here: a Filled image
    // shows part of its sprite by fill amount, so the gauge changes without resizing or squeezing
    // the picture.
    h.fule = &ui.Picture("fule", fuelTrack.transform(), Place::Fill(), "ui/progress_fill",
                         engine::ImageType::Filled);
    h.fule->raycastTarget = false;

    // The boost box at the right edge, hidden until the bike has a boost level.
    engine::Image& boost = ReadingBox(
        ui, root, "bufffather",
        {{1.f, 0.5f}, {1.f, 0.5f}, {1.f, 0.5f}, {-40.f, 20.f}, {230.f, 250.f}}, ids::kHudBoost);
    h.bufffather = &boost.gameObject();
    h.anm = &boost.gameObject().AddComponent<engine::Animator>();
    h.anm->setController(BoostBoxController());
    h.buffimg = &ui.Picture("buffimg", boost.transform(),
                            Place::At({0.5f, 0.5f}, {0.f, 18.f}, {110.f, 110.f}), "ui/icon/boost",
                            engine::ImageType::Simple, ink::kGold);
    h.buffimg->raycastTarget = false;
    h.buffnum = &Reading(ui, boost.transform(), "buffnum", "1", 64, 80.f);
    // This flag is separate from the root's, so showing the HUD leaves the box hidden until it is
    // activated itself. The trigger "setdata" needs the box active to be seen.
    boost.gameObject().SetActive(false);

    h.speedkey = &ui.Rect("speedkey", root,
                          {{1.f, 0.f}, {1.f, 0.f}, {1.f, 0.f}, {-40.f, 40.f}, {360.f, 260.f}});

    root.gameObject().SetActive(false);
    return h;
}

CountdownParts BuildCountdown(InterfaceBuilder& ui, engine::Transform& parent) {
    CountdownParts c;
    engine::RectTransform& root = ui.Rect("readyTimer", parent, Place::Fill());
    c.root = &root.gameObject();
    struct Step {
        const char* name;
        Vector2 size;
    };
    // Child order makes the index equal the number shown: index 3 is "3", index 1 is "1" and index
    // 0 is "go". Counting down from the last child therefore gives 3, 2, 1, go. The names also
    // complete the sprite paths, as in "ui/countdown/go".
    constexpr Step kSteps[] = {{"go", {560.f, 336.f}},
                               {"1", {340.f, 340.f}},
                               {"2", {340.f, 340.f}},
                               {"3", {340.f, 340.f}}};
    // The four steps fill the four slots of `images` by index, so the table and the array in
    // CountdownParts must change together.
    for (std::size_t i = 0; i < std::size(kSteps); ++i) {
        engine::Image& image =
            ui.Picture(kSteps[i].name, root, Place::At({0.5f, 0.5f}, {0.f, 80.f}, kSteps[i].size),
                       std::string("ui/countdown/") + kSteps[i].name);
        image.raycastTarget = false;
        image.gameObject().SetActive(false);
        c.images[i] = &image;
    }
    root.gameObject().SetActive(false);
    return c;
}

} // namespace content::interface
