// The OpenGL 3.3 core backend. It draws into whatever context is current (the window's, made by
// the platform layer) and keeps GPU copies of meshes, textures and render targets keyed by their
// ids, dropping them once their owners have gone.
#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/assert.h"
#include "engine/core/log.h"
#include "engine/platform/sdl_library.h"
#include "engine/render/gl_shaders.h"
#include "engine/render/render_backend.h"

namespace engine {

namespace {

// Passes the shared GLSL header and the body as two zero-terminated strings, which the driver
// joins in that order. On failure it returns 0 with the driver's log, cut to fit the buffer, in
// `error`; on success the caller owns the shader.
GLuint Compile(GLenum type, const char* body, std::string& error) {
    const GLuint s = glCreateShader(type);
    const char* parts[2] = {gl_shaders::kGlslHeader, body};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader compile failed: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// A linked program with its uniform locations, fetched on first use and kept. It has no
// destructor: ~GlBackend deletes the id while the context is still there.
struct Program {
    GLuint id = 0;
    /// Keyed by the literal's address: every lookup names its uniform with a string literal.
    std::unordered_map<const char*, GLint> locations;

    // A failed compile leaves id at 0, while a failed link leaves it set; ~GlBackend deletes it
    // when CreateGlBackend drops the half-built backend.
    bool Build(const char* vs, const char* fs, std::string& error) {
        const GLuint v = Compile(GL_VERTEX_SHADER, vs, error);
        if (!v) return false;
        const GLuint f = Compile(GL_FRAGMENT_SHADER, fs, error);
        if (!f) {
            glDeleteShader(v);
            return false;
        }
        id = glCreateProgram();
        glAttachShader(id, v);
        glAttachShader(id, f);
        glLinkProgram(id);
        // Deleting an attached shader only marks it; the driver frees it along with the program,
        // so v and f need no further tracking.
        glDeleteShader(v);
        glDeleteShader(f);
        GLint ok = 0;
        glGetProgramiv(id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            glGetProgramInfoLog(id, sizeof log, nullptr, log);
            error = std::string("shader link failed: ") + log;
            return false;
        }
        return true;
    }
    // A uniform the linked program does not use gives -1, which is cached too. glUniform calls
    // ignore -1 silently, so a misspelt name shows as a missing effect, not as an error.
    GLint operator[](const char* name) {
        auto it = locations.find(name);
        if (it != locations.end()) return it->second;
        const GLint loc = glGetUniformLocation(id, name);
        locations.emplace(name, loc);
        return loc;
    }
};

// The GPU copy of one Mesh. The weak owner lets EndFrame see that the Mesh has gone without
// keeping it alive, and revision is the Mesh's revision at the last upload, which Upload compares
// to find stale data.
struct GpuMesh {
    std::weak_ptr<const Mesh> owner;
    std::uint64_t revision = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
};

// The GPU copy of one Texture, under the same owner and revision scheme as GpuMesh. For a render
// texture, fbo draws into `texture`, and depth stays 0 when the target has no depth buffer.
struct GpuTexture {
    std::weak_ptr<const Texture> owner;
    std::uint64_t revision = 0;
    GLuint texture = 0;
    GLuint fbo = 0, depth = 0; ///< render textures only
};

constexpr std::size_t kInstanceStride = sizeof(InstanceData);

// A frame runs BeginFrame, then DrawPass and DrawOverlay calls, then EndFrame. Draw calls go
// through the Set and Bind helpers, which skip GL calls whose value m_state already holds, so code
// that changes such state directly must update m_state as well. Upload and UploadTexture create or
// refresh GPU copies on first use, in the middle of a pass if need be.
class GlBackend final : public RenderBackend {
public:
    // Runs once with the context current. It may stop halfway, since the destructor copes with
    // names that are still 0.
    bool Init(std::string& error) {
        if (!m_mesh.Build(gl_shaders::kMeshVertex, gl_shaders::kSurfaceFragment, error))
            return false;
        if (!m_dynamic.Build(gl_shaders::kDynamicVertex, gl_shaders::kSurfaceFragment, error))
            return false;
        if (!m_sky.Build(gl_shaders::kSkyVertex, gl_shaders::kSkyFragment, error)) return false;
        if (!m_overlay.Build(gl_shaders::kOverlayVertex, gl_shaders::kOverlayFragment, error))
            return false;
        if (!m_interface.Build(gl_shaders::kInterfaceVertex, gl_shaders::kOverlayFragment, error))
            return false;
        // Sampler uniforms stay with their program, so setting them once is enough; BindTexture
        // only ever uses unit 0. The sky is drawn without a texture and is left out.
        for (Program* p : {&m_mesh, &m_dynamic, &m_overlay, &m_interface}) {
            glUseProgram(p->id);
            glUniform1i((*p)["uTexture"], 0);
        }
        glUseProgram(0);

        glGenBuffers(1, &m_instanceVbo);
        glGenVertexArrays(1, &m_emptyVao);

        glGenVertexArrays(1, &m_dynamicVao);
        glGenBuffers(1, &m_dynamicVbo);
        // The vertex array records the buffer along with the attribute layout. Later frames only
        // refill m_dynamicVbo under the same name and bind this array, with no attribute setup.
        glBindVertexArray(m_dynamicVao);
        glBindBuffer(GL_ARRAY_BUFFER, m_dynamicVbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex),
                              reinterpret_cast<void*>(offsetof(DynamicVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(DynamicVertex),
                              reinterpret_cast<void*>(offsetof(DynamicVertex, uv)));
        glEnableVertexAttribArray(2);
        // GL_TRUE normalises the four colour bytes, so 255 reaches the shader as 1.0 and 0 as 0.0.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(DynamicVertex),
                              reinterpret_cast<void*>(offsetof(DynamicVertex, color)));

        glGenVertexArrays(1, &m_overlayVao);
        glGenBuffers(1, &m_overlayVbo);
        glBindVertexArray(m_overlayVao);
        glBindBuffer(GL_ARRAY_BUFFER, m_overlayVbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex),
                              reinterpret_cast<void*>(offsetof(OverlayVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(OverlayVertex),
                              reinterpret_cast<void*>(offsetof(OverlayVertex, uv)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(OverlayVertex),
                              reinterpret_cast<void*>(offsetof(OverlayVertex, color)));
        glBindVertexArray(0);

        const std::uint8_t white[4] = {255, 255, 255, 255};
        // One opaque white texel, bound by BindTexture when a draw has no texture, so the sampler
        // always has something valid to read.
        glGenTextures(1, &m_white);
        glBindTexture(GL_TEXTURE_2D, m_white);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
        // The default minifying filter expects mipmaps; with this single level the texture would
        // count as incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glBindTexture(GL_TEXTURE_2D, 0);

        // OpenGL holds an error until it is read, so this one check covers all the setup calls
        // above. An error left unread by earlier code would also end up here.
        const GLenum err = glGetError();
        if (err != GL_NO_ERROR) {
            error = "OpenGL error " + std::to_string(err) + " while setting up the renderer";
            return false;
        }
        return true;
    }

    // Needs the same context current. The glDelete calls for buffers, vertex arrays and textures
    // ignore the name 0, so this also cleans up after an Init that failed early.
    ~GlBackend() override {
        for (auto& [id, m] : m_meshes)
            FreeMesh(m);
        for (auto& [id, t] : m_textures)
            FreeTexture(t);
        for (Program* p : {&m_mesh, &m_dynamic, &m_sky, &m_overlay, &m_interface})
            if (p->id) glDeleteProgram(p->id);
        glDeleteBuffers(1, &m_instanceVbo);
        glDeleteBuffers(1, &m_dynamicVbo);
        glDeleteBuffers(1, &m_overlayVbo);
        glDeleteVertexArrays(1, &m_dynamicVao);
        glDeleteVertexArrays(1, &m_overlayVao);
        glDeleteVertexArrays(1, &m_emptyVao);
        glDeleteTextures(1, &m_white);
    }

    const char* name() const override { return "opengl"; }

    void BeginFrame(int width, int height) override {
        GLint fbo = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &fbo);
        m_screenFbo = static_cast<GLuint>(fbo);
        m_width = width;
        m_height = height;
        // Our meshes face the side their numeric cross product points to; the z flip of the view
        // matrix mirrors them, so in OpenGL's window space front faces wind clockwise.
        glFrontFace(GL_CW);
        // Lets a surface at exactly the stored depth draw over the earlier one, which plain
        // GL_LESS would reject.
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_SCISSOR_TEST);
        m_state = {};
        InvalidateState();
    }

    // Draws one camera: clear, per pass uniforms, buffer uploads, commands in the order given,
    // then the interface. It leaves the scissor test off and depth writes on, but the target stays
    // bound until the next BindTarget.
    void DrawPass(const RenderPass& pass) override {
        BindTarget(pass.target);
        glViewport(pass.viewport.x, pass.viewport.y, pass.viewport.z, pass.viewport.w);
        const glm::ivec2 targetSize = pass.target
                                          ? glm::ivec2(pass.target->width(), pass.target->height())
                                          : glm::ivec2(m_width, m_height);
        // glClear ignores the viewport but obeys the scissor. On a 1920x1080 target, a viewport of
        // (960, 0, 960, 1080) is partial, and without the scissor its clear would wipe the left
        // half too.
        const bool partial = pass.viewport.x != 0 || pass.viewport.y != 0 ||
                             pass.viewport.z != targetSize.x || pass.viewport.w != targetSize.y;
        if (partial) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(pass.viewport.x, pass.viewport.y, pass.viewport.z, pass.viewport.w);
        }
        // glClear leaves the depth buffer alone while depth writes are masked off, and the last
        // material drawn may have masked them.
        SetDepthWrite(true);
        const RenderSettings& rs = *pass.settings;
        switch (pass.clear) {
        case ClearFlags::SolidColor:
            glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b,
                         pass.clearColor.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case ClearFlags::Skybox:
            // Colour needs no clear here, since the sky triangle paints over the whole viewport.
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawSky(pass);
            break;
        case ClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case ClearFlags::Nothing:
            break;
        }

        const glm::mat4 viewProj = pass.projection * pass.view;
        const glm::vec2 fogOff(1e9f, 2e9f);
        // Fog that is off starts a billion units away rather than needing a switch in the shader.
        // The end is held above the start: a start and end of 50 become 50 to 50.01, so the range
        // never has zero or negative length.
        const glm::vec2 fogOn =
            rs.fog ? glm::vec2(rs.fogStart, std::max(rs.fogEnd, rs.fogStart + 0.01f)) : fogOff;

        // Per pass uniforms.
        glUseProgram(m_mesh.id);
        glUniformMatrix4fv(m_mesh["uViewProj"], 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3fv(m_mesh["uCameraPos"], 1, glm::value_ptr(glm::vec3(pass.cameraPosition)));
        glUniform3fv(m_mesh["uLightDir"], 1, glm::value_ptr(glm::vec3(pass.lightDirection)));
        glUniform3f(m_mesh["uLightColor"], pass.lightColor.r, pass.lightColor.g, pass.lightColor.b);
        glUniform3f(m_mesh["uAmbientSky"], rs.ambientSky.r, rs.ambientSky.g, rs.ambientSky.b);
        glUniform3f(m_mesh["uAmbientGround"], rs.ambientGround.r, rs.ambientGround.g,
                    rs.ambientGround.b);
        // Uniforms belong to a program, so the matrix and camera position are set again for the
        // second one. m_state.program must then name this program, or the first command would
        // trust a stale value.
        glUseProgram(m_dynamic.id);
        glUniformMatrix4fv(m_dynamic["uViewProj"], 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3fv(m_dynamic["uCameraPos"], 1, glm::value_ptr(glm::vec3(pass.cameraPosition)));
        m_state.program = m_dynamic.id;

        if (!pass.instances.empty()) {
            glBindBuffer(GL_ARRAY_BUFFER, m_instanceVbo);
            // Allocating with no data first lets the driver hand out fresh storage, while draws
            // already queued from an earlier pass keep the old one; otherwise the upload might
            // have to wait for them.
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pass.instances.size_bytes()),
                         nullptr, GL_STREAM_DRAW);
            glBufferSubData(GL_ARRAY_BUFFER, 0,
                            static_cast<GLsizeiptr>(pass.instances.size_bytes()),
                            pass.instances.data());
        }
        if (!pass.dynamicVertices.empty()) {
            glBindBuffer(GL_ARRAY_BUFFER, m_dynamicVbo);
            glBufferData(GL_ARRAY_BUFFER,
                         static_cast<GLsizeiptr>(pass.dynamicVertices.size_bytes()), nullptr,
                         GL_STREAM_DRAW);
            glBufferSubData(GL_ARRAY_BUFFER, 0,
                            static_cast<GLsizeiptr>(pass.dynamicVertices.size_bytes()),
                            pass.dynamicVertices.data());
        }

        glEnable(GL_DEPTH_TEST);
        // Starting from null makes the first command apply its material even when its program is
        // already the current one.
        const Material* lastMaterial = nullptr;
        DrawKind lastKind = DrawKind::Mesh;
        for (const DrawCommand& cmd : pass.commands) {
            const Material& mat = *cmd.material;
            Program& prog = cmd.kind == DrawKind::Mesh ? m_mesh : m_dynamic;
            const bool programChanged = m_state.program != prog.id;
            if (programChanged) {
                glUseProgram(prog.id);
                m_state.program = prog.id;
            }
            // Material uniforms live in the program, so a switch of program needs them again even
            // for the same material. Commands that share a material in a row skip this work, which
            // is why their order affects the cost.
            if (programChanged || &mat != lastMaterial || cmd.kind != lastKind) {
                ApplyMaterial(prog, mat, cmd.kind, mat.fog ? fogOn : fogOff, rs);
                lastMaterial = &mat;
                lastKind = cmd.kind;
            }
            if (cmd.kind == DrawKind::Mesh) {
                // May create or refill buffers and change the bound vertex array and array buffer,
                // so both are bound after it.
                GpuMesh& gm = Upload(*cmd.mesh);
                glBindVertexArray(gm.vao);
                glBindBuffer(GL_ARRAY_BUFFER, m_instanceVbo);
                // OpenGL 3.3 has no base instance for draws, so the attribute pointers are moved
                // instead: with first = 3, reading starts 3 * kInstanceStride bytes into the
                // buffer. The pointers take the buffer bound at this moment, hence the bind of
                // m_instanceVbo just above.
                const std::size_t base = cmd.first * kInstanceStride;
                for (int c = 0; c < 4; ++c)
                    glVertexAttribPointer(4 + c, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                                          reinterpret_cast<void*>(base +
                                                                  offsetof(InstanceData, model) +
                                                                  c * sizeof(glm::vec4)));
                // Each normal column feeds three floats but sits a vec4 apart, so the step is 16
                // bytes, not 12. Together with the model matrix this fills attributes 4 to 10, the
                // ones Upload enables.
                for (int c = 0; c < 3; ++c)
                    glVertexAttribPointer(8 + c, 3, GL_FLOAT, GL_FALSE, kInstanceStride,
                                          reinterpret_cast<void*>(base +
                                                                  offsetof(InstanceData, normal) +
                                                                  c * sizeof(glm::vec4)));
                glDrawElementsInstanced(GL_TRIANGLES, gm.indexCount, GL_UNSIGNED_INT, nullptr,
                                        static_cast<GLsizei>(cmd.count));
            } else {
                glBindVertexArray(m_dynamicVao);
                glDrawArrays(GL_TRIANGLES, static_cast<GLint>(cmd.first),
                             static_cast<GLsizei>(cmd.count));
            }
        }
        DrawInterface(pass, viewProj);
        glBindVertexArray(0);
        if (partial) glDisable(GL_SCISSOR_TEST);
        SetDepthWrite(true);
    }

    // Draws 2D triangles over the window in call order. The scissor is x, y, width, height in
    // framebuffer pixels with y counted from the bottom, as glScissor takes it; null means no
    // clipping.
    void DrawOverlay(std::span<const OverlayVertex> tris, const Texture* texture,
                     const glm::ivec4* scissor) override {
        if (tris.empty()) return;
        BindTarget(nullptr);
        glViewport(0, 0, m_width, m_height);
        // With the test off OpenGL writes no depth either, whatever the depth mask says. DrawPass
        // turns the test on again for itself.
        glDisable(GL_DEPTH_TEST);
        SetCull(false);
        SetBlend(BlendMode::Transparent);
        if (scissor) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(scissor->x, scissor->y, scissor->z, scissor->w);
        }
        glUseProgram(m_overlay.id);
        m_state.program = m_overlay.id;
        glUniform2f(m_overlay["uScreenSize"], static_cast<float>(m_width),
                    static_cast<float>(m_height));
        BindTexture(texture);
        glBindVertexArray(m_overlayVao);
        glBindBuffer(GL_ARRAY_BUFFER, m_overlayVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(tris.size_bytes()), tris.data(),
                     GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(tris.size()));
        glBindVertexArray(0);
        if (scissor) glDisable(GL_SCISSOR_TEST);
    }

