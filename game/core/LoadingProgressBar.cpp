/*
 * Polls the loader's progress every frame and passes it to a slider and a text label. Either one
 * may be absent and is then skipped.
 */
#include "game/core/LoadingProgressBar.h"

#include "engine/text/NumberFormat.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/Loader.h"

namespace quadrant {

std::string LoadingProgressBar::ProgressLabel(float progress) {
    // Scaled to percent before formatting, so a progress of 0.5 gives "50%".
    return engine::FormatPattern(progress * 100.0f, "##") + "%";
}

void LoadingProgressBar::OnCreate() {
    _loadingSlider = engine::Ref<engine::Slider>(GetObject().GetComponent<engine::Slider>());
    if (_loadingSlider)
        _loadingSlider->SetRange(0.0f, 1.0f);
}

void LoadingProgressBar::OnUpdate() {
    const float progress = Loader::GetLoadingProgress();
    if (_loadingSlider)
        _loadingSlider->SetValue(progress);
    if (_loadingValueText)
        _loadingValueText->SetText(ProgressLabel(progress));
}

}  // namespace quadrant
