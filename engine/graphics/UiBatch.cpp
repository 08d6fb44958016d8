/*
 * Expands draw requests into six-vertex quads appended to vertices_, unsorted, so call order is
 * drawing order. World texts are projected to a pixel and continue as ordinary UI texts, which
 * TextLayout splits into one placement per glyph or icon. Vertices pile up across calls; AddFrame
 * does not clear them, so Clear must come first for a fresh list.
 */
#include "engine/graphics/UiBatch.h"

#include <algorithm>

#include "engine/graphics/FontAtlas.h"
#include "engine/graphics/IconAtlas.h"
#include "engine/graphics/TextLayout.h"

namespace engine {

namespace {
float KindParam(UiQuadKind kind) {
    return static_cast<float>(static_cast<int>(kind));
}
}  // namespace

void UiBatch::AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                      glm::vec4 color, glm::vec4 params) {
    const UiVertex a{min, uvMin, color, params};
    const UiVertex b{{max.x, min.y}, {uvMax.x, uvMin.y}, color, params};
    const UiVertex c{max, uvMax, color, params};
    const UiVertex d{{min.x, max.y}, {uvMin.x, uvMax.y}, color, params};
    // Two triangles sharing the min-max diagonal, written out in full so no index list is needed.
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void UiBatch::AddIcon(int icon, glm::vec2 min, glm::vec2 max, glm::vec4 tint) {
    if (icons_ == nullptr || !icons_->Has(icon)) {
        return;
    }
    const glm::vec4 uv = icons_->Uv(icon);
    AddQuad(min, max, {uv.x, uv.y}, {uv.z, uv.w}, tint, {KindParam(UiQuadKind::Icon), 0, 0, 0});
}

void UiBatch::AddRect(const UiRectDraw& rect) {
    // Besides skipping invisible rects, this keeps both half sizes positive, so the clamp below
    // gets a lower bound no greater than its upper one.
    if (rect.max.x <= rect.min.x || rect.max.y <= rect.min.y || rect.color.w <= 0.0f) {
        return;
    }
    if (rect.icon >= 0) {
        AddIcon(rect.icon, rect.min, rect.max, rect.color);
        return;
    }
    const glm::vec2 half = (rect.max - rect.min) * 0.5f;
    // A 100x20 rect asking for radius 16 has half = (50, 10) and gets radius 10, so its short ends
    // become half circles.
    const float radius = std::clamp(rect.cornerRadius, 0.0f, std::min(half.x, half.y));
    AddQuad(rect.min, rect.max, -half, half, rect.color,
            {KindParam(UiQuadKind::Rect), half.x, half.y, radius});
}

void UiBatch::AddText(const UiTextDraw& text) {
    if (text.text.empty() || text.color.w <= 0.0f || text.fontSize <= 0.0f) {
        return;
    }
    const TextLayout layout = TextLayout::Build(text);
    // Inline icons keep their own colours; only the text's opacity applies to them.
    const glm::vec4 iconTint{1.0f, 1.0f, 1.0f, text.color.w};
    for (const PlacedGlyph& glyph : layout.Glyphs()) {
        if (glyph.icon >= 0) {
            AddIcon(glyph.icon, glyph.origin, glyph.origin + glyph.size, iconTint);
            continue;
        }
        const AtlasGlyph* entry = font_.Find(glyph.codepoint, glyph.bold);
        // Pen positions are already fixed by the layout, so skipping a glyph does not shift the
        // ones after it.
        if (entry == nullptr) {
            continue;
        }
        AddQuad(glyph.origin + entry->offsetMin * glyph.size,
                glyph.origin + entry->offsetMax * glyph.size, entry->uvMin, entry->uvMax,
                text.color, {KindParam(UiQuadKind::Glyph), 0, 0, 0});
    }
}

void UiBatch::AddWorldText(const WorldTextDraw& text, const CameraMatrices& camera) {
    glm::vec2 pixel;
    if (!camera.ToScreen(text.position, pixel)) {
        return;
    }
    UiTextDraw draw;
    draw.text = text.text;
    // A box of zero size: centring the block in it puts the text's middle on the projected point.
    draw.min = draw.max = pixel;
    draw.fontSize = text.fontSize;
    draw.color = text.color;
    draw.bold = text.bold;
    draw.align = TextAlign::Center;
    AddText(draw);
}

void UiBatch::AddFrame(const RenderFrame& scene, const std::vector<UiDraw>& ui,
                       const CameraMatrices& camera) {
    for (const WorldTextDraw& text : scene.worldTexts) {
        AddWorldText(text, camera);
    }
    for (const UiDraw& item : ui) {
        if (item.kind == UiDraw::Kind::Rect) {
            AddRect(item.rect);
        } else {
            AddText(item.text);
        }
    }
}

}  // namespace engine
