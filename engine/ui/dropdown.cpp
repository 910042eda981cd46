/*
 * Runs a drop-down whose rows exist only while its list is open. Show builds one row per option,
 * and Hide destroys them again, so a change of options while open means closing and reopening. A
 * row's button calls Item::Chosen, which leads through Choose to Hide and then to Set, where the
 * value is clamped, shown and announced. Update watches for a fresh press outside the list,
 * comparing the pointer with the state that Show recorded.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

/// Stretches `rect` over its parent.
void Fill(RectTransform& rect) {
    rect.setAnchorMin({0.f, 0.f});
    rect.setAnchorMax({1.f, 1.f});
    rect.setSizeDelta({0.f, 0.f});
    rect.setAnchoredPosition({0.f, 0.f});
}

} // namespace

void Dropdown::Item::Chosen() {
    if (Dropdown* owner = m_owner.get()) owner->Choose(m_index);
}

void Dropdown::Item::OnCancel() {
    if (Dropdown* owner = m_owner.get()) owner->OnCancel();
}

void Dropdown::setOptions(std::vector<std::string> options) {
    m_options = std::move(options);
    // Must come before the caption refresh, which indexes the options by m_value. Going from five
    // options to three turns a value of 4 into 2.
    m_value = Clamp(m_value);
    RefreshShownValue();
    // Open rows still carry the old captions and indices. With no options left, Show returns early
    // and the list stays closed.
    if (m_expanded) {
        Hide();
        Show();
    }
}

void Dropdown::setCaptionText(Text* text) {
    m_caption = text;
    RefreshShownValue();
}

void Dropdown::setListContainer(RectTransform* container) {
    if (m_container.get() == container) return;
    // Has to run while m_container still names the old container, so that Hide deactivates that
    // one.
    if (m_expanded) Hide();
    m_container = container;
    if (container) container->gameObject().SetActive(false);
}

void Dropdown::RefreshShownValue() {
    Text* caption = m_caption.get();
    if (!caption) return;
    caption->setText(m_options.empty() ? std::string() : m_options[m_value]);
}

void Dropdown::Show() {
    if (m_expanded || !IsInteractable() || m_options.empty()) return;
    m_expanded = true;
    RectTransform* list = m_container.get();
    if (list)
        list->gameObject().SetActive(true);
    else
        list = &BuildOwnList();
    for (int i = 0; i < static_cast<int>(m_options.size()); ++i)
        m_rows.emplace_back(&BuildRow(*list, i));
    // The press that opened the list is not one outside it.
    const EventSystem* events = EventSystem::Current(engine());
    const PointerEventData* pointer = events ? events->pointer(0) : nullptr;
    // PressedOutside runs only while the list is open, so its record of the pointer may be stale
    // and is set anew here.
    m_pointerWasDown = pointer && pointer->pressed;
    // Keys and pads go on from the chosen row.
    if (EventSystem* system = EventSystem::Current(engine()))
        if (GameObject* row = m_rows[m_value].get()) system->SetSelectedGameObject(row);
}

void Dropdown::Hide() {
    if (!m_expanded) return;
    // Cleared before the teardown, so a nested call to Hide returns at once.
    m_expanded = false;
    EventSystem* system = EventSystem::Current(engine());
    // Read before any row is deactivated, to compare with the selection as it stood on entry.
    const GameObject* selected = system ? system->currentSelectedGameObject() : nullptr;
    bool rowSelected = false;
    for (const Ref<GameObject>& row : m_rows)
        if (GameObject* object = row.get()) {
            rowSelected = rowSelected || object == selected;
            // Hidden at once, so the rest of this frame no longer sees or hits them.
            object->SetActive(false);
            engine().Destroy(*object);
        }
    m_rows.clear();
    if (GameObject* own = m_ownList.get() ? &m_ownList.get()->gameObject() : nullptr) {
        own->SetActive(false);
        engine().Destroy(*own);
    }
    m_ownList = nullptr;
    if (RectTransform* container = m_container.get()) container->gameObject().SetActive(false);
    // The selection returns to the drop-down only if a row held it, so closing does not steal it
    // from another object. A matching row also implies that `system` is not null.
    if (rowSelected && isActiveAndEnabled()) system->SetSelectedGameObject(&gameObject());
}

std::vector<GameObject*> Dropdown::rows() const {
    std::vector<GameObject*> out;
    for (const Ref<GameObject>& row : m_rows)
        if (GameObject* object = row.get()) out.push_back(object);
    return out;
}

void Dropdown::OnDisable() {
    // Closes the list first, so no rows stay behind for a disabled drop-down.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::Update() {
    Selectable::Update();
    if (m_expanded && PressedOutside()) Hide();
}

// A click toggles the list, whereas a submit only opens it.
void Dropdown::OnPointerClick(PointerEventData& event) {
    if (event.pointerId != 0) return;
    if (m_expanded)
        Hide();
    else
        Show();
}

void Dropdown::OnSubmit() {
    Show();
}

void Dropdown::OnCancel() {
    Hide();
}

void Dropdown::Set(int index, bool notify) {
    const int clamped = Clamp(index);
    // Compares after clamping: with three options and 2 held, asking for 7 changes nothing and
    // notifies nobody.
    if (clamped == m_value) return;
    m_value = clamped;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(m_value);
}

int Dropdown::Clamp(int index) const {
    // Without this the upper bound would be -1, below the lower one, which std::clamp does not
    // allow.
    if (m_options.empty()) return 0;
    return std::clamp(index, 0, static_cast<int>(m_options.size()) - 1);
}

void Dropdown::Choose(int index) {
    // Closing first means the change handlers see a closed list and may replace the options or
    // open it again.
    Hide();
    setValue(index);
}

RectTransform& Dropdown::BuildOwnList() {
    auto& rect = dynamic_cast<RectTransform&>(transform());
    GameObject& go = engine().CreateGameObject<RectTransform>(gameObject().name() + " List", &rect);
    auto& list = *go.GetComponent<RectTransform>();
    // Hangs from the lower edge, as wide as the drop-down.
    list.setAnchorMin({0.f, 0.f});
    list.setAnchorMax({1.f, 0.f});
    list.setPivot({0.5f, 1.f});
    list.setAnchoredPosition({0.f, 0.f});
    // Four options at a row height of 40 make a list 160 high, growing downward because the pivot
    // is at its top.
    list.setSizeDelta({0.f, rowHeight * static_cast<float>(m_options.size())});
    // Catches presses between the rows so they do not count as outside.
    go.AddComponent<Image>();
    m_ownList = &list;
    return list;
}

GameObject& Dropdown::BuildRow(RectTransform& list, int index) {
    const std::string& caption = m_options[static_cast<std::size_t>(index)];
    GameObject& go = engine().CreateGameObject<RectTransform>("Item " + caption, &list);
    auto& row = *go.GetComponent<RectTransform>();
    // Rows stack down from the list's top edge.
    row.setAnchorMin({0.f, 1.f});
    row.setAnchorMax({1.f, 1.f});
    row.setPivot({0.5f, 1.f});
    // Row 0 sits at the top edge; at a height of 40, row 2 starts 80 units below it.
    row.setAnchoredPosition({0.f, -rowHeight * static_cast<float>(index)});
    row.setSizeDelta({0.f, rowHeight});
    go.AddComponent<Image>();
    auto& item = go.AddComponent<Item>();
    // Chosen and OnCancel reach the drop-down through this reference and do nothing while it is
    // empty.
    item.m_owner = this;
    item.m_index = index;
    auto& button = go.AddComponent<Button>();
    button.onClick.Add(BoundCallback<>(item, &Item::Chosen));

    GameObject& labelObject = engine().CreateGameObject<RectTransform>("Label", &row);
    Fill(*labelObject.GetComponent<RectTransform>());
    auto& label = labelObject.AddComponent<Text>();
    label.setAlignment(TextAnchor::MiddleLeft);
    label.setText(caption);
    return go;
}

bool Dropdown::PressedOutside() {
    const EventSystem* system = EventSystem::Current(engine());
    const PointerEventData* pointer = system ? system->pointer(0) : nullptr;
    const bool down = pointer && pointer->pressed;
    // Only the change from up to down counts, so a press held over several frames is judged once.
    const bool fresh = down && !m_pointerWasDown;
    m_pointerWasDown = down;
    if (!fresh) return false;
    const GameObject* hit = pointer->rawPointerPress.get();
    // A press that hit no object at all is outside too.
    if (!hit) return true;
    // A list built by the drop-down is parented under it, so this test covers its rows. A
    // container given by the caller may sit elsewhere in the tree and needs the test below.
    if (hit->transform().IsChildOf(transform())) return false;
    const RectTransform* container = m_container.get();
    return !(container && hit->transform().IsChildOf(*container));
}

} // namespace engine
