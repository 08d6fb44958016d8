// The run's panels, and those of the menu's guided visit, on screen through the real
// program, upright and on its side: the scripts of scripts/screens/ (which also make the
// pictures of docs/screens/) play in a hidden window, and the pictures show each panel
// in its colour where the game's own layout puts it, a house ad's card over the
// game-over panel too. The checks are about the panels; the arena is only asked to show
// beside the open upgrade panel, wherever the camera frames it.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <sys/wait.h>
#include <unistd.h>
#include <glm/glm.hpp>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/scenes/MenuTutorialPanels.h"
#include "game/scenes/TutorialPanels.h"
#include "game/scenes/UiFactory.h"
#include "game/services/HouseAdCard.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = fs::path(QUADRANT_ASSETS_DIR).parent_path();

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    glm::ivec3 At(int x, int y) const {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        const unsigned char* p = rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3;
        return {p[0], p[1], p[2]};
    }
};

Picture LoadPicture(const fs::path& file) {
    Picture p;
    int channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &p.width, &p.height, &channels, 3);
    if (pixels != nullptr) {
        p.rgb.assign(pixels, pixels + static_cast<std::size_t>(p.width) * p.height * 3);
        stbi_image_free(pixels);
    }
    return p;
}

struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
};

Rect RectOf(const nlohmann::json& dump, const char* key) {
    const nlohmann::json& r = dump.at("ui").at(key).at("rect");
    const glm::vec2 at(r.at("x").get<float>(), r.at("y").get<float>());
    return {at, at + glm::vec2(r.at("width").get<float>(), r.at("height").get<float>())};
}

glm::ivec3 Rgb(glm::vec4 c) {
    return glm::ivec3(glm::round(glm::vec3(c) * 255.0f));
}

// One state of a run, from its script, and the panel that must show in it: a panel
// the dump lists, or the card in the middle of an overlay window, found from the
// card's size and a button on it (both in the layout's units) as the overlay scales.
struct Scene {
    const char* script;  // scripts/screens/NAME.txt
    const char* panel;   // the panel's key in the dump's "ui" member, or the window's
    glm::vec4 color;     // the panel's fill (a see-through one lets a little through)
    bool arenaAbove;     // the arena shows between the top panel and this one
    const char* cardButton = nullptr;
    float cardButtonWidth = 0.0f;
    float cardWidth = 0.0f;
    float cardHeight = 0.0f;
    const char* openBelow = nullptr;  // a window that stays open under the panel
};

const Scene kScenes[] = {
    {"guide", "TutorialPanel1", quadrant::kTutorialPanelColor, false},
    {"upgrades", "UpgradePanel", quadrant::ui::Palette::Panel, true},
    {"gameover", "GameOverPanel", quadrant::ui::Palette::Panel, false, "GiveUpButton", 460.0f,
     560.0f, 640.0f},
    {"end", "EndPanel", quadrant::ui::Palette::Panel, false, "EndPanelContinueButton", 460.0f,
     560.0f, 620.0f},
    {.script = "housead",
     .panel = "HouseAdCard",
     .color = quadrant::kHouseAdCardColor,
     .arenaAbove = false,
     .openBelow = "GameOverPanel"},
};

Rect PanelRect(const nlohmann::json& dump, const Scene& scene) {
    const Rect listed = RectOf(dump, scene.panel);
    if (!scene.cardButton)
        return listed;
    const Rect button = RectOf(dump, scene.cardButton);
    const float scale = (button.max.x - button.min.x) / scene.cardButtonWidth;
    const glm::vec2 centre = (listed.min + listed.max) * 0.5f;
    const glm::vec2 half = glm::vec2(scene.cardWidth, scene.cardHeight) * 0.5f * scale;
    return {centre - half, centre + half};
}

struct Size {
    const char* orientation;
    int width;
    int height;
};
const Size kSizes[] = {{"portrait", 720, 1280}, {"landscape", 1280, 720}};

class RunScreensAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("quadrant-run-screens-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Plays scripts/screens/NAME.txt in a hidden window in a fresh folder, as
    // scripts/screens.sh does (ads off unless NAME.args gives other options); returns
    // the exit code, with the last dump and the picture.
    int Play(const std::string& name, const Size& size, const std::string& extra,
             nlohmann::json& dump, Picture& picture) {
        const fs::path work = dir / (name + "-" + size.orientation + extra);
        fs::create_directories(work / "data");
        const fs::path screens = kRoot / "scripts" / "screens";
        const fs::path prefs = screens / (name + ".prefs.json");
        if (fs::exists(prefs))
            fs::copy_file(prefs, work / "data" / "prefs.json");
        std::string options = "--ads off";
        if (std::ifstream args(screens / (name + ".args")); args)
            std::getline(args, options);
        const std::string cmd =
            "cd " + work.string() + " && timeout -k 10 900 " + std::string(QUADRANT_EXE) +
            " --data-dir " + (work / "data").string() +
            " --hidden --no-vsync --fixed-step --seed 1 " + options + " --width " +
            std::to_string(size.width) + " --height " + std::to_string(size.height) + " " + extra +
            " --script " + (screens / (name + ".txt")).string() + " >" +
            (work / "out.txt").string() + " 2>" + (work / "err.txt").string();
        const int status = std::system(cmd.c_str());
        std::ifstream out(work / "out.txt");
        for (std::string line; std::getline(out, line);) {
            if (!line.empty() && line[0] == '{')
                dump = nlohmann::json::parse(line);
        }
        std::ifstream err(work / "err.txt");
        std::stringstream text;
        text << err.rdbuf();
        errors = text.str();
        picture = LoadPicture(work / "shot.png");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Plays scripts/screens/NAME.txt at each size drawing only its picture, as the
    // picture scripts do, checks that the last dump shows `panel`, and hands `check`
    // the picture with the dump, then the committed picture of docs/screens/ with the
    // same dump: the script remakes it, so it shows the same.
    template <typename Check>
    void CheckPictures(const std::string& name, const char* panel, const Check& check) {
        for (const Size& size : kSizes) {
            SCOPED_TRACE(testing::Message() << name << " " << size.orientation);
            nlohmann::json dump;
            Picture fresh;
            ASSERT_EQ(Play(name, size, "--draw-only-screenshots", dump, fresh), 0) << errors;
            ASSERT_TRUE(dump.is_object()) << "the script dumps the state it pictures";
            EXPECT_TRUE(dump.at("ui").at(panel).at("visible").get<bool>());
            check(fresh, size, dump);
            const fs::path committed =
                kRoot / "docs" / "screens" / (name + "-" + size.orientation + ".png");
            SCOPED_TRACE(committed.string());
            check(LoadPicture(committed), size, dump);
        }
    }

    fs::path dir;
    std::string errors;
};

bool NearColor(glm::ivec3 c, glm::ivec3 want) {
    const glm::ivec3 d = glm::abs(c - want);
    return std::max({d.x, d.y, d.z}) <= 12;
}

// The rectangle's colour runs `inset` pixels inside its edges, along their middle
// part (clear of rounded corners and of what stands on it).
void ExpectColorAlongEdges(const Picture& p, const Rect& r, glm::vec4 color, float inset,
                           const char* what) {
    const glm::ivec3 fill = Rgb(color);
    int matching = 0;
    int total = 0;
    for (float t = 0.3f; t <= 0.701f; t += 0.05f) {
        const float x = glm::mix(r.min.x, r.max.x, t);
        const float y = glm::mix(r.min.y, r.max.y, t);
        for (const glm::vec2 at : {glm::vec2(r.min.x + inset, y), glm::vec2(r.max.x - inset, y),
                                   glm::vec2(x, r.min.y + inset), glm::vec2(x, r.max.y - inset)}) {
            matching += NearColor(p.At(int(at.x), int(at.y)), fill) ? 1 : 0;
            ++total;
        }
    }
    EXPECT_GE(matching * 10, total * 9)
        << what << ": " << matching << " of " << total << " points along its edges";
}

// Just outside the rectangle's edges (where they are on the screen) the picture is
// mostly something else than `color`: the panel is where the layout says, not larger.
void ExpectOtherOutside(const Picture& p, const Size& size, const Rect& r, glm::vec4 color,
                        float distance, const char* what) {
    const glm::ivec3 fill = Rgb(color);
    int outside = 0;
    int tried = 0;
    for (float t = 0.3f; t <= 0.701f; t += 0.1f) {
        const float x = glm::mix(r.min.x, r.max.x, t);
        const float y = glm::mix(r.min.y, r.max.y, t);
        for (const glm::vec2 at :
             {glm::vec2(r.min.x - distance, y), glm::vec2(r.max.x + distance, y),
              glm::vec2(x, r.min.y - distance), glm::vec2(x, r.max.y + distance)}) {
            if (at.x < 0.0f || at.y < 0.0f || at.x >= float(size.width) ||
                at.y >= float(size.height))
                continue;
            outside += NearColor(p.At(int(at.x), int(at.y)), fill) ? 0 : 1;
            ++tried;
        }
    }
    EXPECT_GT(outside * 2, tried) << what << ": its colour goes on past its edges";
}

void ExpectOnScreen(const Picture& p, const Size& size, const Rect& r) {
    ASSERT_EQ(p.width, size.width);
    ASSERT_EQ(p.height, size.height);
    EXPECT_GE(r.min.x, 0.0f);
    EXPECT_GE(r.min.y, 0.0f);
    EXPECT_LE(r.max.x, float(size.width));
    EXPECT_LE(r.max.y, float(size.height));
}

constexpr float kInset = 4.0f;  // pixels

// The panel lies whole on the screen, its colour runs along the inside of its edges,
// and just outside them the picture is something else.
void ExpectPanelDrawn(const Picture& p, const Size& size, const Scene& scene, const Rect& r) {
    ExpectOnScreen(p, size, r);
    if (testing::Test::HasFatalFailure())
        return;
    ExpectColorAlongEdges(p, r, scene.color, kInset, scene.panel);
    ExpectOtherOutside(p, size, r, scene.color, 3.0f * kInset, scene.panel);
}

// Between the top panel (its last line) and the open upgrade panel, over the upgrade panel's width,
// the arena shows: its coloured columns, glows and enemies.
void ExpectArenaAbove(const Picture& p, const Rect& top, const Rect& panel) {
    const int x0 = int(panel.min.x);
    const int x1 = int(panel.max.x);
    const int y0 = int(top.max.y);
    const int y1 = int(panel.min.y);
    ASSERT_GT(y1 - y0, p.height / 8) << "room for the arena above the upgrade panel";
    int coloured = 0;
    int total = 0;
    for (int y = y0; y < y1; y += 2) {
        for (int x = x0; x < x1; x += 2) {
            const glm::ivec3 c = p.At(x, y);
            const int hi = std::max({c.x, c.y, c.z});
            const int lo = std::min({c.x, c.y, c.z});
            coloured += (hi > 90 && hi - lo > 60) ? 1 : 0;
            ++total;
        }
    }
    EXPECT_GT(coloured * 100, total) << coloured << " of " << total << " pixels in colour";
}

TEST_F(RunScreensAppTest, EachPanelIsDrawnWhereItsLayoutPutsItUprightAndOnItsSide) {
    for (const Scene& scene : kScenes) {
        CheckPictures(scene.script, scene.panel,
                      [&](const Picture& p, const Size& size, const nlohmann::json& dump) {
                          const Rect panel = PanelRect(dump, scene);
                          if (scene.openBelow) {
                              EXPECT_TRUE(dump.at("ui").at(scene.openBelow).at("open").get<bool>());
                          }
                          ExpectPanelDrawn(p, size, scene, panel);
                          if (scene.arenaAbove)
                              ExpectArenaAbove(p, RectOf(dump, "WaveValueText"), panel);
                      });
        if (HasFatalFailure())
            return;
    }
}

// The menu's guided visit of a player back from the guided run, a step of each page:
// its script and the panel it shows.
struct VisitScene {
    const char* script;  // scripts/screens/NAME.txt
    const char* panel;   // the panel's key in the dump's "ui" member
};
const VisitScene kVisitScenes[] = {
    {"menu-visit-talents", "MenuTutorialPanel0"},
    {"menu-visit-damage", "MenuTutorialPanel1"},
    {"menu-visit-cards", "MenuTutorialPanel4"},
    {"menu-visit-info", "MenuTutorialPanel6"},
};

// A panel of the visit lies whole on the screen with its accent rim around its face:
// the rim's colour in the middle of the rim, the face's colour just inside it, and
// past the rim no more of the accent colour.
void ExpectVisitPanelDrawn(const Picture& p, const Size& size, const VisitScene& scene,
                           const Rect& r) {
    ExpectOnScreen(p, size, r);
    if (testing::Test::HasFatalFailure())
        return;
    const float scale = (r.max.x - r.min.x) / quadrant::kMenuTutorialPanelSize.x;
    const float rim = quadrant::kMenuTutorialPanelRim * scale;
    ExpectColorAlongEdges(p, r, quadrant::ui::Palette::Accent, rim * 0.5f, scene.panel);
    const Rect face{r.min + glm::vec2(rim), r.max - glm::vec2(rim)};
    ExpectColorAlongEdges(p, face, quadrant::kTutorialPanelColor, kInset, scene.panel);
    ExpectOtherOutside(p, size, r, quadrant::ui::Palette::Accent, kInset, scene.panel);
}

TEST_F(RunScreensAppTest, EachMenuVisitPanelIsDrawnWithItsRimUprightAndOnItsSide) {
    for (const VisitScene& scene : kVisitScenes) {
        CheckPictures(scene.script, scene.panel,
                      [&](const Picture& p, const Size& size, const nlohmann::json& dump) {
                          ExpectVisitPanelDrawn(p, size, scene, RectOf(dump, scene.panel));
                      });
        if (HasFatalFailure())
            return;
    }
}

// Drawing only the frame of the picture gives the picture that drawing every frame
// gives: what is drawn depends on the game's state alone.
TEST_F(RunScreensAppTest, APictureDrawnAloneIsThePictureDrawnAfterEveryFrame) {
    const Size& size = kSizes[0];
    nlohmann::json dump;
    Picture alone;
    Picture every;
    ASSERT_EQ(Play("guide", size, "--draw-only-screenshots", dump, alone), 0) << errors;
    ASSERT_EQ(Play("guide", size, "", dump, every), 0) << errors;
    ASSERT_EQ(alone.rgb.size(), every.rgb.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < alone.rgb.size(); ++i)
        differing += std::abs(int(alone.rgb[i]) - int(every.rgb[i])) > 2 ? 1 : 0;
    EXPECT_EQ(differing, 0u);
}

}  // namespace
