#pragma once
// A game controller plugged in through SDL without any hardware or display: the tests of the
// window build's input drive it with SDL_JoystickSetVirtualAxis/Button.
#include <SDL.h>

namespace testing_support {

/// Attaches a virtual pad with every standard axis and button; its device index, or −1 with
/// SDL_GetError() saying why. Detach it with SDL_JoystickDetachVirtual(index).
inline int AttachVirtualPad() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "test pad";
    return SDL_JoystickAttachVirtualEx(&desc);
}

} // namespace testing_support
