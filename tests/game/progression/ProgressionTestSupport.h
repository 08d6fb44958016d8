#pragma once
// Shared by the progression tests: a fresh data folder per test, an engine that logs
// to memory, and the persistent data object brought to its first active frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Storage.h"
#include "game/progression/DataManager.h"
#include "game/progression/GameData.h"
#include "game/progression/SaveManager.h"
#include "tests/engine/core/UnprivilegedUser.h"

namespace progressiontest {

using enginetest::AsUnprivilegedUser;
namespace fs = std::filesystem;
inline constexpr float kStep = 1.0f / 60.0f;

class ProgressionTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        dataFolder_ = fs::temp_directory_path() /
                      ("quadrant-progression-" + std::to_string(::getpid())) / name;
        fs::remove_all(dataFolder_);
        fs::create_directories(dataFolder_);
    }
    void TearDown() override {
        engine_.reset();
        fs::remove_all(dataFolder_);
        std::error_code ec;
        fs::remove(dataFolder_.parent_path(), ec);  // only once the last test left it empty
    }

    // A new engine on this test's data folder (the previous one shuts down first,
    // as at the end of the application).
    engine::Engine& Restart() {
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{
            .dataFolder = dataFolder_, .logToConsole = false, .captureLog = true});
        return *engine_;
    }
    void Quit() { engine_.reset(); }

    // The data object after its first active frame, when it has loaded the save.
    quadrant::DataManager& StartDataManager() {
        engine::Engine& e = engine_ ? *engine_ : Restart();
        quadrant::CreateDataManagerObject(e);
        e.Step(kStep);
        return *quadrant::DataManager::Instance;
    }

    engine::Engine& Runtime() { return *engine_; }
    engine::Log& Log() { return engine_->GetLog(); }
    int CountLines(const std::string& text) const {
        const auto& lines = engine_->GetLog().Lines();
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(), [&](const engine::LogLine& l) { return l.text == text; }));
    }

    fs::path SaveFolder() const { return dataFolder_ / "Saves"; }
    fs::path SaveFile() const { return SaveFolder() / "SystemSave.txt"; }
    fs::path DamagedFolder() const { return dataFolder_ / "Saves-damaged"; }
    void WriteSaveFile(const std::string& text) const {
        fs::create_directories(SaveFolder());
        ASSERT_TRUE(engine::AtomicWriteFile(SaveFile(), text));
    }
    std::string ReadSaveFile() const {
        return engine::ReadWholeFile(SaveFile()).value_or("<none>");
    }

    fs::path dataFolder_;
    std::unique_ptr<engine::Engine> engine_;
};

// Distinct values everywhere, so a member mapped to the wrong place shows.
inline void FillDistinct(quadrant::GameData& d) {
    d.Coin = 1234;
    d.ActiveSkillCount = 2;
    d.ActiveSkills = {"Satellite", "ShockBomb"};
    int level = 1;
    for (int* field : {&d.DamageLevel, &d.AttackSpeedLevel, &d.AttackDistanceLevel,
                       &d.HerkulMultiplierLevel, &d.CriticalChanceLevel, &d.CriticalMultiplierLevel,
                       &d.HealthLevel, &d.HealthRegenerationLevel, &d.ManaLevel,
                       &d.ManaRegenerationLevel, &d.ExperiencePerEnemyLevel,
                       &d.ExperiencePerWaveLevel, &d.CoinPerEnemyLevel, &d.CoinPerWaveLevel}) {
        *field = level++;
    }
}

}  // namespace progressiontest
