// The main menu's ads switch in the real game, headless: a run ended through its end
// panel leads to the menu, whose switch is pressed like a finger does; the next run
// reads it when it starts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/Toggle.h"
#include "game/services/AdServices.h"
#include "game/services/AdsManager.h"
#include "game/services/ScriptedAds.h"
#include "tests/game/screens/RunScreenTestSupport.h"

namespace {

using namespace quadrant;

class AdsToggleTest : public runscreentest::RunScreenTest {
protected:
    bool withBackend = true;
    ScriptedAds* ads = nullptr;

    // A run with the scripted backend (or none), lost and ended: the main menu.
    void ToMenu() {
        record = [this](GameData&) {
            E().Prefs().SetInt("policy", 1);  // the terms were accepted long ago
            ads = nullptr;
            if (!withBackend)
                return;
            auto backend = std::make_unique<ScriptedAds>(E(), ScriptedAds::Script{});
            ads = backend.get();
            AdServices::Install(E(), std::move(backend), "scripted");
        };
        StartRun();
        Lose();
        Run(1.1f);
        Press("GiveUpButton");
        Press("EndPanelContinueButton");
        ASSERT_TRUE(Reach("MainMenu"));
    }
    bool Reach(const std::string& scene) {
        for (int i = 0; i < 60 && E().Scenes().ActiveScene().name != scene; ++i)
            Step();
        Step();
        return E().Scenes().ActiveScene().name == scene;
    }
    engine::Toggle& Switch() { return *Named("AdsToggle")->GetComponent<engine::Toggle>(); }
    int Pref() { return E().Prefs().GetInt(AdServices::kAdsToggleKey, -1); }
};

// On at first (nothing stored); a press turns ads off for the next run, which loads
// nothing and greys its ad-backed controls; a second press turns them on again, and the
// run after that loads its three slots.
TEST_F(AdsToggleTest, TheSwitchTurnsTheAdsOfTheNextRunOffAndOn) {
    ToMenu();
    EXPECT_TRUE(Switch().IsOn());
    EXPECT_TRUE(Interactable("AdsToggle"));
    EXPECT_EQ(Pref(), -1) << "opening the menu stores nothing";
    Press("AdsToggle");
    EXPECT_FALSE(Switch().IsOn());
    EXPECT_EQ(Pref(), 1);

    Press("PlayButton");
    ASSERT_TRUE(Reach("GameScene"));
    EXPECT_FALSE(AdsManager::Instance->IsOn());
    EXPECT_EQ(AdsManager::Instance->State(AdSlot::Claim), AdSlotState::Off);
    EXPECT_EQ(ads->Loads().size(), 3u) << "only the first run's loads";
    Lose();
    Run(1.1f);
    EXPECT_FALSE(Interactable("SuperReviveButton"));
    EXPECT_EQ(TextOf("SuperReviveAdText"), UIController::kAdsOffText);
    Press("GiveUpButton");
    Press("EndPanelContinueButton");
    ASSERT_TRUE(Reach("MainMenu"));
    EXPECT_FALSE(Switch().IsOn()) << "remembered";

    Press("AdsToggle");
    EXPECT_TRUE(Switch().IsOn());
    EXPECT_EQ(Pref(), 0);
    Press("PlayButton");
    ASSERT_TRUE(Reach("GameScene"));
    EXPECT_TRUE(AdsManager::Instance->IsOn());
    EXPECT_EQ(ads->Loads().size(), 6u);
}

// Without a backend (--ads off) the switch shows off and cannot be pressed, and the
// stored choice is left as it was.
TEST_F(AdsToggleTest, WithoutABackendTheSwitchIsOffAndGreyed) {
    withBackend = false;
    ToMenu();
    EXPECT_FALSE(Switch().IsOn());
    EXPECT_FALSE(Interactable("AdsToggle"));
    Press("AdsToggle");
    EXPECT_FALSE(Switch().IsOn());
    EXPECT_EQ(Pref(), -1);
}

}  // namespace
