#pragma once
// A house ad on screen: a full-screen blocker with a card that shows a tip, a countdown
// of real time and, once it has run out, the close control. Tapping the card counts as
// a click. Put it on the card's canvas with its pieces set by the builder.
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/HouseAds.h"

namespace quadrant {

// The card's fill.
inline constexpr glm::vec4 kHouseAdCardColor{0.10f, 0.13f, 0.24f, 1.0f};

class HouseAdCard : public engine::Component {
public:
    // Set by the builder.
    engine::Ref<engine::Text> countdownText;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> cardButton;
    float seconds = HouseAds::kShowSeconds;
    bool rewarded = false;

    // Set by the backend: the countdown ran out; the card was tapped; it was closed.
    std::function<void()> watched;
    std::function<void()> clicked;
    std::function<void()> closed;

    float SecondsLeft() const { return seconds; }
    bool CanClose() const { return _watched; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void ShowCountdown();

    bool _watched = false;
    int _shownSeconds = -1;
};

// Builds the card for `tip` on its own canvas over every screen of the game, in the
// current scene.
HouseAdCard& BuildHouseAdCard(engine::Engine& e, const HouseAdTip& tip, bool rewarded);

}  // namespace quadrant
