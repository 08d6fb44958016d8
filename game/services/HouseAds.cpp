/*
 * Serves built-in tips as ads: requests wait in a queue that Tick counts down, and a load that
 * falls due makes an ad around the next tip. A show goes from the ad through its Card to Open,
 * which builds the on-screen view, stops game time and ties the view's callbacks to the ad's
 * events. The ad owns its Card, while the Card and the view point back weakly, so an ad that was
 * dropped raises nothing more. One view at a time is on screen, tracked by shown_.
 */
#include "game/services/HouseAds.h"

#include <type_traits>

#include "game/services/HouseAdCard.h"

namespace quadrant {

// One loaded house ad: its tip, and where it stands.
struct HouseAds::Card {
    HouseAds* backend = nullptr;
    std::weak_ptr<FullScreenAd> ad;  // the slot that holds the ad owns it
    HouseAdTip tip{};
    bool rewarded = false;
    std::string response;
    std::function<void(Reward)> earned;
    // Destroy sets just this flag: a view already on screen stays until the player closes it, but
    // its reward, click and close no longer reach the ad.
    bool destroyed = false;
    // Never set back, so an ad shows once and the next show needs a new load.
    bool shown = false;

    bool CanShow() const { return !destroyed && !shown && !backend->CardOnScreen(); }
    // A show that cannot open reports it as the SDKs do, through the failure event.
    void Show(const std::shared_ptr<Card>& self, std::function<void(Reward)> reward) {
        if (destroyed)
            return;
        earned = std::move(reward);
        if (!backend->Open(self)) {
            if (const auto owner = ad.lock())
                owner->OnAdFullScreenContentFailed(
                    AdError{1,
                            "The house ad cannot be shown now (shown already or another "
                            "one is on screen)"});
        }
    }
};

namespace {

template <class Base>
class HouseAd : public Base, public std::enable_shared_from_this<HouseAd<Base>> {
public:
    std::shared_ptr<HouseAds::Card> card = std::make_shared<HouseAds::Card>();

