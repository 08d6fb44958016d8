// The advertising backends that --ads chooses, on a bare engine at a fixed step: what
// each mode installs, and how its backend answers a load and a show.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "game/services/AdServices.h"

namespace {

using namespace quadrant;

constexpr float kStep = 1.0f / 60.0f;

enum class Answer { None, Ad, Error };

struct Outcome {
    Answer load = Answer::None;
    int framesToAnswer = -1;
    std::optional<bool> opened;  // set once a show was tried: whether it opened
};

// Loads a rewarded ad through the installed backend, stepping up to `seconds`; then
// shows it, when one came and `show` asks for it.
Outcome LoadAndShow(engine::Engine& e, float seconds, bool show) {
    Outcome out;
    std::shared_ptr<RewardedAd> ad;
    int frame = 0;
    AdServices::Of(e)->Sdk().LoadRewardedAd(
        "test/unit", AdRequest{},
        [&](std::shared_ptr<RewardedAd> loaded, std::optional<AdError> error) {
            out.load = error ? Answer::Error : loaded ? Answer::Ad : Answer::None;
            out.framesToAnswer = frame;
            ad = std::move(loaded);
        });
    for (; frame < static_cast<int>(seconds / kStep) && out.framesToAnswer < 0; ++frame)
        e.Step(kStep, {});
    if (ad && show) {
        ad->OnAdFullScreenContentOpened.Subscribe([&] { out.opened = true; });
        ad->OnAdFullScreenContentFailed.Subscribe([&](AdError) { out.opened = false; });
        ad->Show([](Reward) {});
    }
    return out;
}

TEST(AdServicesTest, EachModeInstallsItsBackendAndAnswersAsItSays) {
    struct Case {
        const char* mode;
        bool installed;
        Answer load;
        std::optional<bool> opened;
    };
    const Case cases[] = {
        {"off", false, Answer::None, std::nullopt},
        {"fail-load", true, Answer::Error, std::nullopt},
        {"fail-show", true, Answer::Ad, false},
        {"never-ready", true, Answer::None, std::nullopt},
        {"house", true, Answer::Ad, std::nullopt},  // its card: AdsManagerTest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        engine::Engine e(engine::EngineOptions{.seed = 1, .logToConsole = false});
        ASSERT_TRUE(AdServices::InstallMode(e, c.mode));
        EXPECT_EQ(AdServices::AdsOn(e), c.installed);
        if (!c.installed) {
            EXPECT_EQ(AdServices::Of(e), nullptr);
            continue;
        }
        ASSERT_NE(AdServices::Of(e), nullptr);
        EXPECT_EQ(AdServices::Of(e)->Name(), c.mode);
        const Outcome out = LoadAndShow(e, 5.0f, std::string(c.mode) != "house");
        EXPECT_EQ(out.load, c.load);
        EXPECT_EQ(out.opened, c.opened);
        if (std::string(c.mode) == "house") {
            EXPECT_GE(out.framesToAnswer, 59) << "a house ad takes its second to load";
            EXPECT_LE(out.framesToAnswer, 61);
        }
    }
}

// A second install keeps the first backend; an unknown mode installs nothing; the
// menu's switch turns ads off whatever the backend.
TEST(AdServicesTest, TheFirstBackendStaysAndTheSwitchTurnsAdsOff) {
    engine::Engine e(engine::EngineOptions{.seed = 1, .logToConsole = false});
    EXPECT_FALSE(AdServices::InstallMode(e, "sometimes"));
    EXPECT_EQ(AdServices::Of(e), nullptr);
    ASSERT_TRUE(AdServices::InstallMode(e, "fail-show"));
    ASSERT_TRUE(AdServices::InstallMode(e, "house"));
    EXPECT_EQ(AdServices::Of(e)->Name(), "fail-show");
    EXPECT_TRUE(AdServices::AdsOn(e));
    e.Prefs().SetInt(AdServices::kAdsToggleKey, 1);
    EXPECT_FALSE(AdServices::AdsOn(e));
    e.Prefs().SetInt(AdServices::kAdsToggleKey, 0);
    EXPECT_TRUE(AdServices::AdsOn(e));
}

}  // namespace
