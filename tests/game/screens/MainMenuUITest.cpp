// The main menu in the real menu scene, headless: fixed step, a portrait screen (or a
// landscape one), a data folder of its own so a restart reads what the last session
// saved. Controls are pressed through the pointer routing a finger uses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/InputEvents.h"
#include "engine/core/Storage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"
#include "game/audio/ButtonSoundHandler.h"
#include "game/audio/DontDestroyAudio.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/core/Loader.h"
#include "game/progression/DataManager.h"
#include "game/progression/GameData.h"
#include "game/progression/SaveData.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/MainMenuUI.h"

using namespace quadrant;
namespace fs = std::filesystem;

namespace {

constexpr float kStep = 1.0f / 60.0f;

class MainMenuTest : public ::testing::Test {
protected:
    // The stored preferences the player has before the menu opens.
    bool tutorialDone = true;
    glm::vec2 screenSize{720.0f, 1280.0f};

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        std::replace(name.begin(), name.end(), '/', '_');
        folder_ =
            fs::temp_directory_path() / ("quadrant-menu-" + std::to_string(::getpid())) / name;
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        SoundManager::IsEffectSoundMute = false;
    }
    void TearDown() override {
        engine_.reset();
        Loader::Reset();
        SoundManager::IsEffectSoundMute = false;
        fs::remove_all(folder_);
        std::error_code ec;
        fs::remove(folder_.parent_path(), ec);
    }

    // A new session on this test's data folder (the last one shuts down and saves
    // first), built up to the menu scene's objects; `before` changes the record or the
    // preferences before anything of the scene has started. Then the first frame.
    engine::Engine& Open(const std::function<void(GameData&, engine::Preferences&)>& before = {}) {
        engine_.reset();
        Loader::Reset();
        engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{
            .seed = 1, .dataFolder = folder_, .logToConsole = false, .captureLog = true});
        engine::Engine& e = *engine_;
        engine::UiSystem::Install(e).SetScreenSize(screenSize);
        SetupGame(e);
        e.Scenes().SetAsyncLoadFrames(4);
        e.Prefs().SetInt("IsTutorialComplited", tutorialDone ? 1 : 0);
        // A player who finished the guided run accepted the terms before it; before the
        // guided run the menu stays only under the terms dialog (once they are accepted
        // the menu sends the player into the run).
        e.Prefs().SetInt("policy", tutorialDone ? 1 : 0);
        e.Scenes().LoadNow(0);
        if (before)
            before(DataManager::Instance->GameData(), e.Prefs());
        Step();
        return e;
    }

    engine::Engine& E() { return *engine_; }
    void Step(int frames = 1, const std::vector<engine::PointerEvent>& pointers = {}) {
        for (int i = 0; i < frames; ++i)
            engine_->Step(kStep, i == 0 ? pointers : std::vector<engine::PointerEvent>{});
    }
    MainMenuUI& Screen() { return *MainMenuUI::Instance; }
    GameData& Record() { return DataManager::Instance->GameData(); }

    engine::Object* Named(const std::string& name) {
        engine::Object* found = nullptr;
        E().ForEachObject([&](engine::Object& o) {
            if (!found && o.Name() == name)
                found = &o;
        });
        return found;
    }
    template <class T>
    T* Get(const std::string& name) {
        engine::Object* o = Named(name);
        T* c = o ? o->GetComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    std::string TextOf(const std::string& name) {
        auto* text = Get<engine::Text>(name);
        return text ? text->GetText() : "<none>";
    }
    bool Interactable(const std::string& name) {
        auto* control = Get<engine::Selectable>(name);
        return control && control->IsInteractable();
    }
    bool On(const std::string& name) {
        auto* toggle = Get<engine::Toggle>(name);
        return toggle && toggle->IsOn();
    }
    bool Shown(const std::string& name) {
        engine::Object* o = Named(name);
        EXPECT_NE(o, nullptr) << name;
        return o && o->ActiveInHierarchy();
    }
    // A finger on the control's centre, lifted: the click lands in the next frame.
    void Press(const std::string& name) {
        auto* w = Get<engine::Widget>(name);
        ASSERT_TRUE(w && w->IsShown()) << name << " is not on screen";
        const glm::vec2 at = w->VisualRect().Center();
        Step(1, {{engine::PointerAction::Down, 1, at, false},
                 {engine::PointerAction::Up, 1, at, false}});
        Step();
    }
    // Forgets the save and the preferences: the next session is a first one.
    void ClearData() {
        engine_.reset();
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }

private:
    fs::path folder_;
    std::unique_ptr<engine::Engine> engine_;
};

