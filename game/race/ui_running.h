#pragma once
// The race HUD: time left, distance to go, a progress bar along the level, the run-out fuel
// gauge, the boost level, the distance ridden past the finish and a back button. It only
// displays: every number comes from the race controller, which (with the bike drive) calls the
// update operations; the time, fuel and progress are redrawn each GUI pass.
//
// Set the references before the HUD first becomes active: its creation step wires the back
// button and takes the progress bar's rectangle.
#include <cstdint>
#include <string>

#include "engine/core/animation_curve.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/color.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class RectTransform;
class Text;
} // namespace engine

namespace motoway {

class UI_running : public engine::Component {
public:
    engine::Ref<engine::GameObject> backbutton;   ///< leaves the race
    engine::Ref<engine::GameObject> progressback; ///< the progress bar's background
    engine::Ref<engine::GameObject> progress;     ///< stretched with the distance ridden
    /// Time left: whole seconds and hundredths, each at least two digits ("65:50", "04:25",
    /// "125:00"; no minutes); a time below 0 reads "00:00".
    engine::Ref<engine::Text> lasttime;

private:
    float nowlasttime = 0.f;
    float maxlasttime = 0.f;

public:
    engine::Ref<engine::Text> win_show; ///< distance past the finish, "12M"
    engine::Ref<engine::Image> fule;    ///< run-out fuel gauge, filled by fraction
    engine::AnimationCurve curve;       ///< seconds left -> warning colour blend 0..1
    engine::Color timeEndColor = engine::Color::Red(); ///< time label colour at the very end
    engine::Ref<engine::RectTransform> speedkey;       ///< not used here
    engine::Ref<engine::Text> endlongs;                ///< distance still to go, "340M"
    engine::Ref<engine::GameObject> bufffather;        ///< the boost-level box
    engine::Ref<engine::Animator> anm;                 ///< the boost-level box's animator
    engine::Ref<engine::Text> buffnum;                 ///< the boost level
    engine::Ref<engine::Image> buffimg;                ///< not used by code

private:
    float maxspeed = 0.f;
    float nowspeed = 0.f;
    float maxdistance = 0.f;
    float nowdistance = 0.f;
    std::int32_t lasthide = 0;
    std::int32_t hide = 0;
    engine::Ref<engine::RectTransform> rtf;
    std::int32_t min = 0;
    std::int32_t second = 0;
    std::int32_t millisecond = 0;

public:
    /// Back button: ends the race through the interface root, then stops the countdown.
    void esc(engine::GameObject& obj);
    /// The distance still to go, truncated toward zero.
    void updateendlongs();
    /// The distance ridden past the finish line, truncated toward zero.
    void toend();
    /// Shows boost level `level` (0 hides the box; otherwise "setdata" fires on its animator).
    void setbuff(std::int32_t level);

    void Awake() override;
    void OnEnable() override;
    void OnGUI() override;
};

} // namespace motoway
