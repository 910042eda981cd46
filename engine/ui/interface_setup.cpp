#include "engine/ui/interface_setup.h"

#include "engine/core/assert.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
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

EventSystem& CreateEventSystem(Engine& engine, const char* name) {
    UiSystem* ui = engine.GetSystem<UiSystem>();
    MW_ASSERT(ui, "CreateEventSystem needs InstallInterface first");
    GameObject& object = engine.CreateGameObject(name);
    engine.DontDestroyOnLoad(object);
    EventSystem& events = object.AddComponent<EventSystem>();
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
