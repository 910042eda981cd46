/*
 * Looks up the text of an id in the save's language and puts it, with the matching text engine
 * language, on the widget beside it. Awake has to find that widget before a fill can show
 * anything. Start then makes the first fill and registers the label with the interface root, if
 * there is one.
 */
#include "game/ui/ui_text.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/data/data_manager.h"
#include "game/data/game_data.h"
#include "game/data/language_data.h"
#include "game/race/ui_core.h"

namespace motoway {

engine::TextLanguage TextLanguageOf(std::int32_t languageCode) {
    using engine::TextLanguage;
    switch (languageCode) {
    case language_code::kArabic:
        return TextLanguage::Arabic;
    case language_code::kChinese:
    case language_code::kChineseSimplified:
        return TextLanguage::Chinese;
    case language_code::kGerman:
        return TextLanguage::German;
    case language_code::kJapanese:
        return TextLanguage::Japanese;
    case language_code::kKorean:
        return TextLanguage::Korean;
    case language_code::kPortuguese:
        return TextLanguage::Portuguese;
    case language_code::kRussian:
        return TextLanguage::Russian;
    default:
        return TextLanguage::English;
    }
}

void UI_text::set_texid(std::string value) {
    texid_ = std::move(value);
    updatetex();
}

void UI_text::updatetex() {
    // An id set before Awake is stored but not shown, as tex is still null; Start shows it later.
    if (texid_.empty() || !tex) return;
    const std::int32_t language = game_data::Single().userdata.language;
    std::optional<std::string> text =
        DataManager::Instance(engine()).GetLocalText(texid_, language);
    // Without a text for the id, the widget keeps both its old text and its old language.
    if (!text) return;
    tex->setText(std::move(*text));
    tex->setLanguage(TextLanguageOf(language));
}

void UI_text::Awake() {
    tex = gameObject().GetComponent<engine::Text>();
}

void UI_text::Start() {
    updatetex();
    if (UI_core* core = UI_core::Single()) core->addtex(*this, texid_);
}

} // namespace motoway
