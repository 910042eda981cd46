#pragma once
// The small vocabulary every interface screen of the first scene is written in: rects placed by
// anchors, pictures from the interface art, labels and buttons. Everything made here stands on
// the interface layer, and every fixed label takes its English text from the language table now
// and is remembered with its text id, so the localised-label component can be attached to it.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/color.h"
#include "engine/ui/image.h"
#include "engine/ui/text_anchor.h"

namespace engine {
class Button;
class Engine;
class GameObject;
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace content::interface {

/// A fixed label and the id of its text in the language table.
struct LocalisedLabel {
    engine::Text* label = nullptr;
    std::string textId;
};

/// Where a rect sits in its parent: anchors, pivot, anchored position and size delta, with the
/// engine's meaning. Centred, 100 x 100 by default.
struct Place {
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 position{0.f, 0.f};
    engine::Vector2 size{100.f, 100.f};

    /// A rect of `size` at `position` from the anchor point `anchor` (pivot at the same point).
    static Place At(engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size);
    /// Fills the parent, inset by `left`, `bottom`, `right`, `top`.
    static Place Fill(float left = 0.f, float bottom = 0.f, float right = 0.f, float top = 0.f);
    /// Spans the parent between fractions `from` and `to` (lower-left and upper-right anchors).
    static Place Span(engine::Vector2 from, engine::Vector2 to);
};

/// Puts `object` (made with a rect) on the interface layer at `place` in its parent.
engine::RectTransform& PlaceOnInterface(engine::GameObject& object, const Place& place);

/// Text colours of the interface.
namespace ink {
inline const engine::Color kWhite = engine::Color::White();
inline const engine::Color kGold = engine::Color::Hex(0xFFC23D);
inline const engine::Color kMuted = engine::Color::Hex(0xB9C6DE);
inline const engine::Color kDark = engine::Color::Hex(0x1C2A48);
} // namespace ink

class InterfaceBuilder {
public:
    /// Labels read the language table of `engine`'s resources, once; without one they show their
    /// ids.
    explicit InterfaceBuilder(engine::Engine& engine);

    engine::Engine& engine() const { return m_engine; }

    /// An empty rect.
    engine::RectTransform& Rect(std::string name, engine::Transform& parent, const Place& place);
    /// A picture of the interface art at `sprite` ("" for a plain rectangle of `tint`).
    engine::Image& Picture(std::string name, engine::Transform& parent, const Place& place,
                           std::string_view sprite,
                           engine::ImageType type = engine::ImageType::Simple,
                           const engine::Color& tint = engine::Color::White());
    /// A label showing `text` as it is (numbers, names: filled in by code later).
    engine::Text& Label(std::string name, engine::Transform& parent, const Place& place,
                        std::string text, int fontSize,
                        engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                        const engine::Color& color = ink::kWhite);
    /// A fixed label: the English text of `textId`, recorded with its id.
    engine::Text& FixedLabel(std::string name, engine::Transform& parent, const Place& place,
                             std::string_view textId, int fontSize,
                             engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                             const engine::Color& color = ink::kWhite);
    /// A button whose face is the sliced picture `sprite`.
    engine::Button& Button(std::string name, engine::Transform& parent, const Place& place,
                           std::string_view sprite);

    /// A button with its fixed caption and, for an offer paid by a video, the video icon on the
    /// caption's left.
    engine::GameObject& CaptionedButton(engine::Transform& parent, std::string name,
                                        const Place& place, std::string_view sprite,
                                        std::string_view captionId, bool videoIcon,
                                        int fontSize = 44);

    /// The English text of `textId`; the id itself when the table has no such row.
    std::string TextOf(std::string_view textId) const;

    /// Every fixed label made so far, in the order they were made.
    std::vector<LocalisedLabel>& labels() { return m_labels; }

private:
    engine::Engine& m_engine;
    /// English text by id; read on the first label.
    mutable std::optional<std::map<std::string, std::string, std::less<>>> m_english;
    std::vector<LocalisedLabel> m_labels;
};

} // namespace content::interface
