#include "app/run.h"

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "app/adverts.h"
#include "app/autoplay/autoplay_bot.h"
#include "app/level_save.h"
#include "app/save_command.h"
#include "app/state_dump.h"
#include "app/stop_signal.h"
#include "app/telemetry.h"
#include "content/content.h"
#include "engine/anim/animator_system.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/app_lifecycle.h"
#include "engine/platform/combined_input_backend.h"
#include "engine/platform/scripted_input_backend.h"
#include "engine/platform/sdl_input_backend.h"
#include "engine/platform/sdl_library.h"
#include "engine/platform/single_instance.h"
#include "engine/platform/window.h"
#include "engine/render/render_backend.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/sdk/deep_link_plugin.h"
#include "engine/ui/interface_setup.h"
#include "engine/ui/ui_renderer.h"
#include "game/data/data_manager.h"
#include "game/data/game_data.h"
#include "game/data/input_file.h"
#include "game/data/save_file.h"
#include "game/services/event_center.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kHeadlessFrameTime = 1.0 / 60.0;
// Scaled time is a sum of float frame times (relative error below 2^-23 per frame, frame time
// and time scale each rounded once), so "time >= S" needs this much relative slack to stop on
// the frame that reaches S rather than one frame late.
constexpr double kSecondsSlack = 2.5e-7;
const glm::vec4 kClearColour{0.05f, 0.06f, 0.08f, 1.f};

struct LoadedScript {
    std::vector<engine::ScriptAction> actions;
    std::string error; ///< one line, empty when the script is good
};

LoadedScript LoadScript(const std::filesystem::path& path) {
    LoadedScript out;
    // Only a regular file of sane size: /dev/zero would fill the memory, a FIFO hang the start,
    // and a folder read as an empty script.
    const motoway::InputFile file = motoway::ReadInputFile(path);
    if (file.status != motoway::InputFile::Status::Read) {
        out.error = "motoway: cannot read the script: " + file.error;
        return out;
    }
    engine::ScriptParseResult parsed = engine::ParseAutomationScript(file.text);
    if (!parsed.ok()) {
        out.error = engine::FormatScriptError(path.string(), *parsed.error);
        return out;
    }
    out.actions = std::move(parsed.actions);
    return out;
}

std::string SceneList(engine::Engine& engine) {
    std::string list;
    for (const std::string& name : engine.sceneManager().sceneNames())
        list += (list.empty() ? "" : ", ") + name;
    return list;
}

bool ReachedEnd(const AppOptions& o, engine::Engine& engine, const autoplay::AutoplayBot* bot) {
    if (bot && bot->finished()) return true;
    const engine::Time& t = engine.time();
    if (o.frames && t.frameCount() >= *o.frames) return true;
    if (o.seconds && t.frameCount() > 0 && t.timeAsDouble() >= *o.seconds * (1.0 - kSecondsSlack))
        return true;
    return StopSignalGuard::requested() || engine.quitRequested();
}

void InstallRenderer(engine::Engine& engine, const engine::Window* window) {
    std::unique_ptr<engine::RenderBackend> backend;
    if (window) {
        std::string why;
        backend = engine::CreateGlBackend(why);
        if (!backend) engine::Log::Warning("drawing nothing, no usable OpenGL: {}", why);
    }
    if (!backend) backend = engine::CreateNullBackend();
    auto& renderer = engine.AddSystem<engine::Renderer>(engine, std::move(backend));
    // The interface draws over the 3D pass.
    engine.AddSystem<engine::UiRenderer>(engine);
    if (window) renderer.setDrawableSize(window->drawableSize().x, window->drawableSize().y);
}

void InstallPlatform(engine::Engine& engine, const AppOptions& options) {
    engine::DesktopPlatformSettings settings;
    settings.dataFolder = options.dataDir;
    settings.version = std::string(Version());
    settings.forcedReachability = options.reachability;
    engine.SetPlatform(std::make_unique<engine::DesktopPlatformServices>(std::move(settings)));
    if (options.clock)
        engine.clock().SetFixed(*options.clock);
    else
        engine.clock().UseSystemClock();
}

