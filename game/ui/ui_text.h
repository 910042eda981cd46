#pragma once
// A localised label: sits beside a text widget and fills it with the text of its id in the
// player's language. Language changes reach a label when it next fills itself: at its start or
// when its id is set; labels that have started keep their text until they are made anew.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text/text_request.h"

namespace engine {
class Text;
}

namespace motoway {

class UI_text : public engine::Component {
public:
    engine::Ref<engine::Text> tex; ///< the widget on the same object, found at creation

    /// The text id ("-1" until the scene or a pop-up sets one).
    const std::string& texid() const { return texid_; }
    /// Stores the id and shows its text at once.
    void set_texid(std::string value);

    /// Shows the text of the id in the player's current language; an empty id leaves the
    /// widget as it is.
    void updatetex();

    void Awake() override;
    void Start() override;

private:
    std::string texid_ = "-1";
};

/// One entry of the interface root's label registry.
class texclass {
public:
    texclass(UI_text& label, std::string id) : tex(&label), texid(std::move(id)) {}

    engine::Ref<UI_text> tex;
    std::string texid;
};

/// The text engine's language for a save's language code: it picks the label's fonts and the
/// direction of its paragraphs. Codes the game does not know read English, as the table does.
engine::TextLanguage TextLanguageOf(std::int32_t languageCode);

} // namespace motoway
