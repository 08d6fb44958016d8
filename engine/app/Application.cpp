#include "engine/app/Application.h"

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
    if (!backend.ReadPixels(image) || !WritePng(image, path)) {
        std::cerr << "quadrant: could not write the screenshot " << path << std::endl;
        return false;
    }
    return true;
}

}  // namespace

namespace {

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

    AppOptions options;
    GameHooks hooks;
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

#if defined(__EMSCRIPTEN__)
// The page's one session: the browser's frame callback and the page's automation hook
// reach it here.
Session* browserSession = nullptr;

void BrowserFrame(void* arg) {
    auto* session = static_cast<Session*>(arg);
    if (!session->Frame()) {
        emscripten_cancel_main_loop();
        session->Finish();
    }
}
#endif

}  // namespace

int RunApplication(const AppOptions& options, const GameHooks& hooks) {
    auto session = std::make_unique<Session>(options, hooks);
    Session& s = *session;
    if (!options.script.empty()) {
        ScriptParseResult parsed = LoadScript(options.script);
        if (!parsed.Ok()) {
            std::cerr << "quadrant: " << parsed.error << std::endl;
            return 2;
        }
        s.script.emplace(
            std::move(parsed.commands),
            [&s](Engine& e, std::string_view only) { return DumpState(e, s.hooks, only); },
            std::cout);
    }
    InstallStopSignals();

    EngineOptions eo;
    eo.seed = options.seed;
    eo.dataFolder = options.dataDir.empty() ? DefaultDataFolder() : options.dataDir;
    // One copy of the game owns a data folder, so two never save over each other; a
    // second copy says so before it opens a window. The lock outlives the engine, whose
    // shutdown writes the last save.
    if (!eo.dataFolder.empty())
        s.lock.emplace(eo.dataFolder);
    if (s.lock && s.lock->GetState() == DataFolderLock::State::InUse) {
        std::cerr << "quadrant: the data folder " << eo.dataFolder.string()
                  << " is in use by another copy of the game" << std::endl;
        return 2;
    }
    if (s.lock && !s.lock->Held())
        std::cerr << "quadrant: cannot lock the data folder (" << s.lock->Error() << ")"
                  << std::endl;

    // Opening the sound device takes about as long as a good part of the window's
    // start-up and needs nothing from it, so it runs beside it.
    std::future<std::unique_ptr<OpenAlAudioDevice>> openingSound;
    if (!options.headless)
        openingSound = OpenSoundBeside();

    if (!options.headless) {
        WindowOptions wo;
        wo.width = options.width;
        wo.height = options.height;
        wo.vsync = options.vsync;
        wo.hidden = options.hiddenWindow;
        std::string error;
        s.window = SdlWindow::Create(wo, &error);
        if (s.window)
            s.gl = GlRenderBackend::Create(&error);
        if (!s.window || !s.gl) {
            std::cerr << "quadrant: no window (" << error << "); running headless" << std::endl;
            s.gl.reset();
            s.window.reset();
        }
    }
    // Pictures need the window: refuse at once rather than run without them.
    if (!s.window && !options.screenshot.empty()) {
        std::cerr << "quadrant: --screenshot needs a window, and this run has none" << std::endl;
        return 2;
    }
    if (const ScriptCommand* shot = s.script ? s.script->FirstScreenshot() : nullptr;
        shot && !s.window) {
        std::cerr << "quadrant: script line " << shot->line
                  << ": screenshot needs a window, and this run has none" << std::endl;
        return 2;
    }

    s.engine = std::make_unique<Engine>(eo);
    Engine& engine = *s.engine;
    s.ui = &UiSystem::Install(engine);
    RenderSystem& render = RenderSystem::Install(engine);
    render.SeedEffects(options.seed);
    // Sound only with a window; a machine without a sound card plays on, silently.
    std::unique_ptr<AudioDevice> sound;
    std::unique_ptr<OpenAlAudioDevice> opened = openingSound.valid() ? openingSound.get() : nullptr;
    if (s.window) {
        sound = std::move(opened);
        if (!sound)
            std::cerr << "quadrant: no sound device; playing silently" << std::endl;
    }
    if (!sound)
        sound = std::make_unique<NullAudioDevice>();
    AudioSystem::Install(engine, std::move(sound));
    // Pages that ship with the game open in the system browser from a window; a
    // headless run only logs them.
    ShippedPages::Browser browser;
    if (s.window)
        browser = [w = s.window.get()](const std::string& url) { return w->OpenFileUrl(url); };
    ShippedPages::Install(engine, std::move(browser));
    s.size = s.window ? s.window->DrawableSize() : glm::ivec2(options.width, options.height);
    s.ui->SetScreenSize(glm::vec2(s.size));
    if (hooks.setup)
        hooks.setup(engine);
    engine.Scenes().LoadNow(0);

    s.last = std::chrono::steady_clock::now();
#if defined(__EMSCRIPTEN__)
    // The browser paces the frames (its animation frame), and a loop here would never
    // let the page draw: the session lives on, called once a frame, after this returns.
    browserSession = session.release();
    emscripten_set_main_loop_arg(BrowserFrame, browserSession, 0, 0);
    return 0;
#else
    s.limiter.emplace(s.window ? s.window->RefreshRate() : SdlWindow::kDefaultRefreshRate);
    while (s.Frame()) {
    }
    return s.Finish();
#endif
}

#if defined(__EMSCRIPTEN__)
// The page's automation hook: the same JSON state as a script's dump, or null before
// the game has started.
extern "C" EMSCRIPTEN_KEEPALIVE const char* quadrant_dump() {
    static std::string text;
    if (browserSession == nullptr || !browserSession->engine)
        return nullptr;
    text = DumpState(*browserSession->engine, browserSession->hooks).dump();
    return text.c_str();
}
#endif

}  // namespace engine
