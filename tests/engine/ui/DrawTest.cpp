/*
 * Checks the list that UiSystem::CollectDraws produces for canvases, images, texts and a button,
 * without rendering anything. Each test builds widgets through the fixture's Make, changes their
 * fields and collects into a new vector, whose order is the drawing order. Most tests collect
 * straight after a change without stepping the engine, so they also rely on a draw showing a
 * widget's present state; the button test steps frames because its pointer events arrive that way.
 * Rectangles are in screen units with y growing downwards.
 */
#include <numeric>

#include "UiTestSupport.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace uitest;

namespace {

// The marker of a draw: a text's string, or "#" and the red channel of a rect in tenths.
std::string Tag(const UiDraw& d) {
    if (d.kind == UiDraw::Kind::Text)
        return d.text.text;
    // The cast truncates, so half is added first to round to the nearest tenth: 0.9 becomes 9.5
    // and then "#9", even if the float product falls just below 9.
    return "#" + std::to_string(static_cast<int>(d.rect.color.x * 10.0f + 0.5f));
}

// Keeps the order of the collected draws, so comparing whole vectors catches a wrong order, a lost
// draw and an extra one together.
std::vector<std::string> Tags(const UiSystem& ui) {
    std::vector<UiDraw> draws;
    ui.CollectDraws(draws);
    std::vector<std::string> tags;
    for (const auto& d : draws)
        tags.push_back(Tag(d));
    return tags;
}

TEST_F(UiTest, DrawsCanvasesBySortOrderThenTreesDepthFirst) {
    Object& topRoot = engine.CreateObject("top");
    // This canvas is created before the other widgets but has the highest order, 10, so its marker
    // must still come last.
    topRoot.AddComponent<Canvas>(10);
    Make<Image>("marker", UiAnchor::Center, {0, 0}, {10, 10}, &topRoot, glm::vec4(0.9f, 0, 0, 1));
    auto& parent = Make<Image>("parent", UiAnchor::Center, {0, 0}, {300, 300}, nullptr,
                               glm::vec4(0.1f, 0, 0, 1));
    auto& child = Make<Image>("child", UiAnchor::Center, {0, 0}, {100, 100}, &parent.GetObject(),
                              glm::vec4(0.2f, 0, 0, 1));
    Make<Text>("grandchild", UiAnchor::Center, {0, 0}, {50, 50}, &child.GetObject(), "label");
    Make<Image>("sibling", UiAnchor::Center, {0, 0}, {10, 10}, nullptr, glm::vec4(0.3f, 0, 0, 1));
    // A canvas nested in the tree draws in its own turn, not inside its parent's.
    Object& nested = engine.CreateObject("nested", &child.GetObject());
    nested.AddComponent<Canvas>(5);
    Make<Image>("inNested", UiAnchor::Center, {0, 0}, {10, 10}, &nested, glm::vec4(0.5f, 0, 0, 1));

    // The fixture's canvas comes first, each parent before its children: "#1", "#2", "label", then
    // the sibling "#3". The nested canvas (5) and the top one (10) follow.
    EXPECT_EQ(Tags(ui), (std::vector<std::string>{"#1", "#2", "label", "#3", "#5", "#9"}));

    // "#5" stays although its canvas hangs below the hidden child: hiding a widget does not reach
    // into a nested canvas.
    child.visible = false;  // hides its subtree, not its siblings
    EXPECT_EQ(Tags(ui), (std::vector<std::string>{"#1", "#3", "#5", "#9"}));
    child.visible = true;
    parent.SetEnabled(false);  // its own draw goes, its children stay
    EXPECT_EQ(Tags(ui), (std::vector<std::string>{"#2", "label", "#3", "#5", "#9"}));
}

TEST_F(UiTest, ImageFillsShapeFlatRectangles) {
    auto& image = Make<Image>("bar", UiAnchor::TopLeft, {100, 100}, {200, 40});
    image.fillAmount = 0.25f;
    struct Case {
        ImageFill fill;
        int icon;
        UiRect expected;
    };
    // A quarter of the 200 wide bar is 50, so the horizontal fill ends at x = 150. A quarter of
    // its height of 40 is 10, and the vertical fill rises from the bottom edge, so it spans y =
    // 130 to 140. With no fill mode the amount is ignored.
    const Case cases[] = {
        {ImageFill::None, -1, {{100, 100}, {300, 140}}},
        {ImageFill::Horizontal, -1, {{100, 100}, {150, 140}}},
        {ImageFill::Vertical, -1, {{100, 130}, {300, 140}}},
        {ImageFill::Horizontal, 3, {{100, 100}, {300, 140}}},  // icons are never clipped
    };
    for (const Case& c : cases) {
        image.fill = c.fill;
        image.icon = c.icon;
        std::vector<UiDraw> draws;
        ui.CollectDraws(draws);
        ASSERT_EQ(draws.size(), 1u);
        ExpectRectNear({draws[0].rect.min, draws[0].rect.max}, c.expected);
        EXPECT_EQ(draws[0].rect.icon, c.icon);
    }
    // The image still has the last case's horizontal fill and icon 3, so this shows that a zero
    // amount drops even an icon, which a partial fill leaves whole.
    image.fillAmount = 0.0f;
    std::vector<UiDraw> none;
    ui.CollectDraws(none);
    EXPECT_TRUE(none.empty()) << "an empty fill draws nothing, icon or not";
}

TEST_F(UiTest, RadialFillCoversItsSweepClockwiseFromTwelve) {
    auto& image = Make<Image>("dial", UiAnchor::TopLeft, {0, 0}, {120, 120});
    image.fill = ImageFill::Radial;
    // At multiples of an eighth turn the covered area is exactly that share of a
    // square; quarters and halves hold for any rectangle.
    struct Case {
        glm::vec2 size;
        float amount;
    };
    // An eighth of a 120 by 120 square is the triangle from the centre to the top middle and the
    // corner: 60 * 60 / 2 = 1800 of 14400. In a 240 by 120 rect the same angle would cover only
    // 1800 of 28800, so eighths are tried on squares alone.
    for (const Case& c :
         {Case{{120, 120}, 0.125f}, Case{{120, 120}, 0.375f}, Case{{240, 120}, 0.25f},
          Case{{240, 120}, 0.5f}, Case{{240, 120}, 0.75f}, Case{{120, 120}, 0.875f}}) {
        SCOPED_TRACE(c.amount);
        image.sizeDelta = c.size;
        image.fillAmount = c.amount;
        std::vector<UiDraw> draws;
        ui.CollectDraws(draws);
        // Adding up the pieces gives the covered area only if they do not overlap, so a doubled
        // piece shows up here as too large a share.
        float area = 0.0f;
        for (const auto& d : draws) {
            EXPECT_GE(d.rect.min.x, -1e-3f);
            EXPECT_GE(d.rect.min.y, -1e-3f);
            EXPECT_LE(d.rect.max.x, c.size.x + 1e-3f);
            EXPECT_LE(d.rect.max.y, c.size.y + 1e-3f);
            area += (d.rect.max.x - d.rect.min.x) * (d.rect.max.y - d.rect.min.y);
        }
        EXPECT_NEAR(area / (c.size.x * c.size.y), c.amount, 0.01f);
    }
    // A quarter sweep is the top-right quadrant.
    image.sizeDelta = {240, 120};
    // The loop above has checked the area for this size and amount; here only the place matters.
    // The centre is (120, 60), so the quadrant has x from 120 up and y up to 60.
    image.fillAmount = 0.25f;
    std::vector<UiDraw> quarter;
    ui.CollectDraws(quarter);
    for (const auto& d : quarter) {
        EXPECT_GE(d.rect.min.x, 120 - 1e-3f);
        EXPECT_LE(d.rect.max.y, 60 + 1e-3f);
    }
}

TEST_F(UiTest, TextScalesWithTheCanvasAndKeepsSpriteTags) {
    ui.SetScreenSize({1280, 720});
    auto& text = Make<Text>("coins", UiAnchor::Center, {0, 0}, {400, 80}, nullptr, "<sprite=1> 25");
    text.fontSize = 40;
    text.align = TextAlign::Left;
    text.bold = true;
    std::vector<UiDraw> draws;
    ui.CollectDraws(draws);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].kind, UiDraw::Kind::Text);
    EXPECT_EQ(draws[0].text.text, "<sprite=1> 25");
    // 0.5625 is 720 / 1280, the landscape screen's height over the portrait canvas's, so a font
    // size of 40 is drawn at 22.5.
    EXPECT_FLOAT_EQ(draws[0].text.fontSize, 40 * 0.5625f);
    EXPECT_EQ(draws[0].text.align, TextAlign::Left);
    EXPECT_TRUE(draws[0].text.bold);
    ExpectRectNear({draws[0].text.min, draws[0].text.max}, text.ScreenRect());
}