    // Binding the screen first gives the caller back the framebuffer it had at BeginFrame, and
    // means the sweep below never deletes a framebuffer that is still bound.
    void EndFrame() override {
        BindTarget(nullptr);
        // Looks for dead owners only every 120th frame, about every two seconds at 60 frames a
        // second, so GPU memory can outlive its Mesh or Texture by that long.
        if (++m_frames % 120 != 0) return;
        for (auto it = m_meshes.begin(); it != m_meshes.end();) {
            if (it->second.owner.expired()) {
                FreeMesh(it->second);
                it = m_meshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = m_textures.begin(); it != m_textures.end();) {
            if (it->second.owner.expired()) {
                FreeTexture(it->second);
                it = m_textures.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Copies a target, or the screen when `target` is null, into tightly packed RGBA rows. Before
    // the first BeginFrame the screen size is still 0 and the call fails with a reason in `error`.
    bool ReadPixels(const RenderTexture* target, PixelImage& out, std::string& error) override {
        int w = m_width, h = m_height;
        if (target) {
            auto it = m_textures.find(target->id());
            if (it == m_textures.end() || !it->second.fbo) {
                error = "that render texture has not been rendered into yet";
                return false;
            }
            glBindFramebuffer(GL_READ_FRAMEBUFFER, it->second.fbo);
            w = target->width();
            h = target->height();
        } else {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, m_screenFbo);
        }
        if (w <= 0 || h <= 0) {
            error = "nothing has been drawn yet";
            return false;
        }
        out.width = w;
        out.height = h;
        // Widening w first keeps the product out of int range trouble; 1920x1080 needs 8,294,400
        // bytes.
        out.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
        // Rows are written with no padding, so they match the w * 4 bytes per row that the buffer
        // and the flip below count on.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m_screenFbo);
        // OpenGL reads bottom row first; images are top row first.
        const std::size_t row = static_cast<std::size_t>(w) * 4;
        // Swaps rows from both ends inwards. With h = 5 it swaps 0 with 4 and 1 with 3, and the
        // middle row stays where it is.
        for (int y = 0; y < h / 2; ++y)
            std::swap_ranges(out.rgba.begin() + y * row, out.rgba.begin() + (y + 1) * row,
                             out.rgba.begin() + (h - 1 - y) * row);
        // Reports any error raised since the last check, so a mistake made earlier while drawing
        // can surface here.
        const GLenum err = glGetError();
        if (err != GL_NO_ERROR) {
            error = "OpenGL error " + std::to_string(err) + " while reading pixels";
            return false;
        }
        return true;
    }

private:
    // What the context is believed to hold. The value -1, or ~0u for names, means unknown: it
    // equals no real setting, so the next Set or Bind call reaches OpenGL.
    struct State {
        GLuint program = 0;
        int blend = -1;
        int cull = -1;
        int depthWrite = -1;
        GLuint texture = 0;
        GLuint fbo = ~0u;
    };

    // A program of 0 also counts as unknown, because a linked program's id is never 0. The fbo is
    // not touched here; BeginFrame resets it by assigning a fresh State.
    void InvalidateState() {
        m_state.blend = m_state.cull = m_state.depthWrite = -1;
        m_state.texture = ~0u;
        m_state.program = 0;
    }

    void SetBlend(BlendMode b) {
        const int v = static_cast<int>(b);
        if (m_state.blend == v) return;
        m_state.blend = v;
        switch (b) {
        case BlendMode::Opaque:
            glDisable(GL_BLEND);
            break;
        case BlendMode::Transparent:
            glEnable(GL_BLEND);
            // Colour is mixed by source alpha, but alpha itself accumulates as coverage: 0.5 drawn
            // over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, and an opaque target stays at 1. This matters
            // for render textures that are blended again later.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // Adds light in proportion to source alpha and keeps the target's own alpha as it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
        }
    }
    // Which side counts as the back follows from the clockwise front-face rule set in BeginFrame.
    void SetCull(bool on) {
        if (m_state.cull == static_cast<int>(on)) return;
        m_state.cull = on;
        if (on) {
            glEnable(GL_CULL_FACE);
            glCullFace(GL_BACK);
        } else {
            glDisable(GL_CULL_FACE);
        }
    }
    void SetDepthWrite(bool on) {
        if (m_state.depthWrite == static_cast<int>(on)) return;
        m_state.depthWrite = on;
        glDepthMask(on ? GL_TRUE : GL_FALSE);
    }

    // Expects p to be the current program, since glUniform writes to whichever one is in use.
    // Blend, cull and depth state go through the cache, while the uniforms are sent on each call.
    void ApplyMaterial(Program& p, const Material& m, DrawKind kind, glm::vec2 fog,
                       const RenderSettings& rs) {
        SetBlend(m.blend);
        // Dynamic triangles are never culled, so whoever builds them need not care about winding.
        SetCull(kind == DrawKind::Mesh && !m.doubleSided);
        SetDepthWrite(m.writesDepth());
        glUniform4f(p["uColor"], m.color.r, m.color.g, m.color.b, m.color.a);
        glUniform4f(p["uUVTransform"], m.textureScale.x, m.textureScale.y, m.textureOffset.x,
                    m.textureOffset.y);
        glUniform2f(p["uFogRange"], fog.x, fog.y);
        // Additive surfaces fade to nothing in the fog rather than to the fog's colour.
        const Color fc = m.blend == BlendMode::Additive ? Color::Black() : rs.fogColor;
        glUniform3f(p["uFogColor"], fc.r, fc.g, fc.b);
        if (kind == DrawKind::Mesh)
            glUniform4f(p["uFlags"], m.lit ? 1.f : 0.f, m.vertexColors ? 1.f : 0.f, 0.f,
                        m.emission);
        BindTexture(m.texture.get());
    }

    /// After the pass's 3D draws: hidden where the scene is nearer, covering nothing behind
    /// (no depth written), so widgets on one plane layer by drawing order alone.
    void DrawInterface(const RenderPass& pass, const glm::mat4& viewProj) {
        if (pass.interfaceBatches.empty()) return;
        glEnable(GL_DEPTH_TEST);
        SetDepthWrite(false);
        SetCull(false);
        SetBlend(BlendMode::Transparent);
        glUseProgram(m_interface.id);
        m_state.program = m_interface.id;
        glUniformMatrix4fv(m_interface["uViewProj"], 1, GL_FALSE, glm::value_ptr(viewProj));
        // The 3D draws are done with the dynamic buffer; it takes the interface now.
        glBindVertexArray(m_dynamicVao);
        glBindBuffer(GL_ARRAY_BUFFER, m_dynamicVbo);
        // Replaces the dynamic vertices of this pass, so no command from pass.commands can be
        // drawn after this point. Interface vertices share the DynamicVertex layout, which is why
        // the same vertex array serves.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pass.interfaceVertices.size_bytes()),
                     pass.interfaceVertices.data(), GL_STREAM_DRAW);
        for (const InterfaceBatch& batch : pass.interfaceBatches) {
            BindTexture(batch.texture);
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first),
                         static_cast<GLsizei>(batch.count));
        }
    }

