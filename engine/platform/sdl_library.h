#pragma once
// SDL2's entry points, loaded from its shared library the first time a window, the window's
// input or a message box needs them. Debian's SDL2 brings some forty libraries with it (X11,
// Wayland, sound servers, D-Bus); a headless run never calls SDL, so it never maps, relocates
// or searches them, which was the largest share of its start.
#include <string>

#include <SDL.h>

namespace engine {

#define MOTOWAY_SDL_FUNCTIONS(X)                                                                   \
    X(SDL_CreateWindow)                                                                            \
    X(SDL_DestroyWindow)                                                                           \
    X(SDL_GL_CreateContext)                                                                        \
    X(SDL_GL_DeleteContext)                                                                        \
    X(SDL_GL_GetCurrentContext)                                                                    \
    X(SDL_GL_GetDrawableSize)                                                                      \
    X(SDL_GL_MakeCurrent)                                                                          \
    X(SDL_GL_SetAttribute)                                                                         \
    X(SDL_GL_SetSwapInterval)                                                                      \
    X(SDL_GL_SwapWindow)                                                                           \
    X(SDL_GameControllerClose)                                                                     \
    X(SDL_GameControllerGetJoystick)                                                               \
    X(SDL_GameControllerName)                                                                      \
    X(SDL_GameControllerOpen)                                                                      \
    X(SDL_GetClipboardText)                                                                        \
    X(SDL_GetCurrentVideoDriver)                                                                   \
    X(SDL_GetError)                                                                                \
    X(SDL_GetHint)                                                                                 \
    X(SDL_GetWindowSize)                                                                           \
    X(SDL_HasClipboardText)                                                                        \
    X(SDL_InitSubSystem)                                                                           \
    X(SDL_IsTextInputActive)                                                                       \
    X(SDL_JoystickInstanceID)                                                                      \
    X(SDL_PollEvent)                                                                               \
    X(SDL_Quit)                                                                                    \
    X(SDL_QuitSubSystem)                                                                           \
    X(SDL_SetHint)                                                                                 \
    X(SDL_SetTextInputRect)                                                                        \
    X(SDL_ShowSimpleMessageBox)                                                                    \
    X(SDL_StartTextInput)                                                                          \
    X(SDL_StopTextInput)                                                                           \
    X(SDL_WasInit)                                                                                 \
    X(SDL_free)                                                                                    \
    X(SDL_strcasestr)                                                                              \
    X(SDL_strcmp)

/// The SDL functions the platform layer and the app call, named as in SDL.
struct SdlApi {
#define MOTOWAY_SDL_MEMBER(name) decltype(&::name) name = nullptr;
    MOTOWAY_SDL_FUNCTIONS(MOTOWAY_SDL_MEMBER)
#undef MOTOWAY_SDL_MEMBER
};

/// The library's entry points, loaded on the first call and kept for the life of the process;
/// nullptr (with the reason in `whyNot`) when the library or one of them is missing.
const SdlApi* LoadSdl(std::string* whyNot = nullptr);

/// The table, for code that runs only once LoadSdl succeeded (a window or its input exists).
const SdlApi& Sdl();

} // namespace engine
