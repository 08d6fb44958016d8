#include "engine/audio/AudioSource.h"
#include "game/audio/DontDestroyAudio.h"
#include "game/core/GameManager.h"
#include "game/progression/DataManager.h"
#include "game/scenes/ConsentDialog.h"
#include "game/scenes/Decoration.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/MainMenuScreen.h"
#include "game/scenes/MenuTutorialPanels.h"
#include "game/scenes/SceneProps.h"
#include "game/screens/MainMenuUI.h"

namespace quadrant {
namespace {

// The four turret colours around a small tower, lit from below: the menu's backdrop.
void BuildBackdrop(engine::Engine& e) {
    using engine::MeshKind;
    props::MakeCamera(e, {0.0f, 7.5f, -11.0f}, {0.0f, 1.2f, 0.0f});
    props::MakeSun(e, {50.0f, 30.0f, 0.0f}, 0.8f);
    props::MakeShape(e, "MenuFloor", MeshKind::Cylinder, {0, -0.1f, 0}, {9.0f, 0.2f, 9.0f},
                     {0.10f, 0.12f, 0.18f, 1});
    engine::Object& tower = e.CreateObject("MenuTower");
    props::MakeShape(e, "TowerBase", MeshKind::Cylinder, {0, 0.6f, 0}, {2.2f, 1.2f, 2.2f},
                     {0.30f, 0.33f, 0.42f, 1}, &tower);
    props::MakeShape(e, "TowerTop", MeshKind::Cube, {0, 1.55f, 0}, {1.5f, 0.7f, 1.5f},
                     {0.42f, 0.46f, 0.58f, 1}, &tower);
    const glm::vec4 colours[4] = {{0, 1, 0, 1}, {1, 0, 1, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}};
    const glm::vec3 mounts[4] = {
        {0.9f, 1.9f, 0.9f}, {0.9f, 1.9f, -0.9f}, {-0.9f, 1.9f, -0.9f}, {-0.9f, 1.9f, 0.9f}};
    for (int i = 0; i < 4; ++i) {
        const glm::vec4 glow(glm::vec3(colours[i]) * 0.6f, 1.0f);
        props::MakeShape(e, "MenuTurret" + std::to_string(i), MeshKind::Sphere, mounts[i],
                         glm::vec3(0.55f), colours[i], &tower, glow);
        props::MakePointLight(e, "MenuLight" + std::to_string(i),
                              mounts[i] * glm::vec3(2.2f, 0.6f, 2.2f), colours[i], 1.4f, 6.0f);
    }
    BuildMenuDecoration(e);
}

// The persistent music player. Every menu load brings one; a later one removes itself.
void BuildMusicPlayer(engine::Engine& e) {
    engine::Object& o = e.CreateObject(DontDestroyAudio::kObjectName);
    auto& source = o.AddComponent<engine::AudioSource>();
    source.loop = true;
    source.volume = 0.8f;
    o.AddComponent<DontDestroyAudio>();  // it asks for its tracks when it starts
}

}  // namespace

void BuildMainMenuScene(engine::Engine& e) {
    e.CreateObject("GameManager").AddComponent<GameManager>();
    CreateDataManagerObject(e);
    BuildMusicPlayer(e);
    // The screen comes before its widgets: it takes the stored toggle states when it
    // first becomes active, before the toggles' click sounds are attached, so loading
    // the menu with a toggle off makes no sound. It prepares the sound throttle itself.
    auto& screen = e.CreateObject("MainMenuUI").AddComponent<MainMenuUI>();
    BuildBackdrop(e);
    BuildMainMenuScreen(e, screen);
    BuildMenuTutorialPanels(e, screen);
    BuildConsentAndServices(e);
}

}  // namespace quadrant
