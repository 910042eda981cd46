#pragma once
// A drop-down: a selectable showing one caption out of a list of options. A click or a submit
// opens the list, one button row per option; choosing a row sets the value, tells the change
// handlers when it differs from the one held, and closes the list. Cancel, or a press anywhere
// outside the list and the drop-down, closes it too.
//
// The rows go under the list container the caller gives (shown while open, hidden while closed),
// or else under a list the drop-down builds itself, stretched along its lower edge.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/handler_list.h"
#include "engine/ui/selectable.h"

namespace engine {

class GameObject;
class RectTransform;
class Text;

class Dropdown : public Selectable,
                 public IPointerClickHandler,
                 public ISubmitHandler,
                 public ICancelHandler {
public:
    /// Sits on each row: hands a click on its button back to the drop-down, and closes the list
    /// on cancel while the row holds the selection.
    class Item : public Component, public ICancelHandler {
    public:
        void Chosen();
        void OnCancel() override;

    private:
        friend class Dropdown;
        Ref<Dropdown> m_owner;
        int m_index = 0;
    };

    /// Called with the new index each time a row or setValue changes the value.
    HandlerList<int> onValueChanged;

    /// Height of one row of the list, in canvas units.
    float rowHeight = 40.f;

    const std::vector<std::string>& options() const { return m_options; }
    /// Replaces the captions; the value is pulled into the new range without notifying.
    void setOptions(std::vector<std::string> options);

    int value() const { return m_value; }
    /// Clamps `index` to the options and notifies when the value changed.
    void setValue(int index) { Set(index, true); }
    /// The same without calling onValueChanged: for showing a stored setting.
    void SetValueWithoutNotify(int index) { Set(index, false); }

    /// The text that shows the chosen option's caption.
    Text* captionText() const { return m_caption.get(); }
    void setCaptionText(Text* text);
    /// Where the rows are built; null: a list of the drop-down's own.
    RectTransform* listContainer() const { return m_container.get(); }
    void setListContainer(RectTransform* container);

    /// Puts the chosen caption on the caption text again.
    void RefreshShownValue();

    bool IsExpanded() const { return m_expanded; }
    void Show();
    void Hide();
    /// The rows while the list is open, in option order.
    std::vector<GameObject*> rows() const;

    void OnDisable() override;
    void Update() override;
    void OnPointerClick(PointerEventData& event) override;
    void OnSubmit() override;
    void OnCancel() override;

private:
    void Set(int index, bool notify);
    int Clamp(int index) const;
    void Choose(int index);
    RectTransform& BuildOwnList();
    GameObject& BuildRow(RectTransform& list, int index);
    /// A press this frame that landed outside the list and the drop-down.
    bool PressedOutside();

    std::vector<std::string> m_options;
    int m_value = 0;
    Ref<Text> m_caption;
    Ref<RectTransform> m_container;
    Ref<RectTransform> m_ownList;
    std::vector<Ref<GameObject>> m_rows;
    bool m_expanded = false;
    bool m_pointerWasDown = false;
};

} // namespace engine
