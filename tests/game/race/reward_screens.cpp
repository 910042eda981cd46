/*
 * Adds the reward-paying parts to the interface fixture's game and reads back what they did. SetUp
 * needs its order: the game, then the root, then the coin template and results screen that hang
 * under that root. Coins finds the copies in flight among the root's children, and Reports filters
 * the tracked attribution events by name.
 */
#include "tests/game/race/reward_screens.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_texture.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/race/ui_core.h"
#include "game/race/ui_win.h"
#include "game/road/jiangbei.h"
#include "game/road/jiangbei_cube.h"
#include "game/ui/show_money.h"

namespace testing_support {

namespace {

constexpr const char* kCoinTemplate = "UI/showmoney";

engine::GameObject& Rect(engine::GameObject& parent, const std::string& name) {
    return parent.engine().CreateGameObject<engine::RectTransform>(name, &parent.transform());
}

} // namespace

motoway::showMoney& AddCoinTemplate(motoway::UI_core& core) {
    engine::Engine& e = core.engine();
    // Registered once per engine, so the helper can be called again for another root.
    if (!e.resources().Has(kCoinTemplate))
        e.resources().Register<engine::RectTransform>(kCoinTemplate, [](engine::GameObject& coin) {
            coin.AddComponent<motoway::showMoney>();
        });
    // The template kept under the root is itself an instance of the resource, switched off so that
    // it is not shown as a flying coin.
    engine::GameObject& coin = e.Instantiate(*e.resources().Load(kCoinTemplate), &core.transform());
    coin.SetActive(false);
    core.showmoney = coin.GetComponent<motoway::showMoney>();
    return *coin.GetComponent<motoway::showMoney>();
}

motoway::jiangbei_cube& AddTrophyRig(engine::Engine& engine, int trophies) {
    engine::GameObject& rigObject = engine.CreateGameObject("trophy rig");
    auto& rig = rigObject.AddComponent<motoway::jiangbei_cube>();
    for (int i = 0; i < trophies; ++i) {
        // The camera is the rig's child i and the trophy hangs under its camera, so one index
        // reaches both.
        engine::GameObject& camera =
            engine.CreateGameObject("trophy camera " + std::to_string(i), &rigObject.transform());
        camera.AddComponent<engine::Camera>().setTargetTexture(
            engine::RenderTexture::Create(64, 64));
        engine.CreateGameObject("trophy " + std::to_string(i), &camera.transform());
        // All cameras start switched off; one films only after something activates it.
        camera.SetActive(false);
    }
    return rig;
}

// The returned pointers are not owning: the objects belong to the scene, and the pointers are good
// only while the screen exists.
WinParts DressWin(motoway::UI_win& win) {
    engine::GameObject& screen = win.gameObject();
    WinParts p;
    engine::GameObject& stars = Rect(screen, "stars");
    for (int i = 0; i < 3; ++i)
        p.stars.push_back(&Rect(stars, "star " + std::to_string(i)));
    win.starobj = stars.transform();
    p.money = &Rect(screen, "money").AddComponent<engine::Text>();
    p.distance = &Rect(screen, "distance").AddComponent<engine::Text>();
    win.money = *p.money;
    win.showdistance = *p.distance;
    p.get = &Rect(screen, "get");
    p.double_ = &Rect(screen, "double");
    win.get = *p.get;
    win.double_ = *p.double_;
    engine::GameObject& popup = Rect(screen, "new trophy");
    popup.SetActive(false);
    p.popup = &popup.AddComponent<motoway::jiangbei>();
    p.popupImage = &Rect(popup, "render").AddComponent<engine::RawImage>();
    p.popup->jiangbei_img = *p.popupImage;
    auto& fireworks = popup.AddComponent<engine::ParticleSystem>();
    // Without this, showing the popup could start the fireworks by itself, and a test could not
    // tell whether the game had asked for them.
    fireworks.playOnAwake = false;
    p.popup->par = fireworks;
    win.jiangbei_ = *p.popup;
    return p;
}

void RewardsFixture::SetUp() {
    StartGame();
    BuildRoot();
    AddCoinTemplate(*core);
    engine::GameObject& screen =
        engine().CreateGameObject<engine::RectTransform>("win", &core->transform());
    // Switched off before UI_win is added, so that the component does not wake until DressWin has
    // set its fields.
    screen.SetActive(false);
    win = &screen.AddComponent<motoway::UI_win>();
    parts = DressWin(*win);
    core->win = *win;
    rig = &AddTrophyRig(engine(), 4);
}

std::vector<motoway::showMoney*> RewardsFixture::Coins() {
    std::vector<motoway::showMoney*> flying;
    for (engine::Transform* child : core->transform().children())
        if (auto* coin = child->gameObject().GetComponent<motoway::showMoney>())
            if (coin != core->showmoney.get() && !child->gameObject().destroying())
                flying.push_back(coin);
    return flying;
}

// Returns copies, so the result stays as it was when later events are tracked.
std::vector<engine::AttributionEvent> RewardsFixture::Reports(const std::string& name) const {
    std::vector<engine::AttributionEvent> found;
    for (const auto& tracked : attribution().events())
        if (tracked.name == name) found.push_back(tracked.event);
    return found;
}

} // namespace testing_support
