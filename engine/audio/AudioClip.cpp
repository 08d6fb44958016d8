#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      sampleRate_(sampleRate > 0 ? sampleRate : kDefaultSampleRate) {
    // Keep the promise of the range so every consumer can convert without checks.
    for (float& s : samples_)
        s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
}

float AudioClip::Duration() const {
    return static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_);
}

float AudioClip::Peak() const {
    float peak = 0.0f;
    for (float s : samples_)
        peak = std::max(peak, std::abs(s));
    return peak;
}

}  // namespace engine
