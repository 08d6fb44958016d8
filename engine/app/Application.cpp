#include "engine/app/Application.h"

#include <chrono>
#include <cstdio>
#include <future>
#include <iostream>

#include "engine/app/FrameLimiter.h"
#include "engine/app/Script.h"
#include "engine/app/StopSignal.h"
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
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"

namespace engine {

nlohmann::json DumpState(Engine& engine, const GameHooks& hooks) {
    nlohmann::json j;
    j["scene"] = engine.Scenes().ActiveScene().name;
    j["frame"] = engine.GetTime().FrameCount();
    j["gameTime"] = engine.GetTime().GameTime();
    j["timeScale"] = engine.GetTime().TimeScale();
    if (Resources* resources = Resources::Of(engine))
        j["assets"] = resources->AssetsFolder().string();
    nlohmann::json names = nlohmann::json::array();
    engine.ForEachObject([&](Object& o) {
        if (o.ActiveInHierarchy())
            names.push_back(o.Name());
    });
    j["objects"] = std::move(names);
    j["game"] = hooks.dumpGame ? hooks.dumpGame(engine) : nlohmann::json::object();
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
    return j;
}

namespace {

enum class ScriptStatus { Running, ExpectFailed, Error };

// Runs the script's commands between frames: it turns taps and presses into pointer
// events for the coming frames and tells the loop how many frames to run.
class ScriptPlayer {
public:
    ScriptPlayer(std::vector<ScriptCommand> commands, const GameHooks& hooks)
        : commands_(std::move(commands)), hooks_(hooks) {}

    bool Finished() const { return next_ >= commands_.size() && framesLeft_ == 0 && !waiting_; }

    // The first screenshot command, if any: it needs a window.
    const ScriptCommand* FirstScreenshot() const {
        for (const ScriptCommand& c : commands_) {
            if (c.kind == ScriptCommand::Kind::Screenshot)
                return &c;
        }
        return nullptr;
    }

    // Called before each frame; fills this frame's pointer events. Anything but
    // Running stops the script (the reason is printed).
    ScriptStatus BeforeFrame(Engine& engine, std::vector<PointerEvent>& pointers,
                             std::string& screenshot) {
        pointers.insert(pointers.end(), pendingUps_.begin(), pendingUps_.end());
        pendingUps_.clear();
        if (framesLeft_ > 0) {
            --framesLeft_;
            return ScriptStatus::Running;
        }
        if (waiting_) {
            if (engine.GetTime().UnscaledTime() + 1e-9 < waitUntil_)
                return ScriptStatus::Running;
            waiting_ = false;
        }
        while (next_ < commands_.size()) {
            const ScriptCommand& c = commands_[next_++];
            switch (c.kind) {
                case ScriptCommand::Kind::Dump:
                    std::cout << DumpState(engine, hooks_).dump() << std::endl;
                    break;
                case ScriptCommand::Kind::Expect:
                    if (auto failure = CheckExpect(c, DumpState(engine, hooks_))) {
                        std::cerr << "quadrant: " << *failure << std::endl;
                        return ScriptStatus::ExpectFailed;
                    }
                    break;
                case ScriptCommand::Kind::Screenshot:
                    screenshot = c.argument;
                    break;
                case ScriptCommand::Kind::Frames:
                    if (c.frames == 0)
                        break;
                    framesLeft_ = c.frames - 1;  // this frame is the first
                    return ScriptStatus::Running;
                case ScriptCommand::Kind::Wait:
                    waitUntil_ = engine.GetTime().UnscaledTime() + c.seconds;
                    if (c.seconds <= 0.0)
                        break;
                    waiting_ = true;
                    return ScriptStatus::Running;
                case ScriptCommand::Kind::Tap:
                    Tap(c.point, pointers);
                    return ScriptStatus::Running;
                case ScriptCommand::Kind::Press: {
                    Object* o = engine.Find(c.argument);
                    Widget* w = o ? o->GetComponent<Widget>() : nullptr;
                    if (!w) {
                        std::cerr << "quadrant: script line " << c.line
                                  << ": press: no active widget object named '"
                                  << Shortened(c.argument, 40) << "'" << std::endl;
                        return ScriptStatus::Error;
                    }
                    Tap(w->ScreenRect().Center(), pointers);
                    return ScriptStatus::Running;
                }
            }
        }
        return ScriptStatus::Running;
    }

private:
    void Tap(glm::vec2 at, std::vector<PointerEvent>& pointers) {
        const std::int64_t id = 1000 + static_cast<std::int64_t>(next_);
        pointers.push_back(PointerEvent{PointerAction::Down, id, at, false});
        pendingUps_.push_back(PointerEvent{PointerAction::Up, id, at, false});
    }

