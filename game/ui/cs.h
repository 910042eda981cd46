#pragma once
// Holds the font that changefont gives a hierarchy. A label's font in this engine is the face
// family its language picks, so the font is named by a language.
#include "engine/core/component.h"
#include "engine/ui/text/text_request.h"

namespace motoway {

class cs : public engine::Component {
public:
    engine::TextLanguage font = engine::TextLanguage::English;
};

} // namespace motoway
