#pragma once
// Where the running program's file is, so what was installed beside it (the assets
// folder) can be found wherever the build was copied or installed.
#include <filesystem>

namespace engine {

// The resolved path of the running executable; `argv0` made absolute when the system
// cannot say; empty when neither is known.
std::filesystem::path RunningExecutable(const char* argv0);

}  // namespace engine
