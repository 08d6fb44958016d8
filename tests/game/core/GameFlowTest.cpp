/*
 * Runs small engines frame by frame to pin down how a scene change travels: a game state change or
 * a direct request goes to the static Loader, the loading scene opens, its callback starts the
 * asynchronous load, and the target scene takes over. Loader's state is static and outlives an
 * engine, which is why tests that use it reset it around their runs. Exact frame counts matter
 * throughout, since a request, the wait and the load each take frames of their own. The rest
 * checks the progress label's text and the two singleton bases that decide which object survives a
 * scene change.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/Loader.h"
#include "game/core/LoaderCallback.h"
#include "game/core/LoadingProgressBar.h"
#include "game/core/StaticInstance.h"
#include "game/scenes/GameScenes.h"

using namespace engine;
using namespace quadrant;

namespace {

constexpr float kStep = 1.0f / 60.0f;

// The scene flow with bare scenes: the main menu holds a game manager, the loading
// scene its callback; the other two are empty.
class GameFlowTest : public ::testing::Test {
protected:
    // MainMenu must stay first in the build list, because Boot opens it by index 0.
    void SetUp() override {
        Loader::Reset();
        // Tests that count frames rely on this three: the load ends within three steps of its
        // start.
        engine.Scenes().SetAsyncLoadFrames(3);
        engine.Scenes().SetBuildList({
            {"MainMenu",
             [](Engine& e) { e.CreateObject("GameManager").AddComponent<GameManager>(); }},
            {"Loading", [](Engine& e) { e.CreateObject("Loader").AddComponent<LoaderCallback>(); }},
            {"GameScene", [](Engine& e) { e.CreateObject("Arena"); }},
            {"TutorialScene", [](Engine& e) { e.CreateObject("Tutorial"); }},
        });
    }
    // Runs before the engine member is destroyed, so Loader lets go of its load while that engine
    // still exists.
    void TearDown() override { Loader::Reset(); }
    // The preferences are written before the load because the menu's entry check reads them.
    // LoadNow builds the scene at once, so GameManager::Instance can be used right after Boot
    // without a step.
    void Boot(int policy, int tutorialDone) {
        engine.Prefs().SetInt("policy", policy);
        engine.Prefs().SetInt("IsTutorialComplited", tutorialDone);
        engine.Scenes().LoadNow(0);
    }
    // Advances the engine as well as reporting the scene, so successive calls add up; a caller may
    // drop the result and use it only to pass time.
    std::string SceneAfter(int frames) {
        for (int i = 0; i < frames; ++i)
            engine.Step(kStep);
        return engine.Scenes().ActiveScene().name;
    }
    Engine engine{EngineOptions{.seed = 3, .logToConsole = false, .captureLog = true}};
};

// Of the four combinations only policy 1 with tutorial 0 leaves the menu. Even then the game state
// stays MainMenu, so the scene and the state are checked separately.
TEST(GameFlowEntry, MainMenuEntryLoadsTheGuidedRunOnlyWithPolicyAndNoTutorial) {
    struct Case {
        int policy;
        int tutorialDone;
        const char* expected;
    };
    for (const Case c : {Case{0, 0, "MainMenu"}, Case{0, 1, "MainMenu"}, Case{1, 0, "GameScene"},
                         Case{1, 1, "MainMenu"}}) {
        // Each case builds its own engine, but Loader is shared by them all; without this a case
        // would start with the load of the one before.
        Loader::Reset();
        Engine engine{EngineOptions{.logToConsole = false}};
        engine.Scenes().SetAsyncLoadFrames(3);
        engine.Scenes().SetBuildList({
            {"MainMenu",
             [](Engine& e) { e.CreateObject("GameManager").AddComponent<GameManager>(); }},
            {"Loading", [](Engine& e) { e.CreateObject("Loader").AddComponent<LoaderCallback>(); }},
            {"GameScene", [](Engine& e) { e.CreateObject("Arena"); }},
            {"TutorialScene", nullptr},
        });
        engine.Prefs().SetInt("policy", c.policy);
        engine.Prefs().SetInt("IsTutorialComplited", c.tutorialDone);
        engine.Scenes().LoadNow(0);
        // A full trip takes about six frames, so twenty is enough to arrive and also shows that
        // the other cases really stay in the menu.
        for (int i = 0; i < 20; ++i)
            engine.Step(kStep);
        EXPECT_EQ(engine.Scenes().ActiveScene().name, c.expected)
            << "policy " << c.policy << ", tutorial done " << c.tutorialDone;
        // GameScene builds no manager here, so in the third case this also proves that the menu's
        // manager was carried across.
        ASSERT_TRUE(GameManager::Instance);
        EXPECT_EQ(GameManager::Instance->GameState(), GameStates::MainMenu);
    }
    Loader::Reset();
}

// Ten frames in the menu without a load come first, so the change to GameScene has to follow from
// the OnTutorialStarted call and not from the entry check made at boot.
TEST_F(GameFlowTest, ConsentThenTutorialStartLoadsTheGameScene) {
    Boot(0, 0);
    EXPECT_EQ(SceneAfter(10), "MainMenu");
    engine.Prefs().SetInt("policy", 1);
    GameManager::Instance->OnTutorialStarted();
    EXPECT_EQ(SceneAfter(1), "Loading");
    EXPECT_EQ(SceneAfter(10), "GameScene");
}

// Counts the trip frame by frame: one to open Loading, one for the callback, one to start the load
// and three to finish it, so GameScene is active six frames after the state change.
TEST_F(GameFlowTest, LoadGoesThroughTheLoadingSceneWithAFrameOfWaitThenProgress) {
    Boot(0, 1);
    engine.Step(kStep);
    GameManager::Instance->ChangeGameState(GameStates::Starting);
    EXPECT_EQ(SceneAfter(1), "Loading");
    // With no operation to ask, the progress reads as full rather than zero, so 1 alone does not
    // mean that a load has finished.
    EXPECT_FLOAT_EQ(Loader::GetLoadingProgress(), 1.0f) << "no load has started yet";
    EXPECT_EQ(SceneAfter(1), "Loading");  // callback runs; routine waits a frame
    EXPECT_NE(engine.Find("Loading Game Object"), nullptr);
    EXPECT_EQ(SceneAfter(1), "Loading");  // the asynchronous load starts
    // Stops the test here if there is no operation, since it is dereferenced further down.
    ASSERT_TRUE(Loader::loadingAsyncOperation);
    EXPECT_EQ(SceneAfter(3), "GameScene");
    EXPECT_EQ(engine.Find("Loading Game Object"), nullptr);
    EXPECT_TRUE(Loader::loadingAsyncOperation->IsDone()) << "kept after it finished";
    EXPECT_FLOAT_EQ(Loader::GetLoadingProgress(), 1.0f);
}

// Loader keeps a single pending target and a later request replaces it. Both requests must come
// before the loading scene has acted on the first.
TEST_F(GameFlowTest, LaterOfTwoLoadsBeforeTheLoadingFrameWins) {
    Boot(0, 1);
    engine.Step(kStep);
    Loader::Load(Loader::Scene::TutorialScene);
    Loader::Load(Loader::Scene::GameScene);
    EXPECT_EQ(SceneAfter(10), "GameScene");
    // The end panel's order: enter MainMenu (which may ask for the game scene), then go
    // to the main menu: the main menu wins.
    engine.Prefs().SetInt("policy", 1);
    // Policy 1 with tutorial 0 is the pair that sends the menu on to the game scene, which gives
    // the button's request a rival to replace.
    engine.Prefs().SetInt("IsTutorialComplited", 0);
    GameManager::Instance->ChangeGameState(GameStates::MainMenu);
    GameManager::Instance->MainMenuButton_Func();
    // Just one frame, so that the flag changes after both requests were made but before the menu
    // is built again.
    engine.Step(kStep);
    engine.Prefs().SetInt("IsTutorialComplited", 1);  // so the new menu's check stays put
    EXPECT_EQ(SceneAfter(10), "MainMenu");
}

// Opens the loading scene directly and not through Loader::Load, so its callback finds nothing to
// run. Twenty frames is well past the length of a normal trip.
TEST_F(GameFlowTest, LoadingSceneWithNoPendingActionStays) {
    Boot(0, 1);
    engine.Scenes().LoadScene("Loading");
    EXPECT_EQ(SceneAfter(20), "Loading");
}

TEST_F(GameFlowTest, GameManagerSurvivesLoadsAndADuplicateRemovesItself) {
    Boot(0, 1);
    engine.Step(kStep);
    GameManager* first = GameManager::Instance.Get();
    GameManager::Instance->ChangeGameState(GameStates::Starting);
    // Only the frames matter here: they take the manager into the game scene before the menu is
    // loaded a second time.
    SceneAfter(10);
    Loader::Load(Loader::Scene::MainMenu);  // the menu brings a second game manager
    EXPECT_EQ(SceneAfter(10), "MainMenu");
    // The pointer shows that the first manager stayed in charge; the count below shows that the
    // second is really gone and not merely ignored.
    EXPECT_EQ(GameManager::Instance.Get(), first);
    int managers = 0;
    engine.ForEachObject([&](Object& o) { managers += o.GetComponent<GameManager>() ? 1 : 0; });
    EXPECT_EQ(managers, 1);
}

// Setter and getter go straight to the preferences with no cached copy, so a value written there
// directly is seen by the next call.
TEST_F(GameFlowTest, TutorialFlagIsTheStoredPreference) {
    Boot(0, 0);
    EXPECT_FALSE(GameManager::Instance->IsTutorialComplited());
    GameManager::Instance->SetIsTutorialComplited(true);
    EXPECT_EQ(engine.Prefs().GetInt("IsTutorialComplited"), 1);
    engine.Prefs().SetInt("IsTutorialComplited", 2);
    EXPECT_FALSE(GameManager::Instance->IsTutorialComplited()) << "true exactly for 1";
}

// The progress becomes a whole percentage, and a zero is not printed at all: 0.004 is 0.4 percent,
// rounds to 0 and leaves just "%", while 0.255 becomes "26%".
TEST(LoadingProgressLabel, FormatsPercentWithoutLeadingZeros) {
    struct Case {
        float progress;
        const char* label;
    };
    for (const Case c : {Case{0.5f, "50%"}, Case{0.0f, "%"}, Case{0.004f, "%"}, Case{1.0f, "100%"},
                         Case{0.255f, "26%"}, Case{0.07f, "7%"}}) {
        EXPECT_EQ(LoadingProgressBar::ProgressLabel(c.progress), c.label) << c.progress;
    }
}

// Empty types, so that only the behaviour of the bases is under test; each base is instantiated
// per type and so has an Instance of its own.
struct Keeper : SingletonPersistent<Keeper> {};
struct Single : Singleton<Single> {};

TEST(SingletonBases, SecondPersistentObjectInALaterSceneDestroysItself) {
    Engine engine{EngineOptions{.logToConsole = false}};
    engine.Scenes().SetBuildList(
        {{"A", [](Engine& e) { e.CreateObject("k").AddComponent<Keeper>(); }},
         {"B", [](Engine& e) { e.CreateObject("k").AddComponent<Keeper>(); }}});
    engine.Scenes().LoadNow(0);
    Keeper* first = Keeper::Instance.Get();
    ASSERT_NE(first, nullptr);
    engine.Scenes().LoadScene("B");
    // The first step brings in scene B with its second Keeper, the next lets that duplicate go.
    engine.Step(kStep);
    engine.Step(kStep);
    EXPECT_EQ(Keeper::Instance.Get(), first);
    int keepers = 0;
    engine.ForEachObject([&](Object& o) { keepers += o.GetComponent<Keeper>() ? 1 : 0; });
    EXPECT_EQ(keepers, 1);

    // Both objects live in the same scene here; the second must not take over Instance from the
    // first.
    engine.CreateObject("s1").AddComponent<Single>();
    Single* s1 = Single::Instance.Get();
    engine.CreateObject("s2").AddComponent<Single>();
    engine.Step(kStep);
    EXPECT_EQ(Single::Instance.Get(), s1);
    engine.Scenes().LoadScene("A");
    engine.Step(kStep);
    EXPECT_FALSE(Single::Instance) << "a plain singleton goes with its scene";
}

}  // namespace

namespace {

// The real scenes: the loading scene's label follows the load from "%" up.
TEST(LoadingScene, LabelAndSliderFollowTheLoad) {
    Engine engine{EngineOptions{.logToConsole = false}};
    quadrant::SetupGame(engine);
    // Four load frames make each worth a quarter, hence the 25% and 50% in the expected list.
    engine.Scenes().SetAsyncLoadFrames(4);
    // Keeps the menu from starting the guided run, so the only load is the one requested below.
    engine.Prefs().SetInt("IsTutorialComplited", 1);
    engine.Scenes().LoadNow(0);
    engine.Step(kStep);
    GameManager::Instance->ChangeGameState(GameStates::Starting);
    std::vector<std::string> labels;
    // The limit of twelve ends the loop if the game scene never comes; the check after it then
    // reports the failure. Labels are read after each step, so the frame that brings in the game
    // scene adds none.
    for (int i = 0; i < 12 && engine.Scenes().ActiveScene().name != "GameScene"; ++i) {
        engine.Step(kStep);
        if (Object* label = engine.Find("LoadingValueText")) {
            const std::string text = label->GetComponent<engine::Text>()->GetText();
            labels.push_back(text);
            const auto* slider = engine.Find("LoadingSlider")->GetComponent<engine::Slider>();
            // An empty label has not been written yet and cannot be compared with the slider.
            if (!text.empty()) {
                EXPECT_EQ(text, LoadingProgressBar::ProgressLabel(slider->Value()));
            }
        }
    }
    EXPECT_EQ(engine.Scenes().ActiveScene().name, "GameScene");
    // Built at the end of a frame, the label is first written by the next one; it reads
    // full until the load has started, then follows the load's own progress.
    EXPECT_THAT(labels, ::testing::ElementsAre("", "100%", "100%", "25%", "50%"));
    Loader::Reset();
}

}  // namespace
