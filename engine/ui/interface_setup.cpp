/*
 * Registers the interface systems with the engine and connects an EventSystem to them.
 * InstallInterface must run before CreateEventSystem, which looks up the UiSystem and sets two
 * callbacks: one for what lies under a point, one for where navigation can go. InterfaceClickPoint
 * works the other way, from an object's path to a point on screen.
 */
#include "engine/ui/interface_setup.h"

#include "engine/core/assert.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text_service.h"
#include "engine/ui/tween_system.h"
#include "engine/ui/ui_system.h"

namespace engine {

void InstallInterface(Engine& engine) {
    engine.AddSystem<TextService>();
    engine.AddSystem<UiSystem>(engine);
    engine.AddSystem<TweenSystem>(engine.time());
    engine.AddSystem<EventSystemDriver>(engine);
}

std::optional<glm::vec2> InterfaceClickPoint(Engine& engine, std::string_view path) {
    GameObject* object = engine.Find(path);
    if (!object || !object->activeInHierarchy()) return std::nullopt;
    auto* rect = dynamic_cast<RectTransform*>(&object->transform());
    Canvas* canvas = object->GetComponentInParent<Canvas>();
    if (!rect || !canvas) return std::nullopt;
    const Vector2 at = rect->LocalPointToScreenPoint(rect->rect().center(), canvas->eventCamera());
    // The upper bounds are exclusive: on a screen 800 wide, x runs from 0 to just below 800.
    if (at.x < 0.f || at.y < 0.f || at.x >= static_cast<float>(engine.screenWidth()) ||
        at.y >= static_cast<float>(engine.screenHeight()))
        return std::nullopt;
    return glm::vec2(at.x, at.y);
}

EventSystem& CreateEventSystem(Engine& engine, const char* name) {
    UiSystem* ui = engine.GetSystem<UiSystem>();
    MW_ASSERT(ui, "CreateEventSystem needs InstallInterface first");
    GameObject& object = engine.CreateGameObject(name);
    engine.DontDestroyOnLoad(object);
    EventSystem& events = object.AddComponent<EventSystem>();
    // The callbacks refer to the UiSystem and the engine without owning them, so both must still
    // exist whenever they run.
    events.SetRaycaster([ui](glm::vec2 point) {
        std::vector<GameObject*> hits;
        for (Graphic* g : ui->Raycast({point.x, point.y}))
            hits.push_back(&g->gameObject());
        return hits;
    });
    events.SetNavigationSource([&engine] { return Selectable::NavigationCandidates(engine); });
    return events;
}

} // namespace engine
