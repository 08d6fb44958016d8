// The consent of the first launch and the start-up services, through the real game:
// its set-up, the main menu with its dialog, presses through the pointer path a player
// uses, and the scene flow that follows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/ShippedPages.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Widget.h"
#include "game/core/GameManager.h"
#include "game/core/Loader.h"
#include "game/scenes/GameScenes.h"
#include "game/services/FailingCloudServices.h"
#include "game/services/LocalAppServices.h"
#include "game/services/LocalCloudServices.h"
#include "game/services/LocalGameAnalytics.h"
#include "game/services/PolicyMenu.h"
#include "game/services/StartupServices.h"

namespace {

using namespace engine;
using namespace quadrant;
namespace fs = std::filesystem;

constexpr float kStep = 1.0f / 60.0f;

long Count(const std::vector<std::string>& lines, const std::string& line) {
    return std::count(lines.begin(), lines.end(), line);
}

class ConsentTest : public ::testing::Test {
protected:
    void SetUp() override { Loader::Reset(); }
    void TearDown() override {
        game.reset();
        Loader::Reset();
        if (!dataFolder.empty())
            fs::remove_all(dataFolder);
    }

    // Keeps preferences on disk from now on, so a later launch finds them.
    void UseDataFolder() {
        dataFolder = fs::temp_directory_path() /
                     ("quadrant-consent-" + std::to_string(::getpid()) + "-" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dataFolder);
    }

