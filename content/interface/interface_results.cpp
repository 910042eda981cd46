/*
 * Builds the results screen as a world-space canvas under a plain stage object, with the stars,
 * two readings, two buttons and the new-trophy popup on it. The stage stays active and carries
 * ResultsPlacement, while the canvas object "win" below it is switched off until the results are
 * due. Stars and popup have their own hidden state, so they can be revealed one by one after the
 * screen appears. Each star plays its entrance when shown and raises the event `next` at the end
 * of it.
 */
#include "content/interface/interface_results.h"

#include "content/interface/entrance_on_show.h"
#include "content/interface/results_placement.h"
#include "content/models/prefab_paths.h"
#include "content/riding/riding_layers.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/text_ids.h"

namespace content::interface {

namespace {

namespace ids = motoway::text_ids;
using engine::TextAnchor;
using engine::Vector2;

constexpr float kStarPop = 0.45f; ///< seconds of a star's entrance

/// A caption on the left of a row and the value code fills in on its right.
engine::Text& Reading(InterfaceBuilder& ui, engine::Transform& parent, const char* name,
                      std::string_view captionId, float y) {
    engine::RectTransform& row =
        ui.Rect(std::string(name) + "_row", parent,
                {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, y}, {760.f, 70.f}});
    // The caption's rect covers the left 380 units of the 760-wide row and the value's starts at
    // 342. They share 38 units, and the opposite alignments keep short texts apart while giving a
    // long value more room.
    ui.FixedLabel("caption", row, Place::Span({0.f, 0.f}, {0.5f, 1.f}), captionId, 44,
                  TextAnchor::MiddleLeft, ink::kMuted);
    return ui.Label(name, row, Place::Span({0.45f, 0.f}, {1.f, 1.f}), "", 56,
                    TextAnchor::MiddleRight, ink::kGold);
}

/// The row of three stars, the middle one larger and raised; each hidden until shown.
void Stars(InterfaceBuilder& ui, engine::Transform& parent, ResultsParts& r) {
    engine::RectTransform& starobj =
        ui.Rect("starobj", parent, Place::At({0.5f, 1.f}, {0.f, -100.f}, {620.f, 170.f}));
    r.starobj = &starobj.gameObject();
    // One controller serves all three stars; each star has its own animator, so their playback
    // stays independent.
    const auto controller = StarEntranceController();
    struct Spot {
        float x, y, size;
    };
    // The outer stars reach from 125 to 255 units off centre and the middle one to 80, which
    // leaves gaps of 45 and a total width of 510 inside the 620-wide row.
    constexpr Spot kSpots[] = {{-190.f, -10.f, 130.f}, {0.f, 8.f, 160.f}, {190.f, -10.f, 130.f}};
    for (std::size_t i = 0; i < std::size(kSpots); ++i) {
        const Spot s = kSpots[i];
        engine::Image& star =
            ui.Picture("star" + std::to_string(i), starobj,
                       Place::At({0.5f, 0.5f}, {s.x, s.y}, {s.size, s.size}), "ui/star_on");
        star.raycastTarget = false;
        engine::GameObject& go = star.gameObject();
        auto& animator = go.AddComponent<engine::Animator>();
        animator.setController(controller);
        auto& entrance = go.AddComponent<EntranceOnShow>();
        entrance.animator = animator;
        entrance.state = "pop";
        // Hidden one by one rather than through `starobj`, so that activating a star is what
        // starts its entrance and a run can show fewer than three.
        go.SetActive(false);
        r.stars[i] = &go;
    }
}

/// The new-trophy popup beside the panel, so the buttons stay free while it shows.
TrophyPopupParts TrophyPopup(InterfaceBuilder& ui, engine::Transform& parent) {
    TrophyPopupParts t;
    // Centred 700 units to the right and 440 wide, the popup spans 480 to 920. That clears the
    // "get" button, which ends at 415, and stays within the canvas's half width of 960.
    engine::Image& frame =
        ui.Picture("jiangbei", parent, Place::At({0.5f, 0.5f}, {700.f, 60.f}, {440.f, 520.f}),
                   "ui/popup", engine::ImageType::Sliced);
    frame.raycastTarget = false;
    t.root = &frame.gameObject();
    ui.FixedLabel("caption", frame.transform(),
                  {{0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, -30.f}, {-40.f, 80.f}},
                  ids::kNewTrophy, 50, TextAnchor::MiddleCenter, ink::kGold);
    engine::RectTransform& picture = ui.Rect("jiangbei_img", frame.transform(),
                                             Place::At({0.5f, 0.f}, {0.f, 40.f}, {340.f, 340.f}));
    t.jiangbei_img = &picture.gameObject().AddComponent<engine::RawImage>();
    t.jiangbei_img->raycastTarget = false;
    // The sparks burst from behind the trophy, a little before the face so nothing hides them.
    engine::Engine& e = ui.engine();
    // The sparks are a child of the trophy picture, so they are hidden and shown together with the
    // popup.
    engine::GameObject& sparks =
        e.Instantiate(*e.resources().Load(paths::effect::kCelebration), &picture);
    sparks.transform().setLocalPosition({0.f, 0.f, -40.f});
    t.par = sparks.GetComponent<engine::ParticleSystem>();
    frame.gameObject().SetActive(false);
    return t;
}

} // namespace