// A label with its own sprite set draws its tags as the set's icons, set before or
// after the text; the text it was given stays as it was.
TEST_F(UiTest, ALabelsSpriteSetPicksTheIconsOfItsTags) {
    auto& text = Make<Text>("values", UiAnchor::Center, {0, 0}, {400, 80}, nullptr, "");
    const auto drawn = [&] {
        std::vector<UiDraw> draws;
        ui.CollectDraws(draws);
        // The placeholder keeps an empty list from being indexed and makes such a failure
        // readable.
        return draws.empty() ? std::string("<nothing>") : draws[0].text.text;
    };
    struct Case {
        const char* text;
        std::vector<int> set;
        const char* expected;
    };
    // A tag's number is an index into the set: with {2, 23}, tag 0 becomes 2 and tag 1 becomes 23.
    // An index past the end, a malformed tag or an empty set leaves the text unchanged.
    const Case cases[] = {
        {"<sprite=0> 4.5 <sprite=1> 1.2", {2, 23}, "<sprite=2> 4.5 <sprite=23> 1.2"},
        {"<sprite=0> 4.5 <sprite=1> 1.2", {}, "<sprite=0> 4.5 <sprite=1> 1.2"},
        {"<sprite=5> past the set", {2}, "<sprite=5> past the set"},
        {"<sprite=x> <sprite=> <sprite=0", {7}, "<sprite=x> <sprite=> <sprite=0"},
        {"a<sprite=0>b<sprite=0>", {9}, "a<sprite=9>b<sprite=9>"},
    };
    for (const Case& c : cases) {
        // Clearing the set first makes SetText run without one, so the first check covers a set
        // given afterwards; the second SetText then runs with the set in place.
        text.SetSpriteSet({});
        text.SetText(c.text);
        text.SetSpriteSet(c.set);
        EXPECT_EQ(drawn(), c.expected) << c.text;
        EXPECT_EQ(text.GetText(), c.text);
        text.SetText(c.text);
        EXPECT_EQ(drawn(), c.expected) << c.text << ", text set after the set";
    }
}

