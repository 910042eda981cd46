#pragma once
// Authoring aid: gives every text widget of a hierarchy one font, the one held by the cs
// component beside it. Nothing in the running game depends on it; a scene built in code runs it
// by adding the component (which calls Reset) or by calling Reset again after changing the font.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text/text_request.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace motoway {

class changefont : public engine::Component {
public:
    engine::TextLanguage fonts = engine::TextLanguage::English; ///< the font to apply

    /// Takes the font of the cs component on this object (if there is one) and applies it to
    /// this object and everything below it.
    void Reset();
    /// Gives `obj`'s text widget the font, logging the object's name, then does the same for
    /// each child in child order (depth first, the object before its children).
    void change(engine::GameObject& obj);

    void Awake() override { Reset(); }

private:
    engine::Ref<engine::Text> tex; ///< scratch
};

} // namespace motoway
