#pragma once
// Preset animations of a label (or any widget on the same object), played on demand:
// a counter that pops when it grows, a caption that rises and fades. They drive the
// widget's visual scale, offset and alpha on unscaled time; playing again restarts
// from the widget's resting look, and Stop returns to it.
#include <glm/glm.hpp>

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Tween.h"

namespace engine {

class Widget;

enum class TextAnimationPreset : std::uint8_t {
    Punch,        // a quick scale pop and back (0.3 s)
    Pulse,        // a gentle endless breathing of the scale, until stopped
    FadeIn,       // from transparent to its resting alpha (0.35 s)
    RiseAndFade,  // drifts up 60 units while fading out (0.8 s); stays faded
    Shake,        // a short sideways shake (0.4 s)
};

class TextAnimation : public Component {
public:
    explicit TextAnimation(TextAnimationPreset preset = TextAnimationPreset::Punch)
        : preset(preset) {}

    // What Play() plays.
    TextAnimationPreset preset;

    void Play() { Play(preset); }
    void Play(TextAnimationPreset which);
    void Stop();
    bool IsPlaying() const { return tween_.IsActive(); }

private:
    Widget* Target() const;
    void Rest(Widget& w) const;
    Tween Start(Widget& w, TextAnimationPreset which) const;

    Tween tween_;
    bool haveRest_ = false;
    TextAnimationPreset lastPreset_ = TextAnimationPreset::Punch;
    glm::vec2 restScale_{1.0f};
    glm::vec2 restOffset_{0.0f};
    float restAlpha_ = 1.0f;
};

}  // namespace engine
