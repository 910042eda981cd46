#include "content/interface/interface_root.h"

#include "content/interface/interface_menu.h"
#include "content/interface/interface_race.h"
#include "content/interface/interface_refresh_dialog.h"
#include "content/interface/interface_results.h"
#include "content/interface/interface_templates.h"
#include "content/interface/interface_tips.h"
#include "content/interface/interface_timeout.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/data/text_ids.h"

namespace content::interface {

namespace {

namespace ids = motoway::text_ids;

/// Draws after the race camera, over its picture, and sees only the interface layer (where the
/// bike models of the garage and the pop-ups stand too).
engine::Camera& InterfaceCamera(engine::Engine& e, engine::Transform& keeper) {
    engine::GameObject& go = e.CreateGameObject("UICamera", &keeper);
    go.setLayer(engine::kUiLayer);
    auto& camera = go.AddComponent<engine::Camera>();
    camera.cullingMask = 1 << engine::kUiLayer;
    camera.clearFlags = engine::ClearFlags::Depth;
    camera.depth = 10.f;
    return camera;
}

/// An inactive copy of a registered template, for the root's components to make copies of.
engine::GameObject& KeptTemplate(engine::Engine& e, std::string_view path,
                                 engine::Transform& parent) {
    engine::GameObject& go = e.Instantiate(*e.resources().Load(path), &parent);
    go.SetActive(false);
    return go;
}

} // namespace

InterfaceRootParts BuildInterfaceRoot(engine::Engine& engine) {
    InterfaceBuilder ui(engine);
    InterfaceRootParts p;

    engine::GameObject& keeper = engine.CreateGameObject("Interface");
    p.keeper = &keeper;
    p.camera = &InterfaceCamera(engine, keeper.transform());

    engine::GameObject& rootObject =
        engine.CreateGameObject<engine::RectTransform>("UI_core", &keeper.transform());
    rootObject.setLayer(engine::kUiLayer);
    auto& scaler = rootObject.AddComponent<engine::CanvasScaler>();
    scaler.setReferenceResolution({1920.f, 1080.f});
    scaler.setMatchWidthOrHeight(1.f);
    p.canvas = &rootObject.AddComponent<engine::Canvas>();
    p.canvas->setRenderMode(engine::RenderMode::ScreenSpaceCamera);
    p.canvas->setWorldCamera(p.camera);
    p.thistrans = rootObject.GetComponent<engine::RectTransform>();
    engine::Transform& root = *p.thistrans;

    // Child 0: the menu root. Drawn in child order: backdrop, pages, then the bars over them.
    engine::RectTransform& menu = ui.Rect("menu", root, Place::Fill());
    p.menu = &menu.gameObject();
    engine::Image& backdrop =
        ui.Picture("background", menu, Place::Fill(), "", engine::ImageType::Simple,
                   engine::Color(0.04f, 0.07f, 0.13f, 0.86f));
    backdrop.gameObject().SetActive(false);
    p.background = &backdrop.gameObject();

    p.shop = BuildPlainPage(ui, menu, kPageNames[0], ids::kShopTitle);
    p.achievement = BuildPlainPage(ui, menu, kPageNames[1], ids::kAchievementsTitle);
    p.index = BuildIndexPage(ui, menu);
    p.car = BuildPlainPage(ui, menu, kPageNames[3], ids::kGarageTitle);
    p.set = BuildPlainPage(ui, menu, kPageNames[4], ids::kSettingsTitle);

    p.head = BuildHeader(ui, menu);
    p.foot = BuildFooter(ui, menu);

    p.run = BuildHud(ui, root);
    p.readyTimer = BuildCountdown(ui, root);
    p.timeouts = BuildTimeoutScreens(ui, root);
    // The results stand in the world, at the bike: beside the interface root, not under it.
    p.win = BuildResultsScreen(ui, keeper.transform());

    engine::GameObject& coin = KeptTemplate(engine, kShowMoneyTemplate, root);
    p.showmoney = {&coin, coin.GetComponent<engine::Image>()};
    // Built by the registered template (so copies can be made of it): its parts are found by
    // name.
    engine::GameObject& popup = KeptTemplate(engine, kBullerframeTemplate, root);
    p.bullerframe = FindBullerframeParts(popup);
    p.jump = BuildRefreshDialog(ui, root);
    p.trophies = BuildTrophyRig(engine);

    p.tips = BuildTips(ui, root);

    p.labels = std::move(ui.labels());
    p.labels.insert(p.labels.end(), p.bullerframe.labels.begin(), p.bullerframe.labels.end());
    return p;
}

} // namespace content::interface
