// A whole run, menu to the start of wave 21, played by the bot that matches colours and
// buys upgrades, with a tower that cannot fall: every frame the game has, at the fixed
// step, on one core. "loop_s" is the time spent in the bot and the engine's steps only
// (building the engine and the menu is left out).
//
//   ./build/release/bench/bench_full_run
//
// prints the loop seconds, the frames run, the waves reached and, from the engine's step
// profile, the share of each phase of the frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"
#include "game/arena/EnemySpawner.h"
#include "game/autoplay/Autoplayer.h"
#include "game/progression/DataManager.h"
#include "game/progression/GameData.h"
#include "game/scenes/GameScenes.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kWaves = 20;

void FullRun(benchmark::State& state) {
    double loopSeconds = 0.0;
    std::int64_t frames = 0;
    int waves = 0;
    engine::PhaseTimes phases;
    for (auto _ : state) {
        engine::Engine e(engine::EngineOptions{.seed = 1, .logToConsole = false});
        quadrant::SetupGame(e);
        e.Prefs().SetInt("policy", 1);
        e.Prefs().SetInt("IsTutorialComplited", 1);
        e.Scenes().LoadNow(0);
        // Far past the top level, so the tower cannot fall (and the bot never buys health).
        quadrant::DataManager::Instance->GameData().HealthLevel = 100000;
        quadrant::Autoplayer bot(quadrant::BotStrategy::MatchAndUpgrade);
        const auto start = std::chrono::steady_clock::now();
        const std::int64_t limit = std::int64_t{kWaves + 2} * 60 * 60;
        for (frames = 0; frames < limit; ++frames) {
            std::vector<engine::PointerEvent> pointers;
            bot.Play(e, pointers);
            e.Step(kStep, pointers);
            waves = quadrant::EnemySpawner::Instance ? quadrant::EnemySpawner::Instance->WaveIndex()
                                                     : 0;
            if (waves > kWaves)
                break;
        }
        loopSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(loopSeconds);
        phases = e.Profile().sum;
    }
    state.counters["loop_s"] = loopSeconds;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["waves"] = waves;
    // Where the engine's steps spent the run, from its own profile: each phase's share
    // of the steps' total, in percent ("total" itself is left out).
    phases.ForEach([&](const char* name, double ms) {
        if (phases.total > 0.0 && std::string_view(name) != "total")
            state.counters[std::string("%") + name] = 100.0 * ms / phases.total;
    });
}

BENCHMARK(FullRun)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kSecond);

}  // namespace
