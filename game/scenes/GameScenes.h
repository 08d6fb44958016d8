#pragma once
// The four scenes of the build list, in build order: MainMenu = 0, Loading = 1,
// GameScene = 2, TutorialScene = 3, and the game's hooks into the application.
#include <nlohmann/json.hpp>

#include <filesystem>

#include "engine/core/Engine.h"

namespace quadrant {

void BuildMainMenuScene(engine::Engine& e);
void BuildLoadingScene(engine::Engine& e);
void BuildGameScene(engine::Engine& e);
void BuildTutorialScene(engine::Engine& e);

// Registers the build list and the game's resources; call before loading scene 0.
// The assets are looked for beside `executable` first (an installed or copied build),
// then in the source tree.
void SetupGame(engine::Engine& e, const std::filesystem::path& executable = {});
// The game's part of a state dump: game state, stored preferences, ...
nlohmann::json DumpGame(engine::Engine& e);

}  // namespace quadrant
