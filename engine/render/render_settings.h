#pragma once
// Scene-wide look: the sky a Skybox camera clears to, ambient light and distance fog. Owned by
// the Renderer (Renderer::settings()); a scene builder sets them for its theme. They survive a
// scene load, so every scene sets all it cares about.
#include "engine/render/color.h"

namespace engine {

struct RenderSettings {
    // Sky gradient for cameras that clear to the sky (blended by the view ray's height).
    Color skyZenith = Color::Hex(0x3f7fd6);
    Color skyHorizon = Color::Hex(0xb9d7f0);
    Color skyGround = Color::Hex(0x6f7a70);
    /// Sun disc drawn in the sky around the light's direction; 0 hides it.
    float sunSize = 0.03f;

    // Hemisphere ambient: up-facing surfaces get `ambientSky`, down-facing `ambientGround`.
    Color ambientSky = Color(0.45f, 0.5f, 0.58f);
    Color ambientGround = Color(0.25f, 0.24f, 0.22f);

    /// Linear fog from fogStart to fogEnd (world units from the camera).
    bool fog = true;
    Color fogColor = Color::Hex(0xb9d7f0);
    float fogStart = 60.f;
    float fogEnd = 320.f;

    // Used when the scene has no active Light.
    Vector3 defaultLightDirection{-0.4f, -0.8f, 0.45f}; ///< direction the light travels
    Color defaultLightColor = Color(1.f, 0.96f, 0.88f);
};

} // namespace engine
