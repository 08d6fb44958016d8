#pragma once
// Turns a frame's world texts and UI items into one list of textured quads for a
// single draw: rounded rectangles, icons and glyphs, in the order they were added.
// Each vertex says which of the three it belongs to, so the order is kept across kinds.
#include <glm/glm.hpp>

#include <vector>

#include "engine/graphics/CameraMatrices.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/UiDraw.h"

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
    // Without icons (null) icon rects and inline icons draw nothing, and so do icon
    // numbers the atlas has no picture for; text keeps the room of inline icons.
    UiBatch(const FontAtlas& font, const IconAtlas* icons) : font_(font), icons_(icons) {}

    void SetIcons(const IconAtlas* icons) { icons_ = icons; }

    void Clear() { vertices_.clear(); }
    void AddRect(const UiRectDraw& rect);
    void AddText(const UiTextDraw& text);
    // Centred on the point's screen position; nothing when it is behind the camera.
    void AddWorldText(const WorldTextDraw& text, const CameraMatrices& camera);
    // The scene's world texts first, then the UI items over them.
    void AddFrame(const RenderFrame& scene, const std::vector<UiDraw>& ui,
                  const CameraMatrices& camera);

    const std::vector<UiVertex>& Vertices() const { return vertices_; }

private:
    void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 color,
                 glm::vec4 params);
    void AddIcon(int icon, glm::vec2 min, glm::vec2 max, glm::vec4 tint);

    const FontAtlas& font_;
    const IconAtlas* icons_;
    std::vector<UiVertex> vertices_;
};

}  // namespace engine
