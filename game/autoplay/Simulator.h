#pragma once
// Headless balance runs: a whole run per seed and strategy, played by the bot at the
// fixed step until the tower falls or a wave cap, and a table of what each strategy
// reached.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/autoplay/Autoplayer.h"

namespace quadrant {

struct RunOutcome {
    int waves = 0;  // the wave the run reached
    int kills = 0;
    int coins = 0;        // earned in the run
    bool capped = false;  // stopped by the wave cap, not by the tower falling
};

struct SimulationOptions {
    int runs = 20;
    std::uint64_t seed = 1;
    int waveCap = 30;
    // Worker processes running the runs side by side; 0 means one per core. The table
    // is the same for any count.
    int jobs = 0;
    // The running program, so assets installed beside it are found first.
    std::filesystem::path executable;
};

RunOutcome SimulateRun(BotStrategy strategy, std::uint64_t seed, int waveCap,
                       const std::filesystem::path& executable = {});

struct StrategySummary {
    BotStrategy strategy;
    std::vector<RunOutcome> runs;
    int MinWave() const;
    double MedianWave() const;
    int MaxWave() const;
    double MeanKills() const;
    double MeanCoins() const;
};

// The worker count the options ask for (one per core when they leave it open).
int SimulationJobs(const SimulationOptions& options);
std::vector<StrategySummary> Simulate(const SimulationOptions& options);
// The plain-text table: one line per strategy.
std::string FormatSimulation(const std::vector<StrategySummary>& summaries,
                             const SimulationOptions& options);

}  // namespace quadrant
