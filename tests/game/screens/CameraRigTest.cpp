// The camera rig and the two small view helpers, headless: the camera's depth for the
// permanent and the in-run attack distance, the pivot's moves when the upgrade panel
// opens and closes, a billboard's facing and a timed removal.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Window.h"
#include "game/progression/DataManager.h"
#include "game/progression/GameData.h"
#include "game/progression/InGameData.h"
#include "game/scenes/UiFactory.h"
#include "game/screens/Billboard.h"
#include "game/screens/CameraContoller.h"
#include "game/screens/Destroy.h"

using namespace quadrant;

namespace {

constexpr float kStep = 1.0f / 60.0f;
const glm::vec3 kShow{-6.0f, 0.0f, -6.0f};
const glm::vec3 kHide{-3.5f, 0.0f, -3.5f};

// A screen that builds its widgets when it first becomes active.
class ScreenMadeAtStart : public engine::Component {
public:
    std::function<void()> make;

protected:
    void OnStart() override { make(); }
};

// Turns its object a little in every late update, as an aiming turret head does.
class TurnsEveryLateUpdate : public engine::Component {
protected:
    void OnLateUpdate() override { GetTransform().Rotate({0.0f, 25.0f, 0.0f}); }
};

class ViewHelpersTest : public ::testing::Test {
protected:
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(std::lround(seconds / kStep)); ++i)
            E().Step(kStep);
    }
    // A fresh engine (the previous one goes first).
    engine::Engine& Restart() {
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(
            engine::EngineOptions{.seed = 5, .logToConsole = false});
        return *engine_;
    }
    engine::Engine& E() { return engine_ ? *engine_ : Restart(); }

private:
    std::unique_ptr<engine::Engine> engine_;
};

// The persistent data object, the run's data, a pivot whose first child is the camera,
// and stand-ins for the run screen's upgrade panel (closed, so switched off) and its
// attack distance button, all found by name.
class CameraRigTest : public ViewHelpersTest {
protected:
    // The permanent attack distance is 8 + growth x level; a negative growth reaches
    // the small distances of the edge cases.
    // The widgets are made with the scene, or by the screen when it first becomes
    // active (after the rig did).
    void Build(int level, float growth, bool widgetsLater = false) {
        engine::Engine& e = Restart();
        engine::UiSystem::Install(e).SetScreenSize({720.0f, 1280.0f});
        CreateDataManagerObject(e);
        GameData& data = DataManager::Instance->GameData();
        data.AttackDistanceLevel = level;
        data.AttackDistanceIncreaseMultiplier = growth;
        e.CreateObject("InGameData").AddComponent<InGameData>();
        if (!widgetsLater)
            MakeWidgets();
        pivot = &e.CreateObject("CameraPivot");
        pivot->GetTransform().SetPosition(kHide);
        camera = &e.CreateObject("Main Camera", pivot);
        engine::Object& rig = e.CreateObject("CameraContoller");
        controller = &rig.AddComponent<CameraContoller>();
        controller->_cameraPivotTransform = engine::Ref<engine::Object>(*pivot);
        if (widgetsLater)
            e.CreateObject("Screen").AddComponent<ScreenMadeAtStart>().make = [this] {
                MakeWidgets();
            };
        e.Step(kStep);
    }
    void MakeWidgets() {
        engine::Object& canvas = ui::MakeCanvas(E(), "GameCanvas");
        auto& panel = ui::MakePanel(canvas, CameraContoller::kPanelName, {0, 0, 0, 1});
        window = &panel.GetObject().AddComponent<engine::Window>();
        panel.GetObject().SetActive(false);
        button = &ui::MakeButton(canvas, CameraContoller::kAttackDistanceButtonName, "+");
    }
    float Depth() const { return camera->GetTransform().LocalPosition().z; }
    glm::vec3 Pivot() const { return pivot->GetTransform().Position(); }

    engine::Window* window = nullptr;
    engine::Button* button = nullptr;
    engine::Object* pivot = nullptr;
    engine::Object* camera = nullptr;
    CameraContoller* controller = nullptr;
};

TEST_F(CameraRigTest, TheCameraStandsAtDepthsInProportionToTheAttackDistance) {
    struct Case {
        int level;
        float growth;
        float start;       // after the start-up zoom: the permanent distance
        float afterClick;  // after a click: the in-run distance one level up
    };
    // 8 - 0.5 x 12 = 2: -4.375 x 2 and -4.375 x 2.1; the level-0 start is 8.
    for (const Case c : {Case{12, -0.5f, -8.75f, -9.1875f}, Case{0, 0.1f, -35.0f, -35.4375f}}) {
        SCOPED_TRACE(c.level);
        Build(c.level, c.growth);
        ASSERT_EQ(controller->_cameraTransform.Get(), camera) << "the pivot's first child";
        Run(0.1f);
        EXPECT_LT(Depth(), 0.0f) << "on its way";
        EXPECT_GT(Depth(), c.start);
        Run(0.2f);
        EXPECT_FLOAT_EQ(Depth(), c.start);
        button->OnClick();
        Run(0.3f);
        EXPECT_FLOAT_EQ(Depth(), c.afterClick);
    }
}

