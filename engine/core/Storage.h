#pragma once
// The persistent data folder and safe file writes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The folder where the game keeps its lasting data: $XDG_DATA_HOME/quadrant, else
// ~/.local/share/quadrant; an explicit folder (--data-dir) wins over both.
std::filesystem::path DefaultDataFolder(std::string_view appName = "quadrant");
// The folder for data the game can make again (rendered music): $XDG_CACHE_HOME/quadrant,
// else ~/.cache/quadrant.
std::filesystem::path DefaultCacheFolder(std::string_view appName = "quadrant");

// Replaces `path` with `contents` so that a reader (or a crash) only ever sees the
// old file or the new one: write a temporary file in the same folder, flush it to
// disk, then rename it over the target. Returns false (target untouched) on failure.
bool AtomicWriteFile(const std::filesystem::path& path, std::string_view contents);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace engine
