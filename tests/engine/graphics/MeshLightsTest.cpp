#include "engine/graphics/MeshLights.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace engine {
namespace {

LightDraw Point(glm::vec3 position, float range, float intensity = 1.0f) {
    return {LightKind::Point, position, {0, -1, 0}, glm::vec3(1), intensity, range};
}

LightDraw Spot(glm::vec3 position, glm::vec3 direction, float range, float angle) {
    return {LightKind::Spot, position, direction, glm::vec3(1), 1.0f, range, angle};
}

std::vector<int> Indices(MeshLights::Selection s) {
    std::vector<int> out;
    for (int k = 0; k < static_cast<int>(s.count); ++k) {
        out.push_back(s.At(k));
    }
    return out;
}

// What the mesh shader adds from a light at a point, before the surface's facing.
float Contribution(const MeshLights::Local& l, glm::vec3 p) {
    const glm::vec3 toLight = l.position - p;
    const float distance = glm::length(toLight);
    const glm::vec3 dir = toLight / std::max(distance, 1e-4f);
    const float x = distance / l.range;
    float falloff = std::clamp(1.0f - x * x, 0.0f, 1.0f);
    falloff *= falloff;
    const float t = std::clamp(
        (glm::dot(-dir, l.direction) - l.cosOuter) / (l.cosInner - l.cosOuter), 0.0f, 1.0f);
    return falloff * t * t * (3.0f - 2.0f * t);
}

TEST(MeshLightsTest, ALightReachesASphereOnlyWithinItsRangeAndCone) {
    const struct {
        const char* name;
        LightDraw light;
        glm::vec3 centre;
        float radius;
        bool reaches;
    } cases[] = {
        {"point, inside its range", Point({0, 0, 0}, 5), {3, 0, 0}, 0.5f, true},
        {"point, touching the range", Point({0, 0, 0}, 5), {5.4f, 0, 0}, 0.5f, true},
        {"point, beyond the range", Point({0, 0, 0}, 5), {5.6f, 0, 0}, 0.5f, false},
        {"spot, on its axis", Spot({0, 4, 0}, {0, -1, 0}, 10, 60), {0, 0, 0}, 0.5f, true},
        {"spot, beside the cone", Spot({0, 4, 0}, {0, -1, 0}, 10, 60), {4, 0, 0}, 0.5f, false},
        {"spot, a big sphere over the cone's edge",
         Spot({0, 4, 0}, {0, -1, 0}, 10, 60),
         {4, 0, 0},
         2.5f,
         true},
        {"spot, behind it", Spot({0, 4, 0}, {0, -1, 0}, 10, 60), {0, 6, 0}, 0.5f, false},
        {"spot, around it", Spot({0, 4, 0}, {0, -1, 0}, 10, 60), {0, 5, 0}, 1.5f, true},
        {"spot, on its axis beyond the range",
         Spot({0, 4, 0}, {0, -1, 0}, 3, 60),
         {0, 0, 0},
         0.5f,
         false},
    };
    for (const auto& c : cases) {
        MeshLights lights;
        lights.SetLights({c.light});
        ASSERT_EQ(lights.Lights().size(), 1u);
        EXPECT_EQ(MeshLights::Reaches(lights.Lights()[0], c.centre, c.radius), c.reaches) << c.name;
        EXPECT_EQ(lights.Select(c.centre, c.radius).count, c.reaches ? 1u : 0u) << c.name;
    }
}

// Leaving a light out must never change a pixel: wherever a sphere is said to be out of
// reach, the shader's falloff and cone give exactly nothing at any point inside it.
TEST(MeshLightsTest, ALightLeftOutAddsNothingAnywhereInTheSphere) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const auto vec = [&] { return glm::vec3(unit(random), unit(random), unit(random)); };
    int leftOut = 0;
    for (int trial = 0; trial < 400; ++trial) {
        MeshLights lights;
        const glm::vec3 direction = glm::normalize(vec() + glm::vec3(0, 0, 0.01f));
        lights.SetLights({trial % 2 == 0 ? Point(vec() * 6.0f, 2.0f + 3.0f * (unit(random) + 1))
                                         : Spot(vec() * 6.0f, direction, 6.0f,
                                                20.0f + 40.0f * (unit(random) + 1))});
        const MeshLights::Local& light = lights.Lights()[0];
        const glm::vec3 centre = vec() * 6.0f;
        const float radius = 0.2f + 1.5f * (unit(random) + 1.0f);
        if (MeshLights::Reaches(light, centre, radius)) {
            continue;
        }
        ++leftOut;
        for (int sample = 0; sample < 200; ++sample) {
            glm::vec3 offset = vec();
            if (glm::length(offset) > 1.0f) {
                offset = glm::normalize(offset);
            }
            ASSERT_EQ(Contribution(light, centre + offset * radius), 0.0f) << "trial " << trial;
        }
    }
    EXPECT_GT(leftOut, 100) << "the cases should test leaving lights out";
}

TEST(MeshLightsTest, ADrawKeepsItsStrongestLightsUpToTheCapInLightOrder) {
    // Twelve point lights in a row along x, each brighter than the last, all reaching the
    // sphere at the origin; and one far away.
    std::vector<LightDraw> frame{{LightKind::Directional, {}, {0, -1, 0}}};
    for (int i = 0; i < 12; ++i) {
        frame.push_back(
            Point({0.1f * static_cast<float>(i), 2, 0}, 10.0f, 1.0f + static_cast<float>(i)));
    }
    frame.push_back(Point({50, 0, 0}, 5));
    MeshLights lights;
    lights.SetLights(frame);
    ASSERT_EQ(lights.Lights().size(), 13u) << "directional lights are not local";
    const MeshLights::Selection s = lights.Select({0, 0, 0}, 0.5f);
    ASSERT_EQ(s.count, static_cast<std::uint32_t>(MeshLights::kPerDraw));
    EXPECT_EQ(Indices(s), (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11}));

    // A spot pointing away from the draw's middle yields to weaker lights that reach it.
    frame.push_back(Spot({0, 2, 0}, {0, 1, 0}, 10, 170));
    lights.SetLights(frame);
    EXPECT_EQ(Indices(lights.Select({0, 0, 0}, 3.0f)),
              (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11}));

    // Only the first kMaxLights point and spot lights of a frame are used.
    frame.assign(20, Point({0, 0, 0}, 10));
    lights.SetLights(frame);
    EXPECT_EQ(static_cast<int>(lights.Lights().size()), MeshLights::kMaxLights);
}

}  // namespace
}  // namespace engine
