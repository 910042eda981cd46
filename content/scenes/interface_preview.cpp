/*
 * Lays out a single canvas by hand with sample widgets at fixed positions. Rect creates a placed
 * object, Picture and Label each add one graphic to it, and LabelledButton combines the two into a
 * clickable face with text. Build makes the camera first, then the event system and the canvas,
 * and then fills the canvas from the menu on the left to the stars, money, progress bar, countdown
 * and flags. Nothing here changes after the scene is built.
 */
#include "content/scenes/interface_preview.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/interface_setup.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace content::scenes {

namespace {

using engine::Vector2;

engine::RectTransform& Rect(engine::Engine& e, const std::string& name, engine::Transform& parent,
                            Vector2 at, Vector2 size) {
    // The object is created with a RectTransform as its transform, so the lookup finds one and can
    // be dereferenced without a check.
    auto& rt = *e.CreateGameObject<engine::RectTransform>(name, &parent)
                    .GetComponent<engine::RectTransform>();
    rt.setAnchoredPosition(at);
    rt.setSizeDelta(size);
    return rt;
}

engine::Image& Picture(engine::Engine& e, const std::string& name, engine::Transform& parent,
                       Vector2 at, Vector2 size, const std::string& sprite,
                       engine::ImageType type = engine::ImageType::Simple) {
    auto& image = Rect(e, name, parent, at, size).gameObject().AddComponent<engine::Image>();
    // The sprite is loaded by its path at build time, so the strings passed in must match the
    // resource names exactly.
    image.setSprite(e.resources().Load<engine::Sprite>(sprite));
    image.setType(type);
    return image;
}

engine::Text& Label(engine::Engine& e, const std::string& name, engine::Transform& parent,
                    Vector2 at, Vector2 size, const std::string& text,
                    engine::TextLanguage language, int fontSize) {
    auto& label = Rect(e, name, parent, at, size).gameObject().AddComponent<engine::Text>();
    label.setText(text);
    label.setLanguage(language);
    label.setFontSize(fontSize);
    label.setAlignment(engine::TextAnchor::MiddleCenter);
    return label;
}

void LabelledButton(engine::Engine& e, engine::Transform& parent, float y,
                    const std::string& sprite, const std::string& text,
                    engine::TextLanguage language) {
    // The face is itself the button's graphic, and the label becomes its child so that the two
    // move together. The label's box of 400 by 90 leaves a margin inside the face's 420 by 110.
    engine::Image& face = Picture(e, "Button " + text, parent, {0.f, y}, {420.f, 110.f}, sprite,
                                  engine::ImageType::Sliced);
    face.gameObject().AddComponent<engine::Button>();
    engine::Text& label =
        Label(e, "Label", face.transform(), {0.f, 4.f}, {400.f, 90.f}, text, language, 44);
    // Dark letters on the white button, white on the coloured ones.
    if (sprite == "ui/button") label.setColor(engine::Color::Hex(0x1C2A48));
}

void Build(engine::Engine& e) {
    engine::GameObject& cameraObject = e.CreateGameObject("Main Camera");
    cameraObject.AddComponent<engine::Camera>();
    // Without the interface system the scene holds just the camera.
    if (!e.GetSystem<engine::UiSystem>()) return;
    engine::CreateEventSystem(e);

    engine::GameObject& root = e.CreateGameObject<engine::RectTransform>("Canvas");
    root.AddComponent<engine::CanvasScaler>();
    root.AddComponent<engine::Canvas>();
    engine::Transform& canvas = root.transform();

    Picture(e, "Panel", canvas, {-360.f, 0.f}, {620.f, 860.f}, "ui/popup",
            engine::ImageType::Sliced);
    Label(e, "Title", canvas, {-360.f, 340.f}, {560.f, 100.f}, "Motoway",
          engine::TextLanguage::English, 64);
    // Centred on the same point as the panel, so the buttons' heights count from the panel's
    // middle. They stand 140 apart and are 110 tall, which leaves gaps of 30.
    engine::Transform& menu = Rect(e, "Menu", canvas, {-360.f, 0.f}, {600.f, 600.f});
    LabelledButton(e, menu, 160.f, "ui/button_primary", "Play", engine::TextLanguage::English);
    LabelledButton(e, menu, 20.f, "ui/button_secondary", "ابدأ السباق",
                   engine::TextLanguage::Arabic);
    LabelledButton(e, menu, -120.f, "ui/button", "スタート", engine::TextLanguage::Japanese);

    // The stars stand at x 260, 390 and 520; the first two are lit and the third is dark, to show
    // both sprites side by side.
    for (int i = 0; i < 3; ++i)
        Picture(e, "Star", canvas, {260.f + 130.f * i, 330.f}, {110.f, 110.f},
                i < 2 ? "ui/star_on" : "ui/star_off");
    Picture(e, "Coin", canvas, {260.f, 180.f}, {80.f, 80.f}, "ui/coin");
    Label(e, "Money", canvas, {420.f, 180.f}, {240.f, 80.f}, "12 450",
          engine::TextLanguage::English, 48);
    Picture(e, "Track", canvas, {400.f, 60.f}, {440.f, 36.f}, "ui/progress_track",
            engine::ImageType::Sliced);
    // Takes the same place and size as the track and is created after it, so the bar lies over its
    // groove. Change both together.
    engine::Image& fill = Picture(e, "Fill", canvas, {400.f, 60.f}, {440.f, 36.f},
                                  "ui/progress_fill", engine::ImageType::Filled);
    // Shows 65 percent of the bar, about 286 of its 440 units of width.
    fill.setFillAmount(0.65f);
    Picture(e, "Countdown", canvas, {300.f, -170.f}, {240.f, 240.f}, "ui/countdown/3");
    Picture(e, "Go", canvas, {560.f, -170.f}, {300.f, 180.f}, "ui/countdown/go");
    // Eight flags from x 120 to 820, taking every fifth sprite: indices 0, 5, 10 and so on up to
    // 35.
    for (int i = 0; i < 8; ++i)
        Picture(e, "Flag", canvas, {120.f + 100.f * i, -400.f}, {90.f, 60.f},
                "ui/flag/" + std::to_string(i * 5));
}

} // namespace

void RegisterInterfacePreview(engine::Engine& engine) {
    engine.sceneManager().Register("interface_preview", Build);
}

} // namespace content::scenes
