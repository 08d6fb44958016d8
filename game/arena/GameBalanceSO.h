#pragma once
// The balance asset: health and shot damage of the three ordinary kinds for waves 1 to
// 20 (entry w - 1 for wave w) and the density figures that make each kind grow in
// number wave by wave.
#include <nlohmann/json.hpp>

#include <vector>

namespace quadrant {

class GameBalanceSO {
public:
    std::vector<float> BasicHealth;
    std::vector<float> BasicDamage;
    float BasicDensityValue = 1.0f;
    float BasicDensityMultiplier = 1.0f;

    std::vector<float> SlowyHealth;
    std::vector<float> SlowlyDamage;
    float SlowlyDensityValue = 1.0f;
    float SlowlyDensityMultiplier = 1.0f;

    std::vector<float> SpeedyHealth;
    std::vector<float> SpeedyDamage;
    float SpeedyDensityValue = 1.0f;
    float SpeedyDensityMultiplier = 1.0f;

    // The kind's density value raised to the power `wave`, times its multiplier.
    float GetBasicDenstiy(int wave) const;
    float GetSlowlyDenstiy(int wave) const;
    float GetSpeedyDenstiy(int wave) const;

    // Reads the asset's members by their names; missing members keep their defaults.
    static GameBalanceSO FromJson(const nlohmann::json& data);
};

}  // namespace quadrant
