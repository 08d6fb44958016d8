/*
 * Checks how anchors, pivots, sizes and the canvas scale turn into pixel rectangles. A
 * parameterized test sets a screen size, runs a builder that places one widget under a fresh
 * canvas, and compares the result with hand-computed pixels; the same builders serve a portrait
 * and a landscape screen. Two further tests cover the canvas scale itself and the difference
 * between the layout rectangle and the one that visual scale and offset produce. Builders work in
 * canvas units with y growing downward, while expectations are in pixels.
 */
#include <functional>
#include <ostream>

#include "UiTestSupport.h"
#include "engine/core/Object.h"

using namespace engine;
using namespace uitest;

namespace {

struct LayoutCase {
    const char* name;
    glm::vec2 screen;
    // Builds the widget under test under the canvas object.
    std::function<Widget&(Engine&, Object&)> build;
    UiRect expected;  // pixels
};

// In portrait, 100 by 50 about the centre (360, 640) gives (310, 615) to (410, 665).
Widget& Centered(Engine& e, Object& root) {
    return e.CreateObject("w", &root)
        .AddComponent<Widget>()
        .Place(UiAnchor::Center, {0, 0}, {100, 50});
}

// The offset applies to the widget's own top-right corner: x -20 puts the right edge at 700 of
// 720, y 20 puts the top at 20.
Widget& TopRight(Engine& e, Object& root) {
    return e.CreateObject("w", &root)
        .AddComponent<Widget>()
        .Place(UiAnchor::TopRight, {-20, 20}, {80, 80});
}

// The insets run left, top, right, bottom. On a 720 by 1280 screen the right edge is 720 - 30 =
// 690 and the bottom 1280 - 40 = 1240.
Widget& Stretched(Engine& e, Object& root) {
    return e.CreateObject("w", &root).AddComponent<Widget>().Stretch(10, 20, 30, 40);
}

Widget& TopBar(Engine& e, Object& root) {
    Widget& w = e.CreateObject("w", &root).AddComponent<Widget>();
    w.SetAnchors(UiAnchor::TopLeft, UiAnchor::TopRight);
    w.pivot = UiAnchor::Top;
    // Where the anchors are apart, sizeDelta adds to the distance between them, so x 0 means full
    // width. They share the same y, so there 100 is the height itself, and the top pivot makes the
    // bar hang down from the edge.
    w.sizeDelta = {0, 100};
    return w;
}

// Pivot at the bottom-left corner but anchored at the bottom-left of the screen.
Widget& BottomLeftPivot(Engine& e, Object& root) {
    Widget& w = e.CreateObject("w", &root).AddComponent<Widget>();
    w.anchorMin = w.anchorMax = UiAnchor::BottomLeft;
    w.pivot = UiAnchor::BottomLeft;
    // Negative y moves up, so the bottom edge is at 1270 and, with a height of 50, the top at
    // 1220.
    w.anchoredPosition = {10, -10};
    w.sizeDelta = {50, 50};
    return w;
}

// A child in the corner of a centred panel, through an object without a widget.
Widget& NestedThroughPlainObject(Engine& e, Object& root) {
    Object& panel = e.CreateObject("panel", &root);
    panel.AddComponent<Widget>().Place(UiAnchor::Center, {0, 0}, {400, 400});
    // The group has no rectangle of its own, so the child resolves against the panel. The panel's
    // corner is at (160, 440), and 10 units further in is (170, 450).
    Object& group = e.CreateObject("group", &panel);
    return e.CreateObject("w", &group)
        .AddComponent<Widget>()
        .Place(UiAnchor::TopLeft, {10, 10}, {50, 50});
}

// GoogleTest finds this by argument-dependent lookup and prints the name in failures instead of
// the raw bytes of the struct.
void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

const glm::vec2 kPortrait{720, 1280};
const glm::vec2 kLandscape{1280, 720};  // scale 0.5625: 2275.6 x 1280 canvas units

// Does not derive from UiTest: each case builds its own engine, so the screen size is set before
// the canvas exists.
class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, ResolvesToPixels) {
    const LayoutCase& c = GetParam();
    Engine engine(QuietOptions());
    UiSystem::Install(engine).SetScreenSize(c.screen);
    Object& root = engine.CreateObject("canvas");
    root.AddComponent<Canvas>();
    Widget& w = c.build(engine, root);
    ExpectRectNear(w.ScreenRect(), c.expected);
    // No visual scale or offset is set, so both rectangles must agree.
    ExpectRectNear(w.VisualRect(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, LayoutTest,
    ::testing::Values(
        LayoutCase{"PortraitCentered", kPortrait, Centered, {{310, 615}, {410, 665}}},
        LayoutCase{"PortraitTopRight", kPortrait, TopRight, {{620, 20}, {700, 100}}},
        LayoutCase{"PortraitStretched", kPortrait, Stretched, {{10, 20}, {690, 1240}}},
        LayoutCase{"PortraitTopBar", kPortrait, TopBar, {{0, 0}, {720, 100}}},
        LayoutCase{"PortraitBottomLeftPivot", kPortrait, BottomLeftPivot, {{10, 1220}, {60, 1270}}},
        LayoutCase{"PortraitNested", kPortrait, NestedThroughPlainObject, {{170, 450}, {220, 500}}},
        LayoutCase{"LandscapeCenteredKeepsItsShape",
                   kLandscape,
                   Centered,
                   {{611.875f, 345.9375f}, {668.125f, 374.0625f}}},
        LayoutCase{"LandscapeTopRightHugsTheCorner",
                   kLandscape,
                   TopRight,
                   {{1223.75f, 11.25f}, {1268.75f, 56.25f}}},
        LayoutCase{"LandscapeStretchedFillsTheWidth",
                   kLandscape,
                   Stretched,
                   {{5.625f, 11.25f}, {1263.125f, 697.5f}}},
        LayoutCase{"LandscapeTopBar", kLandscape, TopBar, {{0, 0}, {1280, 56.25f}}},
        LayoutCase{"LandscapeNested",
                   kLandscape,
                   NestedThroughPlainObject,
                   {{533.125f, 253.125f}, {561.25f, 281.25f}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST_F(UiTest, CanvasFitsTheReferenceOnEveryScreen) {
    struct Case {
        glm::vec2 screen;
        float scale;
        glm::vec2 units;
    };
    for (const Case& c :
         {Case{{720, 1280}, 1.0f, {720, 1280}}, Case{{1440, 2560}, 2.0f, {720, 1280}},
          Case{{1280, 720}, 0.5625f, {1280 / 0.5625f, 1280}},
          Case{{720, 1600}, 1.0f, {720, 1600}}}) {
        // The smaller of width / 720 and height / 1280 is the scale, so the reference area always
        // fits and the other axis gains units. At 720 by 1600 the ratios are 1 and 1.25: the scale
        // is 1 and the canvas 1600 units high. One canvas is resized throughout, so the scale must
        // follow the screen.
        ui.SetScreenSize(c.screen);
        EXPECT_FLOAT_EQ(canvas.Scale(), c.scale);
        EXPECT_NEAR(canvas.Rect().Size().x, c.units.x, 1e-2f);
        EXPECT_NEAR(canvas.Rect().Size().y, c.units.y, 1e-2f);
    }
}

TEST_F(UiTest, VisualEffectsMoveChildrenAboutTheParentPivotButNotTheLayout) {
    auto& panel = Make<Widget>("panel", UiAnchor::Center, {0, 0}, {400, 400});
    auto& child = Make<Widget>("child", UiAnchor::TopLeft, {10, 10}, {50, 50}, &panel.GetObject());
    panel.scale = glm::vec2(0.5f);
    panel.offset = {10, 0};
    // The panel's pivot point is the screen centre (360, 640).
    ExpectRectNear(child.VisualRect(), {{275, 545}, {300, 570}});
    ExpectRectNear(child.ScreenRect(), {{170, 450}, {220, 500}});

    // Under a frame that doubles everything about the screen centre, the halving
    // cancels out and the panel's offset doubles.
    auto& frame = Make<Widget>("frame", UiAnchor::Center, {0, 0}, {720, 1280});
    panel.GetObject().SetParent(&frame.GetObject(), false);
    frame.scale = glm::vec2(2.0f);
    // Applied from the inside out: the corner (275, 545) from before is 85 left of and 95 above
    // the centre, and doubling those distances gives (190, 450).
    ExpectRectNear(child.VisualRect(), {{190, 450}, {240, 500}});
    ExpectRectNear(child.ScreenRect(), {{170, 450}, {220, 500}});
}

}  // namespace
