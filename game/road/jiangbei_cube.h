#pragma once
// The trophy render rig: a hidden object whose direct children, in trophy order, are one camera
// per trophy filming its trophy model (the camera's first child) into a render texture. The
// results screen's trophy popup, the achievements page and its trophy rows switch it on while
// they show trophies. Reached through Single.
//
// Build the rig's object active: its creation step registers it and then hides it.
#include "engine/core/component.h"

namespace motoway {

class jiangbei_cube : public engine::Component {
public:
    static jiangbei_cube* Single; ///< the rig, or null while there is none

    /// Shows or hides the rig's object.
    void setactive(bool active);

    void Awake() override;
    void OnDestroy() override;
};

} // namespace motoway
