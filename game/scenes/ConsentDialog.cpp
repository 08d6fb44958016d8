#include "game/scenes/ConsentDialog.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/UiAnchor.h"
#include "engine/ui/Window.h"
#include "game/scenes/UiFactory.h"
#include "game/services/AppServicesManager.h"
#include "game/services/CloudServicesStartup.h"
#include "game/services/PolicyMenu.h"
#include "game/services/TermsDialog.h"

namespace quadrant {
namespace {

// Above every other canvas of the menu, so its blocker covers them all.
constexpr int kDialogSortOrder = 100;
const glm::vec4 kBlockerColor{0.0f, 0.0f, 0.02f, 0.72f};

constexpr const char* kTerms =
    "Welcome to Quadrant. By playing you accept these terms: the game is yours to enjoy "
    "as it is, for fun and without warranty. It keeps your save, your settings and its "
    "music cache on this device, and nothing you do here leaves it.";

}  // namespace

engine::Object& BuildTermsDialog(engine::Engine& e) {
    using engine::UiAnchor;
    engine::Object& root = ui::MakeCanvas(e, "PolicyCanvas", kDialogSortOrder);
    root.GetComponent<engine::Canvas>()->referenceResolution = kConsentReference;
    auto& dialog = root.AddComponent<TermsDialog>();

    // Takes every press that misses the panel, so nothing behind the dialog is pressed.
    ui::MakePanel(root, "PolicyBlocker", kBlockerColor, 0.0f).Stretch();

    engine::Image& panel = ui::MakePanel(root, "PolicyDialog", kConsentPanelColor, 24.0f);
    panel.Place(UiAnchor::Center, {0, 0}, kConsentPanelSize);
    dialog.window = engine::Ref<engine::Window>(&panel.GetObject().AddComponent<engine::Window>());
    panel.GetObject().SetActive(false);  // closed until shown

    engine::Object& p = panel.GetObject();
    ui::MakeLabel(p, "PolicyTitle", "Terms of service", 46.0f, ui::Palette::Accent, true)
        .Place(UiAnchor::Top, {0, 40}, {560, 64});
    engine::Text& terms = ui::MakeLabel(p, "PolicyText", kTerms, 30.0f, ui::Palette::Text);
    terms.wrap = true;
    terms.align = engine::TextAlign::Left;
    terms.Place(UiAnchor::Top, {0, 124}, {560, 290});

    engine::Button& link =
        ui::MakeButton(p, "PolicyLinkButton", "Privacy policy", ui::Palette::PanelLight, 34.0f);
    link.Place(UiAnchor::Bottom, {0, -184}, {420, 84});
    // Link blue on the light panel: it reads as the way to the policy page.
    link.GetObject().GetComponentInChildren<engine::Text>(true)->color = ui::Palette::Accent;
    dialog.linkButton = engine::Ref<engine::Button>(&link);

    engine::Button& close =
        ui::MakeButton(p, "PolicyCloseButton", "ACCEPT", ui::Palette::Good, 46.0f);
    close.Place(UiAnchor::Bottom, {0, -48}, {440, 112});
    dialog.closeButton = engine::Ref<engine::Button>(&close);

    root.SetActive(false);  // PolicyMenu shows it when the policy is still to be accepted
    return root;
}

void BuildConsentAndServices(engine::Engine& e) {
    e.CreateObject("PolicyMenu").AddComponent<PolicyMenu>().dialogTemplate =
        [](engine::Engine& engine) -> engine::Object& { return BuildTermsDialog(engine); };
    engine::Object& services = e.CreateObject("StartupServices");
    services.AddComponent<CloudServicesStartup>();
    services.AddComponent<AppServicesManager>();
}

}  // namespace quadrant
