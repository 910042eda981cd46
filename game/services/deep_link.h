#pragma once
// Takes the links the game was opened with from the deep-link plug-in: each new one is reported
// once to the attribution SDK and remembered in the player's save, so the same link is not
// reported again. Its object is kept across scene loads and named for the plug-in.
#include <string>

#include "engine/core/component.h"

namespace motoway {

class DeepLink : public engine::Component {
public:
    /// The handler the plug-in calls, by name ("ReceiveURI"), with each link it has.
    void ReceiveURI(const std::string& uri);

    void Awake() override;
    void Start() override;
};

} // namespace motoway
