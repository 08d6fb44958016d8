#pragma once
// How well a text stands out from what is behind it: the contrast ratio of two colours
// by the web accessibility guidelines (WCAG 2), from 1 (the same) to 21 (black on
// white). Body text should reach 4.5. Colours are sRGB, 0..1.
#include <glm/glm.hpp>

namespace engine {

// The relative luminance of an sRGB colour: 0 for black, 1 for white.
float RelativeLuminance(glm::vec3 srgb);
// (lighter + 0.05) / (darker + 0.05), whatever the order of the two.
float ContrastRatio(glm::vec3 a, glm::vec3 b);
// `front` with straight alpha over an opaque `back`.
glm::vec3 Over(glm::vec4 front, glm::vec3 back);

}  // namespace engine
