/*
 * Runs particle effects for a set number of steps and reads back the live particles and the
 * billboards built from them. An effect plays from creation, but its burst comes with the first
 * step, so fields set between the two still shape it. The cases follow an effect through emission,
 * fade-out and self-destruction, and check its random draws, its cone and scale, and local-space
 * movement.
 */
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/ParticleEffect.h"

using namespace engine;
using namespace engine::render_test;

namespace {

// The base effect is one burst of 12 with no steady emission. Emission ends at 0.2 s and the
// lifetime is 0.5 s, so a test can step to a point where the effect has stopped but its particles
// still live.
ParticleEffect& AddEffect(Engine& engine, const glm::vec3& position = {0, 0, 0}) {
    Object& o = engine.CreateObject("effect");
    o.GetTransform().SetPosition(position);
    auto& fx = o.AddComponent<ParticleEffect>();
    fx.burstCount = 12;
    fx.rate = 0.0f;
    fx.duration = 0.2f;
    fx.lifetime = 0.5f;
    return fx;
}

TEST(ParticleEffectTest, BurstEmitsItsCountThenEnds) {
    for (const bool destroyWhenDone : {false, true}) {
        SCOPED_TRACE(destroyWhenDone ? "destroys when done" : "stays");
        Engine engine{QuietOptions()};
        ParticleEffect& fx = AddEffect(engine);
        fx.destroyWhenDone = destroyWhenDone;
        // With destroyWhenDone set the object goes away during the steps below, so fx may be used
        // after them only while this reference still holds.
        Ref<Object> object(fx.GetObject());
        EXPECT_TRUE(fx.IsPlaying()) << "plays on creation";

        engine.Step(kStep);
        EXPECT_EQ(fx.Particles().size(), 12u);
        EXPECT_EQ(BuildFrame(engine).billboards.size(), 12u);
        StepFrames(engine, 15);  // 0.25 s: past the duration, within the lifetime
        EXPECT_FALSE(fx.IsPlaying());
        EXPECT_EQ(fx.Particles().size(), 12u) << "a burst emits only once";

        // This makes 36 steps in all, 0.6 s against a lifetime of 0.5 s.
        StepFrames(engine, 20);  // past every particle's lifetime
        EXPECT_EQ(static_cast<bool>(object), !destroyWhenDone);
        if (object) {
            EXPECT_FALSE(fx.IsAlive());
            EXPECT_TRUE(BuildFrame(engine).billboards.empty());
        }
    }
}

TEST(ParticleEffectTest, LoopingEmitsUntilStoppedThenFadesOut) {
    Engine engine{QuietOptions()};
    ParticleEffect& fx = AddEffect(engine);
    fx.looping = true;
    fx.burstCount = 0;
    fx.rate = 30.0f;
    fx.duration = 0.5f;
    fx.destroyWhenDone = true;
    Ref<Object> object(fx.GetObject());

    StepFrames(engine, 180);  // six cycles
    EXPECT_TRUE(fx.IsPlaying());
    // 30 a second living 0.5 s: about 15 at any time.
    EXPECT_NEAR(static_cast<double>(fx.Particles().size()), 15.0, 2.0);

    fx.Play();  // playing again does not restart or add a burst
    fx.Stop();
    EXPECT_FALSE(fx.IsPlaying());
    const std::size_t atStop = fx.Particles().size();
    engine.Step(kStep);
    EXPECT_LE(fx.Particles().size(), atStop) << "no new particles after Stop";
    EXPECT_GT(fx.Particles().size(), 0u) << "the live ones fade out";
    // The lifetime is still the 0.5 s from AddEffect, and 40 steps last about 0.67 s.
    StepFrames(engine, 40);
    EXPECT_FALSE(object) << "a stopped effect destroys itself once its particles are gone";
}

TEST(ParticleEffectTest, SameSeedGivesTheSameParticlesAndLeavesGameDrawsAlone) {
    auto run = [](std::uint64_t seed, int burst, std::uint32_t* nextGameDraw) {
        Engine engine{QuietOptions(seed)};
        ParticleEffect& fx = AddEffect(engine, {1, 2, 3});
        fx.burstCount = burst;
        fx.startSpeedMin = 1.0f;
        fx.startSpeedMax = 4.0f;
        fx.lifetimeVariation = 0.5f;
        StepFrames(engine, 5);
        // The draw is taken after the particles were emitted, so any number they took from the
        // game's generator would shift it.
        if (nextGameDraw)
            *nextGameDraw = engine.GetRandom().NextU32();
        std::vector<glm::vec3> positions;
        for (const Particle& p : fx.Particles())
            positions.push_back(p.position);
        return positions;
    };
    std::uint32_t drawA = 0;
    std::uint32_t drawB = 0;
    const auto a = run(11, 12, &drawA);
    const auto b = run(11, 12, nullptr);
    ASSERT_EQ(a.size(), 12u);
    // The positions are compared exactly, without a tolerance: one seed must repeat them bit for
    // bit.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, run(12, 12, nullptr));
    // The seed is the same but the burst is 200 instead of 12, so particles drawing from the
    // game's generator would leave drawB at another place in the sequence than drawA.
    run(11, 200, &drawB);
    EXPECT_EQ(drawA, drawB) << "the number of particles does not change the game's random draws";
}

TEST(ParticleEffectTest, ConeFollowsTheObjectAndScaleGrowsTheEffect) {
    Engine engine{QuietOptions()};
    ParticleEffect& fx = AddEffect(engine, {0, 1, 0});
    fx.shape = ParticleShape::Cone;
    fx.coneAngle = 20.0f;
    fx.burstCount = 50;
    fx.startSize = 0.5f;
    fx.endSize = 0.5f;
    fx.GetTransform().SetEulerAngles({-90, 0, 0});  // +Z turned to point up
    fx.GetTransform().SetLocalScale(glm::vec3(6.0f));
    engine.Step(kStep);

    ASSERT_EQ(fx.Particles().size(), 50u);
    for (const Particle& p : fx.Particles()) {
        const glm::vec3 dir = glm::normalize(p.velocity);
        // For a unit vector, y is the cosine of its angle to world up, so staying within 20
        // degrees means a y of at least about 0.94.
        EXPECT_GE(dir.y, std::cos(glm::radians(20.0f)) - 1e-4f)
            << "within the cone around world up";
    }
    // Start and end size are equal, so age plays no part: 0.5 times the scale of 6 gives 3.
    for (const BillboardDraw& d : BuildFrame(engine).billboards)
        EXPECT_NEAR(d.size, 3.0f, 1e-4f);
}

TEST(ParticleEffectTest, LocalSpaceParticlesMoveWithTheirObject) {
    Engine engine{QuietOptions()};
    ParticleEffect& fx = AddEffect(engine);
    fx.worldSpace = false;
    fx.startSpeedMin = fx.startSpeedMax = 0.0f;
    engine.Step(kStep);
    // The object moves after the burst and no step follows, so its position has to be applied
    // while the frame is built.
    fx.GetTransform().SetPosition({5, 0, 0});
    for (const BillboardDraw& d : BuildFrame(engine).billboards) {
        EXPECT_TRUE(VecNear(d.position, glm::vec3(5, 0, 0)));
    }
}

}  // namespace
