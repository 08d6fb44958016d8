#include "engine/app/Application.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <iostream>
#include <memory>
#include <optional>

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#endif

#include "engine/app/FrameLimiter.h"
#include "engine/app/Script.h"
#include "engine/app/ScriptPlayer.h"
#include "engine/app/StopSignal.h"
#include "engine/app/UiDump.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Resources.h"
#include "engine/core/ShippedPages.h"
#include "engine/core/Storage.h"
#include "engine/graphics/FrameCollector.h"
#include "engine/graphics/ImageFile.h"
#include "engine/platform/GlRenderBackend.h"
#include "engine/platform/OpenAlAudioDevice.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiSurvey.h"
#include "engine/ui/UiSystem.h"

namespace engine {

nlohmann::json DumpState(Engine& engine, const GameHooks& hooks, std::string_view only) {
    const auto want = [only](std::string_view member) { return only.empty() || only == member; };
    nlohmann::json j = nlohmann::json::object();
    if (want("scene"))
        j["scene"] = engine.Scenes().ActiveScene().name;
    if (want("frame"))
        j["frame"] = engine.GetTime().FrameCount();
    if (want("gameTime"))
        j["gameTime"] = engine.GetTime().GameTime();
    if (want("timeScale"))
        j["timeScale"] = engine.GetTime().TimeScale();
    if (Resources* resources = Resources::Of(engine); resources && want("assets"))
        j["assets"] = resources->AssetsFolder().string();
    if (want("objects")) {
        nlohmann::json names = nlohmann::json::array();
        engine.ForEachObject([&](Object& o) {
            if (o.ActiveInHierarchy())
                names.push_back(o.Name());
        });
        j["objects"] = std::move(names);
    }
    if (want("ui")) {
        const UiSystem* ui = engine.GetService<UiSystem>();
        j["ui"] = ui ? DumpUi(SurveyUi(*ui)) : nlohmann::json::object();
    }
    if (want("game"))
        j["game"] = hooks.dumpGame ? hooks.dumpGame(engine) : nlohmann::json::object();
    if (want("profile")) {
        const StepProfile& profile = engine.Profile();
        nlohmann::json phases = nlohmann::json::object();
        const auto add = [&](const char* part, const PhaseTimes& times) {
            times.ForEach([&](const char* name, double ms) { phases[part][name] = ms; });
        };
        add("last", profile.last);
        add("sum", profile.sum);
        add("max", profile.max);
        phases["frames"] = profile.frames;
        j["profile"] = std::move(phases);
    }
    return j;
}

namespace {

// The default sound device, opened on a thread of its own where there are threads.
std::future<std::unique_ptr<OpenAlAudioDevice>> OpenSoundBeside() {
    OpenAlAudioDevice::PrepareOpen();
#if defined(__EMSCRIPTEN__)
    std::promise<std::unique_ptr<OpenAlAudioDevice>> now;
    now.set_value(OpenAlAudioDevice::Open());
    return now.get_future();
#else
    return std::async(std::launch::async, [] { return OpenAlAudioDevice::Open(); });
#endif
}

bool SaveScreenshot(RenderBackend& backend, const std::string& path) {
    PixelImage image;
    // The file is written only if the pixels could be read; either failure gives the same message.
    if (!backend.ReadPixels(image) || !WritePng(image, path)) {
        std::cerr << "quadrant: could not write the screenshot " << path << std::endl;
        return false;
    }
    return true;
}

// Everything the loop works with, in one place: the desktop runs its frames in a loop
// here; the browser calls Frame() from its animation-frame callback, after
// RunApplication has returned to it, so none of this may live on RunApplication's stack.
struct Session {
    Session(const AppOptions& o, const GameHooks& h) : options(o), hooks(h) {}

    // One frame: input, a script's or the bot's turn, a step, the drawing. False once
    // the run ends (the exit code is then in exitCode).
    bool Frame();
    // After the last frame: the closing screenshot and the engine's shutdown (the save).
    int Finish();
    int Begin();
    void OpenWindow();
    int StartRenderer();
    void BuildEngine(std::unique_ptr<OpenAlAudioDevice> opened);
    void SetUpGame();
    void LoadFirstScene();

