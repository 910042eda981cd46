#pragma once
// What a game needs for its interface, in one place: the UI system (layout, geometry, hits),
// the tweens, and the event system that routes pointers, keys and pads to the widgets.
namespace engine {

class Engine;
class EventSystem;

/// Adds the UI system, the tween system and the event-system driver. Before the renderer, so the
/// layout is settled before the interface is drawn.
void InstallInterface(Engine& engine);

/// An event system on a new root object `name`, kept across scene loads, whose pointers hit the
/// engine's canvases and whose arrows move between its selectables. Needs InstallInterface.
EventSystem& CreateEventSystem(Engine& engine, const char* name = "EventSystem");

} // namespace engine
