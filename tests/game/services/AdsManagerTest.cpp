// The run's ads in the real game scene, headless, with the scripted backend answering
// each call as a test tells it: the loads at start and their failures, the claim and
// the super revive through their rewarded ads, the interstitial's timing on real time,
// the house ads' card, and ads switched off.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "game/progression/DataManager.h"
#include "game/services/AdServices.h"
#include "game/services/AdsManager.h"
#include "game/services/HouseAds.h"
#include "game/services/InterstitialAdController.h"
#include "game/services/ScriptedAds.h"
#include "tests/game/screens/RunScreenTestSupport.h"

namespace {

using namespace quadrant;
using engine::LogLevel;
using Load = ScriptedAds::Load;
using Show = ScriptedAds::Show;

constexpr const char* kNotReady = "Rewarded ad is not ready yet.";
constexpr const char* kInterNotReady = "Interstitial ad is not ready yet.";

class AdsTest : public runscreentest::RunScreenTest {
protected:
    // What the run's backend answers; none: no backend (ads off).
    bool withBackend = true;
    bool house = false;
    ScriptedAds::Script script;
    int adsTogglePref = -1;  // -1: not stored
    ScriptedAds* ads = nullptr;

    engine::Engine& StartAdsRun() {
        record = [this](GameData& d) {
            d.Coin = 100;
            if (adsTogglePref >= 0)
                E().Prefs().SetInt(AdServices::kAdsToggleKey, adsTogglePref);
            ads = nullptr;
            if (!withBackend)
                return;
            if (house) {
                AdServices::Install(E(), std::make_unique<HouseAds>(E()), "house");
                return;
            }
            auto backend = std::make_unique<ScriptedAds>(E(), script);
            ads = backend.get();
            AdServices::Install(E(), std::move(backend), "scripted");
        };
        return StartRun();
    }