    std::vector<ScriptCommand> commands_;
    const GameHooks& hooks_;
    std::size_t next_ = 0;
    std::int64_t framesLeft_ = 0;
    bool waiting_ = false;
    double waitUntil_ = 0.0;
    std::vector<PointerEvent> pendingUps_;
};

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

int RunApplication(const AppOptions& options, const GameHooks& hooks) {
    std::optional<ScriptPlayer> script;
    if (!options.script.empty()) {
        ScriptParseResult parsed = LoadScript(options.script);
        if (!parsed.Ok()) {
            std::cerr << "quadrant: " << parsed.error << std::endl;
            return 2;
        }
        script.emplace(std::move(parsed.commands), hooks);
    }
    InstallStopSignals();

    EngineOptions eo;
    eo.seed = options.seed;
    eo.dataFolder = options.dataDir.empty() ? DefaultDataFolder() : options.dataDir;
    // One copy of the game owns a data folder, so two never save over each other; a
    // second copy says so before it opens a window. The lock outlives the engine, whose
    // shutdown writes the last save.
    std::optional<DataFolderLock> lock;
    if (!eo.dataFolder.empty())
        lock.emplace(eo.dataFolder);
    if (lock && lock->GetState() == DataFolderLock::State::InUse) {
        std::cerr << "quadrant: the data folder " << eo.dataFolder.string()
                  << " is in use by another copy of the game" << std::endl;
        return 2;
    }
    if (lock && !lock->Held())
        std::cerr << "quadrant: cannot lock the data folder (" << lock->Error() << ")" << std::endl;

    // Opening the sound device takes about as long as a good part of the window's
    // start-up and needs nothing from it, so it runs beside it.
    std::future<std::unique_ptr<OpenAlAudioDevice>> openingSound;
    if (!options.headless)
        openingSound = OpenSoundBeside();

    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlRenderBackend> gl;
    if (!options.headless) {
        WindowOptions wo;
        wo.width = options.width;
        wo.height = options.height;
        wo.vsync = options.vsync;
        wo.hidden = options.hiddenWindow;
        std::string error;
        window = SdlWindow::Create(wo, &error);
        if (window)
            gl = GlRenderBackend::Create(&error);
        if (!window || !gl) {
            std::cerr << "quadrant: no window (" << error << "); running headless" << std::endl;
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

    Engine engine(eo);
    UiSystem& ui = UiSystem::Install(engine);
    RenderSystem& render = RenderSystem::Install(engine);
    render.SeedEffects(options.seed);
    // Sound only with a window; a machine without a sound card plays on, silently.
    std::unique_ptr<AudioDevice> sound;
    std::unique_ptr<OpenAlAudioDevice> opened = openingSound.valid() ? openingSound.get() : nullptr;
    if (window) {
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
    if (window)
        browser = [w = window.get()](const std::string& url) { return w->OpenFileUrl(url); };
    ShippedPages::Install(engine, std::move(browser));
    glm::ivec2 size = window ? window->DrawableSize() : glm::ivec2(options.width, options.height);
    ui.SetScreenSize(glm::vec2(size));
    if (hooks.setup)
        hooks.setup(engine);
    engine.Scenes().LoadNow(0);

    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    std::string pendingShot;
    FrameCollector frames;
    FrameLimiter limiter(window ? window->RefreshRate() : SdlWindow::kDefaultRefreshRate);
    int exitCode = 0;
    for (;;) {
        std::vector<PointerEvent> pointers;
        if (window) {
            PlatformEvents ev = window->PollEvents();
            if (ev.quitRequested)
                break;
            if (ev.width > 0 && ev.height > 0)
                size = {ev.width, ev.height};
            pointers = std::move(ev.pointers);
        }
        ui.SetScreenSize(glm::vec2(size));
        if (script) {
            const ScriptStatus status = script->BeforeFrame(engine, pointers, pendingShot);
            if (status != ScriptStatus::Running) {
                exitCode = status == ScriptStatus::ExpectFailed ? 1 : 2;
                break;
            }
            // A screenshot asked for by the last command is drawn in one more frame.
            if (script->Finished() && pendingShot.empty() && options.frames < 0 &&
                options.seconds < 0)
                break;
        }
        if (options.autoplay && hooks.autoplay)
            hooks.autoplay(engine, pointers);

        float dt = options.fixedStep;
        if (window && !options.alwaysFixedStep) {
            const auto now = Clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        engine.Step(dt, pointers);
        if (window) {
            frames.Draw(engine, *gl, size.x, size.y);
            window->SwapBuffers();
            limiter.AfterSwap();
            if (!pendingShot.empty()) {
                if (!SaveScreenshot(*gl, pendingShot))
                    exitCode = 1;
                pendingShot.clear();
            }
        }
        // Ctrl-C ends the run like closing the window: after this frame, with a save.
        if (engine.QuitRequested() || StopSignalled())
            break;
        if (options.frames >= 0 && engine.GetTime().FrameCount() >= options.frames)
            break;
        if (options.seconds >= 0 && engine.GetTime().UnscaledTime() >= options.seconds)
            break;
    }
    if (window && !options.screenshot.empty() && !SaveScreenshot(*gl, options.screenshot))
        exitCode = 1;
    engine.Shutdown();
    return exitCode;
}

}  // namespace engine
