/*
 * Builds in code the small game that interface tests run on: text tables, bike and pop-up
 * templates, flag sprites, race scenes and an interface root. StartGame comes first, since the
 * scene that BuildRoot loads takes the pop-up template from the resources StartGame filled.
 * BuildRoot leaves the finished root in `core`, which Popups searches afterwards, so that helper
 * needs a built root. Both steps may be repeated within one test to begin a new case.
 */
#include "tests/game/race/interface_fixture.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "game/race/bike_model_data.h"
#include "game/race/ui_ready_timer.h"
#include "game/race/ui_running.h"
#include "game/ui/country_flags.h"
#include "game/ui/ui_bullerframe.h"
#include "game/ui/ui_head.h"
#include "game/ui/ui_index.h"
#include "game/ui/ui_text.h"

namespace testing_support {

namespace {

// Only the English and German columns differ from row to row. The others repeat one letter per
// column, so a test in one of those languages could not tell two texts apart.
constexpr const char* kTexts =
    "Id,English,Germany,Korean,Chinese,Japanese,Arabic,Portugal,Russian\n"
    "1001,PLAY,SPIELEN,k,c,j,a,p,r\n"
    "1035,OK,GUT,k,c,j,a,p,r\n"
    "1045,Bought,Gekauft,k,c,j,a,p,r\n"
    "1047,Not enough money,Zu wenig Geld,k,c,j,a,p,r\n"
    "1100,Enjoy,Viel Spass,k,c,j,a,p,r\n";
// Tests rely on these prices: a purse of 1000 buys "2" and ends at 0, while 2499 is one short of
// "3".
constexpr const char* kBikes = "Id,Name,Modelurl,Showimg,Money,Maxsspeed,Addspeed\n"
                               "1,One,Bikes/one,s,0,100,100\n"
                               "2,Two,Bikes/two,s,1000,110,110\n"
                               "3,Three,Bikes/three,s,2500,120,120\n";
constexpr const char* kLevels = "Id,Time,Distance,Money,BaseMoney,Cardensity,Propdensity\n"
                                "1,60,800,200,100,80,150\n"
                                "2,70,1000,250,120,85,160\n"
                                "3,80,1200,300,140,90,170\n";
// Sprites are registered for the flag indices 0 to 33.
constexpr int kFlags = 34;

/// An interface object (with a rectangle) under `parent`.
engine::GameObject& Child(engine::GameObject& parent, const std::string& name) {
    return parent.engine().CreateGameObject<engine::RectTransform>(name, &parent.transform());
}

// Returns the new component, so that it can be created and assigned to a field in one expression.
template <class T> T& With(engine::GameObject& obj) {
    return obj.AddComponent<T>();
}

// Runs as the build function of kPopupTemplate, so it fills the root it is handed and creates only
// the children.
void BuildPopup(engine::GameObject& root) {
    auto& popup = root.AddComponent<motoway::UI_bullerframe>();
    popup.backgroundd = Child(root, "backdrop");
    popup.back = Child(root, "back");
    // The Text goes on first, so it is already on the object when UI_text arrives. Nothing here
    // sets `tex`, the field Shown reads.
    auto label = [](engine::GameObject& obj) -> motoway::UI_text& {
        obj.AddComponent<engine::Text>();
        return obj.AddComponent<motoway::UI_text>();
    };
    popup.headtex = label(Child(root, "title"));
    popup.bodytex = label(Child(Child(root, "content"), "body"));
    engine::GameObject& button = Child(root, "button");
    popup.button = button;
    popup.buttontex = label(Child(button, "label"));
}

// Only the two boxes are assigned to the header. The tests also read its money, name and ranking
// labels, which are not wired here, so keep the child names and nesting when changing this tree.
void BuildHead(engine::GameObject& head) {
    engine::GameObject& bg = Child(head, "headbg");
    With<engine::Text>(Child(Child(bg, "moneybox"), "money"));
    engine::GameObject& name = Child(bg, "namebox");
    With<engine::Text>(Child(name, "name"));
    With<engine::Image>(Child(name, "flag"));
    engine::GameObject& rank = Child(bg, "rankbox");
    With<engine::Text>(Child(rank, "rank"));
    auto& header = head.AddComponent<motoway::UI_head>();
    header.playername_obj = name;
    header.ranking_obj = rank;
}

motoway::UI_running& BuildHud(engine::GameObject& hud) {
    auto& run = hud.AddComponent<motoway::UI_running>();
    run.backbutton = Child(hud, "back");
    engine::GameObject& back = Child(hud, "progressback");
    run.progressback = back;
    run.progress =
        hud.engine().CreateGameObject<engine::RectTransform>("progress", &back.transform());
    run.lasttime = With<engine::Text>(Child(hud, "time"));
    run.win_show = With<engine::Text>(Child(hud, "past"));
    run.fule = With<engine::Image>(Child(hud, "fuel"));
    run.endlongs = With<engine::Text>(Child(hud, "togo"));
    engine::GameObject& boost = Child(hud, "boost");
    run.bufffather = boost;
    // The smallest controller that knows the "setdata" trigger: one state and no transitions, so
    // firing the trigger leaves the animator in "idle".
    auto controller = std::make_shared<engine::AnimatorController>();
    engine::AnimatorParameter trigger;
    trigger.name = "setdata";
    trigger.type = engine::AnimatorParameterType::Trigger;
    controller->parameters.push_back(trigger);
    engine::AnimatorLayer layer;
    layer.name = "Base";
    layer.states.emplace_back().name = "idle";
    controller->layers.push_back(layer);
    auto& animator = With<engine::Animator>(boost);
    animator.setController(controller);
    run.anm = animator;
    run.buffnum = With<engine::Text>(Child(boost, "level"));
    // Falls in a straight line from 1 at 0 to 0 at 5, so 2.5 gives 0.5.
    run.curve = engine::AnimationCurve::Linear(0.f, 1.f, 5.f, 0.f);
    run.timeEndColor = engine::Color::Red();
    return run;
}

} // namespace

motoway::game_data& InterfaceFixture::StartGame(bool telemetryObject) {
    telemetry = &StartTelemetry();
    // Kept in a member so that the binding lasts until the fixture goes or another StartGame
    // replaces it.
    m_bus.emplace(motoway::EventCenter::Bind(engine()));
    // Not kept, it goes with the first scene's load.
    if (telemetryObject) engine().DontDestroyOnLoad(telemetry->gameObject());
    auto& res = engine().resources();
    res.RegisterText("Datas/LanguageData", kTexts);
    res.RegisterText("Datas/CarData", kBikes);
    res.RegisterText("Datas/LevelData", kLevels);
    for (const char* path : kBikeModels)
        res.Register(path, [path](engine::GameObject& root) {
            engine::Engine& e = root.engine();
            // The inner call makes "body" under the root and the outer one puts "wheel" under
            // "body", so the wheel is a grandchild of the model.
            e.CreateGameObject("wheel", &e.CreateGameObject("body", &root.transform()).transform());
            // Compared as a std::string because two character pointers would be compared by
            // address. One model with bike data among three lets tests meet both kinds.
            if (std::string(path) == kBikeModels[1]) root.AddComponent<motoway::BikeModelData>();
        });
    res.Register<engine::RectTransform>(kPopupTemplate, &BuildPopup);
    for (int i = 0; i < kFlags; ++i) {
        auto flag = std::make_shared<engine::Sprite>();
        flag->name = "flag " + std::to_string(i);
        res.Register<engine::Sprite>(motoway::CountryFlagPath(i), flag);
    }
    // These names match BuildRoot's default scene list. Each load makes a new controller, which is
    // how a test can tell a reloaded race from the old one.
    for (int i = 0; i < 3; ++i)
        engine().sceneManager().Register("race" + std::to_string(i), [](engine::Engine& e) {
            e.CreateGameObject("Race").AddComponent<motoway::game>();
        });
    // Asked for last, when all three tables are registered.
    return motoway::game_data::Single();
}

motoway::UI_core& InterfaceFixture::BuildRoot(std::vector<std::string> scenes,
                                              std::function<void(engine::Engine&)> before) {
    // `scenes` and `before` are captured by value because the scene manager keeps this function
    // after BuildRoot has returned.
    engine().sceneManager().Register("first", [this, scenes, before](engine::Engine& e) {
        if (before) before(e);
        engine::GameObject& canvas = e.CreateGameObject<engine::RectTransform>("Canvas");
        engine::GameObject& root =
            e.CreateGameObject<engine::RectTransform>("UI", &canvas.transform());
        // Must stay the first child of the root: tests reach the menus as child 0.
        engine::GameObject& menus = Child(root, "menus");
        auto& index = With<motoway::UI_index>(Child(menus, "index"));
        engine::GameObject& head = Child(menus, "head");
        BuildHead(head);
        engine::GameObject& hud = Child(root, "hud");
        auto& run = BuildHud(hud);
        hud.SetActive(false);
        engine::GameObject& countdown = Child(root, "countdown");
        // "go" comes first so that each number's label sits at the child index of the same value,
        // "3" at index 3.
        for (const char* name : {"go", "1", "2", "3"})
            Child(countdown, name).SetActive(false);
        auto& timer = With<motoway::UI_readyTimer>(countdown);
        countdown.SetActive(false);

        // Added once its parts exist; its fields are then filled before the first frame runs.
        core = &root.AddComponent<motoway::UI_core>();
        core->head = head.GetComponent<motoway::UI_head>();
        core->index = index;
        core->run = run;
        core->readyTimer = timer;
        core->bullerframe = e.resources().Load(kPopupTemplate);
        core->scenelist = scenes;
    });
    // The scene is built before this call returns, so `core` is set by the time it is dereferenced
    // below.
    engine().LoadSceneNow("first");
    Frame();
    return *core;
}

// The default step of 1/64 s is exact in binary, so sums stay exact: 64 frames make 1 second
// without rounding error.
void InterfaceFixture::Frame(int frames, double dt) {
    for (int i = 0; i < frames; ++i)
        engine().Step(dt);
}

engine::Text& InterfaceFixture::Label(const std::string& name, engine::Transform* parent) {
    return engine()
        .CreateGameObject<engine::RectTransform>(name, parent)
        .AddComponent<engine::Text>();
}

std::vector<motoway::UI_bullerframe*> InterfaceFixture::Popups() {
    std::vector<motoway::UI_bullerframe*> open;
    // Looks at direct children only. A closed pop-up can still be listed while its destruction is
    // pending, hence the check on destroying().
    for (engine::Transform* child : core->transform().children())
        if (auto* popup = child->gameObject().GetComponent<motoway::UI_bullerframe>())
            if (!child->gameObject().destroying()) open.push_back(popup);
    return open;
}

// An unset label or text widget gives a placeholder, so a comparison fails with a readable message
// instead of dereferencing null.
std::string InterfaceFixture::Shown(const engine::Ref<motoway::UI_text>& label) {
    return label && label->tex ? label->tex->text() : std::string("<none>");
}

} // namespace testing_support
