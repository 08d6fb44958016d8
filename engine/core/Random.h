#pragma once
// The engine's one source of randomness: a small seeded generator with its own
// distributions, so a seed gives the same game on every platform and standard library.
#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);

    std::uint32_t NextU32();
    // Integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // Float in [min, max], both ends included.
    float Range(float min, float max);
    // Float in [0, 1].
    float Value();
    glm::vec3 InsideUnitSphere();
    glm::vec2 InsideUnitCircle();
    glm::vec3 OnUnitSphere();

private:
    std::uint64_t state_ = 0;
    std::uint64_t inc_ = 0;
};

}  // namespace engine