// Every level of every family but damage (level 0, price 40) and health (level 1, price
// 54) beyond any coins a case holds.
void OnlyDamageAndHealthCheap(GameData& d, engine::Preferences&) {
    for (const GameData::Upgrade& u : GameData::Upgrades())
        d.Level(u.family) = 20;
    d.DamageLevel = 0;
    d.HealthLevel = 1;
}

// A button can be pressed exactly when the coins cover its price, equality being
// enough, and the badge counts the pressable ones; with none it is hidden and reads 0.
TEST_F(MainMenuTest, CoinsAtAPriceMakeItsButtonPressableAndCountInTheBadge) {
    Open(OnlyDamageAndHealthCheap);
    struct Case {
        int coins;
        bool damage;
        bool health;
        const char* badge;
    };
    const Case cases[] = {
        {54, true, true, "2"},   {53, true, false, "1"}, {40, true, false, "1"},
        {39, false, false, "0"}, {0, false, false, "0"}, {10000, true, true, "2"},
    };
    for (const Case& c : cases) {
        Record().Coin = c.coins;
        Step();
        EXPECT_EQ(Interactable("DamageButton"), c.damage) << c.coins << " coins";
        EXPECT_EQ(Interactable("HealthButton"), c.health) << c.coins << " coins";
        EXPECT_EQ(Interactable("ManaButton"), false) << c.coins << " coins";
        EXPECT_EQ(TextOf("LevelButtonNotifyText"), c.badge) << c.coins << " coins";
        EXPECT_EQ(Shown("LevelButtonNotify"), std::string(c.badge) != "0") << c.coins << " coins";
        EXPECT_EQ(Screen().GetLevelButtonInteractableCount(), std::stoi(c.badge));
        EXPECT_EQ(TextOf("CoinText"), std::to_string(c.coins));
    }
}

// Until the guided first run is finished the screen leaves the buttons as they are
// (greyed, as the scene made them), whatever the coins; the badge counts what is
// pressable all the same.
TEST_F(MainMenuTest, BeforeTheGuidedRunTheButtonsAreLeftAsTheyAre) {
    tutorialDone = false;
    Open([](GameData& d, engine::Preferences&) { d.Coin = 100000; });
    Step(3);
    EXPECT_FALSE(Interactable("DamageButton"));
    EXPECT_FALSE(Shown("LevelButtonNotify"));
    Screen().HealthButton->GetButton()->SetInteractable(true);
    Step();
    EXPECT_TRUE(Interactable("HealthButton"));
    EXPECT_FALSE(Interactable("DamageButton"));
    EXPECT_EQ(TextOf("LevelButtonNotifyText"), "1");
}

