#include "engine/render/FloatingTextSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

FloatingTextSystem& FloatingTextSystem::Install(Engine& engine) {
    if (auto* existing = Find(engine))
        return *existing;
    auto& system = engine.AddService(std::make_unique<FloatingTextSystem>());
    Engine* e = &engine;
    // Added only when the service is created, since a second hook would age the entries twice a
    // frame. The system is looked up on each run, so the hook does nothing if it is absent.
    engine.AddPhaseHook(FramePhase::AfterLateUpdate, [e] {
        if (auto* s = Find(*e))
            s->Advance(e->GetTime().DeltaTime());
    });
    return system;
}

void FloatingTextSystem::Show(std::string text, const glm::vec3& worldPosition,
                              const glm::vec4& color, float fontSize, float duration, float rise) {
    FloatingTextStyle style;
    style.color = color;
    style.fontSize = fontSize;
    style.duration = duration;
    style.rise = rise;
    Show(std::move(text), worldPosition, style);
}

void FloatingTextSystem::Show(std::string text, const glm::vec3& worldPosition,
                              const FloatingTextStyle& style) {
    entries_.push_back(Entry{std::move(text), StackedPosition(worldPosition, style), style, 0.0f});
}

// A stacking text moves up a line while it would overlap any text on screen: closer than
// a line in height and than two lines sideways (captions are wider than they are tall).
// Plain texts never move, but a caption clears them too (a kill's reward caption goes
// above the killing blow's number instead of printing over it).
glm::vec3 FloatingTextSystem::StackedPosition(const glm::vec3& worldPosition,
                                              const FloatingTextStyle& style) const {
    const float line = style.stackSpacing;
    glm::vec3 at = worldPosition;
    if (line <= 0.0f)
        return at;
    for (std::size_t tries = 0; tries <= entries_.size(); ++tries) {
        const bool overlaps = std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
            const glm::vec3 drawn = DrawnPosition(e);
            const glm::vec2 sideways(drawn.x - at.x, drawn.z - at.z);
            return std::abs(drawn.y - at.y) < line && glm::length(sideways) < 2.0f * line;
        });
        if (!overlaps)
            break;
        at.y += line;
    }
    return at;
}

glm::vec3 FloatingTextSystem::DrawnPosition(const Entry& e) {
    const float t =
        e.style.duration > 0.0f ? std::clamp(e.age / e.style.duration, 0.0f, 1.0f) : 1.0f;
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    return e.origin + glm::vec3(0.0f, e.style.rise * eased, 0.0f);
}

void FloatingTextSystem::Advance(float dt) {
    for (Entry& e : entries_)
        e.age += dt;
    // A duration of zero or less is removed at the next Advance, even with dt = 0.
    std::erase_if(entries_, [](const Entry& e) { return e.age >= e.style.duration; });
}

void FloatingTextSystem::CollectDraws(std::vector<WorldTextDraw>& out) const {
    for (const Entry& e : entries_) {
        const float t =
            e.style.duration > 0.0f ? std::clamp(e.age / e.style.duration, 0.0f, 1.0f) : 1.0f;
        const float fade = t < 0.5f ? 1.0f : (1.0f - t) * 2.0f;
        WorldTextDraw d;
        d.text = e.text;
        d.position = DrawnPosition(e);
        d.fontSize = e.style.fontSize;
        d.color = glm::vec4(glm::vec3(e.style.color), e.style.color.w * fade);
        d.bold = e.style.bold;
        out.push_back(std::move(d));
    }
}

}  // namespace engine
