/*
 * Loads balance figures from JSON over the defaults and computes each kind's density for a wave.
 * FromJson starts from a default object and replaces only what the data holds. The three density
 * getters share one power formula and differ only in the value and multiplier they pass.
 */
#include "game/arena/GameBalanceSO.h"

#include <cmath>

namespace quadrant {
namespace {

// Growth is exponential: value 1.1 and multiplier 2 give 2.2 at wave 1 and 2.42 at wave 2, while
// wave 0 gives the bare multiplier.
float Density(float value, float multiplier, int wave) {
    return std::pow(value, static_cast<float>(wave)) * multiplier;
}

void ReadList(const nlohmann::json& data, const char* name, std::vector<float>& out) {
    const auto it = data.find(name);
    if (it == data.end() || !it->is_array())
        return;
    // Cleared only once an array is found, so a missing or mistyped member keeps the list it had.
    out.clear();
    for (const auto& v : *it) {
        if (v.is_number())
            out.push_back(v.get<float>());
    }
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

GameBalanceSO GameBalanceSO::FromJson(const nlohmann::json& data) {
    GameBalanceSO b;
    if (!data.is_object())
        return b;
    ReadList(data, "BasicHealth", b.BasicHealth);
    ReadList(data, "BasicDamage", b.BasicDamage);
    ReadList(data, "SlowyHealth", b.SlowyHealth);
    ReadList(data, "SlowlyDamage", b.SlowlyDamage);
    ReadList(data, "SpeedyHealth", b.SpeedyHealth);
    ReadList(data, "SpeedyDamage", b.SpeedyDamage);
    b.BasicDensityValue = data.value("BasicDensityValue", b.BasicDensityValue);
    b.BasicDensityMultiplier = data.value("BasicDensityMultiplier", b.BasicDensityMultiplier);
    b.SlowlyDensityValue = data.value("SlowlyDensityValue", b.SlowlyDensityValue);
    b.SlowlyDensityMultiplier = data.value("SlowlyDensityMultiplier", b.SlowlyDensityMultiplier);
    b.SpeedyDensityValue = data.value("SpeedyDensityValue", b.SpeedyDensityValue);
    b.SpeedyDensityMultiplier = data.value("SpeedyDensityMultiplier", b.SpeedyDensityMultiplier);
    return b;
}

}  // namespace quadrant
