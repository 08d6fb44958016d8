#pragma once
// In the loading scene: shows the load's progress on its slider and as "NN%".
#include "engine/core/Engine.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace quadrant {

class LoadingProgressBar : public engine::Component {
public:
    // Set up in the scene.
    engine::Ref<engine::Text> _loadingValueText;

    // The label text for a progress from 0 to 1.
    static std::string ProgressLabel(float progress);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    engine::Ref<engine::Slider> _loadingSlider;
};

}  // namespace quadrant
