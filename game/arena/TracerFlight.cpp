/*
 * Flies a pooled tracer along a straight line and plays pooled effects where shots land. A caller
 * gets a pool from PoolFor, takes a tracer at the start point, then builds a TracerFlight, which
 * reads the tracer's current position as its start, so the tracer must be placed first. Each Step
 * moves it on, and either the landing or the destructor gives it back, with landed_ keeping the
 * two from both doing so.
 */
#include "game/arena/TracerFlight.h"

#include <algorithm>
#include <vector>

#include "engine/render/ParticleEffect.h"
#include "engine/render/Trail.h"

namespace quadrant {
engine::ObjectPool* PoolFor(engine::Engine& e, PoolSlot& slot, const engine::Template& tmpl) {
    if (!slot && tmpl)
        slot = std::make_shared<engine::ObjectPool>(e, tmpl);
    return slot.get();
}

engine::Object& TakeTracer(engine::ObjectPool& pool, const glm::vec3& from) {
    engine::Object& tracer = pool.Get(from, glm::quat(1, 0, 0, 0));
    if (auto* trail = tracer.GetComponentInChildren<engine::Trail>(true))
        trail->Clear();
    return tracer;
}

TracerFlight::TracerFlight(engine::Engine& e, const PoolSlot& pool,
                           const engine::Ref<engine::Object>& tracer, const glm::vec3& to)
    : engine_(e), pool_(pool), tracer_(tracer), to_(to) {
    start_ = tracer_->GetTransform().Position();
    const auto* trail = tracer_->GetComponentInChildren<engine::Trail>(true);
    duration_ = trail ? trail->Time() : 0.0f;
}

// The flight ends here while the routines are being wound up, so the tracer goes back in
// the frame's delayed actions rather than being switched off in the middle of that.
TracerFlight::~TracerFlight() {
    if (landed_ || !tracer_ || !pool_)
        return;
    // The lambda holds its own copies because the flight is gone by the time it runs.
    engine_.Invoke(0.0f, [pool = pool_, tracer = tracer_] {
        if (tracer)
            pool->Return(*tracer);
    });
}

bool TracerFlight::Step() {
    if (landed_ || !tracer_)
        return true;
    if (progress_ < 1.0f) {
        tracer_->GetTransform().SetPosition(
            glm::mix(start_, to_, glm::clamp(progress_, 0.0f, 1.0f)));
        // Progress advances after the move, so the first call shows the start: with a duration of
        // 0.5 and frames of 0.125, four calls show 0, 0.25, 0.5 and 0.75 of the way and the fifth
        // lands.
        progress_ += engine_.GetTime().DeltaTime() / duration_;
        return false;
    }
    tracer_->GetTransform().SetPosition(to_);
    if (pool_)
        pool_->Return(*tracer_, duration_);
    landed_ = true;
    return true;
}

void PlayHitEffect(engine::ObjectPool& pool, const glm::vec3& at, const glm::vec3& normal) {
    // A near-zero normal gives no direction to turn to, so the effect stays unrotated.
    const bool hasNormal = glm::length(normal) > 1e-6f;
    engine::Object& fx =
        pool.Get(at, hasNormal ? engine::Transform::LookRotation(normal) : glm::quat(1, 0, 0, 0));
    pool.Return(fx, EffectSeconds(fx));
}

float EffectSeconds(const engine::Object& effect) {
    std::vector<engine::ParticleEffect*> parts;
    effect.GetComponentsInChildren(parts, true);
    float seconds = 0.0f;
    for (const engine::ParticleEffect* p : parts)
        seconds = std::max(seconds, p->duration + p->lifetime);
    return seconds;
}

}  // namespace quadrant
