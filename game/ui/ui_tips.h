#pragma once
// The tips toast on the interface root: it shows each ShowTips text of the event bus (why a
// video cannot be shown) for a while of unscaled time, since tips come while the game may be
// frozen; a new tip replaces the one on show. It keeps every tip shown in this run.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace motoway {

class UI_tips : public engine::Component {
public:
    engine::Ref<engine::GameObject> tipsobj; ///< the toast, hidden while no tip is on show
    engine::Ref<engine::Text> tipstex;       ///< the toast's text
    float showtime = 2.f;                    ///< unscaled seconds a tip stays
    float lasttime = 0.f;                    ///< unscaled seconds left for the tip on show
    std::vector<std::string> tiplist;        ///< every tip shown in this run, oldest first

    /// Shows `tip` from now on for showtime seconds.
    void showtips(std::string tip);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool m_listening = false;
    long m_shownInFrame = -1; ///< a tip counts its time from the frame after it came
};

} // namespace motoway