std::shared_ptr<const engine::AnimatorController> StarEntranceController() {
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        auto pop = std::make_shared<engine::AnimationClip>();
        pop->name = "pop";
        pop->length = kStarPop;
        // Grows from nothing to 1.25 at 0.3 s and settles at 1. kStarPop must stay above 0.3 to
        // keep the keys in time order.
        const engine::AnimationCurve swell{{0.f, 0.f}, {0.3f, 1.25f}, {kStarPop, 1.f}};
        pop->Key("", engine::ClipProperty::LocalScaleX, swell)
            .Key("", engine::ClipProperty::LocalScaleY, swell)
            .Event(kStarPop, "next");
        auto c = std::make_shared<engine::AnimatorController>();
        engine::AnimatorLayer layer;
        layer.name = "Base";
        // A single state without transitions: the star pops once and then holds the clip's final
        // scale of 1.
        layer.states = {{"pop", pop, nullptr, 1.f}};
        layer.defaultState = "pop";
        c->layers.push_back(std::move(layer));
        return c;
    }();
    return controller;
}

ResultsParts BuildResultsScreen(InterfaceBuilder& ui, engine::Transform& keeper) {
    engine::Engine& e = ui.engine();
    ResultsParts r;
    engine::GameObject& stage = e.CreateGameObject("results", &keeper);
    r.stage = &stage;

    // Created with a RectTransform in place of a plain transform, which is what makes the
    // static_cast below valid.
    engine::GameObject& win = e.CreateGameObject<engine::RectTransform>("win", &stage.transform());
    auto& canvasRect = static_cast<engine::RectTransform&>(win.transform());
    canvasRect.setSizeDelta({1920.f, 1080.f});
    r.root = &win;
    r.canvas = &win.AddComponent<engine::Canvas>();
    r.canvas->setRenderMode(engine::RenderMode::WorldSpace);
    // Hit before the race HUD, which the interface camera draws over it.
    r.canvas->sortingOrder = 1;

    engine::RectTransform& face = ui.Rect("face", canvasRect, Place::Fill());
    // Moves all the visible content forward of the canvas plane along negative z. ResultsPlacement
    // is given the same lead further down, so both must keep using the one constant.
    face.setLocalPosition({0.f, 0.f, -kResultsFaceLead});

    engine::Image& panel =
        ui.Picture("panel", face, Place::At({0.5f, 0.5f}, {0.f, -12.f}, {1000.f, 580.f}),
                   "ui/popup", engine::ImageType::Sliced);
    engine::Transform& body = panel.transform();
    ui.FixedLabel("title", body, {{0.f, 1.f}, {1.f, 1.f}, {0.5f, 1.f}, {0.f, -24.f}, {-80.f, 80.f}},
                  ids::kResultsTitle, 64, TextAnchor::MiddleCenter, ink::kGold);
    Stars(ui, body, r);
    r.money = &Reading(ui, body, "money", ids::kResultsReward, -40.f);
    r.showdistance = &Reading(ui, body, "showdistance", ids::kResultsRunOut, -110.f);
    r.double_ =
        &ui.CaptionedButton(body, "double_", Place::At({0.5f, 0.f}, {-215.f, 24.f}, {420.f, 120.f}),
                            "ui/button_secondary", ids::kResultsDouble, true);
    r.get = &ui.CaptionedButton(body, "get", Place::At({0.5f, 0.f}, {225.f, 24.f}, {380.f, 120.f}),
                                "ui/button_primary", ids::kResultsCollect, false);
    r.jiangbei = TrophyPopup(ui, face);

    // The road's layer: the chase camera draws the canvas and the sparks; the interface camera
    // draws neither.
    riding::SetLayerRecursively(stage, 0);
    // Sits on the stage, not on "win", because a component on an inactive object gets no updates
    // and the canvas must be kept in place while it is hidden.
    auto& placement = stage.AddComponent<ResultsPlacement>();
    placement.screen = r.canvas;
    placement.face = face;
    placement.faceLead = kResultsFaceLead;
    win.SetActive(false);
    return r;
}

} // namespace content::interface
