/*
 * Checks which widgets a screen point hits and in what order. The fixture stacks four overlapping
 * targets on two canvases, and a helper turns a raycast into a list of object names so that the
 * tests can compare whole hit lists. Hits come back topmost first, the reverse of drawing order,
 * and they follow the visual position of a widget rather than its layout.
 */
#include <functional>
#include <string>

#include "UiTestSupport.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

using namespace engine;
using namespace uitest;

namespace {

// Overlapping targets around the screen centre, on two canvases whose creation order
// is the reverse of their sort order.
class RaycastTest : public UiTest {
protected:
    const glm::vec2 centre{360, 640};
    // Members are initialised in the order they are declared, so this root must stay above the
    // overlay that is placed under it, and the panel above its child.
    Object& overlayRoot = [this]() -> Object& {
        Object& o = engine.CreateObject("overlay");
        o.AddComponent<Canvas>(5);
        return o;
    }();
    Image& overlay = Target("overlay", {50, 50}, &overlayRoot);
    Image& panel = Target("panel", {400, 400});
    Image& child = Target("child", {100, 100}, &panel.GetObject());
    Image& sibling = Target("sibling", {60, 60});

    // Sets raycastTarget because a widget without it is never hit, as the "not a target" case
    // shows.
    Image& Target(const char* name, glm::vec2 size, Object* parent = nullptr) {
        Image& i = Make<Image>(name, UiAnchor::Center, {0, 0}, size, parent);
        i.raycastTarget = true;
        return i;
    }
    // Names of the hit objects, topmost first.
    std::vector<std::string> Hits(glm::vec2 at) {
        std::vector<Widget*> hits{&panel};  // stale content must be replaced
        ui.RaycastAll(at, hits);
        std::vector<std::string> names;
        for (Widget* w : hits)
            names.push_back(w->GetObject().Name());
        return names;
    }
    using Names = std::vector<std::string>;
};

TEST_F(RaycastTest, TopmostFirstAcrossCanvasesAndDepth) {
    EXPECT_EQ(Hits(centre), (Names{"overlay", "sibling", "child", "panel"}));
    // 45 to the right is outside the overlay (half width 25) and the sibling (30), but still
    // inside the child (50) and the panel (200).
    EXPECT_EQ(Hits(centre + glm::vec2(45, 0)), (Names{"child", "panel"}));
    EXPECT_TRUE(Hits({5, 5}).empty());
    EXPECT_FALSE(ui.IsOverUi({5, 5}));
    EXPECT_TRUE(ui.IsOverUi(centre));
}

TEST_F(RaycastTest, SkipsWhatIsNotShownOrNotATarget) {
    struct Case {
        const char* name;
        std::function<void()> hide;
        Names expected;
    };
    const Names withoutChild{"overlay", "sibling", "panel"};
    // Hiding the panel must take its child along, although the child's own fields are unchanged.
    const Names withoutPanel{"overlay", "sibling"};
    const Case cases[] = {
        {"inactive object", [&] { child.GetObject().SetActive(false); }, withoutChild},
        {"hidden", [&] { child.visible = false; }, withoutChild},
        {"not a target", [&] { child.raycastTarget = false; }, withoutChild},
        {"transparent", [&] { child.alpha = 0.0f; }, withoutChild},
        {"component off", [&] { child.SetEnabled(false); }, withoutChild},
        {"hidden parent", [&] { panel.visible = false; }, withoutPanel},
        {"transparent parent", [&] { panel.alpha = 0.0f; }, withoutPanel},
        {"parent object off", [&] { panel.GetObject().SetActive(false); }, withoutPanel},
        {"canvas off", [&] { overlayRoot.SetActive(false); }, Names{"sibling", "child", "panel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The change is made only here, not when the table is built, so one case is in force at a
        // time.
        c.hide();
        EXPECT_EQ(Hits(centre), c.expected);
        // Undo, so the cases stay independent.
        child.GetObject().SetActive(true);
        panel.GetObject().SetActive(true);
        overlayRoot.SetActive(true);
        // Restores whatever the cases may have changed; a new case that touches another field
        // needs its own line here, or it would leak into the next one.
        child.visible = panel.visible = true;
        child.raycastTarget = true;
        child.alpha = panel.alpha = 1.0f;
        child.SetEnabled(true);
    }
}

TEST_F(RaycastTest, HitsWhereTheWidgetIsDrawn) {
    panel.offset = {300, 0};  // the child moves with its parent
    // The child now covers x 610 to 710 about the probed 660, though its layout is still centred
    // on 360.
    EXPECT_EQ(Hits(centre + glm::vec2(300, 0)), (Names{"child", "panel"}));
    EXPECT_EQ(Hits(centre), (Names{"overlay", "sibling"}));
}

}  // namespace
