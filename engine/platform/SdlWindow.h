#pragma once
// The game's window with its OpenGL context, and the platform's events: pointers
// (mouse and touch), quit, focus, minimise, the back key and size changes.
#include <glm/glm.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/InputEvents.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

struct WindowOptions {
    std::string title = "Quadrant";
    int width = 720;  // portrait phone shape
    int height = 1280;
    bool resizable = true;
    bool vsync = true;
    bool hidden = false;    // tests and benchmarks draw without showing anything
    bool openGlEs = false;  // OpenGL ES 3.0 instead of OpenGL 3.3 core
};

class SdlWindow {
public:
    // Null (and the reason in `error`) when there is no video device or no context.
    static std::unique_ptr<SdlWindow> Create(const WindowOptions& options,
                                             std::string* error = nullptr);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Everything that happened since the last call. Pointer positions are in drawable
    // pixels (the frame's pixels), origin top-left.
    PlatformEvents PollEvents();
    void SwapBuffers();
    glm::ivec2 DrawableSize() const;
    // The display's refresh rate in Hz, or kDefaultRefreshRate when it is not known.
    static constexpr int kDefaultRefreshRate = 60;
    int RefreshRate() const;
    // Opens a file of this machine, given as a file:// address, in the system browser;
    // false for any other address, or when that is not possible. The game has no way
    // to send the player to a web address.
    bool OpenFileUrl(const std::string& url);
    void SetTitle(const std::string& title);

private:
    SdlWindow() = default;
    void Translate(const SDL_Event& event, PlatformEvents& out);
    void Pointer(PointerAction action, std::int64_t id, glm::vec2 position, bool isMouse,
                 PlatformEvents& out);
    void CancelPointers(PlatformEvents& out);
    glm::vec2 MouseToPixels(int x, int y) const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    // Pointers that are down, with their last position, so losing focus can cancel them.
    std::map<std::int64_t, glm::vec2> down_;
};

}  // namespace engine
