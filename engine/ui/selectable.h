#pragma once
// Base of what a player can press or move the focus to (buttons, sliders, drop-downs, input
// fields). It shows its state — normal, highlighted under the pointer, pressed, selected by the
// keyboard or a pad, disabled — on its target graphic, by tinting it or swapping its sprite, and
// takes the selection when pressed. It is interactable only while its own flag is on, every
// canvas group above lets input through, and it is active and enabled.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/graphic.h"
#include "engine/ui/navigation.h"
#include "engine/ui/sprite.h"

namespace engine {

class Engine;

class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    /// Tints by state, multiplied into the target graphic's own colour.
    struct ColorBlock {
        Color normal = Color::White();
        Color highlighted{0.96f, 0.96f, 0.96f, 1.f};
        Color pressed{0.78f, 0.78f, 0.78f, 1.f};
        Color selected{0.96f, 0.96f, 0.96f, 1.f};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1.f;
    };
    /// Sprites by state for SpriteSwap; an empty one shows the image's own sprite.
    struct SpriteState {
        std::shared_ptr<Sprite> highlighted, pressed, selected, disabled;
    };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpriteState spriteState;

    bool interactable() const { return m_interactable; }
    void setInteractable(bool on);
    /// Takes input now: own flag, the canvas groups above, active and enabled.
    bool IsInteractable() const;

    /// The graphic that shows the state; by default a graphic on the same object.
    Graphic* targetGraphic() const { return m_target.get(); }
    void setTargetGraphic(Graphic* graphic);
    State currentState() const { return m_state; }

    /// Every selectable of `engine` that can take the focus now, with where it sits on screen,
    /// in the order they were made. One covered at its middle by something else that takes
    /// presses (a full-screen overlay, a pop-up over it) is left out, as a pointer could not
    /// press it either.
    static std::vector<NavigationCandidate> NavigationCandidates(Engine& engine);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnPointerEnter(PointerEventData& event) override;
    void OnPointerExit(PointerEventData& event) override;
    void OnPointerDown(PointerEventData& event) override;
    void OnPointerUp(PointerEventData& event) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    /// Works out the state and shows it if it changed.
    void Refresh();

private:
    State WantedState() const;
    void Show(State state);
    void TakeBaseLook();

    bool m_interactable = true;
    bool m_hovered = false, m_pressed = false, m_selected = false;
    State m_state = State::Normal;
    bool m_shown = false;
    Ref<Graphic> m_target;
    Color m_baseColor = Color::White();
    std::shared_ptr<Sprite> m_baseSprite;
};

} // namespace engine
