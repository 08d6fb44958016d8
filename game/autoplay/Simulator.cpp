/*
 * Plays the game without a player, driving an engine with the bot at a fixed 60 steps per
 * simulated second, and turns the outcomes into text tables. A single run gets an engine of its
 * own, so its result depends on no earlier run; a campaign keeps one engine alive so that coins,
 * levels and cards carry over. The strategy comparison hands single runs out as numbered jobs,
 * gets each result back as a line of text, and regroups them by strategy before the statistics and
 * the table are made.
 */
#include "game/autoplay/Simulator.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <sstream>
#include <thread>

#include "game/arena/EnemySpawner.h"
#include "game/autoplay/WorkerProcesses.h"
#include "game/core/GameManager.h"
#include "game/progression/DataManager.h"
#include "game/progression/GameData.h"
#include "game/progression/InGameData.h"
#include "game/scenes/GameScenes.h"

namespace quadrant {

// The outcome is overwritten on each frame of the run, so whatever ends the loop returns the
// latest reading. Three things end it: the tower's health reaching 0, the wave index passing the
// cap, or the frame limit.
RunOutcome SimulateRun(BotStrategy strategy, std::uint64_t seed, int waveCap,
                       const std::filesystem::path& executable) {
    engine::EngineOptions eo;
    eo.seed = seed;
    eo.logToConsole = false;  // no data folder either: nothing is saved
    engine::Engine e(eo);
    SetupGame(e, executable);
    e.Prefs().SetInt("policy", 1);
    e.Prefs().SetInt("IsTutorialComplited", 1);
    e.Scenes().LoadNow(0);
    Autoplayer bot(strategy);
    constexpr float kStep = 1.0f / 60.0f;
    RunOutcome out;
    // Through the menu and the loading scene into the run, then until the end.
    const std::int64_t frameLimit = static_cast<std::int64_t>(waveCap + 2) * 60 * 60;
    // The limit allows one simulated minute per wave plus two spare: a cap of 10 gives 12 * 3600 =
    // 43200 frames, menu included.
    for (std::int64_t frame = 0; frame < frameLimit; ++frame) {
        std::vector<engine::PointerEvent> pointers;
        bot.Play(e, pointers);
        e.Step(kStep, pointers);
        // Checked after the step, since a step can change the scene; the menu and loading frames
        // are skipped here.
        if (e.Scenes().ActiveScene().name != "GameScene" || !InGameData::Instance ||
            !EnemySpawner::Instance)
            continue;
        const InGameData& data = *InGameData::Instance;
        if (EnemySpawner::Instance->WaveIndex() == 0)
            continue;  // the run's first frame is yet to come
        // Read before the health test, so the frame in which the tower falls still counts.
        out.waves = EnemySpawner::Instance->WaveIndex();
        out.kills = data.EnemiesKilled();
        out.coins = data.Coin();
        if (data.GetHealth() <= 0.0f)
            return out;
        // Being past the cap means index cap + 1, so the figure is set back: with a cap of 20,
        // index 21 is reported as 20 and capped.
        if (out.waves > waveCap) {
            out.waves = waveCap;
            out.capped = true;
            return out;
        }
    }
    // Out of frames: the last readings are returned and marked as capped, because the tower did
    // not fall.
    out.capped = true;
    return out;
}

// Two flags follow the scene changes: inRun is set on the first usable frame in GameScene and
// cleared when the menu returns, and leaving covers the time between reaching the cap and that
// return. A run is recorded only once the menu is back, so the result can hold fewer than
// options.runs entries if the frames run out.
std::vector<CampaignRun> SimulateCampaign(const CampaignOptions& options) {
    engine::EngineOptions eo;
    eo.seed = options.seed;
    eo.logToConsole = false;  // no data folder either: the record lives in memory
    engine::Engine e(eo);
    SetupGame(e, options.executable);
    e.Prefs().SetInt("policy", 1);
    e.Prefs().SetInt("IsTutorialComplited", 1);
    e.Scenes().LoadNow(0);
    Autoplayer bot(BotStrategy::MatchAndUpgrade);
    constexpr float kStep = 1.0f / 60.0f;
    std::vector<CampaignRun> out;
    CampaignRun run;
    // Coins of all finished runs together; it is not reset between runs.
    int earned = 0;
    bool inRun = false;
    bool leaving = false;
    // Every run ends by the wave cap; the menu between runs takes seconds.
    const std::int64_t frameLimit =
        static_cast<std::int64_t>(std::max(options.runs, 0)) * (options.waveCap + 3) * 60 * 60;
    // Three runs with a cap of 20 get at most 3 * 23 * 3600 = 248400 frames. A negative run count
    // gives a limit of 0 and an empty result.
    for (std::int64_t frame = 0; frame < frameLimit && static_cast<int>(out.size()) < options.runs;
         ++frame) {
        std::vector<engine::PointerEvent> pointers;
        bot.Play(e, pointers);
        e.Step(kStep, pointers);
        const std::string& scene = e.Scenes().ActiveScene().name;
        // The menu before the first run is not counted, because inRun is still false there.
        if (scene == "MainMenu" && inRun) {
            // Back from the end panel, which paid the run's coins.
            inRun = false;
            leaving = false;
            earned += run.coins;
            run.earned = earned;
            out.push_back(run);
            continue;
        }
        // Without the leaving test, a capped run would be paid again on each further frame spent
        // in GameScene.
        if (scene != "GameScene" || !InGameData::Instance || !EnemySpawner::Instance ||
            !DataManager::Instance || leaving)
            continue;
        const InGameData& data = *InGameData::Instance;
        if (!inRun) {
            // The run's first frame: what the player brings into it.
            inRun = true;
            // The reset matters because levels is summed with += below.
            run = CampaignRun{};
            const GameData& record = DataManager::Instance->GameData();
            // A running total like earned: with 500 earned so far and 120 left in the record, 380
            // have been spent.
            run.spent = earned - record.Coin;
            for (const auto& u : GameData::Upgrades())
                run.levels += record.*u.level;
            run.skills = static_cast<int>(record.ActiveSkills.size());
        }
        if (EnemySpawner::Instance->WaveIndex() == 0)
            continue;
        run.wave = std::min(EnemySpawner::Instance->WaveIndex(), options.waveCap);
        // Still refreshed after the tower falls, while the panels are up, so the last reading in
        // the scene is what goes into earned.
        run.coins = data.Coin();
        // A tower that falls past the cap is not handled here; the bot leaves through the panels
        // and the run stays uncapped.
        if (EnemySpawner::Instance->WaveIndex() > options.waveCap && data.GetHealth() > 0.0f) {
            // The cap: paid and left as the end panel's CONTINUE does.
            run.capped = true;
            leaving = true;
            InGameData::Instance->AddCoinToData(1.0f);
            if (GameManager::Instance)
                GameManager::Instance->MainMenuButton_Func();
        }
    }
    return out;
}

std::string FormatCampaign(const std::vector<CampaignRun>& runs, const CampaignOptions& options) {
    std::string text;
    char line[160];
    std::snprintf(line, sizeof line,
                  "campaign of %d runs, seed %llu, wave cap %d; coins, levels and cards carried "
                  "over\n",
                  options.runs, static_cast<unsigned long long>(options.seed), options.waveCap);
    text += line;
    std::snprintf(line, sizeof line, "%4s %6s %7s %9s %9s %8s %7s\n", "run", "wave", "coins",
                  "earned", "spent", "levels", "skills");
    text += line;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const CampaignRun& r = runs[i];
        // The wave's five digits and the mark together fill the six-wide heading: a capped 20
        // prints as "20+", an uncapped one ends in a space.
        std::snprintf(line, sizeof line, "%4zu %5d%c %7d %9d %9d %8d %7d\n", i + 1, r.wave,
                      r.capped ? '+' : ' ', r.coins, r.earned, r.spent, r.levels, r.skills);
        text += line;
    }
    return text;
}