    bool CanShowAd() const override { return card->CanShow(); }
    void Destroy() override { card->destroyed = true; }
    std::optional<std::string> GetResponseInfo() const override { return card->response; }
};

class HouseRewarded : public HouseAd<RewardedAd> {
public:
    void Show(std::function<void(Reward)> onUserEarnedReward) override {
        // Keeps the ad alive through the call, since a handler of the events raised inside may
        // drop the last other reference.
        const auto keep = shared_from_this();
        card->Show(card, std::move(onUserEarnedReward));
    }
};

class HouseInterstitial : public HouseAd<InterstitialAd> {
public:
    void Show() override {
        const auto keep = shared_from_this();
        card->Show(card, nullptr);
    }
};

}  // namespace

// Built on the first call and shared afterwards. Load takes an index modulo the size, so the list
// must not be empty.
const std::vector<HouseAdTip>& HouseAds::Tips() {
    static const std::vector<HouseAdTip> kTips = {
        {"MATCH THE COLOURS",
         "A turret that faces a side of its own colour grows, glows and hits harder. Tap the "
         "field to turn the tower a quarter turn."},
        {"WATCH THE COLUMNS",
         "The side colours reshuffle every 15 seconds. The light columns show each side's "
         "colour, and its shape too."},
        {"COINS FOR MATCHES",
         "An enemy killed by the turret of its own colour pays a coin. Coins buy lasting "
         "levels in the main menu."},
        {"DAMAGE",
         "Every level of DAMAGE makes each shot of all four turrets stronger, in this run "
         "and, bought in the menu, in every run."},
        {"ATTACK SPEED",
         "ATTACK SPEED shortens the pause between shots: more shots, more kills, more "
         "experience."},
        {"HEALTH REGEN",
         "HEALTH REGEN mends the tower between hits. A few levels early keep a long run "
         "standing."},
        {"A BOSS EVERY FIFTH WAVE",
         "Every fifth wave brings a boss. Save some mana for your skills when the red glow "
         "comes."},
        {"INCOME", "EXP PER KILL and COINS PER KILL pay back over the whole run: buy them early."},
    };
    return kTips;
}

// The hook captures this object, which must therefore live as long as the engine can run the hook.
HouseAds::HouseAds(engine::Engine& engine) : engine_(engine) {
    engine_.AddPhaseHook(engine::FramePhase::AfterLateUpdate, [this] { Tick(); });
}

bool HouseAds::CardOnScreen() const {
    return static_cast<bool>(shown_);
}

void HouseAds::After(float seconds, std::function<void()> answer) {
    pending_.push_back({seconds, std::move(answer)});
}

// Answers that are due run after the frame's late updates, on real time, so loads
// also finish while the game is paused.
void HouseAds::Tick() {
    if (pending_.empty())
        return;
    const float dt = engine_.GetTime().UnscaledDeltaTime();
    // Due answers are moved out before any runs: an answer may ask for another load, and its push
    // into pending_ would invalidate the iterator of this loop.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // With 0.5 s left and frames of 0.2 s, an entry goes to 0.3, 0.1 and -0.1, so it falls due
        // in the third frame.
        it->seconds -= dt;
        if (it->seconds <= 0.0f) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (const Pending& p : due)
        p.answer();
}

void HouseAds::Initialize(std::function<void()> completed) {
    // Even at zero seconds the answer waits for a Tick, so it never runs inside Initialize.
    After(0.0f, [completed] {
        if (completed)
            completed();
    });
}

template <class Ad, class Callback>
void HouseAds::Load(const std::string& adUnitId, Callback loaded) {
    After(kLoadSeconds, [this, adUnitId, loaded] {
        // Both kinds of ad share one counter, so the eight tips take turns across them: a count of
        // 7 gives the last tip, 8 the first again.
        const std::size_t tip = static_cast<std::size_t>(served_++) % Tips().size();
        auto ad = std::make_shared<Ad>();
        ad->card->backend = this;
        ad->card->ad = ad;
        ad->card->tip = Tips()[tip];
        ad->card->rewarded = std::is_base_of_v<RewardedAd, Ad>;
        // The counter has already moved on here, so the ad made at count 0 is logged as number 1.
        ad->card->response = std::string("house ad ") + std::to_string(served_) + " for " +
                             adUnitId + ": \"" + Tips()[tip].title +
                             "\" (local: nothing leaves this machine)";
        loaded(ad, std::nullopt);
    });
}

void HouseAds::LoadRewardedAd(const std::string& adUnitId, const AdRequest& /*request*/,
                              RewardedLoaded loaded) {
    Load<HouseRewarded>(adUnitId, std::move(loaded));
}

void HouseAds::LoadInterstitialAd(const std::string& adUnitId, const AdRequest& /*request*/,
                                  InterstitialLoaded loaded) {
    Load<HouseInterstitial>(adUnitId, std::move(loaded));
}

// Puts the card on screen and stops the game under it; the events of the opening follow.
bool HouseAds::Open(const std::shared_ptr<Card>& card) {
    if (!card->CanShow() || card->ad.expired())
        return false;
    // Set before any event goes out, so a handler that asks finds this ad no longer showable.
    card->shown = true;
    HouseAdCard& view = BuildHouseAdCard(engine_, card->tip, card->rewarded);
    shown_ = engine::Ref<HouseAdCard>(view);
    engine::Time& time = engine_.GetTime();
    // Kept for the close: a game running at 1.5 gets 1.5 back, and one already stopped at 0 stays
    // stopped.
    const float speed = time.TimeScale();
    time.SetTimeScale(0.0f);
    const std::weak_ptr<Card> weak = card;
    // The reward is paid when the countdown ends, not at the close. An interstitial passes no
    // reward callback, so nothing is paid for it.
    view.watched = [weak] {
        const auto c = weak.lock();
        if (c && !c->destroyed && c->earned)
            c->earned(Reward{1.0, kRewardType});
    };
    view.clicked = [weak] {
        const auto c = weak.lock();
        const auto ad = c ? c->ad.lock() : nullptr;
        if (ad && !c->destroyed)
            ad->OnAdClicked();
    };
    view.closed = [this, weak, speed] {
        if (shown_)
            engine_.Destroy(shown_->GetObject());
        shown_.Reset();
        // A speed that someone set meanwhile stays.
        if (engine_.GetTime().TimeScale() == 0.0f)
            engine_.GetTime().SetTimeScale(speed);
        // The close is reported last, with the screen free and the speed restored, so a handler
        // can show another ad at once and that show saves the real speed, not 0.
        const auto c = weak.lock();
        const auto ad = c ? c->ad.lock() : nullptr;
        if (ad && !c->destroyed)
            ad->OnAdFullScreenContentClosed();
    };
    // These events follow the wiring of the view, so its callbacks are in place whatever a handler
    // does.
    if (const auto ad = card->ad.lock()) {
        ad->OnAdFullScreenContentOpened();
        ad->OnAdImpressionRecorded();
        ad->OnAdPaid(AdValue{0, kCurrency});
    }
    return true;
}

}  // namespace quadrant
