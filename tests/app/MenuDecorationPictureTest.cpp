// The main menu's decoration as a window draws it: the real menu scene at a fixed step,
// at a moment when a light of the tower's chain glows on the side facing the camera and
// ships are in the sky. The picture is drawn again with every light's glow taken away
// and again with the ships hidden: the pixels where the lit light and the ships stand
// must change, and those of a dark light must not. scripts/menu-screens.sh keeps
// the picture as docs/screens/menu-decoration.png (QUADRANT_MENU_DECORATION_PNG names
// the file to write).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/graphics/FrameCollector.h"
#include "engine/graphics/ImageFile.h"
#include "engine/platform/GlRenderBackend.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Loader.h"
#include "game/decoration/FrameRateDisplay.h"
#include "game/decoration/LEDNode.h"
#include "game/decoration/MainRandomShipMovementController.h"
#include "game/scenes/GameScenes.h"
#include "tests/engine/platform/TestWindow.h"

namespace {

constexpr int kWidth = 720;
constexpr int kHeight = 1280;
constexpr float kStep = 1.0f / 60.0f;

struct OnScreen {
    int x = 0;
    int y = 0;
};

// The sum of the three channels at a pixel.
int Brightness(const engine::PixelImage& image, OnScreen p) {
    const std::size_t i = (static_cast<std::size_t>(p.y) * image.width + p.x) * 4;
    return image.rgba[i] + image.rgba[i + 1] + image.rgba[i + 2];
}

// The largest change of one channel in the 3x3 pixels round a point.
int Change(const engine::PixelImage& a, const engine::PixelImage& b, OnScreen p) {
    int most = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int x = p.x + dx;
            const int y = p.y + dy;
            if (x < 0 || y < 0 || x >= a.width || y >= a.height)
                continue;
            const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4;
            for (int k = 0; k < 3; ++k)
                most = std::max(most, std::abs(a.rgba[i + k] - b.rgba[i + k]));
        }
    }
    return most;
}

bool Glows(const quadrant::LEDNode& node) {
    return node.lightState == quadrant::LEDNode::LightState::INCR &&
           node.intensity == node.maxIntensity;
}

class MenuDecorationPicture : public ::testing::Test {
protected:
    void TearDown() override { quadrant::Loader::Reset(); }

    bool ToScreen(const glm::vec3& world, OnScreen& out) const {
        const glm::vec3 s = camera->WorldToScreenPoint(world, {kWidth, kHeight});
        out = {static_cast<int>(s.x), static_cast<int>(s.y)};
        return s.z > 0.0f && out.x >= 2 && out.y >= 2 && out.x < kWidth - 2 && out.y < kHeight - 2;
    }
    engine::PixelImage Draw() {
        frames.Draw(*e, *gl, kWidth, kHeight);
        engine::PixelImage image;
        EXPECT_TRUE(gl->ReadPixels(image));
        return image;
    }

    // The window (and its context) outlives the backend and the engine.
    std::unique_ptr<engine::SdlWindow> window;
    std::unique_ptr<engine::GlRenderBackend> gl;
    std::unique_ptr<engine::Engine> e;
    engine::FrameCollector frames;
    engine::Camera* camera = nullptr;
};