void ShowFatalMessage(const char* text) {
    std::string why;
    const engine::SdlApi* sdl = engine::LoadSdl(&why);
    if (!sdl)
        engine::Log::Warning("no message box: {}", why);
    else if (sdl->SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Motoway cannot start", text,
                                           nullptr) != 0)
        engine::Log::Warning("no message box: {}", sdl->SDL_GetError());
}

/// Hands the backends' focus and pause changes to the game in the order it expects, and
/// passes a new window size on. `window` is null in a headless run.
void DeliverAppEvents(engine::AppLifecycle& lifecycle, engine::Window* window,
                      engine::Engine& engine) {
    engine::InputBackend* backend = engine.inputBackend();
    if (!backend) return;
    for (const engine::AppEvent& e : backend->TakeAppEvents()) {
        if (e.kind != engine::AppEvent::Kind::Resized) {
            lifecycle.Feed(e);
            continue;
        }
        engine.setScreenSize(e.width, e.height);
        if (auto* renderer = engine.GetSystem<engine::Renderer>(); renderer && window)
            renderer->setDrawableSize(window->drawableSize().x, window->drawableSize().y);
    }
}

std::filesystem::path RuntimeFolder() {
    const char* folder = std::getenv("XDG_RUNTIME_DIR");
    return folder ? folder : "";
}

