#pragma once
// What a game needs for its interface, in one place: the UI system (layout, geometry, hits),
// the tweens, and the event system that routes pointers, keys and pads to the widgets.
#include <optional>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {

class Engine;
class EventSystem;

/// Adds the UI system, the tween system and the event-system driver. Before the renderer, so the
/// layout is settled before the interface is drawn.
void InstallInterface(Engine& engine);

/// Where an automation script's `click PATH` presses: the centre of the rect of the active object
/// at PATH (a path from its root, "Canvas/Menu/Play"), on screen in pixels from the bottom-left,
/// projected through its canvas's camera for camera and world canvases. Nothing when the path
/// names no object, an inactive one, one outside a canvas, or one whose centre is off screen.
std::optional<glm::vec2> InterfaceClickPoint(Engine& engine, std::string_view path);

/// An event system on a new root object `name`, kept across scene loads, whose pointers hit the
/// engine's canvases and whose arrows move between its selectables. Needs InstallInterface.
EventSystem& CreateEventSystem(Engine& engine, const char* name = "EventSystem");

} // namespace engine
