#pragma once
// A race theme: the same road layout and the same game, dressed differently. A theme sets the
// sky, sun, ambient light and fog of a race scene (ApplyTheme) and provides its own road surface
// and scenery templates (theme_templates.h) at paths::ThemePath(theme.name, role).
#include <array>
#include <string_view>

#include "content/models/road_models.h"
#include "engine/core/math.h"
#include "engine/render/color.h"

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace content::themes {

enum class SceneryStyle { Coast, City, Desert };

struct Theme {
    std::string_view name;
    SceneryStyle style;

    // Sky, sun and air.
    engine::Color skyZenith, skyHorizon, skyGround;
    float sunSize;
    engine::Vector3 sunEuler; ///< the sun object's rotation; light travels along its forward
    engine::Color sunColor;
    float sunIntensity;
    engine::Color ambientSky, ambientGround;
    engine::Color fogColor;
    float fogStart, fogEnd; ///< world units from the camera

    models::RoadLook road;
    engine::Color haze; ///< what far scenery fades to (it is drawn without fog)
    bool lampsLit;      ///< street lamps glow and pool light on the road
};

const Theme& Coast();
const Theme& City();
const Theme& Desert();
/// In the order of paths::kThemes.
const std::array<const Theme*, 3>& AllThemes();
/// nullptr for an unknown name.
const Theme* FindTheme(std::string_view name);

/// Sets the renderer's sky, ambient light and fog for the theme (when the engine has a
/// renderer) and makes the scene's sun; returns the sun's object.
engine::GameObject& ApplyTheme(engine::Engine& engine, const Theme& theme);

} // namespace content::themes
