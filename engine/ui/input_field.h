#pragma once
// A one-line text entry: the player selects it (a click or the keyboard) and types. Typing
// inserts at the caret or replaces the selection; Backspace and Delete take one code point;
// Left/Right, Home/End move the caret, with Shift they select; Ctrl+A selects everything and
// Ctrl+V pastes. Enter or Escape end the edit. An IME's composition is shown at the caret but
// only becomes text once the platform commits it. Caret and selection count code points.
#include <string>

#include "engine/core/ref.h"
#include "engine/ui/event_handlers.h"
#include "engine/ui/handler_list.h"
#include "engine/ui/selectable.h"

namespace engine {

class Text;

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public IMoveHandler,
                   public ISubmitHandler,
                   public ICancelHandler {
public:
    /// Called with the new text whenever the player (or setText) changes it.
    HandlerList<std::string> onValueChanged;
    /// Called with the text when an edit ends (Enter, Escape or the selection moving away).
    HandlerList<std::string> onEndEdit;

    const std::string& text() const { return m_text; }
    /// Sets the text (cut to the limit) and tells onValueChanged if it changed.
    void setText(std::string text);
    /// Sets the text (cut to the limit) and tells nobody: for filling in a saved value.
    void SetTextWithoutNotify(std::string text);

    /// Most code points the text may hold; 0 for no limit. Lowering it cuts the text.
    int characterLimit() const { return m_characterLimit; }
    void setCharacterLimit(int limit);

    /// The Text that shows the content, and the one shown while it is empty (optional).
    Text* textComponent() const { return m_textComponent.get(); }
    void setTextComponent(Text* text);
    Text* placeholder() const { return m_placeholder.get(); }
    void setPlaceholder(Text* text);

    bool isFocused() const { return m_focused; }
    /// Caret and the other end of the selection, in code points (equal when nothing is selected).
    int caretPosition() const { return m_caret; }
    int selectionAnchor() const { return m_anchor; }
    void setCaretPosition(int position);
    void SelectAll();
    /// The IME's composition being typed, not yet part of the text.
    const std::string& composition() const { return m_composition; }

    void Update() override;
    void OnDisable() override;
    void OnPointerClick(PointerEventData& event) override;
    bool OnMove(MoveDirection direction) override;
    void OnSubmit() override;
    void OnCancel() override;
    void OnSelect() override;
    void OnDeselect() override;

private:
    void BeginEdit();
    void EndEdit();
    void TakeText(std::string text, bool notify);
    /// Replaces the selection by as much of `inserted` as the limit leaves room for.
    void Insert(std::string_view inserted);
    /// Removes the selection, or one code point before (-1) or after (+1) the caret.
    void Erase(int direction);
    void MoveCaret(int position, bool extendSelection);
    void Changed();
    void ShowText();
    bool HasSelection() const { return m_caret != m_anchor; }
    int Length() const;

    std::string m_text;
    std::string m_composition;
    int m_characterLimit = 0;
    int m_caret = 0, m_anchor = 0;
    bool m_focused = false;
    Ref<Text> m_textComponent;
    Ref<Text> m_placeholder;
};

} // namespace engine
