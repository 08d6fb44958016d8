/*
 * Turns sRGB colours into luminances and contrast ratios, and flattens a translucent colour;
 * channels are clamped before linearising, so 1.2 counts as 1.
 */
#include "engine/ui/ColorContrast.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Linear(float channel) {
    const float c = std::clamp(channel, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

float RelativeLuminance(glm::vec3 srgb) {
    return 0.2126f * Linear(srgb.x) + 0.7152f * Linear(srgb.y) + 0.0722f * Linear(srgb.z);
}

float ContrastRatio(glm::vec3 a, glm::vec3 b) {
    const float la = RelativeLuminance(a);
    const float lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Blends the encoded channels, not linear light: white at alpha 0.5 over black gives 0.5 per
// channel.
glm::vec3 Over(glm::vec4 front, glm::vec3 back) {
    const float a = std::clamp(front.w, 0.0f, 1.0f);
    return glm::vec3(front) * a + back * (1.0f - a);
}

}  // namespace engine
