// Our CPU per frame (a backend that throws the draws away) of the reward screens: the results
// screen counting its bonus up on a small canvas, and the achievements page's 36 trophy rows with
// the trophy rig on, every row's cooldown changing every frame (the worst case: each label and
// bar is rebuilt each frame; in the game the cooldowns tick once a second).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/interface_engine.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/interface_setup.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_renderer.h"
#include "game/data/game_data.h"
#include "game/race/ui_win.h"
#include "game/road/jiangbei.h"
#include "game/road/jiangbei_cube.h"
#include "game/services/event_center.h"
#include "game/ui/success_model.h"

namespace {

using engine::GameObject;
using engine::RectTransform;

// Adjacent literals join into one text, so each row needs its own \n. The first row names the
// columns, and the values below must keep that order.
constexpr const char* kLevels = "Id,Time,Distance,Money,BaseMoney,Cardensity,Propdensity\n"
                                "1,60,800,200,100,80,150\n"
                                "2,70,1000,250,120,85,160\n";
constexpr const char* kBikes = "Id,Name,Modelurl,Showimg,Money,Maxsspeed,Addspeed\n"
                               "1,One,Bikes/one,s,0,100,100\n";
// The literal is split in the middle of the header, not at a row's end: "Russian" is the ninth
// column, and row 1001 has nine values to match.
constexpr const char* kTexts = "Id,English,Germany,Korean,Chinese,Japanese,Arabic,Portugal,"
                               "Russian\n1001,PLAY,SPIELEN,k,c,j,a,p,r\n";
// Sizes the rig's cameras, the cooldown list and the rows alike; row ids run from 0 to 35, one for
// each cooldown entry.
constexpr int kTrophies = 36;

/// A canvas on an engine with the game data on a save folder of its own and the event bus.
class RewardCanvas {
public:
    // The tables are registered in the callback handed to the base engine, and the canvas is built
    // in the body, once `m_base` and `m_engine` are ready.
    RewardCanvas()
        : m_base("rewards-bench",
                 [](engine::Engine& e) {
                     auto& res = e.resources();
                     res.RegisterText("Datas/LevelData", kLevels);
                     res.RegisterText("Datas/CarData", kBikes);
                     res.RegisterText("Datas/LanguageData", kTexts);
                 }),
          m_engine(&m_base.engine()) {
        GameObject& root = m_engine->CreateGameObject<RectTransform>("Canvas");
        root.AddComponent<engine::CanvasScaler>();
        root.AddComponent<engine::Canvas>();
        canvas = &root;
    }

    engine::Engine& engine() { return *m_engine; }
    /// Draw calls of the last frame's interface, over all canvases.
    double draws() const {
        // Needs a UiRenderer among the engine's systems, as the pointer is used unchecked. The
        // count still works with a backend that throws draws away, which lets the benchmarks tell
        // an empty screen from a fast one.
        double n = 0;
        for (int calls : m_engine->GetSystem<engine::UiRenderer>()->drawCallsPerCanvas())
            n += calls;
        return n;
    }
    void Step() { m_engine->Step(1.0 / 60.0); }

    GameObject& Rect(GameObject& parent, const std::string& name, engine::Vector2 at,
                     engine::Vector2 size) {
        // Creating the object with a RectTransform is what makes the unchecked GetComponent below
        // valid. The returned reference belongs to the engine and must not outlive this canvas.
        GameObject& obj = m_engine->CreateGameObject<RectTransform>(name, &parent.transform());
        auto& rt = *obj.GetComponent<RectTransform>();
        rt.setAnchoredPosition(at);
        rt.setSizeDelta(size);
        return obj;
    }
    engine::Text& Label(GameObject& parent, const std::string& name, engine::Vector2 at) {
        auto& label = Rect(parent, name, at, {240.f, 60.f}).AddComponent<engine::Text>();
        label.setFontSize(36);
        return label;
    }
    engine::Image& Picture(GameObject& parent, const std::string& name, engine::Vector2 at) {
        auto& image = Rect(parent, name, at, {80.f, 80.f}).AddComponent<engine::Image>();
        // All pictures share the one sprite, so no image brings a texture of its own.
        image.setSprite(m_sprite);
        return image;
    }

