#include "engine/platform/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace engine {

namespace {
void Fail(std::string* error, const std::string& what) {
    if (error != nullptr) {
        *error = what + ": " + SDL_GetError();
    }
}

void RequestContext(bool openGlEs) {
#if defined(__EMSCRIPTEN__)
    openGlEs = true;  // the browser's WebGL 2 is OpenGL ES 3.0
#endif
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        openGlEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, openGlEs ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // Frames are drawn off-screen with their own depth buffer; the window needs none.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

constexpr const char* kNoDisplay = "no display found";

// Whether the video driver was chosen by the user (tests pick the offscreen one).
bool DriverRequested() {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    return driver != nullptr && *driver != '\0';
}

// Whether the desktop has a display server to talk to; asked before SDL starts, since
// its drivers print noise while looking for one that is not there.
bool DisplayAnnounced() {
#if defined(__linux__) && !defined(__ANDROID__)
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
#else
    return true;
#endif
}

// SDL's fallback drivers that show nothing on any screen.
bool Invisible(const char* driver) {
    return driver != nullptr &&
           (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// A portrait window taller than the screen is scaled down, keeping its shape.
glm::ivec2 FitToDisplay(int width, int height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        return {width, height};
    }
    const float scale =
        std::min({1.0f, 0.95f * static_cast<float>(usable.w) / static_cast<float>(width),
                  0.95f * static_cast<float>(usable.h) / static_cast<float>(height)});
    return {static_cast<int>(static_cast<float>(width) * scale),
            static_cast<int>(static_cast<float>(height) * scale)};
}
}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Create(const WindowOptions& options, std::string* error) {
    // The mouse reaches the game once, as the mouse: the engine's input makes a touch of
    // it, so SDL need not mirror presses as fingers (mirrored ones are dropped anyway).
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Without a display SDL would quietly fall back to a window nobody sees; unless that
    // was asked for, report that there is no display so the caller can run headless.
    const bool requested = DriverRequested();
    if (!requested && !DisplayAnnounced()) {
        if (error != nullptr)
            *error = kNoDisplay;
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Fail(error, "no video");
        return nullptr;
    }
    if (!requested && Invisible(SDL_GetCurrentVideoDriver())) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (error != nullptr)
            *error = kNoDisplay;
        return nullptr;
    }
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    RequestContext(options.openGlEs);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    const glm::ivec2 size = options.hidden ? glm::ivec2{options.width, options.height}
                                           : FitToDisplay(options.width, options.height);
    window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (window->window_ == nullptr) {
        Fail(error, "no window");
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (window->context_ == nullptr) {
        Fail(error, "no OpenGL context");
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->window_, window->context_);
    // Not every driver can turn vsync off or on; the game runs either way.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    return window;
}

SdlWindow::~SdlWindow() {
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

PlatformEvents SdlWindow::PollEvents() {
    PlatformEvents out;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        Translate(event, out);
    }
    return out;
}

// Moves and releases of a pointer that never went down here (pressed outside the
// window) are dropped, so the input only ever sees complete presses.
void SdlWindow::Pointer(PointerAction action, std::int64_t id, glm::vec2 position, bool isMouse,
                        PlatformEvents& out) {
    if (action != PointerAction::Down && down_.count(id) == 0) {
        return;
    }
    if (action == PointerAction::Down || action == PointerAction::Move) {
        down_[id] = position;
    } else {
        down_.erase(id);
    }
    out.pointers.push_back({action, id, position, isMouse});
}

void SdlWindow::CancelPointers(PlatformEvents& out) {
    for (const auto& [id, position] : down_) {
        out.pointers.push_back({PointerAction::Cancel, id, position, id == kMousePointerId});
    }
    down_.clear();
}

glm::vec2 SdlWindow::MouseToPixels(int x, int y) const {
    int windowWidth = 1;
    int windowHeight = 1;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    const glm::vec2 drawable = DrawableSize();
    return {static_cast<float>(x) * drawable.x / static_cast<float>(std::max(windowWidth, 1)),
            static_cast<float>(y) * drawable.y / static_cast<float>(std::max(windowHeight, 1))};
}

// The mouse is reported once, as the mouse (the engine's input turns it into a touch).
// So touches SDL mirrors from the mouse and mouse events SDL makes up from touches
// are both dropped, or a single tap would count twice.
void SdlWindow::Translate(const SDL_Event& event, PlatformEvents& out) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            out.quitRequested = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            out.focusLost = true;
            CancelPointers(out);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            out.focusGained = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                out.focusLost = true;
                CancelPointers(out);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                out.focusGained = true;
            } else if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                const glm::ivec2 size = DrawableSize();
                out.width = size.x;
                out.height = size.y;
            }
            break;
        case SDL_KEYDOWN:
            // A held key repeats; the back action counts once per press.
            if (event.key.repeat == 0 &&
                (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK)) {
                out.backPressed = true;
            }
            if (event.key.repeat == 0 && event.key.keysym.sym >= SDLK_F1 &&
                event.key.keysym.sym <= SDLK_F12) {
                out.keysPressed.push_back(static_cast<Key>(event.key.keysym.sym - SDLK_F1));
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                Pointer(event.type == SDL_MOUSEBUTTONDOWN ? PointerAction::Down : PointerAction::Up,
                        kMousePointerId, MouseToPixels(event.button.x, event.button.y), true, out);
            }
            break;
        case SDL_MOUSEMOTION:
            // Only drags: a finger cannot hover, and the game is played like a phone.
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                Pointer(PointerAction::Move, kMousePointerId,
                        MouseToPixels(event.motion.x, event.motion.y), true, out);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) {
                break;
            }
            const glm::vec2 drawable = DrawableSize();
            const glm::vec2 position{event.tfinger.x * drawable.x, event.tfinger.y * drawable.y};
            const auto id = static_cast<std::int64_t>(event.tfinger.fingerId);
            const PointerAction action = event.type == SDL_FINGERDOWN ? PointerAction::Down
                                         : event.type == SDL_FINGERUP ? PointerAction::Up
                                                                      : PointerAction::Move;
            Pointer(action, id, position, false, out);
            break;
        }
        default:
            break;
    }
}

void SdlWindow::SwapBuffers() {
    SDL_GL_SwapWindow(window_);
}

glm::ivec2 SdlWindow::DrawableSize() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    return {width, height};
}

int SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) {
        return kDefaultRefreshRate;
    }
    return mode.refresh_rate;
}

bool SdlWindow::OpenFileUrl(const std::string& url) {
    constexpr std::string_view kScheme = "file:///";
    if (url.compare(0, kScheme.size(), kScheme) != 0)
        return false;
    return SDL_OpenURL(url.c_str()) == 0;
}

void SdlWindow::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

}  // namespace engine
