/*
 * Checks the two pure functions that place a sound in space, one giving a gain from distance and
 * the other a pitch factor from movement. Both take a voice's parameters and the listener's state,
 * and both tables start from the same placed voice. Voices that are flat, or mostly so, must come
 * out unchanged.
 */
#include "engine/audio/SpatialAudio.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Fixes the near distance at 1 and the far one at 100, which the expected gains are worked out
// from.
VoiceParams Placed(glm::vec3 position, bool linear = true) {
    VoiceParams p;
    p.spatial = true;
    p.spatialBlend = 1.0f;
    p.position = position;
    p.minDistance = 1.0f;
    p.maxDistance = 100.0f;
    p.linearRolloff = linear;
    return p;
}

TEST(SpatialAudio, DistanceGainFollowsTheRollOff) {
    VoiceParams flat = Placed({80.0f, 0.0f, 0.0f});
    // At 80 units the linear roll-off alone would give about 0.2, but with a blend this low the
    // distance is ignored and the gain stays 1.
    flat.spatialBlend = 0.2f;
    VoiceParams notSpatial = Placed({80.0f, 0.0f, 0.0f});
    notSpatial.spatial = false;
    struct Case {
        const char* name;
        VoiceParams params;
        float gain;
    };
    // Linear gain is 1 - (d - 1) / 99 between the two distances. Logarithmic gain is the near
    // distance over d, so 1/4 at 4, and beyond 100 it holds at 1/100 instead of falling to
    // silence.
    const Case cases[] = {
        {"inside the near distance", Placed({0.5f, 0.0f, 0.0f}), 1.0f},
        {"at the near distance", Placed({0.0f, 1.0f, 0.0f}), 1.0f},
        {"linear, half way", Placed({0.0f, 0.0f, 50.5f}), 0.5f},
        {"linear, at x = 10", Placed({10.0f, 0.0f, 0.0f}), 1.0f - 9.0f / 99.0f},
        {"linear, at the far distance", Placed({100.0f, 0.0f, 0.0f}), 0.0f},
        {"linear, beyond", Placed({300.0f, 0.0f, 0.0f}), 0.0f},
        {"logarithmic at 4", Placed({4.0f, 0.0f, 0.0f}, false), 0.25f},
        {"logarithmic clamps at the far distance", Placed({400.0f, 0.0f, 0.0f}, false), 0.01f},
        {"mostly flat", flat, 1.0f},
        {"not spatial", notSpatial, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(DistanceGain(c.params, glm::vec3(0.0f)), c.gain, 1e-5f) << c.name;
    }
}

TEST(SpatialAudio, DopplerRaisesApproachingAndLowersRecedingSounds) {
    const glm::vec3 listener(0.0f);
    struct Case {
        const char* name;
        glm::vec3 voiceVelocity, listenerVelocity;
        float level;
        float pitch;
    };
    const float c = kSpeedOfSound;
    // The voice sits at x = 10 and the listener at 0, so a negative voice velocity or a positive
    // listener velocity closes the gap. Only motion along the line between them counts. The level
    // scales the velocity and not the resulting pitch: 0.5 * 34.33 = 17.165.
    const Case cases[] = {
        {"still", {0, 0, 0}, {0, 0, 0}, 1.0f, 1.0f},
        {"voice approaching", {-34.33f, 0, 0}, {0, 0, 0}, 1.0f, c / (c - 34.33f)},
        {"voice receding", {34.33f, 0, 0}, {0, 0, 0}, 1.0f, c / (c + 34.33f)},
        {"listener approaching", {0, 0, 0}, {34.33f, 0, 0}, 1.0f, (c + 34.33f) / c},
        {"crossing sideways", {0, 0, 30.0f}, {0, 0, 0}, 1.0f, 1.0f},
        {"level scales the shift", {-34.33f, 0, 0}, {0, 0, 0}, 0.5f, c / (c - 17.165f)},
        {"level zero turns it off", {-34.33f, 0, 0}, {0, 0, 0}, 0.0f, 1.0f},
    };
    for (const Case& k : cases) {
        VoiceParams p = Placed({10.0f, 0.0f, 0.0f});
        p.velocity = k.voiceVelocity;
        p.dopplerLevel = k.level;
        EXPECT_NEAR(DopplerPitch(p, listener, k.listenerVelocity), k.pitch, 1e-4f) << k.name;
    }
    VoiceParams flat = Placed({10.0f, 0.0f, 0.0f});
    flat.spatialBlend = 0.0f;
    flat.velocity = {-100.0f, 0.0f, 0.0f};
    EXPECT_FLOAT_EQ(DopplerPitch(flat, listener, {}), 1.0f);
}

}  // namespace
}  // namespace engine
