#pragma once
// The visible flight of a shot, shared by the turrets and the enemies. The tracer and
// the hit effects come from pools made on first use from their templates and go back
// to them when done, so a shot makes no objects once the pools have warmed up.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/ObjectPool.h"

namespace quadrant {

using PoolSlot = std::shared_ptr<engine::ObjectPool>;

// The pool in `slot`, made from `tmpl` when the slot is still empty; null for an empty
// template.
engine::ObjectPool* PoolFor(engine::Engine& e, PoolSlot& slot, const engine::Template& tmpl);

// A tracer taken from `pool` at `from`, with a fresh trail (no streak from its last
// flight).
engine::Object& TakeTracer(engine::ObjectPool& pool, const glm::vec3& from);

// The flight of one tracer in a straight line from where it is to `to` over its
// trail's time: the owner's routine calls Step() once a frame until it reports the
// landing, when the tracer sits at `to` and goes back to its pool once its trail has
// faded. A flight dropped before it lands (its routine ended with its owner) gives the
// tracer back at once.
//
//   TracerFlight flight(e, pool, tracer, hit.point);
//   while (!flight.Step()) {
//       co_await engine::NextFrame{};
//       if (!flight.TracerAlive()) co_return;
//   }
//   // landed: deal the damage
class TracerFlight {
public:
    TracerFlight(engine::Engine& e, const PoolSlot& pool, const engine::Ref<engine::Object>& tracer,
                 const glm::vec3& to);
    ~TracerFlight();
    TracerFlight(const TracerFlight&) = delete;
    TracerFlight& operator=(const TracerFlight&) = delete;

    // One frame: true once landed.
    bool Step();
    bool TracerAlive() const { return static_cast<bool>(tracer_); }

private:
    engine::Engine& engine_;
    PoolSlot pool_;
    engine::Ref<engine::Object> tracer_;
    glm::vec3 start_;
    glm::vec3 to_;
    float duration_ = 0.0f;
    float progress_ = 0.0f;
    bool landed_ = false;
};

// Plays a one-shot effect from `pool` at a hit point, turned to face along `normal`
// (when there is one), and takes it back once its particles are gone.
void PlayHitEffect(engine::ObjectPool& pool, const glm::vec3& at, const glm::vec3& normal);

// How long a one-shot effect shows: its longest emission plus particle life.
float EffectSeconds(const engine::Object& effect);

}  // namespace quadrant
