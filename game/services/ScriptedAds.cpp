/*
 * Plays an ad network by script. A load notes its ad unit and, unless the script says Never,
 * builds an answer that is queued or held; a successful answer hands the caller an ad whose Handle
 * points back to this backend. Showing goes through Handle::Open, which lists the handle in
 * shown_, and the reporting methods search that list from the newest entry back for the ad to
 * tell. The list does not keep ads alive, so searches must allow for handles whose ad is gone.
 */
#include "game/services/ScriptedAds.h"

#include <algorithm>

namespace quadrant {

// What both kinds of scripted ad share: the script's answer to "can it show" and to a
// show, and the events the test reports while it is on screen.
struct ScriptedAds::Handle {
    ScriptedAds* backend = nullptr;
    // The slot that holds the ad owns it.
    std::weak_ptr<FullScreenAd> ad;
    std::string response;
    std::function<void(Reward)> earned;
    bool destroyed = false;
    bool shown = false;

    // Show::Fails still passes here, so the caller goes on to Show and meets the failure there; of
    // the script's values, NotReady alone refuses beforehand.
    bool CanShow() const {
        return !destroyed && !shown && backend && backend->script_.show != Show::NotReady;
    }
    void Destroy() {
        if (destroyed)
            return;
        destroyed = true;
        if (backend)
            ++backend->destroyed_;
    }
    void Open(const std::shared_ptr<Handle>& self, std::function<void(Reward)> reward) {
        if (!backend || destroyed)
            return;
        const std::shared_ptr<FullScreenAd> owner = ad.lock();
        if (!owner)
            return;
        // A failure leaves shown false, so the same ad can still open once the script changes to
        // Opens.
        if (backend->script_.show == Show::Fails || !CanShow()) {
            owner->OnAdFullScreenContentFailed(AdError{kErrorCode, kShowError});
            return;
        }
        shown = true;
        earned = std::move(reward);
        backend->shown_.push_back(self);
        owner->OnAdFullScreenContentOpened();
    }
};

namespace {

template <class Base>
class ScriptedAd : public Base, public std::enable_shared_from_this<ScriptedAd<Base>> {
public:
    std::shared_ptr<ScriptedAds::Handle> handle = std::make_shared<ScriptedAds::Handle>();

    bool CanShowAd() const override { return handle->CanShow(); }
    void Destroy() override { handle->Destroy(); }
    std::optional<std::string> GetResponseInfo() const override { return handle->response; }
};

class ScriptedRewarded : public ScriptedAd<RewardedAd> {
public:
    void Show(std::function<void(Reward)> onUserEarnedReward) override {
        // Keeps the ad alive through the events, since a handler may drop the last outside
        // reference to it.
        const auto keep = shared_from_this();
        handle->Open(handle, std::move(onUserEarnedReward));
    }
};

class ScriptedInterstitial : public ScriptedAd<InterstitialAd> {
public:
    void Show() override {
        const auto keep = shared_from_this();
        handle->Open(handle, nullptr);
    }
};

}  // namespace

void ScriptedAds::Answer(const std::function<void()>& answer) {
    engine_.Invoke(0.0f, answer);
}

void ScriptedAds::Initialize(std::function<void()> completed) {
    Answer([completed] {
        if (completed)
            completed();
    });
}

template <class Ad, class Callback>
void ScriptedAds::LoadAd(const std::string& adUnitId, Callback loaded) {
    loads_.push_back(adUnitId);
    // The script is read twice: below for when to answer, and in here, at answering time, for what
    // to answer. A load held under Held and released after the script became Error brings the
    // error; released while the script still says Held, it brings an ad.
    const auto answer = [this, adUnitId, loaded] {
        switch (script_.load) {
            case Load::Error:
                loaded(nullptr, AdError{kErrorCode, kLoadError});
                return;
            case Load::Nothing:
                loaded(nullptr, std::nullopt);
                return;
            case Load::Never:
            case Load::Held:
            case Load::Ad:
                break;
        }
        auto ad = std::make_shared<Ad>();
        ad->handle->backend = this;
        // The ad owns its handle, so a shared pointer back would form a cycle and neither would be
        // freed.
        ad->handle->ad = ad;
        ad->handle->response = "scripted ad " + std::to_string(++served_) + " for " + adUnitId;
        loaded(ad, std::nullopt);
    };
    if (script_.load == Load::Never)
        return;
    if (script_.load == Load::Held) {
        held_.push_back(answer);
        return;
    }
    Answer(answer);
}

void ScriptedAds::LoadRewardedAd(const std::string& adUnitId, const AdRequest& /*request*/,
                                 RewardedLoaded loaded) {
    LoadAd<ScriptedRewarded>(adUnitId, std::move(loaded));
}

void ScriptedAds::LoadInterstitialAd(const std::string& adUnitId, const AdRequest& /*request*/,
                                     InterstitialLoaded loaded) {
    LoadAd<ScriptedInterstitial>(adUnitId, std::move(loaded));
}

void ScriptedAds::AnswerHeldLoads() {
    // Swapped out first because an answer may ask for another load. If that one is held too, it
    // lands in the emptied held_ and waits for the next call, instead of growing the list under
    // this loop.
    std::vector<std::function<void()>> held;
    held.swap(held_);
    for (const auto& answer : held)
        answer();
}

FullScreenAd* ScriptedAds::Shown() const {
    for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
        if (!(*it)->destroyed && !(*it)->ad.expired())
            return (*it)->ad.lock().get();
    }
    return nullptr;
}

void ScriptedAds::EarnReward(double amount, const std::string& type) {
    for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
        if (!(*it)->destroyed && (*it)->earned) {
            // Copied so that the callback outlives its handle if it closes the ad while running.
            // Interstitials store an empty callback and are passed over by the test above.
            const auto reward = (*it)->earned;
            reward(Reward{amount, type});
            return;
        }
    }
}

void ScriptedAds::Pay(std::int64_t value, const std::string& currency) {
    if (FullScreenAd* ad = Shown())
        ad->OnAdPaid(AdValue{value, currency});
}

void ScriptedAds::RecordImpression() {
    if (FullScreenAd* ad = Shown())
        ad->OnAdImpressionRecorded();
}

void ScriptedAds::Click() {
    if (FullScreenAd* ad = Shown())
        ad->OnAdClicked();
}

// The ad stays alive through the close: its handlers may destroy it and empty its slot.
void ScriptedAds::Close() {
    for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {
        const std::shared_ptr<FullScreenAd> ad = (*it)->ad.lock();
        if ((*it)->destroyed || !ad)
            continue;
        // A reverse iterator's base lies one element past it, hence the step: with two entries and
        // the newest chosen, this erases index 1. Erasing before the event lets the handlers see
        // the ad as no longer shown.
        shown_.erase(std::next(it).base());
        ad->OnAdFullScreenContentClosed();
        return;
    }
}

}  // namespace quadrant