// A second launch on a data folder a game already holds: it passes its link on and leaves,
// having touched nothing in the folder.
int LeaveToTheRunningGame(const AppOptions& options, const std::filesystem::path& runtimeFolder,
                          std::ostream& err) {
    if (!options.link) {
        err << "motoway: the game is already running on this data folder\n";
        return 1;
    }
    // Checked here too, so whoever clicked a bad link hears of it where they launched it.
    if (!engine::AcceptDeepLink(*options.link)) return 0;
    const std::string error =
        engine::HandOverToRunningGame(options.dataDir, runtimeFolder, *options.link);
    if (!error.empty()) {
        err << "motoway: the game is already running on this data folder, but the link could "
               "not be handed to it: "
            << error << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int Run(const AppOptions& given, std::ostream& err, const RunHooks& hooks) {
    AppOptions options = given;
    // Everything that can be wrong with the input is found before a window opens.
    std::unique_ptr<engine::ScriptedInputBackend> script;
    if (options.script) {
        LoadedScript loaded = LoadScript(*options.script);
        if (!loaded.error.empty()) {
            err << loaded.error << '\n';
            return 2;
        }
        // A script that lets the bot play makes a bot's run, and a bot's race is reported by
        // nobody.
        if (engine::HandsOverToAutoplay(loaded.actions)) options.telemetry = false;
        script = std::make_unique<engine::ScriptedInputBackend>(std::move(loaded.actions),
                                                                options.script->string());
    }

    // Outlives everything below that works in it, the engine and the folder's lock included.
    TemporaryDataFolder levelFolder;
    if (options.level) {
        std::string error;
        if (!levelFolder.Make(error)) {
            err << "motoway: --level: " << error << '\n';
            return 1;
        }
        options.dataDir = levelFolder.path();
    }

    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) {
        err << "motoway: cannot create the data folder '" << options.dataDir.string()
            << "': " << ec.message() << '\n';
        return 1;
    }
    // Before the engine, which loads the save: a second game must never touch it.
    const std::filesystem::path runtimeFolder = RuntimeFolder();
    engine::SingleInstance::Claim instance =
        engine::SingleInstance::Acquire(options.dataDir, runtimeFolder);
    switch (instance.outcome) {
    case engine::SingleInstance::Outcome::First:
        break;
    case engine::SingleInstance::Outcome::AlreadyRunning:
        return LeaveToTheRunningGame(options, runtimeFolder, err);
    case engine::SingleInstance::Outcome::Failed:
        err << "motoway: " << instance.error << '\n';
        return 1;
    }

    engine::EngineConfig config;
    config.headless = options.headless;
    config.screenWidth = options.width;
    config.screenHeight = options.height;
    if (options.seed) {
        config.seed = *options.seed;
    } else {
        std::random_device device;
        config.seed = (std::uint64_t{device()} << 32) ^ device();
    }
    config.assetsDir = options.assetsDir;

    // Declared before the engine so it closes after it: the engine's input backend talks to SDL.
    engine::Window window;
    engine::Engine eng(config);
    InstallPlatform(eng, options);
    InstallTelemetry(eng, options);
    InstallAdverts(eng, options);
    // The systems every scene relies on come before any content.
    eng.AddSystem<engine::PhysicsWorld>();
    eng.AddSystem<engine::AnimatorSystem>(eng);
    engine::InstallAudio(eng);
    engine::InstallInterface(eng);
    engine::ScriptedInputBackend* scriptDumps = script.get(); // the engine comes to own it
    const engine::ScriptedInputBackend::ClickResolver clickPoint = [&eng](std::string_view path) {
        return engine::InterfaceClickPoint(eng, path);
    };
    const autoplay::AutoplayBot::Settings botSettings{.doubleReward = options.autoplayDouble};
    if (script) {
        script->SetClickResolver(clickPoint);
        script->SetAutoplayHandler([&eng, clickPoint, botSettings] {
            return std::make_unique<autoplay::AutoplayBot>(eng, clickPoint, botSettings);
        });
    }
    std::unique_ptr<autoplay::AutoplayBot> bot;
    if (options.autoplay)
        bot = std::make_unique<autoplay::AutoplayBot>(eng, clickPoint, botSettings);
    const autoplay::AutoplayBot* botPlaying = bot.get(); // the engine comes to own it
    auto& deepLinks = eng.AddSystem<engine::DeepLinkPlugin>(eng);
    content::RegisterContent(eng);
    if (!eng.sceneManager().Has(options.scene)) {
        err << "motoway: --scene: no scene named '" << options.scene
            << "' (scenes: " << SceneList(eng) << ")\n";
        return 2;
    }
    engine::Log::Debug("random seed {}", config.seed);

    // A broken design table stops the game before anything runs on empty rows.
    if (auto tableError = motoway::CheckTables(eng.resources())) {
        err << "motoway: " << tableError->what() << '\n';
        if (!options.headless) ShowFatalMessage(tableError->what());
        return 1;
    }
    if (options.bike)
        if (auto unknown = UnknownBike(eng, *options.bike)) {
            err << "motoway: --bike: " << *unknown << '\n';
            return 2;
        }
    auto gameData = motoway::game_data::Bind(eng);
    auto eventBus = motoway::EventCenter::Bind(eng);
    try {
        motoway::game_data::Single(); // loads the save, or makes a new player
    } catch (const motoway::SaveAccessError& e) {
        // Not damage: the save may hold the player's progress, so nothing is touched.
        err << "motoway: the save cannot be read, nothing was changed: " << e.what() << '\n';
        return 1;
    }
    if (options.level)
        if (auto error = PrepareLevelSave(eng, *options.level, options.bike)) {
            err << "motoway: --level: " << *error << '\n';
            return 1;
        }

    engine::SdlInputBackend* sdl = nullptr;
    if (options.headless) {
        if (script) eng.SetInputBackend(std::move(script));
        if (bot) eng.SetInputBackend(std::move(bot));
    } else {
        std::string error;
        if (!window.Init({"Motoway", options.width, options.height, true}, error)) {
            err << "motoway: " << error << '\n';
            return 1;
        }
        const glm::ivec2 size = window.size();
        eng.setScreenSize(size.x, size.y);
        auto sources = std::make_unique<engine::CombinedInputBackend>();
        sdl = &sources->Add(std::make_unique<engine::SdlInputBackend>(size.x, size.y));
        if (script) sources->Add(std::move(script));
        if (bot) sources->Add(std::move(bot));
        eng.SetInputBackend(std::move(sources));
    }

    InstallRenderer(eng, sdl ? &window : nullptr);
    eng.LoadSceneNow(options.scene);
    if (options.link) deepLinks.Deliver(*options.link);
    // Declared after the engine, so it stops handing links to the plug-in before that goes.
    const engine::SingleInstance::Listener secondLaunches =
        instance.instance->Listen(engine::kMaxLinkBytes, [&deepLinks](std::string link) {
            deepLinks.Deliver(std::move(link));
        });
    AimTelemetry(eng, options);
    if (hooks.afterBoot) hooks.afterBoot(eng);

    bool screenshotTaken = false, screenshotFailed = false, dumpFailed = false;
    const bool fixedStep = options.headless || options.dt;
    const double fixedDt = options.dt.value_or(kHeadlessFrameTime);
    {
        StopSignalGuard stopSignal;
        engine::AppLifecycle lifecycle(
            [&eng](bool paused) { eng.BroadcastApplicationPause(paused); },
            [&eng](bool focused) { eng.BroadcastApplicationFocus(focused); });
        Clock::time_point last = Clock::now();
        while (!ReachedEnd(options, eng, botPlaying)) {
            const Clock::time_point start = Clock::now();
            const double dt =
                fixedStep ? fixedDt : std::chrono::duration<double>(start - last).count();
            last = start;

            if (sdl) window.BeginFrame(kClearColour);
            eng.Step(dt);
            const bool screenshotDue =
                options.screenshotFrame
                    ? eng.time().frameCount() >= *options.screenshotFrame
                    : eng.time().timeAsDouble() >= options.screenshotAt * (1.0 - kSecondsSlack);
            if (options.screenshot && !screenshotTaken && screenshotDue) {
                screenshotTaken = true;
                std::string error;
                if (!engine::SaveScreenshot(*eng.GetSystem<engine::Renderer>(), *options.screenshot,
                                            error)) {
                    err << "motoway: --screenshot: " << error << '\n';
                    screenshotFailed = true;
                }
            }
            if (sdl) window.Present();
            DeliverAppEvents(lifecycle, sdl ? &window : nullptr, eng);
            if (scriptDumps)
                for (const std::string& file : scriptDumps->TakeDumpRequests()) {
                    std::string error;
                    if (!WriteStateDump(eng, file, error)) {
                        err << "motoway: script dump: " << error << '\n';
                        dumpFailed = true;
                    }
                }
            if (hooks.afterFrame) hooks.afterFrame(eng);

            const int fps = eng.time().targetFrameRate();
            if (sdl && fps > 0)
                std::this_thread::sleep_until(start +
                                              std::chrono::duration_cast<Clock::duration>(
                                                  std::chrono::duration<double>(1.0 / fps)));
        }
    }

    if (options.screenshot && !screenshotTaken) {
        if (options.screenshotFrame)
            err << "motoway: --screenshot: the run ended before frame " << *options.screenshotFrame
                << '\n';
        else
            err << "motoway: --screenshot: the run ended before game time " << options.screenshotAt
                << " s\n";
        screenshotFailed = true;
    }
    if (options.dump) {
        std::string error;
        if (!WriteStateDump(eng, *options.dump, error)) {
            err << "motoway: " << error << '\n';
            return 1;
        }
    }
    return screenshotFailed || dumpFailed ? 1 : 0;
}

int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
         const RunHooks& hooks) {
    const DefaultPaths defaults = SystemDefaultPaths(args.empty() ? "" : args[0]);
    if (std::optional<int> code = RunSaveCommand(args, defaults, out, err)) return *code;
    ParsedCommandLine parsed = ParseCommandLine(args, defaults);
    if (!parsed.options) {
        out << parsed.out;
        if (!parsed.error.empty()) err << parsed.error << '\n';
        return parsed.exitCode;
    }
    return Run(*parsed.options, err, hooks);
}

} // namespace app
