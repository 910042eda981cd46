/*
 * Pushes one font setting through a whole object hierarchy by recursion, starting at the
 * component's own object.
 */
#include "game/ui/changefont.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/text.h"
#include "game/ui/cs.h"

namespace motoway {

void changefont::Reset() {
    // Without a cs here, the current value of fonts stays and is still applied below.
    if (cs* source = gameObject().GetComponent<cs>()) fonts = source->font;
    change(gameObject());
}

void changefont::change(engine::GameObject& obj) {
    tex = obj.GetComponent<engine::Text>();
    if (tex) {
        tex->setLanguage(fonts);
        engine::Log::Debug("{}", obj.name());
    }
    for (engine::Transform* child : obj.transform().children())
        change(child->gameObject());
}

} // namespace motoway
