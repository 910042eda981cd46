/*
 * Edits a single string through a caret and an anchor counted in code points, which become byte
 * offsets just before the string is changed. Typing, pasting and deleting go through Insert, while
 * setText and the character limit go through TakeText; both use ShowText to push a change to the
 * Text components. BeginEdit and EndEdit bracket a focused session and the platform's text input,
 * and Update handles keys and text events within it.
 */
#include "engine/ui/input_field.h"

#include <algorithm>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/platform/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/utf8_text.h"

namespace engine {

namespace {

bool Held(const Input& input, Key left, Key right) {
    return input.GetKey(left) || input.GetKey(right);
}

} // namespace

int InputField::Length() const {
    return utf8::CodePointCount(m_text);
}

void InputField::setText(std::string text) {
    TakeText(std::move(text), true);
}

void InputField::SetTextWithoutNotify(std::string text) {
    TakeText(std::move(text), false);
}

void InputField::TakeText(std::string text, bool notify) {
    if (m_characterLimit > 0) text.resize(utf8::Prefix(text, m_characterLimit).size());
    // Unchanged text returns before the callback, so a handler that sets the same text again does
    // not loop.
    if (text == m_text) return;
    m_text = std::move(text);
    m_caret = std::min(m_caret, Length());
    m_anchor = std::min(m_anchor, Length());
    ShowText();
    if (notify) onValueChanged.Invoke(m_text);
}

void InputField::setCharacterLimit(int limit) {
    limit = std::max(limit, 0);
    if (limit == m_characterLimit) return;
    m_characterLimit = limit;
    // Passed by value, so TakeText works on a copy. It cuts the text to the new limit and pulls
    // the caret back, without calling onValueChanged.
    SetTextWithoutNotify(m_text);
}

void InputField::setTextComponent(Text* text) {
    m_textComponent = text;
    ShowText();
}

void InputField::setPlaceholder(Text* text) {
    m_placeholder = text;
    ShowText();
}

void InputField::setCaretPosition(int position) {
    MoveCaret(position, false);
}

void InputField::SelectAll() {
    m_anchor = 0;
    m_caret = Length();
}

void InputField::MoveCaret(int position, bool extendSelection) {
    m_caret = std::clamp(position, 0, Length());
    if (!extendSelection) m_anchor = m_caret;
    if (!m_composition.empty()) ShowText(); // the composition follows the caret
}

void InputField::Insert(std::string_view inserted) {
    const int from = std::min(m_caret, m_anchor), to = std::max(m_caret, m_anchor);
    // The selection counts as free space: with a limit of 5, four characters and two of them
    // selected, kept is 2, so up to 3 can go in.
    const int kept = Length() - (to - from);
    int room = utf8::CodePointCount(inserted);
    if (m_characterLimit > 0) room = std::min(room, std::max(m_characterLimit - kept, 0));
    inserted = utf8::Prefix(inserted, room);
    if (inserted.empty() && from == to) return;
    const std::size_t begin = utf8::ByteOffset(m_text, from);
    const std::size_t end = utf8::ByteOffset(m_text, to);
    m_text.replace(begin, end - begin, inserted);
    m_caret = m_anchor = from + room;
    Changed();
}

void InputField::Erase(int direction) {
    if (!HasSelection()) {
        const int other = m_caret + direction;
        if (other < 0 || other > Length()) return;
        // Makes the neighbouring code point the selection, which the empty Insert then removes.
        // Backspace at caret 3 sets the anchor to 2, erases from 2 to 3 and leaves the caret at 2.
        m_anchor = other;
    }
    Insert({});
}

void InputField::Changed() {
    ShowText();
    onValueChanged.Invoke(m_text);
}

void InputField::ShowText() {
    // Works on a copy, so the composition reaches the screen, and hides the placeholder, without
    // entering m_text.
    std::string shown = m_text;
    if (!m_composition.empty()) shown.insert(utf8::ByteOffset(shown, m_caret), m_composition);
    if (Text* text = m_textComponent.get()) text->setText(shown);
    if (Text* placeholder = m_placeholder.get()) {
        const bool empty = shown.empty();
        if (placeholder->enabled() != empty) placeholder->setEnabled(empty);
    }
}

void InputField::BeginEdit() {
    if (m_focused || !IsInteractable()) return;
    m_focused = true;
    // Everything starts out selected, so the first typed character replaces the old text.
    SelectAll();
    TextInputArea area;
    if (auto* rect = gameObject().GetComponent<RectTransform>()) {
        const auto corners = rect->GetWorldCorners();
        area = {corners[0].x, corners[0].y, corners[2].x - corners[0].x,
                corners[2].y - corners[0].y};
    }
    if (InputBackend* backend = engine().inputBackend()) backend->StartTextInput(area);
}

void InputField::EndEdit() {
    if (!m_focused) return;
    // Cleared before the callback, so an onEndEdit handler that disables or deselects the field
    // finds the edit already over.
    m_focused = false;
    m_anchor = m_caret;
    // A composition that was not committed is dropped, and the text must be shown again without
    // it.
    if (!m_composition.empty()) {
        m_composition.clear();
        ShowText();
    }
    if (InputBackend* backend = engine().inputBackend()) backend->StopTextInput();
    onEndEdit.Invoke(m_text);
}

void InputField::Update() {
    Selectable::Update();
    if (!m_focused) return;
    if (!IsInteractable()) {
        EndEdit();
        return;
    }
    const Input& in = input();
    // Text events come before the keys below, so a Backspace in the same frame acts on the text
    // just typed.
    for (const InputEvent& e : in.textEvents()) {
        if (e.kind == InputEvent::Kind::TextEditing) {
            m_composition = e.text;
            ShowText();
        } else {
            // Committing ends the composition; the committed text is what counts.
            m_composition.clear();
            Insert(e.text);
            // Insert returns early when nothing fits, so the ended composition is taken off the
            // screen here.
            ShowText();
        }
    }
    const bool shift = Held(in, Key::LeftShift, Key::RightShift);
    const bool ctrl = Held(in, Key::LeftCtrl, Key::RightCtrl);
    if (in.GetKeyDown(Key::Backspace)) Erase(-1);
    if (in.GetKeyDown(Key::Delete)) Erase(+1);
    if (in.GetKeyDown(Key::Home)) MoveCaret(0, shift);
    if (in.GetKeyDown(Key::End)) MoveCaret(Length(), shift);
    if (ctrl && in.GetKeyDown(Key::A)) SelectAll();
    if (ctrl && in.GetKeyDown(Key::V)) {
        if (InputBackend* backend = engine().inputBackend()) {
            // One line: a pasted line break would end up inside a name.
            std::string pasted = backend->ClipboardText();
            // Without a line break the search gives npos, and substr then keeps the whole string.
            pasted = pasted.substr(0, pasted.find_first_of("\r\n"));
            Insert(pasted);
        }
    }
}

void InputField::OnDisable() {
    EndEdit();
    Selectable::OnDisable();
}

void InputField::OnPointerClick(PointerEventData& event) {
    if (event.pointerId == 0) BeginEdit();
}

bool InputField::OnMove(MoveDirection direction) {
    if (!m_focused) return false;
    if (direction != MoveDirection::Left && direction != MoveDirection::Right) return false;
    const int step = direction == MoveDirection::Left ? -1 : 1;
    if (Held(input(), Key::LeftShift, Key::RightShift)) {
        MoveCaret(m_caret + step, true);
    } else if (HasSelection()) {
        // The first arrow drops the selection at its own end, as text editors do.
        MoveCaret(step < 0 ? std::min(m_caret, m_anchor) : std::max(m_caret, m_anchor), false);
    } else {
        MoveCaret(m_caret + step, false);
    }
    return true;
}

void InputField::OnSubmit() {
    if (m_focused)
        EndEdit();
    else
        BeginEdit();
}

void InputField::OnCancel() {
    EndEdit();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    // Selecting and clicking both lead to BeginEdit, whose focus check makes a second call do
    // nothing.
    BeginEdit();
}

void InputField::OnDeselect() {
    EndEdit();
    Selectable::OnDeselect();
}

} // namespace engine