    // Fills the viewport before any scene draw, with depth test and depth writes off, so the
    // cleared depth stays at its farthest and everything drawn later covers the sky.
    void DrawSky(const RenderPass& pass) {
        const RenderSettings& rs = *pass.settings;
        glDisable(GL_DEPTH_TEST);
        SetDepthWrite(false);
        SetBlend(BlendMode::Opaque);
        SetCull(false);
        glUseProgram(m_sky.id);
        m_state.program = m_sky.id;
        const glm::mat4 inv = glm::inverse(pass.projection * pass.view);
        glUniformMatrix4fv(m_sky["uInvViewProj"], 1, GL_FALSE, glm::value_ptr(inv));
        glUniform3fv(m_sky["uCameraPos"], 1, glm::value_ptr(glm::vec3(pass.cameraPosition)));
        glUniform3f(m_sky["uZenith"], rs.skyZenith.r, rs.skyZenith.g, rs.skyZenith.b);
        glUniform3f(m_sky["uHorizon"], rs.skyHorizon.r, rs.skyHorizon.g, rs.skyHorizon.b);
        glUniform3f(m_sky["uGround"], rs.skyGround.r, rs.skyGround.g, rs.skyGround.b);
        glUniform3fv(m_sky["uLightDir"], 1, glm::value_ptr(glm::vec3(pass.lightDirection)));
        glUniform3f(m_sky["uSunColor"], pass.lightColor.r, pass.lightColor.g, pass.lightColor.b);
        glUniform1f(m_sky["uSunSize"], rs.sunSize);
        // The three vertices carry no attributes, yet the core profile refuses to draw without a
        // vertex array bound, so an empty one is used.
        glBindVertexArray(m_emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindVertexArray(0);
        glEnable(GL_DEPTH_TEST);
        SetDepthWrite(true);
    }

    // Returns the mesh's GPU copy, refilling it when the revision differs. Creation and refill
    // share the code at the end. It leaves the mesh's vertex array bound only when it had work to
    // do, so callers bind it themselves.
    GpuMesh& Upload(const Mesh& mesh) {
        GpuMesh& gm = m_meshes[mesh.id()];
        if (gm.vao && gm.revision == mesh.revision()) return gm;
        if (!gm.vao) {
            // For a mesh not held by a shared_ptr this would be empty, and the sweep in EndFrame
            // would take a living mesh for a dead one.
            gm.owner = mesh.weak_from_this();
            MW_ASSERT(!gm.owner.expired(),
                      "a Mesh drawn by the renderer must be owned by a shared_ptr (Mesh::Create)");
            glGenVertexArrays(1, &gm.vao);
            glGenBuffers(1, &gm.vbo);
            glGenBuffers(1, &gm.ibo);
            glBindVertexArray(gm.vao);
            glBindBuffer(GL_ARRAY_BUFFER, gm.vbo);
            // The index buffer binding is stored in the vertex array, so it must be bound after
            // the array. Later uploads and draws get it back by binding the array alone.
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gm.ibo);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  reinterpret_cast<void*>(offsetof(Vertex, position)));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  reinterpret_cast<void*>(offsetof(Vertex, normal)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  reinterpret_cast<void*>(offsetof(Vertex, uv)));
            glEnableVertexAttribArray(3);
            glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                                  reinterpret_cast<void*>(offsetof(Vertex, color)));
            glBindBuffer(GL_ARRAY_BUFFER, m_instanceVbo);
            // A divisor of 1 advances these attributes once per instance instead of once per
            // vertex. Their pointers are left to DrawPass, which sets them before each draw.
            for (int a = 4; a <= 10; ++a) {
                glEnableVertexAttribArray(a);
                glVertexAttribDivisor(a, 1);
            }
        } else {
            glBindVertexArray(gm.vao);
        }
        glBindBuffer(GL_ARRAY_BUFFER, gm.vbo);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.vertices().size() * sizeof(Vertex)),
                     mesh.vertices().data(), GL_STATIC_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                     mesh.indices().data(), GL_STATIC_DRAW);
        gm.indexCount = static_cast<GLsizei>(mesh.indices().size());
        gm.revision = mesh.revision();
        return gm;
    }

    // Like Upload, but for textures, and render textures get storage and a framebuffer instead of
    // pixels. A new revision allocates the storage again under the same GL names, so existing
    // attachments and bindings stay usable.
    GpuTexture& UploadTexture(const Texture& tex) {
        GpuTexture& gt = m_textures[tex.id()];
        if (gt.texture && gt.revision == tex.revision()) return gt;
        if (!gt.texture) {
            gt.owner = tex.weak_from_this();
            MW_ASSERT(!gt.owner.expired(),
                      "a Texture drawn by the renderer must be owned by a shared_ptr");
            glGenTextures(1, &gt.texture);
        }
        glBindTexture(GL_TEXTURE_2D, gt.texture);
        // Keeps the cache true to the bind just made; BindTexture relies on this to skip a second
        // bind.
        m_state.texture = gt.texture;
        const auto* rt = dynamic_cast<const RenderTexture*>(&tex);
        // Render textures get no mipmaps, as nothing here rebuilds them after a pass; a trilinear
        // one is sampled as plain linear.
        const bool mips = !rt && tex.filter() == TextureFilter::Trilinear;
        if (rt) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex.width(), tex.height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, nullptr);
            if (!gt.fbo) glGenFramebuffers(1, &gt.fbo);
            glBindFramebuffer(GL_FRAMEBUFFER, gt.fbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gt.texture,
                                   0);
            if (rt->hasDepth()) {
                if (!gt.depth) glGenRenderbuffers(1, &gt.depth);
                glBindRenderbuffer(GL_RENDERBUFFER, gt.depth);
                glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, tex.width(),
                                      tex.height());
                glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                          gt.depth);
            }
            if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
                Log::Error("render texture {}x{}: framebuffer incomplete", tex.width(),
                           tex.height());
            // This can run in the middle of a pass, when a material samples a render texture that
            // has no GPU copy yet. Drawing must then go on in the framebuffer that was bound
            // before, or in the screen's if none is recorded.
            glBindFramebuffer(GL_FRAMEBUFFER, m_state.fbo == ~0u ? m_screenFbo : m_state.fbo);
        } else {
            const auto& t2 = static_cast<const Texture2D&>(tex);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex.width(), tex.height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, t2.pixels().data());
            if (mips) glGenerateMipmap(GL_TEXTURE_2D);
        }
        const GLint mag = tex.filter() == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
        // Only minifying can use mipmaps. Asking for them on a texture with a single level would
        // make it incomplete.
        const GLint min = mips ? GL_LINEAR_MIPMAP_LINEAR : mag;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
        const GLint wrap = tex.wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        gt.revision = tex.revision();
        return gt;
    }

    // Binds the texture for the next draw, uploading it first if needed. Null gives the white
    // texel.
    void BindTexture(const Texture* tex) {
        GLuint name = m_white;
        if (tex) {
            if (tex->id() == m_boundTargetId) {
                name = m_white; // a camera cannot sample the texture it is drawing into
            } else {
                name = UploadTexture(*tex).texture;
            }
        }
        if (m_state.texture == name) return;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, name);
        m_state.texture = name;
    }

    // Makes `target`, or the screen when null, the place that draws go to. m_boundTargetId is kept
    // along with it so that BindTexture can recognise the texture being drawn into.
    void BindTarget(const RenderTexture* target) {
        GLuint fbo = m_screenFbo;
        m_boundTargetId = 0;
        if (target) {
            // Uploading first creates the framebuffer on first use and reallocates it after a
            // revision change, before anything is drawn.
            fbo = UploadTexture(*target).fbo;
            m_boundTargetId = target->id();
            m_state.texture = ~0u; // UploadTexture may have bound another texture
        }
        if (m_state.fbo == fbo) return;
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        m_state.fbo = fbo;
    }

    static void FreeMesh(GpuMesh& m) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    // Also used on the expiry path, where m_state.texture may still hold the deleted name; the
    // reset in BeginFrame clears that before the next frame draws.
    static void FreeTexture(GpuTexture& t) {
        glDeleteTextures(1, &t.texture);
        if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
        if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    }

    Program m_mesh, m_dynamic, m_sky, m_overlay, m_interface;
    GLuint m_instanceVbo = 0, m_dynamicVao = 0, m_dynamicVbo = 0, m_overlayVao = 0,
           m_overlayVbo = 0;
    GLuint m_emptyVao = 0, m_white = 0;
    // The framebuffer found bound at BeginFrame, which need not be 0.
    GLuint m_screenFbo = 0;
    int m_width = 0, m_height = 0;
    // Id of the render texture being drawn into, 0 while the screen is the target.
    std::uint64_t m_boundTargetId = 0;
    std::uint64_t m_frames = 0;
    State m_state;
    // Keyed by id rather than by address, so a new object placed where a dead one lay is not
    // mistaken for it. References to entries survive later insertions, so the ones Upload returns
    // stay valid until the entry is erased.
    std::unordered_map<std::uint64_t, GpuMesh> m_meshes;
    std::unordered_map<std::uint64_t, GpuTexture> m_textures;
};

} // namespace

// Returns null with a reason in `error` when there is no usable context. The context must be
// current on the calling thread, and must be so again when the backend is destroyed.
std::unique_ptr<RenderBackend> CreateGlBackend(std::string& error) {
    // No SDL, no window: then there is no context either.
    const SdlApi* sdl = LoadSdl();
    if (!sdl || !sdl->SDL_GL_GetCurrentContext()) {
        error = "no OpenGL context is current";
        return nullptr;
    }
    // Comes after the context check because both epoxy queries need a current context. The version
    // is ten times the major number plus the minor, so 3.3 reads as 33 and a 3.1 context is turned
    // away as 31.
    if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33) {
        error =
            "OpenGL 3.3 core is needed, the context offers " + std::to_string(epoxy_gl_version());
        return nullptr;
    }
    auto backend = std::make_unique<GlBackend>();
    if (!backend->Init(error)) return nullptr;
    return backend;
}

} // namespace engine
