#include "game/services/HouseAdCard.h"

#include <cmath>

#include "engine/ui/UiAnchor.h"
#include "game/scenes/UiFactory.h"
#include "game/screens/GameIcons.h"

namespace quadrant {
namespace {

using engine::UiAnchor;
using Palette = ui::Palette;

// Behind the card, deep enough that the run below does not distract, light enough
// that the player still sees where they are.
const glm::vec4 kBlocker{0.01f, 0.015f, 0.04f, 0.86f};
// The canvas over every other screen of the game (the run's overlays sort at 10).
constexpr int kSortOrder = 50;

// A line of the card, centred at `y` from its top.
engine::Text& Line(engine::Object& card, const std::string& name, const std::string& text,
                   float fontSize, glm::vec4 color, float y, float height, bool bold) {
    return ui::Label(card, name, text, fontSize, color, UiAnchor::Top, {0.0f, y}, {540.0f, height},
                     bold);
}

}  // namespace

void HouseAdCard::OnStart() {
    if (closeButton) {
        closeButton->OnClick.Subscribe(*this, [this] {
            if (_watched && closed) {
                const auto report = closed;  // the report destroys this card
                report();
            }
        });
    }
    if (cardButton) {
        cardButton->OnClick.Subscribe(*this, [this] {
            if (clicked)
                clicked();
        });
    }
    ShowCountdown();
}

// The countdown runs on real time: the game stands still under the card.
void HouseAdCard::OnUpdate() {
    if (_watched)
        return;
    seconds -= GetEngine().GetTime().UnscaledDeltaTime();
    if (seconds <= 0.0f) {
        seconds = 0.0f;
        _watched = true;
        if (closeButton)
            closeButton->GetObject().SetActive(true);
        if (watched)
            watched();
    }
    ShowCountdown();
}

void HouseAdCard::ShowCountdown() {
    if (!countdownText)
        return;
    if (_watched) {
        countdownText->SetText(rewarded ? "Reward earned" : "Thanks for watching");
        return;
    }
    const int left = static_cast<int>(std::ceil(seconds));
    if (left == _shownSeconds)
        return;
    _shownSeconds = left;
    countdownText->SetText((rewarded ? "Reward in " : "Close in ") + std::to_string(left));
}

HouseAdCard& BuildHouseAdCard(engine::Engine& e, const HouseAdTip& tip, bool rewarded) {
    e.BeginBuild();
    engine::Object& canvas = ui::MakeCanvas(e, HouseAds::kCanvasName, kSortOrder);
    engine::Image& blocker = ui::MakePanel(canvas, "HouseAd", kBlocker, 0.0f);
    blocker.Stretch();
    engine::Object& root = blocker.GetObject();

    engine::Button& card = ui::MakeButton(root, "HouseAdCard", "", kHouseAdCardColor, 10.0f);
    card.Place(UiAnchor::Center, {0.0f, 0.0f}, {600.0f, 780.0f});
    card.cornerRadius = 32.0f;
    engine::Object& c = card.GetObject();
    Line(c, "HouseAdHeader", "A TIP FROM QUADRANT", 24.0f, Palette::Muted, 34.0f, 32.0f, true);
    ui::Icon(c, "HouseAdIcon", GameIcon::Bolt, UiAnchor::Top, {0.0f, 92.0f}, 120.0f, Palette::Gold);
    Line(c, "HouseAdTitle", tip.title, 44.0f, Palette::Gold, 238.0f, 60.0f, true);
    engine::Text& body =
        Line(c, "HouseAdText", tip.text, 32.0f, Palette::Text, 316.0f, 220.0f, false);
    body.wrap = true;
    engine::Text& countdown =
        Line(c, "AdCountdownText", "", 30.0f, Palette::Accent, 560.0f, 44.0f, true);
    engine::Button& close = ui::MakeButton(c, HouseAds::kCloseButtonName,
                                           rewarded ? "COLLECT" : "CLOSE", Palette::Good, 40.0f);
    close.Place(UiAnchor::Top, {0.0f, 640.0f}, {420.0f, 100.0f});
    close.GetObject().SetActive(false);  // until the countdown has run out
    ui::Label(c, "HouseAdMark", "AD", 22.0f, Palette::Muted, UiAnchor::TopRight, {-28.0f, 30.0f},
              {60.0f, 32.0f}, true);

    auto& view = canvas.AddComponent<HouseAdCard>();  // its close takes the whole canvas
    view.countdownText = engine::Ref<engine::Text>(countdown);
    view.closeButton = engine::Ref<engine::Button>(close);
    view.cardButton = engine::Ref<engine::Button>(card);
    view.rewarded = rewarded;
    e.EndBuild();
    return view;
}

}  // namespace quadrant