int StrategySummary::MinWave() const {
    // Starts from a real run, since a start of 0 would win against every positive wave.
    int m = runs.empty() ? 0 : runs[0].waves;
    for (const auto& r : runs)
        m = std::min(m, r.waves);
    return m;
}

int StrategySummary::MaxWave() const {
    int m = 0;
    for (const auto& r : runs)
        m = std::max(m, r.waves);
    return m;
}

double StrategySummary::MedianWave() const {
    if (runs.empty())
        return 0.0;
    // Sorts a copy, so runs keeps its seed order.
    std::vector<int> w;
    for (const auto& r : runs)
        w.push_back(r.waves);
    std::sort(w.begin(), w.end());
    const std::size_t n = w.size();
    // An even count averages the middle pair: 4, 6, 9, 12 gives 7.5.
    return n % 2 ? w[n / 2] : (w[n / 2 - 1] + w[n / 2]) / 2.0;
}

double StrategySummary::MeanKills() const {
    // Avoids dividing 0 by 0 when there are no runs.
    if (runs.empty())
        return 0.0;
    double s = 0;
    for (const auto& r : runs)
        s += r.kills;
    return s / static_cast<double>(runs.size());
}

double StrategySummary::MeanCoins() const {
    if (runs.empty())
        return 0.0;
    double s = 0;
    for (const auto& r : runs)
        s += r.coins;
    return s / static_cast<double>(runs.size());
}