TEST_F(CameraRigTest, OpeningAndClosingThePanelMovesThePivotInAQuarterSecond) {
    Build(0, 0.1f);
    window->Open(false);
    Run(0.1f);
    EXPECT_GT(glm::distance(Pivot(), kHide), 0.1f);
    EXPECT_GT(glm::distance(Pivot(), kShow), 0.1f);
    Run(0.15f);
    EXPECT_LT(glm::distance(Pivot(), kShow), 1e-4f);
    window->Close();
    Run(0.25f);
    EXPECT_LT(glm::distance(Pivot(), kHide), 1e-4f);

    // The hooks do the same when a screen calls them itself; a move under way is not
    // stopped by the next, so the later one decides where the pivot ends.
    controller->OnShowInGameUI();
    Run(0.1f);
    controller->OnHideInGameUI();
    Run(0.3f);
    EXPECT_LT(glm::distance(Pivot(), kHide), 1e-4f);
    EXPECT_FLOAT_EQ(Depth(), -35.0f) << "the depth is left alone";
}

TEST_F(CameraRigTest, WidgetsTheScreenMakesWhenItStartsAreFoundOnTheFirstFrame) {
    Build(0, 0.1f, true);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(controller->IsAttached());
    window->Open(false);
    Run(0.3f);
    EXPECT_LT(glm::distance(Pivot(), kShow), 1e-4f);
}

TEST_F(CameraRigTest, WidgetsHandedOverAgainAreAttachedOnce) {
    Build(0, 0.1f);
    controller->Attach(*window, *button);  // found by name already
    controller->Attach(*window, *button);
    EXPECT_EQ(window->OnOpened.Count(), 1u);
    EXPECT_EQ(window->OnClosed.Count(), 1u);
    EXPECT_EQ(button->OnClick.Count(), 1u);
}

TEST_F(ViewHelpersTest, ABillboardLooksAlongTheCameraWhereverItStands) {
    engine::Engine& e = E();
    engine::Object& pivot = e.CreateObject("CameraPivot");
    pivot.GetTransform().SetEulerAngles({50.0f, 45.0f, 0.0f});
    engine::Object& camera = e.CreateObject("Main Camera", &pivot);
    camera.GetTransform().SetLocalPosition({0.0f, 0.0f, -30.0f});
    // Under a parent that is turned and keeps turning, as a bar on a walking enemy.
    engine::Object& enemy = e.CreateObject("Enemy");
    enemy.GetTransform().SetPosition({6.0f, 4.0f, 2.0f});
    enemy.GetTransform().SetEulerAngles({0.0f, 130.0f, 0.0f});
    engine::Object& bar = e.CreateObject("HealthBar", &enemy);
    bar.GetTransform().SetLocalPosition({0.0f, 1.4f, 0.0f});
    bar.AddComponent<Billboard>();
    const auto facesCamera = [&] {
        const engine::Transform& c = camera.GetTransform();
        const engine::Transform& b = bar.GetTransform();
        return glm::distance(b.Forward(), c.Forward()) < 1e-5f &&
               glm::distance(b.Up(), c.Up()) < 1e-5f;
    };
    EXPECT_TRUE(facesCamera()) << "turned as soon as it is made";
    e.Step(kStep);
    EXPECT_TRUE(facesCamera()) << "parallel to the view, not turned toward the camera";

    enemy.GetTransform().SetEulerAngles({0.0f, 200.0f, 0.0f});
    e.Step(kStep);
    EXPECT_TRUE(facesCamera()) << "after its parent turned";
    pivot.GetTransform().SetEulerAngles({30.0f, 120.0f, 0.0f});
    e.Step(kStep);
    EXPECT_TRUE(facesCamera()) << "after the camera turned";
    camera.GetTransform().SetLocalPosition({0.0f, 0.0f, -60.0f});
    e.Step(kStep);
    EXPECT_TRUE(facesCamera()) << "a camera that only moves leaves the facing as it is";

    // Switched off while the camera turns, it turns again when it is back.
    bar.SetActive(false);
    pivot.GetTransform().SetEulerAngles({60.0f, 300.0f, 0.0f});
    e.Step(kStep);
    bar.SetActive(true);
    e.Step(kStep);
    EXPECT_TRUE(facesCamera()) << "after it was away";

    // Its parent turned by another component's late update, after the billboard was made.
    enemy.AddComponent<TurnsEveryLateUpdate>();
    e.Step(kStep);
    e.Step(kStep);
    EXPECT_TRUE(facesCamera()) << "turned after every late update of the frame";
}

TEST_F(ViewHelpersTest, ATimedObjectIsRemovedItsTimerAfterItBecameActive) {
    engine::Engine& e = E();
    struct Case {
        bool setTimer;
        float timer;
    };
    for (const Case c : {Case{false, 2.0f}, Case{true, 0.5f}}) {
        SCOPED_TRACE(c.timer);
        engine::Object& o = e.CreateObject("Mark");
        engine::Object& child = e.CreateObject("Ring", &o);
        auto& destroy = o.AddComponent<Destroy>();
        if (c.setTimer)
            destroy.timer = c.timer;
        EXPECT_FLOAT_EQ(destroy.timer, c.timer);
        const engine::Ref<engine::Object> mark(o);
        const engine::Ref<engine::Object> ring(child);
        Run(c.timer - 0.05f);
        EXPECT_TRUE(mark) << "still there just before its time";
        Run(0.1f);
        EXPECT_FALSE(mark);
        EXPECT_FALSE(ring) << "its children go with it";
    }
}

}  // namespace
