/*
 * Turns short layout calls into engine interface objects. Rect creates the object and
 * PlaceOnInterface gives it its layer and layout; Picture and Label each add one graphic to such a
 * rect, and Button, FixedLabel and CaptionedButton are put together from those. The builder
 * carries two things from call to call: the English texts, loaded on first need, and the list of
 * fixed labels, which grows with each one made.
 */
#include "content/interface/interface_builder.h"

#include <utility>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/data/data_manager.h"

namespace content::interface {

using engine::Vector2;

// Equal anchors make the size delta the real size, and the shared pivot makes the position an
// inset from that edge. At({0, 0.5}, {16, 0}, {68, 68}) covers 16 to 84 from the parent's left
// edge, centred in height.
Place Place::At(Vector2 anchor, Vector2 position, Vector2 size) {
    return {anchor, anchor, anchor, position, size};
}

// The position shifts the centre by half the difference of opposite insets. With 16 below and 10
// above in a parent 176 high, the height is 176 - 26 = 150 and the centre moves up 3 to 91, so the
// rect runs from 16 to 166.
Place Place::Fill(float left, float bottom, float right, float top) {
    // With the anchors at the corners the size delta is what the insets take away.
    return {{0.f, 0.f},
            {1.f, 1.f},
            {0.5f, 0.5f},
            {(left - right) * 0.5f, (bottom - top) * 0.5f},
            {-(left + right), -(bottom + top)}};
}

// With a zero size delta the edges fall exactly on the anchors, so the rect follows its parent's
// size.
Place Place::Span(Vector2 from, Vector2 to) {
    return {from, to, {0.5f, 0.5f}, {0.f, 0.f}, {0.f, 0.f}};
}

InterfaceBuilder::InterfaceBuilder(engine::Engine& engine) : m_engine(engine) {}

// Const for callers although the first call fills the cache, which is why m_english is mutable.
std::string InterfaceBuilder::TextOf(std::string_view textId) const {
    if (!m_english) {
        // The game's own loader, into a scratch list: the interface is built before any
        // component has asked the data manager for the tables. Read once, on the first label:
        // a builder that makes no label (a flying coin) never reads it.
        m_english.emplace();
        // The map already exists at this point, so a failed load leaves it empty and is not tried
        // again: later labels get their ids without a second warning. Only TableError is handled
        // here; other exceptions reach the caller.
        try {
            // emplace keeps the first row of an id, which answers, as in the data manager.
            for (const motoway::LanguageData& row :
                 motoway::LoadLanguageTable(m_engine.resources()))
                m_english->emplace(row.Id, row.Text(motoway::language_code::kEnglish));
        } catch (const motoway::TableError& e) {
            engine::Log::Warning("interface labels show their text ids: {}", e.what());
        }
    }
    // The map's transparent comparison lets a string_view be looked up without building a string.
    if (auto it = m_english->find(textId); it != m_english->end()) return it->second;
    return std::string(textId);
}

// The object must already have a RectTransform, because the result of GetComponent is used
// unchecked. Anchors and pivot go in first, as position and size delta are measured against them.
engine::RectTransform& PlaceOnInterface(engine::GameObject& object, const Place& place) {
    object.setLayer(engine::kUiLayer);
    auto& rt = *object.GetComponent<engine::RectTransform>();
    rt.setAnchorMin(place.anchorMin);
    rt.setAnchorMax(place.anchorMax);
    rt.setPivot(place.pivot);
    rt.setAnchoredPosition(place.position);
    rt.setSizeDelta(place.size);
    return rt;
}

engine::RectTransform& InterfaceBuilder::Rect(std::string name, engine::Transform& parent,
                                              const Place& place) {
    // Naming RectTransform here creates the object with the rect that PlaceOnInterface relies on.
    engine::GameObject& go =
        m_engine.CreateGameObject<engine::RectTransform>(std::move(name), &parent);
    return PlaceOnInterface(go, place);
}

// An empty sprite path skips the load and leaves an image with only its tint. Presses are left as
// the image has them by default, so callers turn raycastTarget off for decoration.
engine::Image& InterfaceBuilder::Picture(std::string name, engine::Transform& parent,
                                         const Place& place, std::string_view sprite,
                                         engine::ImageType type, const engine::Color& tint) {
    auto& image = Rect(std::move(name), parent, place).gameObject().AddComponent<engine::Image>();
    if (!sprite.empty()) image.setSprite(m_engine.resources().Load<engine::Sprite>(sprite));
    image.setType(type);
    image.setColor(tint);
    return image;
}

engine::Text& InterfaceBuilder::Label(std::string name, engine::Transform& parent,
                                      const Place& place, std::string text, int fontSize,
                                      engine::TextAnchor align, const engine::Color& color) {
    auto& label = Rect(std::move(name), parent, place).gameObject().AddComponent<engine::Text>();
    label.setText(std::move(text));
    label.setLanguage(engine::TextLanguage::English);
    label.setFontSize(fontSize);
    label.setAlignment(align);
    label.setColor(color);
    // Labels never take a press: the button or area under them does.
    label.raycastTarget = false;
    return label;
}

engine::Text& InterfaceBuilder::FixedLabel(std::string name, engine::Transform& parent,
                                           const Place& place, std::string_view textId,
                                           int fontSize, engine::TextAnchor align,
                                           const engine::Color& color) {
    engine::Text& label =
        Label(std::move(name), parent, place, TextOf(textId), fontSize, align, color);
    // The list keeps a plain pointer that owns nothing, so an entry is good only while its label
    // exists. The id is copied because textId is only a view.
    m_labels.push_back({&label, std::string(textId)});
    return label;
}

// The button goes on the same object as its face, so the Image can be fetched from the button's
// object, as BuildFooter does.
engine::Button& InterfaceBuilder::Button(std::string name, engine::Transform& parent,
                                         const Place& place, std::string_view sprite) {
    engine::Image& face =
        Picture(std::move(name), parent, place, sprite, engine::ImageType::Sliced);
    return face.gameObject().AddComponent<engine::Button>();
}

engine::GameObject& InterfaceBuilder::CaptionedButton(engine::Transform& parent, std::string name,
                                                      const Place& place, std::string_view sprite,
                                                      std::string_view captionId, bool videoIcon,
                                                      int fontSize) {
    engine::Button& button = Button(std::move(name), parent, place, sprite);
    if (videoIcon) {
        engine::Image& icon =
            Picture("video", button.transform(), Place::At({0.f, 0.5f}, {62.f, 4.f}, {76.f, 76.f}),
                    "ui/icon/video");
        icon.raycastTarget = false;
    }
    // Without the icon both insets are 16 and the caption sits in the middle; with it the left one
    // grows to 104, which moves the caption's centre (104 - 16) / 2 = 44 to the right.
    FixedLabel("caption", button.transform(), Place::Fill(videoIcon ? 104.f : 16.f, 0.f, 16.f),
               captionId, fontSize);
    return button.gameObject();
}

} // namespace content::interface
