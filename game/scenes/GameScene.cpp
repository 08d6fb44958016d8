#include "engine/ui/UiAnchor.h"
#include "game/core/GameManager.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneProps.h"
#include "game/scenes/UiFactory.h"

namespace quadrant {

// The arena: a square floor with the tower in the middle.
void BuildGameScene(engine::Engine& e) {
    using engine::MeshKind;
    using engine::UiAnchor;
    props::MakeCamera(e, {-1.0f, 17.0f, -15.0f}, {-1.0f, 0.0f, -1.0f}, 55.0f);
    props::MakeSun(e, {55.0f, 35.0f, 0.0f}, 0.85f);
    props::MakeShape(e, "ArenaFloor", MeshKind::Cube, {-1, -0.25f, -1}, {22.0f, 0.5f, 22.0f}, {0.13f, 0.15f, 0.21f, 1});
    props::MakeShape(e, "TowerPlaceholder", MeshKind::Cylinder, {-1, 0.9f, -1}, {2.0f, 1.8f, 2.0f},
                     {0.40f, 0.44f, 0.56f, 1});
    engine::Object& canvas = ui::MakeCanvas(e, "GameCanvas");
    engine::Button& menu = ui::MakeButton(canvas, "MainMenuButton", "MENU", ui::Palette::PanelLight, 34.0f);
    menu.Place(UiAnchor::TopLeft, {110, 70}, {180, 80});
    menu.OnClick.Subscribe([] {
        if (GameManager::Instance) GameManager::Instance->MainMenuButton_Func();
    });
}

void BuildTutorialScene(engine::Engine& e) {
    using engine::UiAnchor;
    props::MakeCamera(e, {0, 10, -10}, {0, 0, 0});
    engine::Object& canvas = ui::MakeCanvas(e, "TutorialCanvas");
    ui::MakeLabel(canvas, "TutorialTitle", "Tutorial", 64.0f, ui::Palette::Text, true)
        .Place(UiAnchor::Center, {0, 0}, {600, 100});
}

}  // namespace quadrant
