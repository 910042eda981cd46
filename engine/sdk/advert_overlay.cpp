/*
 * Builds the advert's object tree in Show and then counts down in Update until time runs out or
 * the close button is pressed. Both paths meet in End, which reports the first result through
 * m_finished and ignores later ones. The root object stays in place after that, so the owner must
 * destroy it.
 */
#include "engine/sdk/advert_overlay.h"

#include <cmath>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

const Color kBackdrop(0.02f, 0.02f, 0.03f, 0.96f);
const Color kCloseFace(0.22f, 0.24f, 0.28f, 1.f);
const Color kInk(0.92f, 0.94f, 0.97f, 1.f);

/// A child rect spanning anchors `min`..`max` of `parent`, grown by `size`, moved by `at`.
GameObject& Part(Engine& engine, const char* name, Transform& parent, Vector2 min, Vector2 max,
                 Vector2 at, Vector2 size) {
    // Where min equals max the parent adds no extent, so size is the rect's full size; with
    // anchors 0..1 and a zero size the rect covers its parent exactly.
    GameObject& go = engine.CreateGameObject<RectTransform>(name, &parent);
    go.setLayer(kUiLayer);
    auto& rect = *go.GetComponent<RectTransform>();
    rect.setAnchorMin(min);
    rect.setAnchorMax(max);
    rect.setPivot({0.5f, 0.5f});
    rect.setAnchoredPosition(at);
    rect.setSizeDelta(size);
    return go;
}

Text& Label(GameObject& go, std::string text, int size) {
    auto& label = go.AddComponent<Text>();
    label.setText(std::move(text));
    label.setFontSize(size);
    label.setAlignment(TextAnchor::MiddleCenter);
    label.setColor(kInk);
    // Labels let presses through, so the one on the close control does not block the button under
    // it.
    label.raycastTarget = false;
    return label;
}

std::string WholeSeconds(float left) {
    // Rounds up, so 4.2 shows "5" and "0" appears only when no time is left; the clamp keeps an
    // overshoot such as -1.3 from showing "-1".
    return std::to_string(static_cast<int>(std::ceil(std::max(0.f, left))));
}

} // namespace

AdvertOverlay& AdvertOverlay::Show(Engine& engine, const Look& look, Finished finished) {
    GameObject& root = engine.CreateGameObject<RectTransform>("AdvertOverlay");
    root.setLayer(kUiLayer);
    engine.DontDestroyOnLoad(root);
    root.AddComponent<CanvasScaler>();
    root.AddComponent<Canvas>().sortingOrder = kAdvertSortOrder;
    Transform& top = root.transform();

    // The backdrop is a raycast target over the whole screen: presses stop here.
    Part(engine, "backdrop", top, {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f})
        .AddComponent<Image>()
        .setColor(kBackdrop);
    Label(Part(engine, "title", top, {0.5f, 1.f}, {0.5f, 1.f}, {0.f, -160.f}, {1400.f, 120.f}),
          look.title, 64);
    Text& countdown = Label(
        Part(engine, "countdown", top, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 40.f}, {600.f, 300.f}),
        WholeSeconds(look.seconds), 220);
    Label(Part(engine, "hint", top, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, -200.f}, {1400.f, 100.f}),
          look.hint, 44);

    // The pivot is central, so this 300 x 120 rect reaches from 340 to 40 units left of the right
    // edge and from 170 to 50 below the top.
    GameObject& close =
        Part(engine, "close", top, {1.f, 1.f}, {1.f, 1.f}, {-190.f, -110.f}, {300.f, 120.f});
    close.AddComponent<Image>().setColor(kCloseFace);
    auto& button = close.AddComponent<Button>();
    Label(Part(engine, "label", close.transform(), {0.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {0.f, 0.f}),
          "Close", 52);

    auto& overlay = root.AddComponent<AdvertOverlay>();
    // Must be set before the first Update, which would otherwise start from 0 and end the advert
    // as watched.
    overlay.m_left = look.seconds;
    overlay.m_finished = std::move(finished);
    overlay.m_countdown = countdown;
    button.onClick.Add(HandlerList<>::Handler(overlay, &AdvertOverlay::Close));
    if (EventSystem* events = EventSystem::Current(engine)) events->SetSelectedGameObject(&close);
    return overlay;
}

const std::string& AdvertOverlay::shownCountdown() const {
    // Static, so the returned reference stays valid after the call.
    static const std::string kNone;
    return m_countdown ? m_countdown->text() : kNone;
}

void AdvertOverlay::Close() {
    End(false);
}

void AdvertOverlay::Update() {
    if (m_ended || m_paused) return;
    // Reached only while running, so paused frames take nothing off. The text is refreshed before
    // the end test and therefore reads "0" when the callback runs.
    m_left -= time().unscaledDeltaTime();
    if (m_countdown) m_countdown->setText(WholeSeconds(m_left));
    if (m_left <= 0.f) End(true);
}

void AdvertOverlay::End(bool watched) {
    if (m_ended) return;
    // Set before the callback, so a Close made from inside it returns at once instead of reporting
    // twice.
    m_ended = true;
    if (m_finished) m_finished(watched);
}

} // namespace engine