// The values in their formats: "0.##" for attack speed, the general form for the rest,
// the critical multiplier without a percent sign; prices and levels as whole numbers.
TEST_F(MainMenuTest, LabelsShowTheMenusFormats) {
    struct Case {
        const char* name;
        void (*record)(GameData&);
        const char* label;
        const char* expected;
    };
    const Case cases[] = {
        {"attack speed 1.5",
         [](GameData& d) {
             d.AttackSpeedIncreaseMultiplier = 0.9f;
             d.AttackSpeedLevel = 1;
         },
         "AttackSpeedButtonValue", "1.5"},
        {"attack speed 1.25 keeps two decimals",
         [](GameData& d) {
             d.AttackSpeedIncreaseMultiplier = 0.65f;
             d.AttackSpeedLevel = 1;
         },
         "AttackSpeedButtonValue", "1.25"},
        {"attack speed 0.6", nullptr, "AttackSpeedButtonValue", "0.6"},
        {"critical multiplier 150 without a percent sign",
         [](GameData& d) {
             d.CriticalMultiplierIncreaseMultiplier = 148.5f;
             d.CriticalMultiplierLevel = 1;
         },
         "CriticalMultiplierButtonValue", "150"},
        {"critical multiplier 1.5", nullptr, "CriticalMultiplierButtonValue", "1.5"},
        {"the colour bonus in the general form", nullptr, "HerkulMultiplierButtonValue", "1.05"},
        {"damage", nullptr, "DamageButtonValue", "2"},
        {"a first price", nullptr, "DamageButtonPrice", "40"},
        {"the price of level 5", [](GameData& d) { d.CoinPerWaveLevel = 5; },
         "CoinPerWaveButtonPrice", "179"},
        {"a level", [](GameData& d) { d.ManaLevel = 12; }, "ManaButtonLevel", "LV 12"},
    };
    for (const Case& c : cases) {
        ClearData();
        Open([&c](GameData& d, engine::Preferences&) {
            if (c.record)
                c.record(d);
        });
        EXPECT_EQ(TextOf(c.label), c.expected) << c.name;
    }
}

// A purchase takes the price, raises the level and OnDataUpdate once, and by the time
// the notification's later listeners run the button's labels show the new level. The
// coins follow in the same frame's update; the bought button pulses and settles.
TEST_F(MainMenuTest, BuyingUpdatesTheLabelsInTheSameFrame) {
    Open([](GameData& d, engine::Preferences&) { d.Coin = 100; });
    Press("TalentPageToggle");
    ASSERT_TRUE(Shown("DamageButton"));
    int updates = 0;
    std::string valueSeen;
    std::string priceSeen;
    DataManager::Instance->OnDataUpdate.Subscribe([&](DataManager&) {
        ++updates;
        valueSeen = TextOf("DamageButtonValue");
        priceSeen = TextOf("DamageButtonPrice");
    });
    Press("DamageButton");
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(valueSeen, "6") << "2 + 4 per level";
    EXPECT_EQ(priceSeen, "54");
    EXPECT_EQ(Record().DamageLevel, 1);
    EXPECT_EQ(Record().Coin, 60);
    EXPECT_EQ(TextOf("DamageButtonLevel"), "LV 1");
    EXPECT_EQ(TextOf("CoinText"), "60");
    EXPECT_EQ(TextOf("AttackSpeedButtonPrice"), "40") << "the other families keep their prices";

    auto* button = Get<engine::Widget>("DamageButton");
    float largest = 1.0f;
    for (int i = 0; i < 30; ++i) {
        Step();
        largest = std::max(largest, button->scale.x);
    }
    EXPECT_GT(largest, 1.03f) << "the bought button pulses";
    EXPECT_FLOAT_EQ(button->scale.x, 1.0f) << "and settles";

    // 60 coins cover 54 once; a press on the greyed button then changes nothing.
    Press("DamageButton");
    Step();
    EXPECT_EQ(Record().Coin, 6);
    ASSERT_FALSE(Interactable("DamageButton"));
    Press("DamageButton");
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(Record().DamageLevel, 2);
    EXPECT_EQ(TextOf("DamageButtonValue"), "10");
}

// What a player bought is in the save at once: a new session shows the levels, prices
// and coins left.
TEST_F(MainMenuTest, PurchasesAreSavedAndShownAfterARestart) {
    Open([](GameData& d, engine::Preferences&) { d.Coin = 200; });
    Press("TalentPageToggle");
    Press("HealthButton");
    Press("HealthButton");
    Press("CoinPerWaveButton");
    ASSERT_EQ(Record().HealthLevel, 2);
    ASSERT_EQ(Record().Coin, 200 - 40 - 54 - 40);

    Open();
    EXPECT_EQ(Record().HealthLevel, 2);
    EXPECT_EQ(Record().CoinPerWaveLevel, 1);
    EXPECT_EQ(TextOf("CoinText"), "66");
    Press("TalentPageToggle");
    EXPECT_EQ(TextOf("HealthButtonLevel"), "LV 2");
    EXPECT_EQ(TextOf("HealthButtonValue"), "120");
    EXPECT_EQ(TextOf("HealthButtonPrice"), "72");
    EXPECT_EQ(TextOf("CoinPerWaveButtonValue"), "6");
}

