#pragma once
// GLSL sources of the GL backend. The bodies keep to what GLSL 3.30 core and GLSL ES 3.00 share
// (layout locations on inputs and outputs, in/out, texture(), gl_VertexID), so an ES 3.0 port
// only swaps kGlslHeader for "#version 300 es\nprecision highp float;\n".

namespace engine::gl_shaders {

inline constexpr const char* kGlslHeader = "#version 330 core\n";

// Shared by the mesh and the dynamic (particles, lines) programs: texture x colour, then fog.
inline constexpr const char* kSurfaceFragment = R"(
uniform sampler2D uTexture;
uniform vec3 uFogColor;
in vec2 vUV;
in vec4 vColor;
in float vFog;
layout(location = 0) out vec4 oColor;
void main() {
    vec4 c = vColor * texture(uTexture, vUV);
    oColor = vec4(mix(uFogColor, c.rgb, vFog), c.a);
}
)";

// Instanced meshes: the model matrix and its normal matrix come per instance. Lighting is per
// vertex: the shapes are low-poly with flat faces, where it looks the same as per pixel and
// costs far less on a software rasteriser.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
layout(location = 8) in vec3 aNormal0;
layout(location = 9) in vec3 aNormal1;
layout(location = 10) in vec3 aNormal2;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec4 uColor;
uniform vec4 uUVTransform;
uniform vec4 uFlags;   // x: lit, y: vertex colours, z: unused, w: emission
uniform vec2 uFogRange;
out vec2 vUV;
out vec4 vColor;
out float vFog;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    gl_Position = uViewProj * world;
    vec4 base = uColor * mix(vec4(1.0), aColor, uFlags.y);
    vec3 light = vec3(1.0);
    if (uFlags.x > 0.5) {
        vec3 n = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
        float ndl = max(dot(n, -uLightDir), 0.0);
        vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);
        light = mix(ambient + uLightColor * ndl, vec3(1.0), uFlags.w);
    }
    vColor = vec4(base.rgb * light, base.a);
    float d = distance(world.xyz, uCameraPos);
    vFog = clamp((uFogRange.y - d) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    vUV = aUV * uUVTransform.xy + uUVTransform.zw;
}
)";

// Camera-facing geometry already in world space (particles, lines); unlit.
inline constexpr const char* kDynamicVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uCameraPos;
uniform vec4 uColor;
uniform vec4 uUVTransform;
uniform vec2 uFogRange;
out vec2 vUV;
out vec4 vColor;
out float vFog;
void main() {
    gl_Position = uViewProj * vec4(aPosition, 1.0);
    vColor = uColor * aColor;
    float d = distance(aPosition, uCameraPos);
    vFog = clamp((uFogRange.y - d) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    vUV = aUV * uUVTransform.xy + uUVTransform.zw;
}
)";

// The sky gradient: one triangle over the whole viewport, the view ray rebuilt per vertex.
inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInvViewProj;
uniform vec3 uCameraPos;
out vec3 vRay;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    gl_Position = vec4(p, 0.0, 1.0);
    vec4 w = uInvViewProj * vec4(p, 1.0, 1.0);
    vRay = w.xyz / w.w - uCameraPos;
}
)";

inline constexpr const char* kSkyFragment = R"(
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uLightDir;
uniform vec3 uSunColor;
uniform float uSunSize;
in vec3 vRay;
layout(location = 0) out vec4 oColor;
void main() {
    vec3 d = normalize(vRay);
    vec3 c = d.y >= 0.0 ? mix(uHorizon, uZenith, pow(d.y, 0.6)) : mix(uHorizon, uGround, min(-d.y * 8.0, 1.0));
    if (uSunSize > 0.0) {
        float s = dot(d, -uLightDir);
        float disc = smoothstep(cos(uSunSize), cos(uSunSize * 0.8), s);
        float halo = pow(max(s, 0.0), 48.0) * 0.35;
        c += uSunColor * (disc + halo);
    }
    oColor = vec4(c, 1.0);
}
)";

// UI triangles in window pixels (origin bottom-left).
inline constexpr const char* kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUV;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
    vUV = aUV;
    vColor = aColor;
}
)";

// Interface triangles standing in the world (world and camera canvases); the overlay's fragment
// stage colours them.
inline constexpr const char* kInterfaceVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUV;
out vec4 vColor;
void main() {
    gl_Position = uViewProj * vec4(aPosition, 1.0);
    vUV = aUV;
    vColor = aColor;
}
)";

inline constexpr const char* kOverlayFragment = R"(
uniform sampler2D uTexture;
in vec2 vUV;
in vec4 vColor;
layout(location = 0) out vec4 oColor;
void main() {
    oColor = vColor * texture(uTexture, vUV);
}
)";

} // namespace engine::gl_shaders