    GameObject* canvas = nullptr;

private:
    // Must stay ahead of `m_engine`, which is initialised from it. Members are destroyed in
    // reverse order, so the sprite is released before the engine.
    bench::InterfaceEngine m_base;
    engine::Engine* m_engine;
    std::shared_ptr<engine::Sprite> m_sprite =
        engine::SpriteOf(engine::Texture2D::Create(16, 16), "s");
};

// Builds one camera per trophy, each with its own 64×64 target and an empty "trophy" child, and
// leaves every camera inactive. The caller then switches the rig on or off through `setactive`.
motoway::jiangbei_cube& TrophyRig(engine::Engine& e) {
    GameObject& rigObject = e.CreateGameObject("trophy rig");
    auto& rig = rigObject.AddComponent<motoway::jiangbei_cube>();
    for (int i = 0; i < kTrophies; ++i) {
        GameObject& camera = e.CreateGameObject("camera", &rigObject.transform());
        camera.AddComponent<engine::Camera>().setTargetTexture(
            engine::RenderTexture::Create(64, 64));
        e.CreateGameObject("trophy", &camera.transform());
        camera.SetActive(false);
    }
    return rig;
}

void BM_ResultsScreenCountingUp(benchmark::State& state) {
    RewardCanvas s;
    GameObject& screen = s.Rect(*s.canvas, "win", {}, {900.f, 520.f});
    // Inactive while the component is added and its references are filled in; `open` below calls
    // active() only once they are all set.
    screen.SetActive(false);
    auto& win = screen.AddComponent<motoway::UI_win>();
    GameObject& stars = s.Rect(screen, "stars", {0.f, 150.f}, {400.f, 100.f});
    for (int i = 0; i < 3; ++i)
        s.Picture(stars, "star", {-120.f + 120.f * i, 0.f});
    win.starobj = stars.transform();
    win.money = s.Label(screen, "money", {0.f, 0.f});
    win.showdistance = s.Label(screen, "distance", {0.f, -80.f});
    win.get = s.Picture(screen, "get", {-150.f, -200.f}).gameObject();
    win.double_ = s.Picture(screen, "double", {150.f, -200.f}).gameObject();
    // The record belongs to a singleton that outlives this canvas, so `open` sets the fields it
    // relies on each time and does not trust what an earlier opening or run left there.
    motoway::userdata& record = motoway::game_data::Single().userdata;
    const auto open = [&] {
        record.leverStar = {2}; // a replay of level 1: the same row pays each time
        record.nowlevel = 0;
        win.active();
        screen.transform().setPosition({0.f, 0.f, 250.f});
        win.wakeup();
    };
    // The first opening and its first frame happen before timing starts, so building the screen is
    // not measured as a count-up frame.
    open();
    s.Step();
    for (auto _ : state) {
        // The library chooses the number of iterations, which can outlast one count-up. Reopening
        // as soon as the count ends keeps the timed frames on a screen that is still counting.
        if (!win.countingUp()) {
            // Opening records the clear and writes the save: not part of a count-up frame.
            state.PauseTiming();
            open();
            state.ResumeTiming();
        }
        s.Step();
    }
    state.counters["stars"] = win.starnum;
    state.counters["draws"] = s.draws();
    // A screen that drew nothing would report a flattering time, so the run is marked as failed
    // instead.
    if (s.draws() == 0) state.SkipWithError("the results screen drew nothing");
}
BENCHMARK(BM_ResultsScreenCountingUp)->Unit(benchmark::kMicrosecond);

void BM_TrophyRowsWithEveryCooldownChanging(benchmark::State& state) {
    RewardCanvas s;
    motoway::jiangbei_cube& rig = TrophyRig(s.engine());
    rig.setactive(state.range(1) != 0);
    motoway::userdata& record = motoway::game_data::Single().userdata;
    // Assigned anew on every run, since the singleton keeps the list that an earlier run counted
    // down. It needs an entry for each row id.
    record.List_TrophyTime.assign(kTrophies, 300.f);
    GameObject& page = s.Rect(*s.canvas, "achievements", {}, {1800.f, 900.f});
    for (int b = 0; b < kTrophies; ++b) {
        // Eight columns, with the row from integer division: b = 35 is column 3 of row 4, so x =
        // -800 + 660 = -140 and y = 380 - 680 = -300. Steps of 220 and 170 leave gaps between rows
        // of 200 × 160.
        const engine::Vector2 at(-800.f + 220.f * static_cast<float>(b % 8),
                                 380.f - 170.f * static_cast<float>(b / 8));
        GameObject& obj = s.Rect(page, "row", at, {200.f, 160.f});
        auto& row = obj.AddComponent<motoway::successModel>();
        row.id = b;
        row.state = 1;
        GameObject& earned = s.Rect(obj, "earned", {}, {200.f, 160.f});
        // Both the earned and the not-earned page are built and wired for every row, and all
        // references are set before the first Step.
        row.page_getmoney = earned;
        row.getmoney_getbutton =
            s.Picture(earned, "collect", {0.f, -50.f}).gameObject().AddComponent<engine::Button>();
        row.lasttime = s.Label(earned, "cooldown", {0.f, -20.f});
        row.jindu = s.Picture(earned, "bar", {0.f, 10.f});
        row.addmoney = s.Label(earned, "money", {0.f, 40.f});
        row.jiangbei =
            s.Rect(obj, "render", {0.f, 60.f}, {80.f, 80.f}).AddComponent<engine::RawImage>();
        GameObject& notEarned = s.Rect(obj, "not earned", {}, {200.f, 160.f});
        row.page_notget = notEarned;
        row.notget_text = s.Label(notEarned, "level", {});
    }
    // The first frame, which has every label and bar to build, is kept out of the timing.
    s.Step();
    const bool changing = state.range(0) != 0;
    for (auto _ : state) {
        // The cooldowns are changed here before the step, so the frame that follows already sees
        // the new values. The subtraction is timed too, but it is only 36 floats.
        if (changing)
            for (float& left : record.List_TrophyTime)
                left -= 1.f / 60.f;
        s.Step();
    }
    state.counters["rows"] = kTrophies;
    state.counters["draws"] = s.draws();
    if (s.draws() == 0) state.SkipWithError("the rows drew nothing");
}
// The first argument turns changing cooldowns on, the second the rig. Comparing {1, 1} with {0, 1}
// gives the cost of the changing rows, and {0, 1} with {0, 0} the cost of the rig.
BENCHMARK(BM_TrophyRowsWithEveryCooldownChanging)
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({0, 0})
    ->Unit(benchmark::kMicrosecond);

} // namespace