    AppOptions options;
    GameHooks hooks;
    EngineOptions engineOptions;
    std::string windowError;
    std::optional<ScriptPlayer> script;
    std::optional<DataFolderLock> lock;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlRenderBackend> gl;
    std::unique_ptr<Engine> engine;
    UiSystem* ui = nullptr;
    glm::ivec2 size{0};
    std::chrono::steady_clock::time_point last;
    std::string pendingShot;
    FrameCollector frames;
    std::optional<FrameLimiter> limiter;
    int exitCode = 0;
#if defined(__EMSCRIPTEN__)
    // The browser's start-up: the stage the next frame runs, and the sound device opened
    // in one stage for the next.
    static constexpr int kStartStages = 6;
    int startStage = 0;
    std::unique_ptr<OpenAlAudioDevice> openedSound;
#endif
};

bool Session::Frame() {
    std::vector<PointerEvent> pointers;
    if (window) {
        PlatformEvents ev = window->PollEvents();
        if (ev.quitRequested)
            return false;
        if (ev.width > 0 && ev.height > 0)
            size = {ev.width, ev.height};
        if (ev.focusLost)
            engine->GetInput().ReportFocusLost();
        if (ev.backPressed)
            engine->GetInput().ReportBackPressed();
        for (const Key key : ev.keysPressed)
            engine->GetInput().ReportKeyPressed(key);
        pointers = std::move(ev.pointers);
    }
    ui->SetScreenSize(glm::vec2(size));
    if (script) {
        const ScriptStatus status = script->BeforeFrame(*engine, pointers, pendingShot);
        if (status != ScriptStatus::Running) {
            std::cerr << "quadrant: " << script->Failure() << std::endl;
            exitCode = status == ScriptStatus::ExpectFailed ? 1 : 2;
            return false;
        }
        // A screenshot asked for by the last command is drawn in one more frame.
        if (script->Finished() && pendingShot.empty() && options.frames < 0 && options.seconds < 0)
            return false;
    }
    if (options.autoplay && hooks.autoplay)
        hooks.autoplay(*engine, pointers);

    float dt = options.fixedStep;
    if (window && !options.alwaysFixedStep) {
        const auto now = std::chrono::steady_clock::now();
        dt = std::chrono::duration<float>(now - last).count();
        last = now;
    }
    engine->Step(dt, pointers);
    if (window && (!options.drawOnlyScreenshots || !pendingShot.empty())) {
        frames.Draw(*engine, *gl, size.x, size.y);
        window->SwapBuffers();
        if (limiter)
            limiter->AfterSwap();
        if (!pendingShot.empty()) {
            if (!SaveScreenshot(*gl, pendingShot))
                exitCode = 1;
            pendingShot.clear();
        }
    }
    // Ctrl-C ends the run like closing the window: after this frame, with a save.
    if (engine->QuitRequested() || StopSignalled())
        return false;
    if (options.frames >= 0 && engine->GetTime().FrameCount() >= options.frames)
        return false;
    if (options.seconds >= 0 && engine->GetTime().UnscaledTime() >= options.seconds)
        return false;
    return true;
}

int Session::Finish() {
    if (window && !options.screenshot.empty()) {
        if (options.drawOnlyScreenshots)
            frames.Draw(*engine, *gl, size.x, size.y);
        if (!SaveScreenshot(*gl, options.screenshot))
            exitCode = 1;
    }
    engine->Shutdown();
    return exitCode;
}

// The start-up, in the stages the browser spreads over its first frames. Each returns
// the exit code when the run cannot go on, -1 otherwise.
int Session::Begin() {
    if (!options.script.empty()) {
        ScriptParseResult parsed = LoadScript(options.script);
        if (!parsed.Ok()) {
            std::cerr << "quadrant: " << parsed.error << std::endl;
            return 2;
        }
        script.emplace(
            std::move(parsed.commands),
            [this](Engine& e, std::string_view only) { return DumpState(e, hooks, only); },
            std::cout);
    }
    InstallStopSignals();

    engineOptions.seed = options.seed;
    engineOptions.dataFolder = options.dataDir.empty() ? DefaultDataFolder() : options.dataDir;
    // One copy of the game owns a data folder, so two never save over each other; a
    // second copy says so before it opens a window. The lock outlives the engine, whose
    // shutdown writes the last save.
    if (!engineOptions.dataFolder.empty())
        lock.emplace(engineOptions.dataFolder);
    if (lock && lock->GetState() == DataFolderLock::State::InUse) {
        std::cerr << "quadrant: the data folder " << engineOptions.dataFolder.string()
                  << " is in use by another copy of the game" << std::endl;
        return 2;
    }
    if (lock && !lock->Held())
        std::cerr << "quadrant: cannot lock the data folder (" << lock->Error() << ")" << std::endl;
    return -1;
}

void Session::OpenWindow() {
    if (options.headless)
        return;
    WindowOptions wo;
    wo.width = options.width;
    wo.height = options.height;
    wo.vsync = options.vsync;
    wo.hidden = options.hiddenWindow;
    window = SdlWindow::Create(wo, &windowError);
}

int Session::StartRenderer() {
    if (!options.headless) {
        if (window)
            gl = GlRenderBackend::Create(&windowError);
        if (!window || !gl) {
            std::cerr << "quadrant: no window (" << windowError << "); running headless"
                      << std::endl;
            gl.reset();
            window.reset();
        }
    }
    // Pictures need the window: refuse at once rather than run without them.
    if (!window && !options.screenshot.empty()) {
        std::cerr << "quadrant: --screenshot needs a window, and this run has none" << std::endl;
        return 2;
    }
    if (const ScriptCommand* shot = script ? script->FirstScreenshot() : nullptr; shot && !window) {
        std::cerr << "quadrant: script line " << shot->line
                  << ": screenshot needs a window, and this run has none" << std::endl;
        return 2;
    }
    return -1;
}

void Session::BuildEngine(std::unique_ptr<OpenAlAudioDevice> opened) {
    engine = std::make_unique<Engine>(engineOptions);
    ui = &UiSystem::Install(*engine);
    RenderSystem& render = RenderSystem::Install(*engine);
    render.SeedEffects(options.seed);
    // Sound only with a window; a machine without a sound card plays on, silently.
    std::unique_ptr<AudioDevice> sound;
    if (window) {
        sound = std::move(opened);
        if (!sound)
            std::cerr << "quadrant: no sound device; playing silently" << std::endl;
    }
    if (!sound)
        sound = std::make_unique<NullAudioDevice>();
    AudioSystem::Install(*engine, std::move(sound));
    // Pages that ship with the game open in the system browser from a window; a
    // headless run only logs them.
    ShippedPages::Browser browser;
    if (window)
        browser = [w = window.get()](const std::string& url) { return w->OpenFileUrl(url); };
    ShippedPages::Install(*engine, std::move(browser));
    size = window ? window->DrawableSize() : glm::ivec2(options.width, options.height);
    ui->SetScreenSize(glm::vec2(size));
}

void Session::SetUpGame() {
    if (hooks.setup)
        hooks.setup(*engine);
}

void Session::LoadFirstScene() {
    engine->Scenes().LoadNow(0);
    last = std::chrono::steady_clock::now();
}

#if defined(__EMSCRIPTEN__)
// The page's one session: the browser's frame callback and the page's hooks reach it.
Session* browserSession = nullptr;

// One stage of the start-up per animation frame, so the page keeps drawing its loading
// bar, then the game's frames.
void BrowserFrame(void* arg) {
    auto* session = static_cast<Session*>(arg);
    Session& s = *session;
    int code = -1;
    switch (s.startStage) {
        case 0:
            s.OpenWindow();
            break;
        case 1:
            code = s.StartRenderer();
            break;
        case 2:
            if (!s.options.headless)
                s.openedSound = OpenSoundBeside().get();
            break;
        case 3:
            s.BuildEngine(std::move(s.openedSound));
            break;
        case 4:
            s.SetUpGame();
            break;
        case 5:
            s.LoadFirstScene();
            break;
        default:
            if (!s.Frame()) {
                emscripten_cancel_main_loop();
                s.Finish();
            }
            return;
    }
    ++s.startStage;
    if (code >= 0)
        emscripten_cancel_main_loop();
}
#endif

}  // namespace

int RunApplication(const AppOptions& options, const GameHooks& hooks) {
    auto session = std::make_unique<Session>(options, hooks);
    Session& s = *session;
    if (const int code = s.Begin(); code >= 0)
        return code;
#if defined(__EMSCRIPTEN__)
    // The browser paces the frames (its animation frame), and a loop here would never
    // let the page draw: the session lives on, called once a frame, after this returns.
    browserSession = session.release();
    emscripten_set_main_loop_arg(BrowserFrame, browserSession, 0, 0);
    return 0;
#else
    // Opening the sound device takes about as long as a good part of the window's
    // start-up and needs nothing from it, so it runs beside it.
    std::future<std::unique_ptr<OpenAlAudioDevice>> openingSound;
    if (!options.headless)
        openingSound = OpenSoundBeside();
    s.OpenWindow();
    if (const int code = s.StartRenderer(); code >= 0)
        return code;
    s.BuildEngine(openingSound.valid() ? openingSound.get() : nullptr);
    s.SetUpGame();
    s.LoadFirstScene();

    s.limiter.emplace(s.window ? s.window->RefreshRate() : SdlWindow::kDefaultRefreshRate);
    while (s.Frame()) {
    }
    return s.Finish();
#endif
}

#if defined(__EMSCRIPTEN__)
// For the page's loading bar: the share of the start-up done (1 once the game runs),
// and the frames the game has run.
extern "C" EMSCRIPTEN_KEEPALIVE double quadrant_startup() {
    return browserSession == nullptr ? 0.0
                                     : std::min(browserSession->startStage, Session::kStartStages) /
                                           static_cast<double>(Session::kStartStages);
}

extern "C" EMSCRIPTEN_KEEPALIVE double quadrant_frames() {
    if (browserSession == nullptr || !browserSession->engine)
        return 0.0;
    return static_cast<double>(browserSession->engine->GetTime().FrameCount());
}

// The page's automation hook: the same JSON state as a script's dump, or null before
// the game has started.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quadrant_dump() {
    static std::string text;
    if (browserSession == nullptr || quadrant_startup() < 1.0)
        return nullptr;
    text = DumpState(*browserSession->engine, browserSession->hooks).dump();
    return text.c_str();
}
#endif

}  // namespace engine
