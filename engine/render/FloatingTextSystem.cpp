/*
 * Holds a list of ageing texts and turns them into world text draws on request. Show appends an
 * entry at age zero, the frame hook set by Install ages and removes entries, and CollectDraws
 * derives height and opacity from age alone, so collecting twice without an Advance gives the same
 * draws.
 */
#include "engine/render/FloatingTextSystem.h"

#include <algorithm>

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
    entries_.push_back(Entry{std::move(text), worldPosition, style, 0.0f});
}

void FloatingTextSystem::Advance(float dt) {
    for (Entry& e : entries_)
        e.age += dt;
    // A duration of zero or less is removed at the next Advance, even with dt = 0.
    std::erase_if(entries_, [](const Entry& e) { return e.age >= e.style.duration; });
}

void FloatingTextSystem::CollectDraws(std::vector<WorldTextDraw>& out) const {
    for (const Entry& e : entries_) {
        // A duration of zero or less counts as finished, which also avoids dividing by zero.
        const float t =
            e.style.duration > 0.0f ? std::clamp(e.age / e.style.duration, 0.0f, 1.0f) : 1.0f;
        // Halfway through, t = 0.5 gives 0.75, so three quarters of the rise is done. At t = 0.75
        // the fade is 0.5.
        const float eased = 1.0f - (1.0f - t) * (1.0f - t);
        const float fade = t < 0.5f ? 1.0f : (1.0f - t) * 2.0f;
        WorldTextDraw d;
        d.text = e.text;
        d.position = e.origin + glm::vec3(0.0f, e.style.rise * eased, 0.0f);
        d.fontSize = e.style.fontSize;
        d.color = glm::vec4(glm::vec3(e.style.color), e.style.color.w * fade);
        d.bold = e.style.bold;
        out.push_back(std::move(d));
    }
}

}  // namespace engine
