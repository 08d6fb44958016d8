#pragma once
// A particle effect: camera-facing quads that fly out of the object, grow or shrink,
// change colour and fade over their life.
//
// A burst effect plays once: `burstCount` particles at the start and `rate` a second
// for `duration` seconds. A looping effect repeats that cycle every `duration` seconds
// until Stop(). Stopping ends the emission; particles already out live on and fade.
// The simulation follows the scaled frame time and draws from its own generator,
// seeded once from the render system (or from `seed`), so a run with the same seed
// shows the same particles and the effects never disturb the game's own random draws.
//
// The object's scale scales the effect (sizes, speeds, emission radius): a template
// scaled by 6 gives a six-times bigger explosion.
#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/SlotList.h"

namespace engine {

enum class ParticleShape : std::uint8_t {
    Sphere,  // every direction
    Cone,    // within coneAngle of the object's +Z
};

struct Particle {
    glm::vec3 position{0.0f};  // world or local, as the effect simulates
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float scale = 1.0f;  // the object's scale at emission (world-space effects)
};

class ParticleEffect : public Component {
public:
    // Emission.
    bool looping = false;
    float duration = 1.0f;  // seconds of one cycle
    float rate = 0.0f;      // particles per second while emitting
    int burstCount = 20;    // at the start of every cycle
    int maxParticles = 1000;
    // Each particle.
    float lifetime = 1.0f;           // seconds
    float lifetimeVariation = 0.0f;  // 0..1: lifetime drawn from lifetime * [1 - v, 1]
    float startSpeedMin = 1.0f;
    float startSpeedMax = 3.0f;
    ParticleShape shape = ParticleShape::Sphere;
    float coneAngle = 25.0f;  // degrees from +Z
    float radius = 0.0f;      // particles start within this distance of the object
    float startSize = 0.2f;
    float endSize = 0.0f;  // size changes linearly from start to end over a life
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float gravity = 0.0f;    // world units / s^2, pulls along world -Y
    float drag = 0.0f;       // fraction of speed lost per second
    bool worldSpace = true;  // false: particles move with the object
    bool additive = true;
    // Lifetime of the effect itself.
    bool playOnCreate = true;      // plays whenever the object becomes active
    bool destroyWhenDone = false;  // destroys its object once played out
    std::uint64_t seed = 0;        // 0: take one from the render system

    // Starts emitting; nothing happens when already emitting.
    void Play();
    // Ends the emission; live particles finish their lives.
    void Stop();
    // Removes every live particle at once.
    void Clear() { particles_.clear(); }
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    // True from Play() until Stop() or until a burst has emitted all of its cycle.
    bool IsPlaying() const { return emitting_; }
    // Emitting or still showing particles.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    const std::vector<Particle>& Particles() const { return particles_; }

    // Advances the effect; OnUpdate calls it with the scaled frame time.
    void Simulate(float dt);
    void AppendDraws(std::vector<BillboardDraw>& out) const;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    friend class SlotList<ParticleEffect>;
    void AgeParticles(float dt);
    void EmitOverTime(float dt);
    void Spawn();
    glm::vec3 RandomDirection();
    float ObjectScale() const;

    std::vector<Particle> particles_;
    Random random_;
    float cycleTime_ = 0.0f;
    float rateCarry_ = 0.0f;
    bool emitting_ = false;
    bool burstPending_ = false;
    bool played_ = false;  // played since it last finished: destroyWhenDone may fire
    int renderSlot_ = -1;
};

}  // namespace engine
