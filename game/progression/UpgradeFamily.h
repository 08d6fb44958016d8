#pragma once
// The fourteen upgrade families a level can be bought in, permanently (coins, between
// runs) and within a run (experience), and the bounds every level and coin count keeps.
#include <climits>
#include <cmath>

namespace quadrant {

// In the order of the save record's level members.
enum class UpgradeFamily {
    Damage,
    AttackSpeed,
    AttackDistance,
    HerkulMultiplier,
    CriticalChance,
    CriticalMultiplier,
    Health,
    HealthRegeneration,
    Mana,
    ManaRegeneration,
    ExperiencePerEnemy,
    ExperiencePerWave,
    CoinPerEnemy,
    CoinPerWave,
};
inline constexpr int kUpgradeFamilyCount = 14;

inline constexpr int FamilyIndex(UpgradeFamily family) {
    return static_cast<int>(family);
}

// No level is bought beyond this. Prices grow as 1.35^level, so coins in the int range
// stop buying near level 60; the bound leaves room for that and keeps every value a
// level gives (level x growth + base) small enough for the arena's arithmetic.
inline constexpr int kMaxUpgradeLevel = 1000;
// The most coins a record holds; payouts stop there instead of wrapping.
inline constexpr int kMaxCoin = 1'000'000'000;

// The price of going from `level` to `level` + 1: floor(1.35^level x `factor`), with
// a single-precision power (40, 54, 72, 98, 132, 179, ... for a factor of 40). Held
// within [0, INT_MAX]: a very high level never wraps to a negative price, and a price
// that is not a number cannot be paid at all.
inline int UpgradePrice(int level, float factor) {
    const float power = std::pow(1.35f, static_cast<float>(level));
    const float amount = power * factor;
    constexpr float kBeyond = 2147483648.0f;  // 2^31, the first float above INT_MAX
    if (std::isnan(amount) || amount >= kBeyond)
        return INT_MAX;
    if (amount <= 0.0f)
        return 0;
    return static_cast<int>(std::floor(amount));
}

// a + b held within [low, high], without overflowing on the way.
inline constexpr int AddWithin(int a, int b, int low, int high) {
    const long long sum = static_cast<long long>(a) + b;
    return sum < low ? low : sum > high ? high : static_cast<int>(sum);
}

// a + b, held at the int range's ends instead of wrapping.
inline constexpr int SaturatingAdd(int a, int b) {
    return AddWithin(a, b, INT_MIN, INT_MAX);
}

}  // namespace quadrant
