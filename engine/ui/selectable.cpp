/*
 * Turns pointer, selection and enable events into one visible state and paints it on a graphic.
 * The event handlers set flags and call Refresh, which derives the state through WantedState and
 * calls Show when it differs from the one last shown. Show starts from the base colour and sprite
 * taken when the target graphic was set, so tints do not build up from one state to the next.
 * NavigationCandidates walks the registry that OnEnable and OnDisable maintain and works out which
 * entries can be reached on screen.
 */
#include "engine/ui/selectable.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

// Alpha is scaled along with the colour, and nothing is clamped here. A base red of 0.5 under the
// default pressed tint of 0.78 with multiplier 1 gives 0.39.
Color Tint(const Color& base, const Color& tint, float multiplier) {
    return {base.r * tint.r * multiplier, base.g * tint.g * multiplier,
            base.b * tint.b * multiplier, base.a * tint.a * multiplier};
}

} // namespace

void Selectable::Awake() {
    // A target set before this runs is kept.
    if (!m_target) setTargetGraphic(gameObject().GetComponent<Graphic>());
}

void Selectable::OnEnable() {
    engine().componentRegistry<Selectable>().Add(*this);
    Refresh();
}

void Selectable::OnDisable() {
    engine().componentRegistry<Selectable>().Remove(*this);
    // The exit or release that would clear these may not arrive while the component is off, so a
    // stale press must not survive to the next enable.
    m_hovered = m_pressed = false;
    // Hidden or switched off: it no longer holds the focus.
    if (m_selected)
        if (EventSystem* system = EventSystem::Current(engine()))
            if (system->currentSelectedGameObject() == &gameObject())
                system->SetSelectedGameObject(nullptr);
    m_selected = false;
    Refresh();
}

void Selectable::Update() {
    // Canvas groups above may have changed their interactable flag since the last frame.
    Refresh();
}

void Selectable::setInteractable(bool on) {
    if (m_interactable == on) return;
    m_interactable = on;
    if (!on) m_pressed = false;
    Refresh();
}

bool Selectable::IsInteractable() const {
    return m_interactable && isActiveAndEnabled() && CanvasGroup::IsInteractable(transform());
}

void Selectable::setTargetGraphic(Graphic* graphic) {
    // Put the old target back as it was before taking the new one.
    if (Graphic* old = m_target.get(); old && m_shown) {
        // m_shown means the old graphic may still carry a state's tint or sprite. Without this
        // step it would keep that look after it stops being the target.
        old->setColor(m_baseColor);
        if (auto* image = dynamic_cast<Image*>(old)) image->setSprite(m_baseSprite);
    }
    m_target = graphic;
    // Clearing m_shown makes the Refresh below paint the new graphic even when the state is
    // unchanged. The base look has to be read before that, or the painted tint would be taken for
    // the graphic's own colour.
    m_shown = false;
    TakeBaseLook();
    Refresh();
}

void Selectable::TakeBaseLook() {
    Graphic* target = m_target.get();
    if (!target) return;
    m_baseColor = target->color();
    if (auto* image = dynamic_cast<Image*>(target)) m_baseSprite = image->sprite();
}

Selectable::State Selectable::WantedState() const {
    // The order of the tests is the priority. A selected button under the pointer shows Selected,
    // and one held down shows Pressed until it is released.
    if (!IsInteractable()) return State::Disabled;
    if (m_pressed) return State::Pressed;
    if (m_selected) return State::Selected;
    if (m_hovered) return State::Highlighted;
    return State::Normal;
}

void Selectable::Refresh() {
    const State wanted = WantedState();
    // m_state starts as Normal, so comparing states alone would leave a new Normal selectable
    // unpainted; m_shown covers that first pass. Later calls from Update stop here unless the
    // state moved.
    if (m_shown && wanted == m_state) return;
    m_state = wanted;
    Show(wanted);
}

