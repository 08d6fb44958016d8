/*
 * Fills the loading screen in one pass: an object that carries the loader callback, then a canvas
 * with a background, two labels and a progress bar. The bar's component and the percentage label
 * are separate objects, joined by a reference at the end.
 */
#include "engine/ui/UiAnchor.h"
#include "game/core/LoaderCallback.h"
#include "game/core/LoadingProgressBar.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/UiFactory.h"

namespace quadrant {

// A dark screen with the game's name, a progress bar and its "NN%" label.
void BuildLoadingScene(engine::Engine& e) {
    using engine::UiAnchor;
    e.CreateObject("LoaderCallback").AddComponent<LoaderCallback>();
    engine::Object& canvas = ui::MakeCanvas(e, "LoadingCanvas");
    // The zero radius replaces the rounded default, which would leave the corners of the screen
    // uncovered once the panel is stretched.
    auto& back = ui::MakePanel(canvas, "Background", {0.04f, 0.05f, 0.09f, 1.0f}, 0.0f);
    back.Stretch();
    ui::MakeLabel(canvas, "Title", "QUADRANT", 84.0f, ui::Palette::Accent, true)
        .Place(UiAnchor::Center, {0, -160}, {640, 110});
    ui::MakeLabel(canvas, "Hint", "Tap the field to turn the tower", 30.0f, ui::Palette::Muted)
        .Place(UiAnchor::Center, {0, 220}, {640, 50});
    engine::Slider& bar = ui::MakeBar(canvas, "LoadingSlider", ui::Palette::Accent);
    bar.Place(UiAnchor::Center, {0, 40}, {520, 34});
    auto& progress = bar.GetObject().AddComponent<LoadingProgressBar>();
    engine::Text& label =
        ui::MakeLabel(canvas, "LoadingValueText", "", 40.0f, ui::Palette::Text, true);
    label.Place(UiAnchor::Center, {0, 110}, {300, 60});
    // The component was added before the label existed, so its reference can only be set here.
    progress._loadingValueText = engine::Ref<engine::Text>(label);
}

}  // namespace quadrant