// A missing preference shows its toggle on; 1 shows it off and mutes. Pressing a
// toggle stores its state (0 on, 1 off) and sets its mute switch.
TEST_F(MainMenuTest, TogglesFollowTheirStoredPreferences) {
    struct Case {
        int sound;  // -1: no stored preference
        int music;
        bool soundOn;
        bool musicOn;
    };
    const Case cases[] = {
        {-1, -1, true, true}, {0, 1, true, false}, {1, 0, false, true}, {1, 1, false, false}};
    for (const Case& c : cases) {
        ClearData();
        Open([&c](GameData&, engine::Preferences& prefs) {
            if (c.sound >= 0)
                prefs.SetInt("SoundToggle", c.sound);
            if (c.music >= 0)
                prefs.SetInt("MusicToggle", c.music);
        });
        EXPECT_EQ(On("SoundToggle"), c.soundOn) << c.sound;
        EXPECT_EQ(On("MusicToggle"), c.musicOn) << c.music;
        EXPECT_EQ(SoundManager::IsEffectSoundMute, !c.soundOn);
        ASSERT_TRUE(DontDestroyAudio::Instance);
        EXPECT_EQ(DontDestroyAudio::Instance->IsMusicSoundMute, !c.musicOn);
        EXPECT_EQ(E().Prefs().HasKey("SoundToggle"), c.sound >= 0) << "opening writes nothing";

        Press("SoundToggle");
        Press("MusicToggle");
        EXPECT_EQ(E().Prefs().GetInt("SoundToggle", -1), c.soundOn ? 1 : 0);
        EXPECT_EQ(E().Prefs().GetInt("MusicToggle", -1), c.musicOn ? 1 : 0);
        EXPECT_EQ(SoundManager::IsEffectSoundMute, c.soundOn);
        EXPECT_EQ(DontDestroyAudio::Instance->IsMusicSoundMute, c.musicOn);
        Open();
        EXPECT_EQ(On("SoundToggle"), !c.soundOn) << "remembered";
        EXPECT_EQ(On("MusicToggle"), !c.musicOn) << "remembered";
    }
}

// The page toggles show one page each and mark only their own; pressing the shown
// page's toggle keeps it shown and marked.
TEST_F(MainMenuTest, PageTogglesSwitchThePages) {
    Open();
    EXPECT_EQ(Screen().Page(), MainMenuUI::kMainPage);
    struct Case {
        const char* press;
        const char* page;
    };
    const Case steps[] = {
        {"TalentPageToggle", "TalentPage"}, {"TalentPageToggle", "TalentPage"},
        {"SkillPageToggle", "SkillPage"},   {"MainPageToggle", "MainPage"},
        {"MainPageToggle", "MainPage"},     {"TalentPageToggle", "TalentPage"},
    };
    const char* pages[] = {"MainPage", "TalentPage", "SkillPage"};
    const char* toggles[] = {"MainPageToggle", "TalentPageToggle", "SkillPageToggle"};
    for (const Case& s : steps) {
        Press(s.press);
        for (int i = 0; i < 3; ++i) {
            const bool chosen = std::string(pages[i]) == s.page;
            EXPECT_EQ(Shown(pages[i]), chosen) << "after " << s.press << ": " << pages[i];
            EXPECT_EQ(On(toggles[i]), chosen) << "after " << s.press << ": " << toggles[i];
        }
    }
}

