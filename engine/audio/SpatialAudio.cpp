/*
 * Works out a voice's gain and pitch factor from its parameters and the listener's position and
 * movement; both functions keep no state and return 1 for voices without a position.
 */
#include "engine/audio/SpatialAudio.h"

#include <algorithm>

namespace engine {

float DistanceGain(const VoiceParams& params, const glm::vec3& listenerPosition) {
    if (!params.IsPositioned())
        return 1.0f;
    const float near = std::max(params.minDistance, 0.0001f);
    const float far = std::max(params.maxDistance, near);
    const float distance = std::clamp(glm::length(params.position - listenerPosition), near, far);
    // With near 2 and far 10, a distance of 6 gives 0.5. When the two are equal there is no slope
    // to divide by.
    if (params.linearRolloff) {
        return far > near ? 1.0f - (distance - near) / (far - near) : 1.0f;
    }
    return near / distance;
}

float DopplerPitch(const VoiceParams& params, const glm::vec3& listenerPosition,
                   const glm::vec3& listenerVelocity) {
    if (!params.IsPositioned() || params.dopplerLevel <= 0.0f)
        return 1.0f;
    const glm::vec3 toListener = listenerPosition - params.position;
    const float distance = glm::length(toListener);
    // At the same spot there is no direction to normalise.
    if (distance < 1e-6f)
        return 1.0f;
    const glm::vec3 axis = toListener / distance;
    // Speeds along the line from the voice to the listener, kept below the speed of sound
    // so the factor stays finite.
    const float limit = kSpeedOfSound / params.dopplerLevel * 0.99f;
    const float listenerSpeed = std::min(glm::dot(axis, listenerVelocity), limit);
    const float voiceSpeed = std::min(glm::dot(axis, params.velocity), limit);
    // A voice closing at 34.33 units per second on a still listener gives 343.3 / 308.97, about
    // 1.11, at dopplerLevel 1.
    const float factor = (kSpeedOfSound - params.dopplerLevel * listenerSpeed) /
                         (kSpeedOfSound - params.dopplerLevel * voiceSpeed);
    return std::clamp(factor, 0.1f, 10.0f);
}

}  // namespace engine
