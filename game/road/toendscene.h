#pragma once
// The run-out road after the finish: a few equal pieces, its object's direct children, that the
// road builder places once where the normal road ends and that then leapfrog each other as the
// rider passes them. Its object must be active when the race scene starts: it gathers its
// pieces and hides itself, and the road builder shows it again when it places it.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace motoway {

class toendscene : public engine::Component {
public:
    engine::Vector3 v3;                                   ///< scratch position
    std::vector<engine::Ref<engine::GameObject>> objlist; ///< the pieces, in child order
    std::int32_t nowid = 0; ///< the rearmost piece, moved to the front next
    float longs = 0.f;      ///< length along z of one piece

    /// Lays the pieces end to end, the first one's near edge at `endposition`.
    void setposition(const engine::Vector3& endposition);
    /// Moves the rearmost piece in front of the frontmost one.
    void shownext();

    void Start() override;
    void Update() override;
};

} // namespace motoway
