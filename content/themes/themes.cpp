/*
 * Defines the three themes as plain data and applies one to a running engine. Each Make function
 * fills a Theme, which an accessor keeps in a function-local static, so references and pointers to
 * it stay valid for the rest of the program. AllThemes and FindTheme hand out pointers to those
 * same objects. ApplyTheme copies the sky, ambient and fog values into the renderer and creates
 * the sun; the road look is used elsewhere, when the templates build their meshes.
 */
#include <algorithm>

#include "content/models/palette.h"
#include "content/themes/theme.h"
#include "engine/core/engine.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"

namespace content::themes {

namespace p = palette;
using engine::Color;

namespace {

// Dims a colour by s and sets alpha to 1 whatever it was. Nothing is clamped, so a factor above 1
// could push a channel past 1.
Color Scaled(Color c, float s) {
    return {c.r * s, c.g * s, c.b * s, 1.f};
}

Theme MakeCoast() {
    Theme t{};
    t.name = "coast";
    t.style = SceneryStyle::Coast;
    t.skyZenith = Color::Hex(0x3a86dc);
    t.skyHorizon = Color::Hex(0xc4e6f6);
    t.skyGround = Color::Hex(0x6fa9c4);
    t.sunSize = 0.035f;
    t.sunEuler = {42.f, -35.f, 0.f}; // from behind the rider, over the right shoulder
    t.sunColor = Color::Hex(0xfff2dc);
    t.sunIntensity = 1.05f;
    // The hex value gives the tint and the factor the strength, so ambient light can be made
    // weaker without changing its hue.
    t.ambientSky = Scaled(Color::Hex(0xa9cbea), 0.55f);
    t.ambientGround = Scaled(Color::Hex(0x9c8a62), 0.42f);
    t.fogColor = Color::Hex(0xcfe7f3);
    t.fogStart = 80.f;
    t.fogEnd = 420.f;
    // Filled by position: ten colours, then a number. Two swapped colours would still compile, so
    // check the field order of RoadLook before editing.
    t.road = {Color::Hex(0x4a4d55),
              p::kLaneWhite,
              p::kLaneWhite,
              p::kKerbRed,
              p::kSnow,
              Color::Hex(0xdcd7cc),
              p::kSky,
              p::kSteel,
              Color::Hex(0xe8d29e),
              Color::Hex(0x9cc46e),
              0.07f};
    t.haze = Color::Hex(0xb9d9ea);
    t.lampsLit = false;
    return t;
}

// The one theme with lit lamps. Its fog also starts and ends nearest, at 55 and 330.
Theme MakeCity() {
    Theme t{};
    t.name = "city";
    t.style = SceneryStyle::City;
    t.skyZenith = Color::Hex(0x231a52);
    t.skyHorizon = Color::Hex(0xf29150);
    t.skyGround = Color::Hex(0x3b2d4e);
    t.sunSize = 0.06f;
    t.sunEuler = {7.f, 172.f, 0.f}; // setting ahead of the rider, low over the road
    t.sunColor = Color::Hex(0xff9c5c);
    t.sunIntensity = 0.85f;
    t.ambientSky = Scaled(Color::Hex(0x7d6cb8), 0.62f);
    t.ambientGround = Scaled(Color::Hex(0x4a3448), 0.5f);
    t.fogColor = Color::Hex(0x94648a);
    t.fogStart = 55.f;
    t.fogEnd = 330.f;
    t.road = {Color::Hex(0x32343b), Color::Hex(0xe9e3d3), p::kLaneYellow, Color::Hex(0x7c7f87),
              p::kLaneYellow,       Color::Hex(0x8c8992), p::kLaneYellow, Color::Hex(0xa2aab4),
              Color::Hex(0x77757d), Color::Hex(0x4a4852), 0.06f};
    // Separate from fogColor because far scenery is drawn without fog; keep the two close in tone,
    // or the silhouettes stand out from the fogged ground.
    t.haze = Color::Hex(0x7d5a86);
    t.lampsLit = true;
    return t;
}

Theme MakeDesert() {
    Theme t{};
    t.name = "desert";
    t.style = SceneryStyle::Desert;
    t.skyZenith = Color::Hex(0x3f87cc);
    t.skyHorizon = Color::Hex(0xf3ddb0);
    t.skyGround = Color::Hex(0xd8b27c);
    t.sunSize = 0.03f;
    t.sunEuler = {58.f, 30.f, 0.f}; // high and hard, from behind on the left
    t.sunColor = Color::Hex(0xfff1cf);
    t.sunIntensity = 1.18f;
    t.ambientSky = Scaled(Color::Hex(0xb7c8dc), 0.5f);
    t.ambientGround = Scaled(Color::Hex(0xcf9c60), 0.48f);
    t.fogColor = Color::Hex(0xf0dbb1);
    t.fogStart = 70.f;
    t.fogEnd = 380.f;
    t.road = {Color::Hex(0x5a5550),
              Color::Hex(0xf0ede0),
              p::kLaneYellow,
              p::kKerbRed,
              p::kSnow,
              Color::Hex(0xd8c5a3),
              p::kRock,
              p::kSteel,
              Color::Hex(0xe6c792),
              Color::Hex(0xd7a467),
              0.09f};
    t.haze = Color::Hex(0xe8cba0);
    t.lampsLit = false;
    return t;
}

} // namespace

// Built on the first call. C++ makes that initialisation thread-safe, and later calls return the
// same object.
const Theme& Coast() {
    static const Theme t = MakeCoast();
    return t;
}
const Theme& City() {
    static const Theme t = MakeCity();
    return t;
}
const Theme& Desert() {
    static const Theme t = MakeDesert();
    return t;
}

// Holds pointers to the accessors' statics, so comparing addresses is enough to tell whether two
// themes are the same.
const std::array<const Theme*, 3>& AllThemes() {
    static const std::array<const Theme*, 3> all = {&Coast(), &City(), &Desert()};
    return all;
}

// The comparison is exact and case-sensitive: "city" finds a theme, while "City" gives nullptr.
const Theme* FindTheme(std::string_view name) {
    for (const Theme* t : AllThemes())
        if (t->name == name) return t;
    return nullptr;
}

// Each call creates another sun object, so a caller that changes theme within one scene has to
// remove the earlier one through the returned reference.
engine::GameObject& ApplyTheme(engine::Engine& engine, const Theme& theme) {
    // Without a renderer the settings are skipped, but the sun is still made and returned.
    if (auto* renderer = engine.GetSystem<engine::Renderer>()) {
        engine::RenderSettings& s = renderer->settings();
        s.skyZenith = theme.skyZenith;
        s.skyHorizon = theme.skyHorizon;
        s.skyGround = theme.skyGround;
        s.sunSize = theme.sunSize;
        s.ambientSky = theme.ambientSky;
        s.ambientGround = theme.ambientGround;
        s.fog = true;
        s.fogColor = theme.fogColor;
        s.fogStart = theme.fogStart;
        s.fogEnd = theme.fogEnd;
    }
    engine::GameObject& sun = engine.CreateGameObject("Sun");
    // The rotation alone gives the light its direction; the sun's position is never set.
    sun.transform().setEulerAngles(theme.sunEuler);
    auto& light = sun.AddComponent<engine::Light>();
    light.color = theme.sunColor;
    light.intensity = theme.sunIntensity;
    return sun;
}

} // namespace content::themes
