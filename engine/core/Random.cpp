/*
 * Produces a repeatable random sequence from a seed. Every draw goes through NextU32, which
 * advances the state; the other methods shape its 32 bits into ranges, fractions and points. The
 * rejection loops use a varying number of draws, so adding or reordering calls changes all later
 * results.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

// PCG32 (XSH RR): small state, good statistics, identical everywhere.
void Random::Seed(std::uint64_t seed) {
    state_ = 0;
    // The increment must be odd for the generator to reach its full period; seed 5 gives 11.
    inc_ = (seed << 1u) | 1u;
    NextU32();
    state_ += seed ^ 0x853c49e6748fea9bULL;
    NextU32();
}

std::uint32_t Random::NextU32() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask handles rot == 0, where a shift by 32 would be undefined; both halves then equal
    // xorshifted.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int min, int maxExclusive) {
    // An empty or reversed range returns min without using a draw.
    if (maxExclusive <= min)
        return min;
    // Widened to 64 bits because the span of two ints can exceed an int.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection sampling keeps every value equally likely.
    const std::uint32_t limit = static_cast<std::uint32_t>(-span) % span;
    std::uint32_t r = NextU32();
    // For span 6 the limit is 2^32 mod 6 = 4, so 0 to 3 are redrawn and the remaining count
    // divides evenly by 6.
    while (r < limit)
        r = NextU32();
    return static_cast<int>(static_cast<std::int64_t>(min) + (r % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 so both 0 and 1 can come out.
    return static_cast<float>(NextU32() >> 8u) / 16777215.0f;
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

glm::vec3 Random::InsideUnitSphere() {
    for (;;) {
        const glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f)
            return p;
    }
}

glm::vec2 Random::InsideUnitCircle() {
    for (;;) {
        const glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f)
            return p;
    }
}

glm::vec3 Random::OnUnitSphere() {
    for (;;) {
        const glm::vec3 p = InsideUnitSphere();
        const float len = glm::length(p);
        // Very short vectors are redrawn, since dividing by a length near zero gives no reliable
        // direction.
        if (len > 1e-4f)
            return p / len;
    }
}

}  // namespace engine