namespace {

// This order is also the order of the summaries Simulate returns; its jobs start from the other
// end.
constexpr BotStrategy kStrategies[] = {BotStrategy::NeverTap, BotStrategy::MatchColours,
                                       BotStrategy::MatchAndUpgrade};

// Twelve waves, 340 kills, 95 coins and a capped run become "12 340 95 1". DecodeOutcome reads by
// position, so a new field has to be added to both in the same place.
std::string EncodeOutcome(const RunOutcome& r) {
    return std::to_string(r.waves) + " " + std::to_string(r.kills) + " " + std::to_string(r.coins) +
           " " + (r.capped ? "1" : "0");
}

RunOutcome DecodeOutcome(const std::string& text) {
    RunOutcome r;
    // Stays 0 when the text ends early, which then reads as uncapped.
    int capped = 0;
    std::istringstream in(text);
    in >> r.waves >> r.kills >> r.coins >> capped;
    r.capped = capped != 0;
    return r;
}

}  // namespace

int SimulationJobs(const SimulationOptions& options) {
    if (options.jobs > 0)
        return options.jobs;
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one job.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::vector<StrategySummary> Simulate(const SimulationOptions& options) {
    const int runs = std::max(options.runs, 0);
    const int count = runs * static_cast<int>(std::size(kStrategies));
    // Job i is run i % runs of the strategies taken from the last: the upgrading bot's
    // runs last longest, and starting them first keeps every worker busy to the end.
    constexpr int last = static_cast<int>(std::size(kStrategies)) - 1;
    const std::vector<std::string> results =
        RunInWorkers(count, SimulationJobs(options), [&options, runs](int i) {
            // With 5 runs, job 7 is 7 / 5 = 1 back from the last strategy, MatchColours, with seed
            // offset 7 % 5 = 2. Each strategy meets the same seeds, so their rows compare like
            // with like.
            const BotStrategy s = kStrategies[last - i / runs];
            const std::uint64_t seed = options.seed + static_cast<std::uint64_t>(i % runs);
            return EncodeOutcome(SimulateRun(s, seed, options.waveCap, options.executable));
        });
    std::vector<StrategySummary> out;
    // Undoes the job numbering: with 5 runs, the first strategy's results are at 10 to 14 and the
    // last one's at 0 to 4. This relies on results being in job order.
    for (std::size_t k = 0; k < std::size(kStrategies); ++k) {
        StrategySummary summary{kStrategies[k], {}};
        for (int i = 0; i < runs; ++i)
            summary.runs.push_back(DecodeOutcome(
                results[static_cast<std::size_t>((last - static_cast<int>(k)) * runs + i)]));
        out.push_back(std::move(summary));
    }
    return out;
}

std::string FormatSimulation(const std::vector<StrategySummary>& summaries,
                             const SimulationOptions& options) {
    std::string text;
    char line[160];
    // The seed range is inclusive: 5 runs from seed 100 print as 100..104.
    std::snprintf(line, sizeof line, "%d runs per strategy, seeds %llu..%llu, wave cap %d\n",
                  options.runs, static_cast<unsigned long long>(options.seed),
                  static_cast<unsigned long long>(options.seed +
                                                  static_cast<std::uint64_t>(options.runs) - 1),
                  options.waveCap);
    text += line;
    std::snprintf(line, sizeof line, "%-18s %9s %9s %9s %11s %11s\n", "strategy", "min wave",
                  "median", "max wave", "mean kills", "mean coins");
    text += line;
    for (const auto& s : summaries) {
        std::snprintf(line, sizeof line, "%-18s %9d %9.1f %9d %11.1f %11.1f\n",
                      BotStrategyName(s.strategy), s.MinWave(), s.MedianWave(), s.MaxWave(),
                      s.MeanKills(), s.MeanCoins());
        text += line;
    }
    return text;
}

}  // namespace quadrant
