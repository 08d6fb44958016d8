#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/Switch.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Window.h"
#include "game/audio/SoundManager.h"
#include "game/progression/SaveData.h"
#include "game/progression/SaveManager.h"
#include "game/screens/CameraContoller.h"
#include "game/screens/GameIcons.h"
#include "game/tutorials/TutorialManager.h"
#include "tests/game/screens/RunScreenTestSupport.h"

using namespace quadrant;
using runscreentest::RunScreenTest;

namespace {

// The run's numbers as the screen prints them: health rounded down, the other numbers
// in their patterns ("#" prints nothing for 0), each button's value in its own form.
TEST_F(RunScreenTest, NumbersShowInTheScreensFormats) {
    struct Case {
        const char* name;
        std::function<void(GameData&)> record;
        std::function<void(InGameData&)> during;
        const char* label;
        const char* expected;
    };
    const Case cases[] = {
        {"mana 0 of 50 prints nothing before the slash",
         [](GameData& d) {
             d.ManaIncreaseMultiplier = -50.0f;
             d.ManaLevel = 1;
         },
         [](InGameData& r) { r.UseMana(50.0f); }, "ManaText", "/50"},
        {"health 0.4 is rounded down", nullptr, [](InGameData& r) { r.DamageTower(99.6f); },
         "HealthText", "0/100"},
        {"a target of 99.5 rounds half away from zero",
         [](GameData& d) {
             d.HealthIncreaseMultiplier = -0.5f;
             d.HealthLevel = 1;
         },
         nullptr, "HealthText", "99/100"},
        {"mana 2.5 rounds to 3", nullptr, [](InGameData& r) { r.UseMana(97.5f); }, "ManaText",
         "3/100"},
        {"the critical multiplier with its percent sign first",
         [](GameData& d) {
             d.CriticalMultiplierIncreaseMultiplier = 148.5f;
             d.CriticalMultiplierLevel = 1;
         },
         nullptr, "CriticalMultiplierButtonValue", "%150"},
        {"attack speed 1.25 keeps two decimals",
         [](GameData& d) {
             d.AttackSpeedIncreaseMultiplier = 0.65f;
             d.AttackSpeedLevel = 1;
         },
         nullptr, "AttackSpeedButtonValue", "1.25"},
        {"attack speed 1.2 drops the trailing zero",
         [](GameData& d) {
             d.AttackSpeedIncreaseMultiplier = 0.6f;
             d.AttackSpeedLevel = 1;
         },
         nullptr, "AttackSpeedButtonValue", "1.2"},
        {"the colour bonus in the general form", nullptr, nullptr, "HerkulMultiplierButtonValue",
         "1.05"},
        {"a price as a whole number", nullptr, nullptr, "DamageButtonPrice", "40"},
    };
    for (const Case& c : cases) {
        record = c.record;
        StartRun();
        if (c.during)
            c.during(Data());
        Step();
        EXPECT_EQ(TextOf(c.label), c.expected) << c.name;
    }
}

// The wave's enemy values come from the spawner with an icon before each; their two
// tags draw the label's own icons, the heart and the sword.
TEST_F(RunScreenTest, TheWaveValuesLineCarriesTwoInlineIcons) {
    StartRun();
    Step();
    const std::string expected =
        "<sprite=0> " + Spawner().WaveHealthText() + " <sprite=1> " + Spawner().WaveDamageText();
    EXPECT_EQ(TextOf("WaveValueText"), expected);
    auto* label = Named("WaveValueText")->GetComponent<engine::Text>();
    EXPECT_EQ(label->SpriteSet(),
              (std::vector<int>{IconIndex(GameIcon::Heart), IconIndex(GameIcon::Sword)}));
    Screen().SetWaveValueText({"7"});
    EXPECT_EQ(TextOf("WaveValueText"), "<sprite=0> 7 <sprite=1> ") << "a missing value is empty";
}

// A button can be pressed exactly when the experience covers its price (equality is
// enough); during the guided first run the screen leaves the flag alone.
TEST_F(RunScreenTest, UpgradeButtonsAreInteractableExactlyWhenTheExperienceCoversThePrice) {
    StartRun();
    GiveExp(39);
    Step();
    EXPECT_FALSE(Interactable("DamageButton")) << "39 of 40";
    GiveExp(1);
    Step();
    EXPECT_TRUE(Interactable("DamageButton")) << "40 of 40";
    EXPECT_TRUE(Interactable("CoinPerWaveButton"));

    // A purchase raises that family's price to 54 and leaves the others at 40.
    Press("OffensivePageButton");
    Press("DamageButton");
    EXPECT_EQ(Data().Exp(), 0);
    EXPECT_EQ(TextOf("DamageButtonValue"), "6") << "2 + 4 per level";
    EXPECT_EQ(TextOf("DamageButtonPrice"), "54");
    EXPECT_EQ(TextOf("AttackSpeedButtonPrice"), "40");
    GiveExp(53);
    Step();
    EXPECT_FALSE(Interactable("DamageButton"));
    EXPECT_TRUE(Interactable("AttackSpeedButton"));
}

TEST_F(RunScreenTest, DuringTheGuidedRunTheButtonsInteractabilityIsLeftAlone) {
    tutorialDone = false;
    StartRun();
    // The guide itself locks and unlocks buttons; this is about the screen alone.
    TutorialManager::Instance->SetEnabled(false);
    Screen().DamageButton->GetButton()->SetInteractable(false);
    Screen().HealthButton->GetButton()->SetInteractable(true);
    GiveExp(100);
    Step(5);
    EXPECT_FALSE(Interactable("DamageButton"));
    Data().IncreaseAttackSpeed_Button();
    Data().IncreaseAttackSpeed_Button();
    Step(5);
    EXPECT_TRUE(Interactable("HealthButton")) << Data().Exp() << " exp left";
}

// The page buttons open, switch and close the panel; the switch marks the page shown
// (state N - 1 for page N) and shows no page (state 3) once the panel is closed.
TEST_F(RunScreenTest, PageButtonsOpenSwitchAndCloseTheUpgradePanel) {
    StartRun();
    struct Case {
        const char* press;
        bool open;
        int index;
        int switchState;
        const char* pageShown;
    };
    const Case steps[] = {
        {"DefensivePageButton", true, 2, 1, "DefensivePage"},
        {"DefensivePageButton", false, 0, 3, nullptr},
        {"OffensivePageButton", true, 1, 0, "OffensivePage"},
        {"IncomePageButton", true, 3, 2, "IncomePage"},
        {"OffensivePageButton", true, 1, 0, "OffensivePage"},
        {"OffensivePageButton", false, 0, 3, nullptr},
    };
    EXPECT_FALSE(Screen().MainPanelWindow->IsOpen());
    EXPECT_EQ(Screen().LevelPanelButtonSwitch->State(), 3);
    for (const Case& c : steps) {
        Press(c.press);
        const std::string what = std::string("after ") + c.press;
        EXPECT_EQ(Screen().MainPanelWindow->IsOpen(), c.open) << what;
        EXPECT_EQ(Screen().MainPanelButtonIndex(), c.index) << what;
        EXPECT_EQ(Screen().LevelPanelButtonSwitch->State(), c.switchState) << what;
        if (c.pageShown) {
            for (const char* page : {"OffensivePage", "DefensivePage", "IncomePage"})
                EXPECT_EQ(Shown(page), std::string(page) == c.pageShown) << what << ": " << page;
        }
    }
}

// The gestures open the panel on its first page (not when it is open already) and close
// it, as the page buttons do; the panel's open and close events tell the camera.
TEST_F(RunScreenTest, SwipesOpenTheFirstPageAndCloseThePanel) {
    StartRun();
    int opened = 0;
    int closed = 0;
    Screen().MainPanelWindow->OnOpened.Subscribe([&opened] { ++opened; });
    Screen().MainPanelWindow->OnClosed.Subscribe([&closed] { ++closed; });
    Screen().MainPanelSwipeTurnOn();
    EXPECT_TRUE(Screen().MainPanelWindow->IsOpen());
    EXPECT_EQ(Screen().MainPanelButtonIndex(), 1);
    EXPECT_EQ(Screen().LevelPanelButtonSwitch->State(), 0);
    Screen().MainPanelTurnOn(UIController::kIncomePage);
    Screen().MainPanelSwipeTurnOn();
    EXPECT_EQ(Screen().MainPanelButtonIndex(), 3) << "already open: nothing";
    Screen().MainPanelSwipeTurnOff();
    EXPECT_FALSE(Screen().MainPanelWindow->IsOpen());
    EXPECT_EQ(Screen().MainPanelButtonIndex(), 0);
    EXPECT_EQ(Screen().LevelPanelButtonSwitch->State(), 3);
    Screen().MainPanelSwipeTurnOff();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(closed, 1);
}

// The camera rig hears the run's own panel and attack distance button: the pivot moves
// to its open place and back as the panel opens and closes, and a bought attack distance
// draws the camera out.
TEST_F(RunScreenTest, TheCameraFollowsTheRunsPanelAndTheAttackDistanceButton) {
    StartRun();
    engine::Object* pivot = Named("CameraPivot");
    engine::Object* camera = Named(engine::Camera::kMainCameraName);
    ASSERT_TRUE(pivot && camera);
    const CameraContoller& rig = *Named("CameraContoller")->GetComponent<CameraContoller>();
    auto near = [](glm::vec3 a, glm::vec3 b) { return glm::length(a - b) < 1e-3f; };
    const float depth = camera->GetTransform().LocalPosition().z;
    EXPECT_TRUE(near(pivot->GetTransform().Position(), rig._uiHidePosition));
    Press("OffensivePageButton");
    Step(10);  // past the quarter second of the move
    EXPECT_TRUE(near(pivot->GetTransform().Position(), rig._uiShowPosition));
    GiveExp(1000);
    Step();
    const int before = Data().AttackDistanceIncreaseLevel();
    Press("AttackDistanceButton");
    Step(20);
    EXPECT_EQ(Data().AttackDistanceIncreaseLevel(), before + 1) << Data().GetAttackDistance();
    EXPECT_LT(camera->GetTransform().LocalPosition().z, depth) << "farther out on its depth axis";
    Press("OffensivePageButton");
    Step(20);
    EXPECT_TRUE(near(pivot->GetTransform().Position(), rig._uiHidePosition));
}

// While a boss is out its icon and the danger glow take the wave index's place.
TEST_F(RunScreenTest, ABossSwapsTheWaveIndexForItsIconAndTheDangerGlow) {
    StartRun();
    for (const bool boss : {true, false, true}) {
        Spawner().IsBOSSpawned = boss;
        Step();
        EXPECT_EQ(Shown("BossIcon"), boss);
        EXPECT_EQ(Shown("DangerScreenGlow"), boss);
        EXPECT_EQ(Shown("WaveIndexText"), !boss);
    }
}

// The toggles start from the stored preferences (0 or nothing for on), mute what they
// stand for when off, and store each change.
TEST_F(RunScreenTest, SoundAndMusicTogglesFollowAndStoreTheirPreferences) {
    struct Case {
        int soundPref;  // -1: no key
        int musicPref;
    };
    for (const Case c : {Case{-1, -1}, Case{1, 0}, Case{0, 1}}) {
        record = [this, c](GameData&) {
            if (c.soundPref >= 0)
                E().Prefs().SetInt("SoundToggle", c.soundPref);
            if (c.musicPref >= 0)
                E().Prefs().SetInt("MusicToggle", c.musicPref);
        };
        StartRun();
        Step();
        const bool soundOn = c.soundPref != 1;
        const bool musicOn = c.musicPref != 1;
        const std::string what =
            "prefs " + std::to_string(c.soundPref) + ", " + std::to_string(c.musicPref);
        EXPECT_EQ(Screen().SoundToggle->GetToggle()->IsOn(), soundOn) << what;
        EXPECT_EQ(Screen().MusicToggle->GetToggle()->IsOn(), musicOn) << what;
        EXPECT_EQ(SoundManager::IsEffectSoundMute, !soundOn) << what;
        EXPECT_EQ(TextOf("SoundToggleText"),
                  soundOn ? Screen().SoundToggle->_onText : Screen().SoundToggle->_offText)
            << what;

        Press("SoundToggle");
        EXPECT_EQ(E().Prefs().GetInt("SoundToggle", -1), soundOn ? 1 : 0) << what;
        EXPECT_EQ(SoundManager::IsEffectSoundMute, soundOn) << what;
        Press("MusicToggle");
        EXPECT_EQ(E().Prefs().GetInt("MusicToggle", -1), musicOn ? 1 : 0) << what;
    }
    SoundManager::IsEffectSoundMute = false;
}

// Lost with no revive yet: a second later the game-over panel with both offers and the
// countdown; at 0.3 seconds left it shows 0, and at 0 it opens the end panel, once.
TEST_F(RunScreenTest, TheReviveCountdownOpensTheEndPanelOnceWhenItRunsOut) {
    StartRun();
    Run(3.0f);
    Lose();
    Step();
    EXPECT_FALSE(Shown("GameOverPanel"));
    Run(1.0f);
    ASSERT_TRUE(Shown("GameOverPanel"));
    const int wave = Spawner().WaveIndex();
    for (const char* label : {"ReviveButtonExp", "SuperReviveButtonExp"}) {
        const std::string text = TextOf(label);
        const int amount = std::stoi(text);
        const int factor = std::string(label) == "ReviveButtonExp" ? 1 : 2;
        EXPECT_TRUE(amount == 9 * wave * factor || amount == 10 * wave * factor) << text;
        EXPECT_EQ(text.substr(text.size() - 4), " Exp");
    }
    EXPECT_EQ(TextOf("ReviveCountdownText"), "10");
    Run(9.7f);
    engine::Slider& countdown = *Named("ReviveCountdown")->GetComponent<engine::Slider>();
    EXPECT_NEAR(countdown.Value(), 0.3f, 0.05f);
    EXPECT_EQ(TextOf("ReviveCountdownText"), "0");
    EXPECT_FALSE(Shown("EndPanel"));
    int opened = 0;
    Screen().EndPanelWindow->OnOpened.Subscribe([&opened] { ++opened; });
    Run(0.5f);
    EXPECT_FLOAT_EQ(countdown.Value(), 0.0f);
    EXPECT_TRUE(Shown("EndPanel"));
    EXPECT_FALSE(Shown("GameOverPanel")) << "the end panel takes its place";
    EXPECT_EQ(TextOf("ReviveCountdownText"), "0") << "no longer written at 0";
    Screen().EndPanelWindow->Close();
    Run(1.0f);
    EXPECT_EQ(opened, 1);
}

TEST_F(RunScreenTest, GivingUpOpensTheEndPanelAtOnceAndAReviveStopsTheCountdown) {
    StartRun();
    Lose();
    Run(1.1f);
    Press("GiveUpButton");
    EXPECT_TRUE(Shown("EndPanel"));
    EXPECT_FALSE(Shown("GameOverPanel"));

    StartRun();
    Lose();
    Run(1.1f);
    Press("ReviveButton");
    EXPECT_FALSE(Shown("GameOverPanel"));
    EXPECT_TRUE(TowerStands());
    Run(11.0f);
    EXPECT_FALSE(Shown("EndPanel")) << "the countdown no longer opens it";
}

// A run revived once ends at its next loss on the end panel; so does a loss in the
// guided first run, which offers no revive.
TEST_F(RunScreenTest, ALossAfterAReviveOrInTheGuidedRunOpensTheEndPanel) {
    StartRun();
    Lose();
    Run(1.1f);
    Press("ReviveButton");
    EXPECT_TRUE(Screen().IsRevive());
    EXPECT_FLOAT_EQ(Data().GetHealth(), 0.5f * Data().GetTargetHealth()) << "a revive: half of it";
    Run(2.0f);
    Lose();
    Run(1.1f);
    EXPECT_FALSE(Shown("GameOverPanel"));
    EXPECT_TRUE(Shown("EndPanel"));

    tutorialDone = false;
    StartRun();
    Lose();
    Run(1.1f);
    EXPECT_FALSE(Shown("GameOverPanel"));
    EXPECT_TRUE(Shown("EndPanel"));
}

// CONTINUE pays the run's coins (7 give 7), the claim pays half as much again cut to
// a whole number (7 give 10); either pays once, saves at once and leaves for the menu.
TEST_F(RunScreenTest, TheEndPanelPaysTheRunsCoinsOnceAndSavesThem) {
    for (const bool claim : {false, true}) {
        StartRun();
        DataManager::Instance->GameData().Coin = 100;
        GiveCoins(7);
        Lose();
        Run(1.1f);
        Press("GiveUpButton");
        EXPECT_EQ(TextOf("EndPanelCoinText"), "7");
        Tap(CentreOf("EndPanelContinueButton"));
        if (claim)
            Screen().EndPanelClaimCoinButton_Func();  // before the click lands
        Step();
        const int expected = 100 + (claim ? 10 : 7);
        EXPECT_EQ(DataManager::Instance->GameData().Coin, expected) << claim;
        // This engine has no data folder: the save's copy in the preferences tells.
        const std::string saved = E().Prefs().GetString(SaveManager::kSaveName);
        ASSERT_FALSE(saved.empty());
        EXPECT_EQ(SaveData::FromJson(saved).data.Coin, expected);
        for (int i = 0; i < 60 && E().Scenes().ActiveScene().name != "MainMenu"; ++i)
            Step();
        EXPECT_EQ(E().Scenes().ActiveScene().name, "MainMenu");
    }
}

// The end panel's report: wave, coins, kills and the time the tower stood; a wave past
// the stored best becomes the best, with its mark, and an equal one does not.
TEST_F(RunScreenTest, TheEndPanelReportsTheRunAndKeepsTheBestWave) {
    struct Case {
        int storedBest;  // 0: none stored
        bool newBest;
        const char* bestShown;
    };
    for (const Case c : {Case{0, true, "2"}, Case{2, false, "2"}, Case{9, false, "9"}}) {
        record = [this, c](GameData&) {
            if (c.storedBest > 0)
                E().Prefs().SetInt("BestWave", c.storedBest);
        };
        StartRun();
        Run(75.0f);  // into wave 2, with kills
        ASSERT_TRUE(TowerStands());
        ASSERT_EQ(Spawner().WaveIndex(), 2);
        const int kills = Data().EnemiesKilled();
        ASSERT_GT(kills, 0);
        GiveCoins(3);
        Lose();
        Run(1.1f);
        Press("GiveUpButton");
        const std::string what = "stored best " + std::to_string(c.storedBest);
        EXPECT_EQ(TextOf("EndPanelWaveText"), "2") << what;
        EXPECT_EQ(TextOf("EndPanelCoinText"), std::to_string(Data().Coin())) << what;
        EXPECT_EQ(TextOf("EndPanelKillsText"), std::to_string(kills)) << what;
        EXPECT_EQ(TextOf("EndPanelTimeText"), "1:15") << what;
        EXPECT_EQ(TextOf("EndPanelBestWaveText"), c.bestShown) << what;
        EXPECT_EQ(Shown("EndPanelNewBest"), c.newBest) << what;
        EXPECT_EQ(E().Prefs().GetInt("BestWave"), std::max(c.storedBest, 2)) << what;
        EXPECT_TRUE(Shown("EndPanelClaimButton")) << what;
        EXPECT_FALSE(Interactable("EndPanelClaimButton")) << "a run without ads: no claim";
        EXPECT_EQ(TextOf("EndPanelClaimAdText"), "ADS OFF") << what;
    }
}

// The screen's subscriptions to notifications that outlive the run end with it: after
// several runs each notification still has the current run's listeners only.
TEST_F(RunScreenTest, SubscriptionsEndWithTheirRun) {
    StartRun();
    const std::size_t dataListeners = InGameData::OnDataChanged.Count();
    const std::size_t damageListeners = InGameData::OnDamageTower.Count();
    EXPECT_EQ(damageListeners, 1u) << "the lose check";
    for (int run = 0; run < 3; ++run) {
        GameManager::Instance->MainMenuButton_Func();
        for (int i = 0; i < 60 && E().Scenes().ActiveScene().name != "MainMenu"; ++i)
            Step();
        ASSERT_EQ(E().Scenes().ActiveScene().name, "MainMenu");
        E().Scenes().LoadNow(E().Scenes().BuildIndexOf("GameScene"));
        Step();
        EXPECT_EQ(InGameData::OnDataChanged.Count(), dataListeners) << "run " << run;
        EXPECT_EQ(InGameData::OnDamageTower.Count(), damageListeners) << "run " << run;
        EXPECT_EQ(GameManager::Instance->OnReviveTower.Count(), 4u) << "run " << run;
    }
    GiveExp(40);
    Data().IncreaseDamage_Button();  // reaches this run's screen alone
    Step();
    EXPECT_EQ(TextOf("DamageButtonPrice"), "54");
}

// Every control sits on the screen in portrait and landscape, and the upgrade panel
// with its page buttons keeps to the lower 40% of a portrait screen.
TEST_F(RunScreenTest, TheScreenHoldsInPortraitAndLandscape) {
    StartRun();
    Press("OffensivePageButton");
    auto* ui = E().GetService<engine::UiSystem>();
    for (const glm::vec2 screen : {glm::vec2(720, 1280), glm::vec2(1280, 720)}) {
        ui->SetScreenSize(screen);
        for (const char* name :
             {"MainMenuButton", "PauseButton", "SoundToggle", "MusicToggle", "SpeedIncreaseButton",
              "SpeedDecreaseButton", "OffensivePageButton", "DefensivePageButton",
              "IncomePageButton", "DamageButton", "CriticalMultiplierButton", "HealthBar"}) {
            const engine::UiRect r = Named(name)->GetComponent<engine::Widget>()->ScreenRect();
            EXPECT_GE(r.min.x, 0.0f) << name << " at " << screen.x;
            EXPECT_GE(r.min.y, 0.0f) << name << " at " << screen.x;
            EXPECT_LE(r.max.x, screen.x) << name << " at " << screen.x;
            EXPECT_LE(r.max.y, screen.y) << name << " at " << screen.x;
        }
    }
    ui->SetScreenSize({720, 1280});
    const float top = Named("UpgradePanel")->GetComponent<engine::Widget>()->ScreenRect().min.y;
    EXPECT_GE(top, 1280.0f * 0.6f);
    const float hud = Named("HudPanel")->GetComponent<engine::Widget>()->ScreenRect().max.y;
    EXPECT_LT(hud, 1280.0f * 0.25f) << "the arena keeps the middle of the screen";
}

}  // namespace
