#pragma once
// A hidden window with an OpenGL context for the platform tests. Without an X display
// SDL's offscreen driver renders through Mesa, so the tests run on any CI machine.
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/SdlWindow.h"

namespace engine::test {

inline std::unique_ptr<SdlWindow> CreateTestWindow(int width, int height, std::string& error,
                                                   bool openGlEs = false) {
    if (std::getenv("DISPLAY") == nullptr) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.vsync = false;
    options.openGlEs = openGlEs;
    return SdlWindow::Create(options, &error);
}

}  // namespace engine::test
