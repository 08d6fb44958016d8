/*
 * Computes how densely each ordinary kind comes in a wave, and reads the balance tables from JSON.
 * The three density getters differ only in the pair of figures they pass to Density. FromJson
 * walks a table of key names and member pointers, so one loop serves all three kinds.
 */
#include "game/arena/GameBalanceSO.h"

#include <cmath>

namespace quadrant {
namespace {

float Density(float value, float multiplier, int wave) {
    // Exponential in the wave: built-in Basic gives 1.08 * 1.1 = 1.188 at wave 1 and about 2.37 at
    // wave 10. A value below 1 makes the kind thin out instead.
    return std::pow(value, static_cast<float>(wave)) * multiplier;
}

}  // namespace

float GameBalanceSO::GetBasicDenstiy(int wave) const {
    return Density(BasicDensityValue, BasicDensityMultiplier, wave);
}

float GameBalanceSO::GetSlowlyDenstiy(int wave) const {
    return Density(SlowlyDensityValue, SlowlyDensityMultiplier, wave);
}

float GameBalanceSO::GetSpeedyDenstiy(int wave) const {
    return Density(SpeedyDensityValue, SpeedyDensityMultiplier, wave);
}

GameBalanceSO GameBalanceSO::FromJson(const nlohmann::json* data, engine::DataReport& report) {
    // Starts with the built-in figures, which remain wherever the reader rejects a member.
    GameBalanceSO b;
    engine::DataReader r(data, "", report);
    struct Kind {
        const char* health;
        const char* damage;
        const char* densityValue;
        const char* densityMultiplier;
        std::vector<float> GameBalanceSO::*healthList;
        std::vector<float> GameBalanceSO::*damageList;
        float GameBalanceSO::*value;
        float GameBalanceSO::*multiplier;
    };
    // The keys must match the data file letter for letter, including "SlowyHealth" beside
    // "SlowlyDamage".
    const Kind kinds[] = {
        {"BasicHealth", "BasicDamage", "BasicDensityValue", "BasicDensityMultiplier",
         &GameBalanceSO::BasicHealth, &GameBalanceSO::BasicDamage,
         &GameBalanceSO::BasicDensityValue, &GameBalanceSO::BasicDensityMultiplier},
        {"SlowyHealth", "SlowlyDamage", "SlowlyDensityValue", "SlowlyDensityMultiplier",
         &GameBalanceSO::SlowyHealth, &GameBalanceSO::SlowlyDamage,
         &GameBalanceSO::SlowlyDensityValue, &GameBalanceSO::SlowlyDensityMultiplier},
        {"SpeedyHealth", "SpeedyDamage", "SpeedyDensityValue", "SpeedyDensityMultiplier",
         &GameBalanceSO::SpeedyHealth, &GameBalanceSO::SpeedyDamage,
         &GameBalanceSO::SpeedyDensityValue, &GameBalanceSO::SpeedyDensityMultiplier},
    };
    for (const Kind& k : kinds) {
        r.Numbers(k.health, b.*k.healthList, kMinHealth, kMaxHealth);
        r.Numbers(k.damage, b.*k.damageList, 0.0f, kMaxDamage);
        r.Number(k.densityValue, b.*k.value, kMinDensityValue, kMaxDensityValue);
        // Zero is allowed here and makes the kind's density 0 in every wave.
        r.Number(k.densityMultiplier, b.*k.multiplier, 0.0f, kMaxDensityMultiplier);
    }
    return b;
}

}  // namespace quadrant