// PLAY starts a run; the purchases made before it are in the run, and a purchase
// announced while the menu is gone reaches no screen.
TEST_F(MainMenuTest, PlayStartsARunAndTheGoneMenuHearsNoMorePurchases) {
    Open([](GameData& d, engine::Preferences&) { d.Coin = 1000; });
    Press("PlayButton");
    EXPECT_EQ(GameManager::Instance->GameState(), GameStates::Starting);
    for (int i = 0; i < 30 && E().Scenes().ActiveScene().name != "GameScene"; ++i)
        Step();
    ASSERT_EQ(E().Scenes().ActiveScene().name, "GameScene");
    EXPECT_FALSE(MainMenuUI::Instance);
    DataManager::Instance->IncreaseDamageLevel();  // reaches only live listeners
    EXPECT_EQ(Record().DamageLevel, 1);
    Step();
}

// Every control of the menu sounds when pressed: buttons on each click, the page
// toggles when they turn on (a press on the shown page's toggle turns it back on), the
// sound and music toggles both ways.
TEST_F(MainMenuTest, EveryControlHasAClickSound) {
    Open();
    int controls = 0;
    for (const char* page : {"MainPageToggle", "TalentPageToggle"}) {
        Press(page);
        E().ForEachObject([&](engine::Object& o) {
            auto* control = o.GetComponent<engine::Selectable>();
            if (!control || !o.ActiveInHierarchy())
                return;
            ++controls;
            const bool isToggle = o.GetComponent<engine::Toggle>() != nullptr;
            bool onEdge = false;
            bool offEdge = false;
            std::vector<ButtonSoundHandler*> handlers;  // its own and its children's
            o.GetComponentsInChildren(handlers);
            for (ButtonSoundHandler* h : handlers) {
                if (&h->GetObject() != &o)
                    continue;
                EXPECT_EQ(h->_isToogle, isToggle) << o.Name();
                (h->_isOnSound || !isToggle ? onEdge : offEdge) = true;
            }
            EXPECT_TRUE(onEdge) << o.Name() << " makes no sound";
            const std::string name = o.Name();
            if (name == "SoundToggle" || name == "MusicToggle") {
                EXPECT_TRUE(offEdge) << name << " is silent when turned off";
            }
        });
    }
    EXPECT_EQ(controls, 8 + 7 + 14)
        << "PLAY and the seven toggles and switches, then the seven again and the upgrades";
}

// Nothing of the menu lies off screen in portrait or landscape, every control is big
// enough for a finger (80 canvas units both ways at least) and no two controls
// overlap, on either page.
TEST_F(MainMenuTest, EveryControlIsOnScreenAndFingerSized) {
    for (const glm::vec2 size : {glm::vec2(720.0f, 1280.0f), glm::vec2(1280.0f, 720.0f)}) {
        screenSize = size;
        Open([](GameData& d, engine::Preferences&) { d.Coin = 1000; });
        for (const char* page : {"MainPageToggle", "TalentPageToggle"}) {
            Press(page);
            std::vector<std::pair<std::string, engine::UiRect>> controls;
            E().ForEachObject([&](engine::Object& o) {
                auto* w = o.GetComponent<engine::Widget>();
                if (!w || !w->IsShown() || !w->GetCanvas())
                    return;
                const engine::UiRect r = w->VisualRect();
                EXPECT_TRUE(r.min.x >= 0.0f && r.min.y >= 0.0f && r.max.x <= size.x &&
                            r.max.y <= size.y)
                    << o.Name() << " leaves the " << size.x << "x" << size.y << " screen";
                if (w->HandlesPointer())
                    controls.emplace_back(o.Name(), r);
            });
            EXPECT_GE(controls.size(), 6u);
            const float scale = Get<engine::Canvas>("MainMenuCanvas")->Scale();
            for (std::size_t i = 0; i < controls.size(); ++i) {
                const auto& [name, r] = controls[i];
                EXPECT_GE((r.max.x - r.min.x) / scale, 80.0f) << name;
                EXPECT_GE((r.max.y - r.min.y) / scale, 80.0f) << name;
                for (std::size_t j = i + 1; j < controls.size(); ++j) {
                    const engine::UiRect& q = controls[j].second;
                    const bool apart = r.max.x <= q.min.x || q.max.x <= r.min.x ||
                                       r.max.y <= q.min.y || q.max.y <= r.min.y;
                    EXPECT_TRUE(apart) << name << " overlaps " << controls[j].first;
                }
            }
        }
    }
}

}  // namespace
