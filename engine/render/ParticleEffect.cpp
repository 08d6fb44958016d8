/*
 * Simulates particles on the CPU and turns the live ones into billboard draws. Each step ages and
 * moves existing particles before emitting new ones, so a particle emitted by that step first
 * moves in the next. Play() only arms the state; the burst and the timed emission wait for
 * Simulate(). Positions are stored in world or object space, and gravity, spawning and drawing all
 * branch on worldSpace, so flipping it while particles are alive misreads the stored ones.
 */
#include "engine/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

// A looping effect repeats at most this often, so a zero duration cannot burst every frame.
constexpr float kMinimumCycle = 0.01f;
constexpr float kMinimumLifetime = 1e-4f;

}  // namespace

void ParticleEffect::Play() {
    if (emitting_)
        return;
    emitting_ = true;
    played_ = true;
    cycleTime_ = 0.0f;
    rateCarry_ = 0.0f;
    burstPending_ = burstCount > 0;
}

void ParticleEffect::Stop() {
    emitting_ = false;
    burstPending_ = false;
}

void ParticleEffect::Emit(int count) {
    for (int i = 0; i < count; ++i)
        Spawn();
}

void ParticleEffect::Simulate(float dt) {
    AgeParticles(dt);
    if (emitting_)
        EmitOverTime(dt);
    // Checked after emission, so a burst spawned in this step keeps the effect alive. Clearing
    // played_ makes the destroy request go out once per Play(); a bare Emit() does not lead to
    // one.
    if (played_ && !IsAlive()) {
        played_ = false;
        if (destroyWhenDone)
            GetEngine().Destroy(GetObject());
    }
}

void ParticleEffect::AgeParticles(float dt) {
    if (particles_.empty())
        return;
    glm::vec3 pull(0.0f, -gravity, 0.0f);
    // Gravity is a world pull, so it is turned into the object's frame and divided by the scale
    // that drawing multiplies back in: at uniform scale 2, a gravity of 10 becomes 5 locally.
    if (!worldSpace)
        pull = glm::inverse(GetTransform().Rotation()) * pull / ObjectScale();
    // Drag 2 at dt 0.1 keeps 0.8 of the speed; the floor at zero stops a long frame from reversing
    // it.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + pull * dt) * keep;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleEffect::EmitOverTime(float dt) {
    if (burstPending_) {
        burstPending_ = false;
        Emit(burstCount);
    }
    const float cycle = looping ? std::max(duration, kMinimumCycle) : std::max(duration, 0.0f);
    // A burst effect emits over time only until its cycle ends.
    const float emitTime = looping ? dt : std::clamp(cycle - cycleTime_, 0.0f, dt);
    rateCarry_ += std::max(rate, 0.0f) * emitTime;
    // Fractions carry over: at rate 50 and dt 0.016 the sum is 0.8, which spawns nothing, then
    // 1.6, which spawns one and leaves 0.6.
    const int count = static_cast<int>(rateCarry_);
    rateCarry_ -= static_cast<float>(count);
    Emit(count);
    cycleTime_ += dt;
    if (cycleTime_ < cycle)
        return;
    if (looping) {
        // The overshoot counts towards the new cycle: 1.05 of 1.0 becomes 0.05. A step spanning
        // several cycles still arms a single burst.
        cycleTime_ = std::fmod(cycleTime_, cycle);
        burstPending_ = burstCount > 0;
    } else {
        emitting_ = false;
    }
}

void ParticleEffect::Spawn() {
    if (static_cast<int>(particles_.size()) >= maxParticles)
        return;
    // One draw per statement: the order of draws fixes the particles for a seed.
    const glm::vec3 dir = RandomDirection();
    glm::vec3 offset(0.0f);
    if (shape == ParticleShape::Sphere) {
        offset = random_.InsideUnitSphere() * radius;
    } else {
        offset = glm::vec3(random_.InsideUnitCircle() * radius, 0.0f);
    }
    const float speed = random_.Range(startSpeedMin, startSpeedMax);
    const float shorten = std::clamp(lifetimeVariation, 0.0f, 1.0f) * random_.Value();
    Particle p;
    p.lifetime = std::max(lifetime * (1.0f - shorten), kMinimumLifetime);
    if (worldSpace) {
        const Transform& t = GetTransform();
        const glm::quat rot = t.Rotation();
        p.scale = ObjectScale();
        p.position = t.Position() + rot * (offset * p.scale);
        p.velocity = rot * dir * (speed * p.scale);
    } else {
        p.position = offset;
        p.velocity = dir * speed;
    }
    particles_.push_back(p);
}

glm::vec3 ParticleEffect::RandomDirection() {
    if (shape == ParticleShape::Sphere)
        return random_.OnUnitSphere();
    // Uniform over the spherical cap around +Z.
    const float cosMax = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
    // Drawing the cosine evenly, not the angle, avoids crowding at the axis: coneAngle 60 gives
    // cosines from 0.5 to 1.
    const float cosTheta = random_.Range(cosMax, 1.0f);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = random_.Range(0.0f, glm::two_pi<float>());
    return {sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
}

float ParticleEffect::ObjectScale() const {
    const glm::vec3 s = glm::abs(GetTransform().LossyScale());
    const float largest = std::max(s.x, std::max(s.y, s.z));
    return largest > 1e-6f ? largest : 1e-6f;
}

void ParticleEffect::AppendDraws(std::vector<BillboardDraw>& out) const {
    if (particles_.empty())
        return;
    const glm::mat4 toWorld = worldSpace ? glm::mat4(1.0f) : GetTransform().LocalToWorldMatrix();
    const float localScale = worldSpace ? 1.0f : ObjectScale();
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        BillboardDraw d;
        d.position = worldSpace ? p.position : glm::vec3(toWorld * glm::vec4(p.position, 1.0f));
        // One of the two scales is 1: world particles carry theirs in p.scale, local ones take the
        // object's current scale.
        d.size = glm::mix(startSize, endSize, t) * p.scale * localScale;
        d.color = glm::mix(startColor, endColor, t);
        d.additive = additive;
        out.push_back(d);
    }
}

void ParticleEffect::OnCreate() {
    random_.Seed(seed != 0 ? seed : RenderSystem::Install(GetEngine()).NextEffectSeed());
}

void ParticleEffect::OnEnable() {
    RenderSystem::Install(GetEngine()).Add(*this);
    if (playOnCreate)
        Play();
}

void ParticleEffect::OnUpdate() {
    Simulate(GetEngine().GetTime().DeltaTime());
}

void ParticleEffect::OnDisable() {
    if (auto* rs = RenderSystem::Find(GetEngine()))
        rs->Remove(*this);
    Stop();
    Clear();
    // Otherwise an effect enabled again with playOnCreate off would count as played out, and
    // destroyWhenDone would destroy its object.
    played_ = false;
}

}  // namespace engine