    AdsManager& Ads() { return *AdsManager::Instance; }
    InterstitialAdController& Timing() {
        return *Ads().GetObject().GetComponent<InterstitialAdController>();
    }
    int Count(LogLevel level, const std::string& line) {
        int n = 0;
        for (const std::string& text : E().GetLog().Texts(level))
            n += text == line ? 1 : 0;
        return n;
    }
    int Loads(const char* unit) {
        int n = 0;
        for (const std::string& u : ads->Loads())
            n += u == unit ? 1 : 0;
        return n;
    }
    // Lost, past the game-over panel's second: the panel with its offers is open.
    void LoseToGameOverPanel() {
        Lose();
        Run(1.1f);
        ASSERT_TRUE(Shown("GameOverPanel"));
    }
    void LoseToEndPanel() {
        GiveCoins(7);
        LoseToGameOverPanel();
        Press("GiveUpButton");
        ASSERT_TRUE(Shown("EndPanel"));
    }
    int Coins() { return DataManager::Instance->GameData().Coin; }
    bool InMenuSoon() {
        for (int i = 0; i < 60 && E().Scenes().ActiveScene().name != "MainMenu"; ++i)
            Step();
        return E().Scenes().ActiveScene().name == "MainMenu";
    }
};

// The three loads at start, in order, and each answer's line; a failed load is not
// tried again, and leaves its controls greyed with "NO AD".
TEST_F(AdsTest, TheThreeSlotsLoadAtStartAndEachAnswerIsLogged) {
    struct Case {
        Load load;
        LogLevel level;
        const char* rewardedLine;      // once per rewarded slot
        const char* interstitialLine;  // nullptr: the loaded line is checked by prefix
        AdSlotState state;
        const char* mark;
    };
    const Case cases[] = {
        {Load::Ad, LogLevel::Info, nullptr, nullptr, AdSlotState::Loaded, "WATCH AD"},
        {Load::Error, LogLevel::Error,
         "Rewarded ad failed to load an ad with error : No ad to show (scripted) (code 3)",
         "Interstitial ad failed to load an ad with error : No ad to show (scripted) (code 3)",
         AdSlotState::Failed, "NO AD"},
        {Load::Nothing, LogLevel::Error,
         "Unexpected error: Rewarded load event fired with null ad and null error.",
         "Unexpected error: Interstitial load event fired with null ad and null error.",
         AdSlotState::Failed, "NO AD"},
        {Load::Never, LogLevel::Info, nullptr, nullptr, AdSlotState::Loading, "WATCH AD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.load));
        script.load = c.load;
        StartAdsRun();
        Step();
        const std::vector<std::string> info = E().GetLog().Texts(LogLevel::Info);
        const std::vector<std::string> order = {"Loading rewarded ad.", "Loading rewarded ad.",
                                                "Loading interstitial ad."};
        std::vector<std::string> loading;
        for (const std::string& line : info) {
            if (line.rfind("Loading ", 0) == 0)
                loading.push_back(line);
        }
        EXPECT_EQ(loading, order);
        EXPECT_EQ(ads->Loads(), (std::vector<std::string>{AdsManager::reviveRewardedAdUnitId,
                                                          AdsManager::claimRewardedAdUnitId,
                                                          AdsManager::interstitialAdUnitId}));
        if (c.rewardedLine) {
            EXPECT_EQ(Count(c.level, c.rewardedLine), 2);
            EXPECT_EQ(Count(c.level, c.interstitialLine), 1);
        }
        if (c.load == Load::Ad) {
            EXPECT_EQ(Count(LogLevel::Info,
                            "Rewarded ad loaded with response : scripted ad 1 "
                            "for quadrant/house/revive-rewarded"),
                      1);
            EXPECT_EQ(Count(LogLevel::Info,
                            "Interstitial ad loaded with response : scripted "
                            "ad 3 for quadrant/house/interstitial"),
                      1);
        }
        for (const AdSlot slot : {AdSlot::Revive, AdSlot::Claim, AdSlot::Interstitial})
            EXPECT_EQ(Ads().State(slot), c.state);
        // Two minutes later nothing was asked again (and the tower is lost meanwhile).
        FreezeWaves();
        Run(5.0f);
        LoseToGameOverPanel();
        EXPECT_EQ(ads->Loads().size(), 3u) << "no retry";
        EXPECT_EQ(TextOf("SuperReviveAdText"), c.mark);
        EXPECT_EQ(Interactable("SuperReviveButton"), c.state != AdSlotState::Failed);
    }
}

// The claim pressed before its ad has come: the error line, a shake, the end panel stays
// and nothing is paid. Once the ad is in, the press shows it; each of its events writes
// its line; its close pays the run's 7 coins x 1.5 = 10 once, reloads the claim slot and
// returns to the menu.
TEST_F(AdsTest, TheClaimWaitsForItsAdAndIsPaidOnceWhenTheAdCloses) {
    script.load = Load::Held;
    StartAdsRun();
    LoseToEndPanel();
    ASSERT_EQ(Ads().State(AdSlot::Claim), AdSlotState::Loading);
    ASSERT_TRUE(Interactable("EndPanelClaimButton")) << "its ad may still come";
    Press("EndPanelClaimButton");
    EXPECT_EQ(Count(LogLevel::Error, kNotReady), 1);
    EXPECT_TRUE(Shown("EndPanel"));
    EXPECT_EQ(Coins(), 100);

    ads->AnswerHeldLoads();
    Step();
    ASSERT_EQ(Ads().State(AdSlot::Claim), AdSlotState::Loaded);
    const std::shared_ptr<RewardedAd> revive = Ads().reviveRewardedAd;
    Tap(CentreOf("EndPanelClaimButton"));
    Step();
    EXPECT_EQ(Count(LogLevel::Info, "Showing rewarded ad."), 1);
    EXPECT_EQ(Count(LogLevel::Info, "Rewarded ad full screen content opened."), 1);
    ASSERT_NE(ads->Shown(), nullptr);
    EXPECT_EQ(ads->Shown(), Ads().claimRewardedAd.get());
    ads->RecordImpression();
    ads->Pay(0, "XXX");
    ads->Click();
    ads->EarnReward(1.5, "coins");
    for (const char* line : {"Rewarded ad recorded an impression.", "Rewarded ad paid 0 XXX.",
                             "Rewarded ad was clicked.", "Rewarded ad granted a reward: 1.5 coins"})
        EXPECT_EQ(Count(LogLevel::Info, line), 1) << line;
    EXPECT_EQ(Coins(), 100) << "the reward's report pays nothing";
    EXPECT_TRUE(Shown("EndPanel"));

    ads->Close();
    EXPECT_EQ(Coins(), 110);
    EXPECT_EQ(Count(LogLevel::Info, "Rewarded ad full screen content closed."), 1);
    EXPECT_EQ(Count(LogLevel::Info, "Destroying rewarded ad."), 1);
    EXPECT_EQ(Loads(AdsManager::claimRewardedAdUnitId), 2) << "the claim slot loads anew";
    EXPECT_EQ(Loads(AdsManager::reviveRewardedAdUnitId), 1);
    EXPECT_EQ(Ads().reviveRewardedAd, revive) << "the revive slot is untouched";
    Tap(CentreOf("EndPanelContinueButton"));  // too late: paid already
    EXPECT_TRUE(InMenuSoon());
    EXPECT_EQ(Coins(), 110);
}

// A claim ad that fails to open pays nothing: the player stays on the end panel, and the
// claim slot loads a fresh ad, which a second try can show.
TEST_F(AdsTest, AClaimAdThatFailsToOpenPaysNothingAndLoadsAgain) {
    script.show = Show::Fails;
    StartAdsRun();
    LoseToEndPanel();
    Press("EndPanelClaimButton");
    EXPECT_EQ(Count(LogLevel::Info, "Showing rewarded ad."), 1);
    EXPECT_EQ(Count(LogLevel::Error,
                    "Rewarded ad failed to open full screen content with error : The ad could "
                    "not open (scripted) (code 3)"),
              1);
    EXPECT_EQ(Count(LogLevel::Info, "Rewarded ad full screen content opened."), 0);
    EXPECT_EQ(Coins(), 100);
    EXPECT_TRUE(Shown("EndPanel"));
    EXPECT_EQ(Loads(AdsManager::claimRewardedAdUnitId), 2);
    EXPECT_EQ(Loads(AdsManager::reviveRewardedAdUnitId), 1);

    ads->SetScript({});
    Press("EndPanelClaimButton");
    ads->Close();
    EXPECT_EQ(Coins(), 110);
}

// The super revive goes through the revive ad and comes when it closes, with all the
// health; the plain revive stays free. The close reloads the revive slot only.
TEST_F(AdsTest, TheSuperReviveComesWhenItsAdClosesAndReloadsOnlyTheReviveSlot) {
    StartAdsRun();
    LoseToGameOverPanel();
    const std::shared_ptr<RewardedAd> claim = Ads().claimRewardedAd;
    Press("SuperReviveButton");
    EXPECT_EQ(Count(LogLevel::Info, "Showing rewarded ad."), 1);
    EXPECT_EQ(ads->Shown(), Ads().reviveRewardedAd.get());
    EXPECT_FALSE(TowerStands()) << "not before the ad is over";
    EXPECT_TRUE(Shown("GameOverPanel"));

    ads->Close();
    Step();
    EXPECT_TRUE(Screen().IsRevive());
    EXPECT_TRUE(TowerStands());
    EXPECT_FLOAT_EQ(Data().GetHealth(), Data().GetTargetHealth()) << "a super revive: all of it";
    EXPECT_FALSE(Shown("GameOverPanel"));
    EXPECT_EQ(Loads(AdsManager::reviveRewardedAdUnitId), 2);
    EXPECT_EQ(Loads(AdsManager::claimRewardedAdUnitId), 1);
    EXPECT_EQ(Ads().claimRewardedAd, claim);
    EXPECT_EQ(Count(LogLevel::Info, "Rewarded ad full screen content closed."), 1);

    StartAdsRun();
    LoseToGameOverPanel();
    Press("ReviveButton");
    EXPECT_TRUE(TowerStands());
    EXPECT_EQ(Count(LogLevel::Info, "Showing rewarded ad."), 0) << "the plain revive is free";
}

// A revive ad that is not ready or fails to open gives no revive: the panel and its
// countdown stay, and a failed show loads the revive slot again.
TEST_F(AdsTest, ARefusedReviveAdLeavesTheGameOverPanel) {
    struct Case {
        ScriptedAds::Script script;
        const char* error;
        int reviveLoads;
    };
    const Case cases[] = {
        {{Load::Never, Show::Opens}, kNotReady, 1},
        {{Load::Ad, Show::NotReady}, kNotReady, 1},
        {{Load::Ad, Show::Fails},
         "Rewarded ad failed to open full screen content with error : The ad could not open "
         "(scripted) (code 3)",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        script = c.script;
        StartAdsRun();
        LoseToGameOverPanel();
        Press("SuperReviveButton");
        EXPECT_EQ(Count(LogLevel::Error, c.error), 1);
        EXPECT_FALSE(TowerStands());
        EXPECT_TRUE(Shown("GameOverPanel"));
        EXPECT_EQ(Loads(AdsManager::reviveRewardedAdUnitId), c.reviveLoads);
        Run(10.0f);
        EXPECT_TRUE(Shown("EndPanel")) << "the countdown ran on";
    }
}

// After the guided run the interstitial comes at 60 s of real time, at any game speed
// and while paused; no second one while it shows; its close brings normal speed (also
// out of a pause), reloads it, and the next comes 60 s after the close.
TEST_F(AdsTest, TheInterstitialComesEverySixtySecondsOfRealTime) {
    struct Case {
        const char* name;
        int speedUps;
        bool paused;
    };
    for (const Case c :
         {Case{"normal", 0, false}, Case{"double", 2, false}, Case{"paused", 1, true}}) {
        SCOPED_TRACE(c.name);
        StartAdsRun();
        FreezeWaves();  // the tower stands throughout
        for (int i = 0; i < c.speedUps; ++i)
            Speed().IncreaseTimeScale_Button();
        if (c.paused)
            Speed().PauseGameButton_Func();
        const float scale = TimeScale();
        Run(59.0f);
        EXPECT_EQ(Count(LogLevel::Info, "Showing interstitial ad."), 0);
        EXPECT_NEAR(Timing().timer, 59.0f, 0.1f);
        Run(1.2f);
        EXPECT_EQ(Count(LogLevel::Info, "Showing interstitial ad."), 1);
        EXPECT_EQ(Count(LogLevel::Info, "Interstitial ad full screen content opened."), 1);
        EXPECT_FALSE(Timing().OnSetup());
        EXPECT_EQ(TimeScale(), scale) << "the scripted ad leaves the speed alone";
        Run(90.0f);
        EXPECT_EQ(Count(LogLevel::Info, "Showing interstitial ad."), 1) << "one at a time";

        ads->Pay(0, "XXX");
        ads->RecordImpression();
        ads->Click();
        ads->Close();
        for (const char* line :
             {"Interstitial ad paid 0 XXX.", "Interstitial ad recorded an impression.",
              "Interstitial ad was clicked.", "Interstitial ad full screen content closed.",
              "Destroying interstitial ad."})
            EXPECT_EQ(Count(LogLevel::Info, line), 1) << line;
        EXPECT_TRUE(Timing().OnSetup());
        EXPECT_EQ(TimeScale(), 1.0f);
        EXPECT_EQ(Speed().Index(), 1);
        EXPECT_FALSE(Speed().IsPaused());
        EXPECT_EQ(Loads(AdsManager::interstitialAdUnitId), 2);
        Run(59.0f);
        EXPECT_EQ(Count(LogLevel::Info, "Showing interstitial ad."), 1);
        Run(1.2f);
        EXPECT_EQ(Count(LogLevel::Info, "Showing interstitial ad."), 2);
    }
}

// None during the guided first run; one that is not ready, or fails to open, is the
// last of the scene (a failed one loads again all the same).
TEST_F(AdsTest, NoInterstitialInTheGuidedRunAndNoneAfterARefusedOne) {
    tutorialDone = false;
    StartAdsRun();
    Run(130.0f);
    EXPECT_EQ(Count(LogLevel::Info, "Showing interstitial ad."), 0);
    EXPECT_EQ(Count(LogLevel::Error, kInterNotReady), 0);
    EXPECT_EQ(Timing().timer, 0.0f);
    EXPECT_TRUE(Timing().OnSetup());

    tutorialDone = true;
    struct Case {
        ScriptedAds::Script script;
        const char* error;
        int loads;
    };
    const Case cases[] = {
        {{Load::Never, Show::Opens}, kInterNotReady, 1},
        {{Load::Ad, Show::Fails},
         "Interstitial ad failed to open full screen content with error : The ad could not "
         "open (scripted) (code 3)",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        script = c.script;
        StartAdsRun();
        FreezeWaves();
        Run(61.0f);
        EXPECT_EQ(Count(LogLevel::Error, c.error), 1);
        EXPECT_FALSE(Timing().OnSetup());
        Run(130.0f);
        EXPECT_EQ(Count(LogLevel::Error, c.error), 1) << "no further request";
        EXPECT_EQ(Loads(AdsManager::interstitialAdUnitId), c.loads);
    }
}

// Ads off, by the lack of a backend (--ads off) or by the menu's switch: nothing is
// loaded, no interstitial comes, and the super revive and the claim are greyed out
// with "ADS OFF"; the plain revive and CONTINUE still work.
TEST_F(AdsTest, WithAdsOffTheAdBackedControlsAreGreyedAndNothingLoads) {
    struct Case {
        const char* name;
        bool backend;
        int pref;
    };
    for (const Case c : {Case{"no backend", false, -1}, Case{"switched off", true, 1}}) {
        SCOPED_TRACE(c.name);
        withBackend = c.backend;
        adsTogglePref = c.pref;
        StartAdsRun();
        FreezeWaves();
        Run(61.0f);
        EXPECT_FALSE(Ads().IsOn());
        EXPECT_EQ(Ads().State(AdSlot::Revive), AdSlotState::Off);
        for (const LogLevel level : {LogLevel::Info, LogLevel::Error}) {
            for (const std::string& line : E().GetLog().Texts(level))
                EXPECT_EQ(line.find(" ad"), std::string::npos) << line;
        }
        if (ads) {
            EXPECT_TRUE(ads->Loads().empty());
        }
        LoseToGameOverPanel();
        EXPECT_FALSE(Interactable("SuperReviveButton"));
        EXPECT_EQ(TextOf("SuperReviveAdText"), "ADS OFF");
        EXPECT_TRUE(Interactable("ReviveButton"));
        Press("GiveUpButton");
        EXPECT_FALSE(Interactable("EndPanelClaimButton"));
        EXPECT_EQ(TextOf("EndPanelClaimAdText"), "ADS OFF");
        Press("EndPanelContinueButton");
        EXPECT_TRUE(InMenuSoon());
    }
}

// The house ads: loaded a second after the start; the super revive's card stops the
// game, counts three seconds of real time down, then offers its close, which brings the
// game back to its speed and the super revive: the player waits under five seconds.
// Tapping the card counts as a click; the impression is paid 0 "XXX".
TEST_F(AdsTest, AHouseAdCountsDownThenClosesAndTheRewardFollows) {
    house = true;
    StartAdsRun();
    EXPECT_EQ(Ads().State(AdSlot::Revive), AdSlotState::Loading);
    Run(1.0f);
    ASSERT_EQ(Ads().State(AdSlot::Revive), AdSlotState::Loaded);
    LoseToGameOverPanel();
    Press("SuperReviveButton");
    ASSERT_NE(E().Find(HouseAds::kCanvasName), nullptr);
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_EQ(TextOf("AdCountdownText"), "Reward in 3");
    EXPECT_EQ(E().Find(HouseAds::kCloseButtonName), nullptr) << "no close before the countdown";
    for (const char* line : {"Rewarded ad full screen content opened.",
                             "Rewarded ad recorded an impression.", "Rewarded ad paid 0 XXX."})
        EXPECT_EQ(Count(LogLevel::Info, line), 1) << line;
    Tap(CentreOf("HouseAdTitle"));
    Step();
    EXPECT_EQ(Count(LogLevel::Info, "Rewarded ad was clicked."), 1);
    Run(2.5f);
    EXPECT_EQ(E().Find(HouseAds::kCloseButtonName), nullptr);
    Run(0.5f);
    ASSERT_NE(E().Find(HouseAds::kCloseButtonName), nullptr);
    EXPECT_EQ(Count(LogLevel::Info, "Rewarded ad granted a reward: 1 reward"), 1);
    EXPECT_FALSE(TowerStands()) << "the reward's report grants nothing";
    EXPECT_TRUE(Shown("GameOverPanel")) << "the countdown stood still under the card";
    Press(HouseAds::kCloseButtonName);
    EXPECT_EQ(E().Find(HouseAds::kCanvasName), nullptr);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_TRUE(TowerStands());
    EXPECT_FLOAT_EQ(Data().GetHealth(), Data().GetTargetHealth());
}

}  // namespace