TEST_F(UiTest, ControlLooksReachTheirLabels) {
    auto& button = Make<Button>("button", UiAnchor::Center, {0, 0}, {200, 100}, nullptr,
                                glm::vec4(1, 0.2f, 0.2f, 1));
    auto& label =
        Make<Text>("label", UiAnchor::Center, {0, 0}, {200, 100}, &button.GetObject(), "Go");
    // Yellow has no blue, so equal channels in the disabled state can only come from greying the
    // label.
    label.color = {1, 1, 0, 1};
    auto drawn = [&] {
        std::vector<UiDraw> d;
        ui.CollectDraws(d);
        return d;
    };
    const auto normal = drawn();
    ASSERT_EQ(normal.size(), 2u);
    EXPECT_EQ(normal[0].rect.color, glm::vec4(1, 0.2f, 0.2f, 1));

    // (360, 640) is the middle of the screen, where the button lies. No Up is sent, so the button
    // is still held when the draws are collected.
    Step({Down({360, 640})});
    const auto pressed = drawn();
    EXPECT_LT(pressed[0].rect.color.x, 1.0f) << "a held button is darker";
    EXPECT_LT(pressed[1].text.color.x, 1.0f);
    // Ends the press before the button is disabled, so the last part does not look at a held
    // button.
    Step({Up({360, 640})});
    Step();

    button.SetInteractable(false);
    const auto disabled = drawn();
    for (const auto& c : {disabled[0].rect.color, disabled[1].text.color}) {
        EXPECT_FLOAT_EQ(c.x, c.y) << "greyed";
        EXPECT_FLOAT_EQ(c.y, c.z);
        EXPECT_LT(c.w, 1.0f) << "dimmed";
    }
}

}  // namespace
