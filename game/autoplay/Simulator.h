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

// A campaign: consecutive runs of one player, who keeps the coins, the permanent levels,
// the slots and the cards from one run to the next and shops in the menu between runs.
struct CampaignRun {
    int wave = 0;         // the wave the run reached
    int coins = 0;        // earned in the run
    int earned = 0;       // earned in this run and every one before it
    int spent = 0;        // spent in the menu before this run and every one before it
    int levels = 0;       // permanent levels the run was played with
    int skills = 0;       // cards equipped for the run
    bool capped = false;  // stopped by the wave cap, not by the tower falling
};

struct CampaignOptions {
    int runs = 30;
    std::uint64_t seed = 1;
    int waveCap = 30;
    std::filesystem::path executable;
};

// Plays the campaign in one game, as one player would: each run's end panel pays the
// coins and leads back to the menu, where the upgrading bot shops and starts the next
// run. A run stopped at the wave cap is paid and left as the end panel would.
std::vector<CampaignRun> SimulateCampaign(const CampaignOptions& options);
// The plain-text table: one line per run.
std::string FormatCampaign(const std::vector<CampaignRun>& runs, const CampaignOptions& options);

// The worker count the options ask for (one per core when they leave it open).
int SimulationJobs(const SimulationOptions& options);
std::vector<StrategySummary> Simulate(const SimulationOptions& options);
// The plain-text table: one line per strategy.
std::string FormatSimulation(const std::vector<StrategySummary>& summaries,
                             const SimulationOptions& options);

}  // namespace quadrant
