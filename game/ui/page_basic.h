#pragma once
// Base of the five full-screen pages the tab bar switches between: a page is on show exactly
// while its object is active, so hiding it also stops its per-frame work.
#include "engine/core/component.h"

namespace motoway {

class pageBasic : public engine::Component {
public:
    virtual void hide();
    virtual void show();
};

} // namespace motoway
