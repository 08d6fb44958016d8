#pragma once
// The balance asset: health and shot damage of the three ordinary kinds for waves 1 to
// 20 (entry w - 1 for wave w) and the density figures that make each kind grow in
// number wave by wave.
#include <nlohmann/json.hpp>

#include <vector>

#include "engine/core/DataReader.h"

namespace quadrant {

class GameBalanceSO {
public:
    static constexpr const char* kDataFile = "GameAssets/GameBalance.json";
    // The waves the lists cover.
    static constexpr int kWaves = 20;

    // Sane bounds: a health or a damage beyond them is a typo, and a density beyond them
    // would bring hundreds of enemies a period within a few waves.
    static constexpr float kMinHealth = 0.1f, kMaxHealth = 100000.0f;
    static constexpr float kMaxDamage = 10000.0f;
    static constexpr float kMinDensityValue = 0.5f, kMaxDensityValue = 1.2f;
    static constexpr float kMaxDensityMultiplier = 4.0f;

    // Built in: the figures the game plays with when the data file lacks them.
    std::vector<float> BasicHealth = {6.0f,  7.3f,  9.7f,  13.0f, 17.2f, 22.1f, 27.9f,
                                      34.2f, 41.0f, 48.2f, 55.5f, 62.7f, 69.8f, 76.4f,
                                      82.4f, 87.7f, 92.1f, 95.7f, 98.3f, 100.0f};
    std::vector<float> BasicDamage = {1.0f,  1.1f,  1.3f,  1.6f,  2.1f,  2.6f, 3.3f,
                                      4.1f,  5.0f,  6.0f,  7.1f,  8.4f,  9.7f, 11.1f,
                                      12.7f, 14.3f, 16.1f, 18.0f, 19.9f, 22.0f};
    float BasicDensityValue = 1.08f;
    float BasicDensityMultiplier = 1.1f;

    std::vector<float> SlowyHealth = {14.0f, 15.5f, 17.7f, 20.4f, 23.6f, 27.3f, 31.4f,
                                      35.7f, 40.3f, 45.0f, 49.6f, 54.2f, 58.4f, 62.3f,
                                      65.8f, 68.6f, 70.9f, 72.6f, 73.6f, 74.0f};
    std::vector<float> SlowlyDamage = {2.0f,  2.1f,  2.3f,  2.6f,  3.0f,  3.5f,  4.2f,
                                       4.9f,  5.8f,  6.8f,  7.8f,  9.0f,  10.3f, 11.7f,
                                       13.1f, 14.7f, 16.4f, 18.2f, 20.0f, 22.0f};
    float SlowlyDensityValue = 1.07f;
    float SlowlyDensityMultiplier = 1.0f;

    std::vector<float> SpeedyHealth = {4.0f,  4.8f,  6.2f,  8.2f,  10.7f, 13.7f, 17.2f,
                                       20.9f, 25.0f, 29.3f, 33.6f, 38.0f, 42.1f, 46.1f,
                                       49.6f, 52.8f, 55.4f, 57.5f, 59.0f, 60.0f};
    std::vector<float> SpeedyDamage = {1.0f,  1.1f,  1.3f,  1.7f,  2.3f,  2.9f,  3.7f,
                                       4.7f,  5.7f,  7.0f,  8.3f,  9.8f,  11.3f, 13.1f,
                                       14.9f, 16.9f, 19.0f, 21.2f, 23.5f, 26.0f};
    float SpeedyDensityValue = 1.08f;
    float SpeedyDensityMultiplier = 1.0f;

    // The kind's density value raised to the power `wave`, times its multiplier.
    float GetBasicDenstiy(int wave) const;
    float GetSlowlyDenstiy(int wave) const;
    float GetSpeedyDenstiy(int wave) const;

    // Reads the asset's members by their names from the data file's JSON (null when the
    // file could not be read); each member missing, mistyped or out of bounds is
    // reported in `report` and keeps its built-in figure.
    static GameBalanceSO FromJson(const nlohmann::json* data, engine::DataReport& report);
};

}  // namespace quadrant