void Selectable::Show(State state) {
    Graphic* target = m_target.get();
    // Set even with no target, so Refresh does not come back here every frame. setTargetGraphic
    // clears it again when a graphic arrives.
    m_shown = true;
    if (!target) return;
    switch (transition) {
    case Transition::ColorTint: {
        const Color* tint = &colors.normal;
        if (state == State::Highlighted) tint = &colors.highlighted;
        if (state == State::Pressed) tint = &colors.pressed;
        if (state == State::Selected) tint = &colors.selected;
        if (state == State::Disabled) tint = &colors.disabled;
        target->setColor(Tint(m_baseColor, *tint, colors.colorMultiplier));
        break;
    }
    case Transition::SpriteSwap: {
        auto* image = dynamic_cast<Image*>(target);
        if (!image) break;
        std::shared_ptr<Sprite> sprite = m_baseSprite;
        if (state == State::Highlighted && spriteState.highlighted)
            sprite = spriteState.highlighted;
        if (state == State::Pressed && spriteState.pressed) sprite = spriteState.pressed;
        if (state == State::Selected && spriteState.selected) sprite = spriteState.selected;
        if (state == State::Disabled && spriteState.disabled) sprite = spriteState.disabled;
        image->setSprite(sprite);
        break;
    }
    case Transition::None:
        break;
    }
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_hovered = true;
    Refresh();
}

void Selectable::OnPointerExit(PointerEventData&) {
    // m_pressed is left alone, so a press dragged off the rect still shows Pressed until
    // OnPointerUp.
    m_hovered = false;
    Refresh();
}

void Selectable::OnPointerDown(PointerEventData& event) {
    if (event.pointerId != 0 || !IsInteractable()) return;
    if (EventSystem* system = EventSystem::Current(engine()))
        system->SetSelectedGameObject(&gameObject());
    m_pressed = true;
    Refresh();
}

void Selectable::OnPointerUp(PointerEventData&) {
    m_pressed = false;
    Refresh();
}

void Selectable::OnSelect() {
    m_selected = true;
    Refresh();
}

void Selectable::OnDeselect() {
    m_selected = false;
    Refresh();
}

namespace {

/// A press at `point` would reach `object`: the topmost graphic there is the object's or one
/// of its children's. Whatever lies under an overlay that takes the presses is out of reach.
bool PressReaches(UiSystem& ui, const GameObject& object, const Vector2& point) {
    const std::vector<Graphic*> hits = ui.Raycast(point);
    if (hits.empty()) return true; // a selectable with nothing drawn stays reachable by keys
    // Climbs from the topmost hit towards the root, so a label inside a button counts as the
    // button itself. A hit on an unrelated graphic runs out of parents and fails.
    for (const Transform* t = &hits.front()->transform(); t; t = t->parent())
        if (&t->gameObject() == &object) return true;
    return false;
}

} // namespace

std::vector<NavigationCandidate> Selectable::NavigationCandidates(Engine& engine) {
    std::vector<NavigationCandidate> out;
    UiSystem* ui = engine.GetSystem<UiSystem>();
    engine.componentRegistry<Selectable>().ForEach([&out, ui](Selectable& s) {
        if (!s.IsInteractable()) return;
        auto* rect = dynamic_cast<RectTransform*>(&s.transform());
        Canvas* canvas = s.gameObject().GetComponentInParent<Canvas>();
        // Without a rect there is no area to report, and without a canvas no camera to project it
        // with.
        if (!rect || !canvas) return;
        const Camera* camera = canvas->eventCamera();
        const UiRect& r = rect->rect();
        // The screen box of the rect's four corners (a turned or far rect still gets one).
        glm::vec2 lo{1e30f}, hi{-1e30f};
        for (const Vector2 corner :
             {r.min(), r.max(), Vector2{r.x, r.y + r.height}, Vector2{r.x + r.width, r.y}}) {
            const Vector2 p = rect->LocalPointToScreenPoint(corner, camera);
            // The box grows to take in each projected corner. Corners landing between (10, 20) and
            // (110, 60) give exactly that box, and the cover test below then probes its middle,
            // (60, 40).
            lo = glm::min(lo, glm::vec2(p.x, p.y));
            hi = glm::max(hi, glm::vec2(p.x, p.y));
        }
        if (ui &&
            !PressReaches(*ui, s.gameObject(), Vector2((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f)))
            return;
        out.push_back({&s.gameObject(), lo, hi});
    });
    return out;
}

} // namespace engine