    // Starts the game as the application does: services first (the given backends, the
    // local ones for the rest), then the game's set-up and the main menu. `policy` and
    // `tutorialDone` are stored first unless missing.
    using MakeBackends = std::function<StartupServices::Backends(Engine&)>;
    Engine& Launch(std::optional<int> policy = std::nullopt,
                   std::optional<int> tutorialDone = std::nullopt,
                   const MakeBackends& backends = {}) {
        game.reset();
        Loader::Reset();
        game = std::make_unique<Engine>(EngineOptions{
            .seed = 3, .dataFolder = dataFolder, .logToConsole = false, .captureLog = true});
        Engine& e = *game;
        if (policy)
            e.Prefs().SetInt("policy", *policy);
        if (tutorialDone)
            e.Prefs().SetInt("IsTutorialComplited", *tutorialDone);
        UiSystem::Install(e).SetScreenSize({720, 1280});
        ShippedPages::Install(e, [this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        StartupServices::Install(e, backends ? backends(e) : StartupServices::Backends{});
        SetupGame(e);
        e.Scenes().SetAsyncLoadFrames(3);
        e.Scenes().LoadNow(0);
        return e;
    }
    Engine& E() { return *game; }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            E().Step(kStep);
    }
    std::string SceneAfter(int frames) {
        Step(frames);
        return E().Scenes().ActiveScene().name;
    }
    bool DialogShown() { return E().Find("PolicyDialog") != nullptr; }

    // A finger down on the middle of the named widget and up a frame later.
    void Press(const std::string& name) {
        Object* o = E().Find(name);
        ASSERT_NE(o, nullptr) << name;
        const glm::vec2 at = o->GetComponent<Widget>()->ScreenRect().Center();
        E().Step(kStep, {{PointerAction::Down, 7, at, false}});
        E().Step(kStep, {{PointerAction::Up, 7, at, false}});
    }

    std::vector<std::string> Lines(LogLevel level) { return E().GetLog().Texts(level); }

    fs::path dataFolder;
    std::unique_ptr<Engine> game;
    std::vector<std::string> opened;
};

TEST_F(ConsentTest, TheFirstLaunchShowsTheDialogAndClosingItAcceptsAndStartsTheGuidedRun) {
    Launch();
    EXPECT_TRUE(DialogShown()) << "there from the menu's first frame";
    EXPECT_EQ(SceneAfter(30), "MainMenu") << "nothing loads before the consent";
    EXPECT_TRUE(DialogShown());
    EXPECT_FALSE(E().Prefs().HasKey("policy"));
    EXPECT_TRUE(Lines(LogLevel::Warning).empty());

    Press("PolicyCloseButton");
    EXPECT_EQ(E().Prefs().GetInt("policy"), 1);
    EXPECT_EQ(Lines(LogLevel::Warning), std::vector<std::string>{"Policy acceped"});
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(SceneAfter(1), "Loading");
    EXPECT_EQ(SceneAfter(10), "GameScene") << "the guided first run";
    EXPECT_EQ(Count(Lines(LogLevel::Warning), "Policy acceped"), 1);
}

// Which launches ask for consent, and where closing the dialog leads: the guided run
// while it is not finished, else the menu stays and works.
TEST_F(ConsentTest, TheDialogShowsUntilThePolicyIsAcceptedAndClosingLeadsOnByTheTutorial) {
    struct Case {
        const char* name;
        std::optional<int> policy;
        std::optional<int> tutorialDone;
        bool dialog;
        const char* sceneAfterLaunch;
        const char* sceneAfterClose;  // with a dialog
    };
    const Case cases[] = {
        {"fresh install", std::nullopt, std::nullopt, true, "MainMenu", "GameScene"},
        {"policy stored as 0", 0, 0, true, "MainMenu", "GameScene"},
        {"policy stored as 2", 2, 0, true, "MainMenu", "GameScene"},
        {"prefs lost, tutorial done", std::nullopt, 1, true, "MainMenu", "MainMenu"},
        {"accepted, guided run unfinished", 1, 0, false, "GameScene", nullptr},
        {"accepted, tutorial done", 1, 1, false, "MainMenu", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Launch(c.policy, c.tutorialDone);
        EXPECT_EQ(DialogShown(), c.dialog);
        EXPECT_EQ(SceneAfter(20), c.sceneAfterLaunch);
        if (!c.dialog) {
            EXPECT_TRUE(Lines(LogLevel::Warning).empty());
            continue;
        }
        Press("PolicyCloseButton");
        EXPECT_EQ(E().Prefs().GetInt("policy"), 1);
        EXPECT_EQ(SceneAfter(20), c.sceneAfterClose);
        if (std::string(c.sceneAfterClose) == "MainMenu") {
            EXPECT_FALSE(DialogShown()) << "the blocker went with the dialog";
            Press("PlayButton");
            EXPECT_EQ(SceneAfter(20), "GameScene") << "PLAY works once the dialog is closed";
        }
    }
}

TEST_F(ConsentTest, ASecondLaunchShowsNoDialog) {
    UseDataFolder();
    Launch(std::nullopt, 1);
    ASSERT_TRUE(DialogShown());
    Press("PolicyCloseButton");
    Step(5);

    Launch();  // the same data folder: what the first launch stored is read back
    EXPECT_EQ(E().Prefs().GetInt("policy"), 1);
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(SceneAfter(20), "MainMenu");
    EXPECT_FALSE(DialogShown());
    EXPECT_TRUE(Lines(LogLevel::Warning).empty()) << "no second acceptance";
}

// While the dialog is up, the blocker takes every press that misses the panel: PLAY
// does not start a run, and the field behind counts as user interface, not a tap.
TEST_F(ConsentTest, TheModalDialogBlocksThePlayButtonAndEverythingBehindIt) {
    Launch(std::nullopt, 1);
    Step();
    Press("PlayButton");
    EXPECT_EQ(SceneAfter(20), "MainMenu");
    ASSERT_TRUE(GameManager::Instance);
    EXPECT_EQ(GameManager::Instance->GameState(), GameStates::MainMenu);

    auto* ui = E().GetService<UiSystem>();
    std::vector<Widget*> hits;
    const glm::vec2 play = E().Find("PlayButton")->GetComponent<Widget>()->ScreenRect().Center();
    ASSERT_TRUE(ui->RaycastAll(play, hits));
    EXPECT_EQ(hits.front()->GetCanvas()->GetObject().Name(), "PolicyCanvas")
        << hits.front()->GetObject().Name() << " is on top";
    for (const glm::vec2 corner : {glm::vec2(1, 1), glm::vec2(718, 1), glm::vec2(1, 1278),
                                   glm::vec2(718, 1278), glm::vec2(360, 40)}) {
        EXPECT_TRUE(ui->IsOverUi(corner)) << corner.x << ", " << corner.y;
    }
    EXPECT_TRUE(DialogShown());
}

// The link opens the page that ships with the game, by its file:// address, and
// nothing else; the dialog stays open. Without a browser the address is only logged.
TEST_F(ConsentTest, TheLinkOpensOnlyTheShippedPolicyPage) {
    Launch();
    const fs::path page = fs::canonical(Resources::Of(E())->AssetsFolder() / "policy.html");
    const std::string url = ShippedPages::FileUrl(page);
    Press("PolicyLinkButton");
    Press("PolicyLinkButton");
    EXPECT_EQ(opened, (std::vector<std::string>{url, url}));
    EXPECT_EQ(Count(Lines(LogLevel::Info), "Opened " + url + " in the browser"), 2);
    EXPECT_TRUE(DialogShown());
    EXPECT_EQ(SceneAfter(5), "MainMenu");
    EXPECT_FALSE(E().Prefs().HasKey("policy")) << "reading the policy is no acceptance";

    // A headless run: the address goes to the log.
    Engine headless(EngineOptions{.logToConsole = false, .captureLog = true});
    Resources::Install(headless, Resources::Of(E())->AssetsFolder());
    EXPECT_EQ(ShippedPages::For(headless).Open(PolicyMenu::kPrivacyPolicyPage),
              ShippedPages::Outcome::Logged);
    EXPECT_EQ(headless.GetLog().Texts(LogLevel::Info),
              std::vector<std::string>{"Page " + url + " not opened: no window to open it from"});
}

// Each local backend sends nothing and logs only its start, once; the game manager
// that survives starts game analytics once, however often the menu is loaded again.
TEST_F(ConsentTest, TheLocalServicesLogTheirStartOnceEach) {
    Launch(1, 1);
    Step(5);
    Loader::Load(Loader::Scene::MainMenu);  // a return to the menu: a duplicate manager
    EXPECT_EQ(SceneAfter(20), "MainMenu");
    const std::vector<std::string> info = Lines(LogLevel::Info);
    EXPECT_EQ(Count(info, LocalGameAnalytics::kStartedLine), 1);
    // The menu's own start-up components run again with each menu.
    EXPECT_EQ(Count(info, LocalCloudServices::kStartedLine), 2);
    EXPECT_EQ(Count(info, LocalAppServices::kStartedLine), 2);
    const auto& app = static_cast<LocalAppServices&>(StartupServices::Of(E())->App());
    EXPECT_TRUE(app.AnalyticsCollectionEnabled());
    EXPECT_TRUE(Lines(LogLevel::Error).empty());
}

// A cloud start that fails still reaches the menu: a consent-check refusal is one
// plain line with its text, any other failure one error line.
TEST_F(ConsentTest, AFailingCloudStartIsLoggedOnceAndTheMenuIsReached) {
    // Plain texts in the table (strings in an aggregate table trip a false
    // "maybe uninitialised" of the optimiser); the error is made from them.
    struct Case {
        const char* name;
        CloudServicesError::Kind kind;
        const char* message;
        LogLevel level;
        const char* line;
    };
    const Case cases[] = {
        {"consent check", CloudServicesError::Kind::ConsentCheck,
         FailingCloudServices::kConsentRefusal, LogLevel::Info,
         FailingCloudServices::kConsentRefusal},
        {"other failure", CloudServicesError::Kind::Other, "service unreachable", LogLevel::Error,
         "Unhandled error in asynchronous work: service unreachable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CloudServicesError error{c.kind, c.message};
        Launch(1, 1, [&error](Engine& e) {
            StartupServices::Backends backends;
            backends.cloud = std::make_unique<FailingCloudServices>(e, error);
            return backends;
        });
        EXPECT_EQ(SceneAfter(60), "MainMenu");
        EXPECT_EQ(Count(E().GetLog().Texts(c.level), c.line), 1);
        EXPECT_EQ(Count(Lines(LogLevel::Info), LocalCloudServices::kStartedLine), 0);
        EXPECT_EQ(Count(Lines(LogLevel::Info), LocalAppServices::kStartedLine), 1)
            << "the other services start all the same";
        Press("PlayButton");
        EXPECT_EQ(SceneAfter(20), "GameScene");
    }
}

}  // namespace
