#pragma once
// Turns the frame's UI items and world texts into one list of textured quads for a
// single draw: rounded rectangles, icons and glyphs, in the order they were added.
// Each vertex says which of the three it belongs to, so the order is kept across kinds.
#include <glm/glm.hpp>

#include <vector>

#include "engine/platform/CameraMatrices.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class FontAtlas;
class IconAtlas;

enum class UiQuadKind : int { Rect = 0, Glyph = 1, Icon = 2 };

struct UiVertex {
    glm::vec2 position;  // pixels, origin top-left
    glm::vec2 uv;        // texture coordinates; for rects the offset from the centre in pixels
    glm::vec4 color;     // straight alpha
    glm::vec4 params;    // x = UiQuadKind; rects: y, z = half size, w = corner radius
};

class UiBatch {
public:
    UiBatch(const FontAtlas& font, const IconAtlas& icons) : font_(font), icons_(icons) {}

    void Clear() { vertices_.clear(); }
    void AddRect(const UiRectDraw& rect);
    void AddText(const UiTextDraw& text);
    // Centred on the point's screen position; nothing when it is behind the camera.
    void AddWorldText(const WorldTextDraw& text, const CameraMatrices& camera);
    void AddFrame(const RenderFrame& frame, const CameraMatrices& camera);

    const std::vector<UiVertex>& Vertices() const { return vertices_; }

private:
    void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color,
                 glm::vec4 params);
    void AddIcon(int icon, glm::vec2 min, glm::vec2 max, glm::vec4 tint);

    const FontAtlas& font_;
    const IconAtlas& icons_;
    std::vector<UiVertex> vertices_;
};

}  // namespace engine
