#pragma once
// The game's own advertising backend, the default: its ads are full-screen cards that
// the game draws, each with a tip about the game or one of its upgrades. Nothing leaves
// the machine and nothing is recorded. An ad loads after kLoadSeconds of real time and
// shows for kShowSeconds of real time with a visible countdown; then the close control
// ("AdCloseButton") appears, and a rewarded ad reports its reward. So a player who asks
// for a reward gets it within five seconds. The card reports a click when tapped and
// one impression, paid 0 in the currency "XXX", when it opens.
//
// While a card is on screen the game stands still (time scale 0, as a phone's game does
// under an SDK's full-screen ad), and nothing behind the card can be pressed; its close
// brings back the speed it had. Only one card is shown at a time: another ad cannot be
// shown meanwhile.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/services/AdvertisingSdk.h"

namespace quadrant {

class HouseAdCard;

// A tip that a house ad shows.
struct HouseAdTip {
    const char* title;
    const char* text;
};

class HouseAds : public AdvertisingSdk {
public:
    static constexpr float kLoadSeconds = 1.0f;
    static constexpr float kShowSeconds = 3.0f;
    static constexpr const char* kCurrency = "XXX";
    static constexpr const char* kRewardType = "reward";
    // The card's objects, for scripts and the bot.
    static constexpr const char* kCanvasName = "HouseAdCanvas";
    static constexpr const char* kCloseButtonName = "AdCloseButton";

    explicit HouseAds(engine::Engine& engine);

    void Initialize(std::function<void()> completed) override;
    void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                        RewardedLoaded loaded) override;
    void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                            InterstitialLoaded loaded) override;

    static const std::vector<HouseAdTip>& Tips();
    bool CardOnScreen() const;

    // Used by the ads this backend hands out.
    struct Card;
    bool Open(const std::shared_ptr<Card>& card);

private:
    struct Pending {
        float seconds;
        std::function<void()> answer;
    };
    void After(float seconds, std::function<void()> answer);
    void Tick();
    template <class Ad, class Callback>
    void Load(const std::string& adUnitId, Callback loaded);

    engine::Engine& engine_;
    std::vector<Pending> pending_;
    engine::Ref<HouseAdCard> shown_;
    int served_ = 0;
};

}  // namespace quadrant