TEST_F(MenuDecorationPicture, TheRunningLightsAndTheShipsAreDrawn) {
    std::string error;
    window = engine::test::CreateTestWindow(kWidth, kHeight, error);
    if (!window)
        GTEST_SKIP() << "no window: " << error;
    gl = engine::GlRenderBackend::Create(&error);
    ASSERT_TRUE(gl) << error;

    quadrant::Loader::Reset();
    e = std::make_unique<engine::Engine>(
        engine::EngineOptions{.seed = 3, .logToConsole = false, .captureLog = true});
    engine::UiSystem::Install(*e).SetScreenSize({kWidth, kHeight});
    quadrant::SetupGame(*e);
    e->Prefs().SetInt("IsTutorialComplited", 1);
    e->Prefs().SetInt("policy", 1);
    e->Prefs().SetInt(quadrant::FrameRateDisplay::kPrefKey, 1);
    e->Scenes().LoadNow(0);
    camera = engine::Camera::Main(*e);
    ASSERT_NE(camera, nullptr);

    std::vector<quadrant::LEDNode*> towerLights;
    std::vector<quadrant::LEDNode*> allLights;
    quadrant::MainRandomShipMovementController* ships = nullptr;
    e->ForEachObject([&](engine::Object& o) {
        if (auto* node = o.GetComponent<quadrant::LEDNode>()) {
            allLights.push_back(node);
            if (o.Name().rfind("TowerLed", 0) == 0)
                towerLights.push_back(node);
        }
        if (auto* s = o.GetComponent<quadrant::MainRandomShipMovementController>())
            ships = s;
    });
    ASSERT_GE(towerLights.size(), 8u);
    ASSERT_NE(ships, nullptr);

    // Ten seconds in, then on to the first frame where a tower light on the camera's
    // side glows and three ships are well in view.
    const auto shipsInView = [&] {
        std::vector<OnScreen> seen;
        for (engine::Object* s : ships->Ships()) {
            OnScreen p;
            if (ToScreen(s->GetTransform().Position(), p) && p.x >= 40 && p.x < kWidth - 40)
                seen.push_back(p);
        }
        return seen;
    };
    const auto frontLit = [&]() -> quadrant::LEDNode* {
        for (quadrant::LEDNode* n : towerLights) {
            if (Glows(*n) && n->GetTransform().Position().z < -0.6f)
                return n;
        }
        return nullptr;
    };
    for (int i = 0; i < 600; ++i)
        e->Step(kStep);
    quadrant::LEDNode* lit = nullptr;
    for (int i = 0; i < 1200 && !lit; ++i) {
        e->Step(kStep);
        if (shipsInView().size() >= 3)
            lit = frontLit();
    }
    ASSERT_NE(lit, nullptr) << "no moment with a lit light in front and three ships in view";
    // The node two places on, on the camera's side too, is dark now.
    quadrant::LEDNode* dark = nullptr;
    for (std::size_t i = 0; i < towerLights.size(); ++i) {
        if (towerLights[i] == lit)
            dark = towerLights[(i + 2) % towerLights.size()];
    }
    ASSERT_NE(dark, nullptr);
    ASSERT_FALSE(Glows(*dark));
    OnScreen litAt;
    OnScreen darkAt;
    ASSERT_TRUE(ToScreen(lit->GetTransform().Position(), litAt));
    ASSERT_TRUE(ToScreen(dark->GetTransform().Position(), darkAt));
    const std::vector<OnScreen> shipsAt = shipsInView();

    const engine::PixelImage shown = Draw();
    if (const char* out = std::getenv("QUADRANT_MENU_DECORATION_PNG")) {
        EXPECT_TRUE(engine::WritePng(shown, out)) << out;
    }

    // Every light's glow taken away: the lit light darkens, the dark one stays.
    for (quadrant::LEDNode* n : allLights) {
        n->GetObject().GetComponent<engine::MeshRenderer>()->MaterialInstance().SetColor(
            engine::ColorProperty::EmissionColor, glm::vec4(0.0f));
    }
    const engine::PixelImage unlit = Draw();
    EXPECT_GT(Brightness(shown, litAt), Brightness(unlit, litAt) + 90)
        << "the lit light at " << litAt.x << ", " << litAt.y;
    EXPECT_LE(Change(shown, unlit, darkAt), 2)
        << "the dark light at " << darkAt.x << ", " << darkAt.y;
    EXPECT_GT(Brightness(shown, litAt), Brightness(shown, darkAt) + 90);

    // The ships hidden: the pixels where they fly change (one of the three may pass
    // behind the title's letters).
    for (engine::Object* s : ships->Ships())
        s->SetActive(false);
    const engine::PixelImage noShips = Draw();
    int drawn = 0;
    for (const OnScreen p : shipsAt)
        drawn += Change(unlit, noShips, p) > 20 ? 1 : 0;
    EXPECT_GE(drawn, 2) << "of " << shipsAt.size() << " ships in view";
}

}  // namespace
