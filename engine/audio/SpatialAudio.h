#pragma once
// The arithmetic of placed sounds, shared by the devices: how loud a voice is at a
// distance and how far its pitch moves when it and the listener move.
#include <glm/glm.hpp>

#include "engine/audio/AudioDevice.h"

namespace engine {

// Speed of sound in world units (metres) per second.
constexpr float kSpeedOfSound = 343.3f;

// Gain from distance alone: 1 for flat voices and inside minDistance; linear roll-off
// reaches 0 at maxDistance, logarithmic falls as minDistance / distance.
float DistanceGain(const VoiceParams& params, const glm::vec3& listenerPosition);

// Pitch factor of the Doppler effect (1 when nothing moves along the line between the
// two, above 1 when they approach), scaled by the voice's dopplerLevel.
float DopplerPitch(const VoiceParams& params, const glm::vec3& listenerPosition,
                   const glm::vec3& listenerVelocity);

}  // namespace engine
