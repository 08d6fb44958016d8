/*
 * Keeps a revive, a claim and an interstitial ad in a cycle of loading, showing and loading again.
 * A load empties the slot and sends a numbered request; its answer fills the slot and subscribes
 * to the ad's events. When a shown ad closes or fails to open, its handler starts the next load
 * and passes the outcome on to the rest of the game. The slot states follow these steps, and
 * MayShow reads them to tell whether an ad can still come.
 */
#include "game/services/AdsManager.h"

#include "engine/text/NumberFormat.h"
#include "game/core/GameSpeedManager.h"
#include "game/core/StaticInstance.h"
#include "game/screens/UIController.h"
#include "game/services/AdServices.h"
#include "game/services/InterstitialAdController.h"

namespace quadrant {

// With no default case, a compiler can warn when a new state has no name here. The last return
// answers for a value outside the enumeration.
const char* AdSlotStateName(AdSlotState state) {
    switch (state) {
        case AdSlotState::Off:
            return "off";
        case AdSlotState::Empty:
            return "empty";
        case AdSlotState::Loading:
            return "loading";
        case AdSlotState::Loaded:
            return "loaded";
        case AdSlotState::Showing:
            return "showing";
        case AdSlotState::Failed:
            return "failed";
    }
    return "off";
}

void AdsManager::OnCreate() {
    // A manager that fails to claim Instance is a duplicate: OnStart returns before giving it an
    // SDK, so it loads nothing.
    _isDuplicate = !ClaimInstance(Instance, *this, LeavingHolder::GivesWay);
}

// The SDK's start is not waited for: the three loads follow at once.
void AdsManager::OnStart() {
    if (_isDuplicate || !AdServices::AdsOn(GetEngine()))
        return;
    // Of cannot be null here, because AdsOn has just found the service.
    _sdk = &AdServices::Of(GetEngine())->Sdk();
    _states.fill(AdSlotState::Empty);
    _sdk->Initialize([] {});
    LoadReviveAd();
    LoadClaimAd();
    LoadInterAd();
}

// Loading counts as yes, since the ad may still arrive. Off, Empty and Failed count as no.
bool AdsManager::MayShow(AdSlot slot) const {
    const AdSlotState s = State(slot);
    return s == AdSlotState::Loading || s == AdSlotState::Loaded || s == AdSlotState::Showing;
}

// Returns the member itself, so callers can fill or reset the slot through it. Every value other
// than Revive gives the claim slot, so Interstitial must not be passed.
std::shared_ptr<RewardedAd>& AdsManager::RewardedSlot(AdSlot slot) {
    return slot == AdSlot::Revive ? reviveRewardedAd : claimRewardedAd;
}

// The ad must not be null; LoadRewarded checks that first. As the parameter is a reference to the
// slot, the reset empties the slot and not a copy.
void AdsManager::DestroyRewardAd(std::shared_ptr<RewardedAd>& ad) {
    Log().Info("Destroying rewarded ad.");
    ad->Destroy();
    ad.reset();
}

void AdsManager::DestroyInterAd() {
    Log().Info("Destroying interstitial ad.");
    interstitialAd->Destroy();
    interstitialAd.reset();
}

void AdsManager::LoadReviveAd() {
    LoadRewarded(AdSlot::Revive);
}

void AdsManager::LoadClaimAd() {
    LoadRewarded(AdSlot::Claim);
}

// An answer for a slot that has been asked to load again since, or that comes after
// this manager is gone, is dropped (its ad destroyed).
void AdsManager::LoadRewarded(AdSlot slot) {
    if (!_sdk)
        return;
    // The old ad goes before the new one is requested, so the slot stays empty while loading and
    // ShowRewarded returns false until the answer comes.
    std::shared_ptr<RewardedAd>& held = RewardedSlot(slot);
    if (held)
        DestroyRewardAd(held);
    SetState(slot, AdSlotState::Loading);
    Log().Info("Loading rewarded ad.");
    // For example, if request 4 is still open when a second load makes the count 5, the answer
    // carrying 4 no longer matches and cannot overwrite the newer load. State and number are both
    // set before the SDK is called, so even an answer given inside that call finds them in place.
    const std::uint64_t request = ++_requests[static_cast<std::size_t>(slot)];
    const engine::Ref<AdsManager> self(*this);
    _sdk->LoadRewardedAd(
        slot == AdSlot::Revive ? reviveRewardedAdUnitId : claimRewardedAdUnitId, AdRequest{},
        [self, slot, request](std::shared_ptr<RewardedAd> ad, std::optional<AdError> error) {
            AdsManager* m = self.Get();
            if (!m || m->_requests[static_cast<std::size_t>(slot)] != request) {
                if (ad)
                    ad->Destroy();
                return;
            }
            // A failed slot is not retried here. It stays Failed, and MayShow false, until
            // something calls its load again.
            if (error) {
                m->Log().Error("Rewarded ad failed to load an ad with error : " +
                               error->ToString());
                m->SetState(slot, AdSlotState::Failed);
                return;
            }
            if (!ad) {
                m->Log().Error(
                    "Unexpected error: Rewarded load event fired with null ad and null error.");
                m->SetState(slot, AdSlotState::Failed);
                return;
            }
            m->Log().Info("Rewarded ad loaded with response : " +
                          ad->GetResponseInfo().value_or(""));
            // The ad must be in its slot before its events arrive, because the handlers find the
            // slot by comparing this pointer.
            m->RewardedSlot(slot) = ad;
            m->SetState(slot, AdSlotState::Loaded);
            m->RegisterEventHandlers(*ad);
        });
}

// Follows the same steps as LoadRewarded, with its own request count, so reloading this slot never
// makes a rewarded answer stale.
void AdsManager::LoadInterAd() {
    if (!_sdk)
        return;
    if (interstitialAd)
        DestroyInterAd();
    SetState(AdSlot::Interstitial, AdSlotState::Loading);
    Log().Info("Loading interstitial ad.");
    // Being constexpr, this can be used inside the lambda below without being captured.
    constexpr auto kSlot = static_cast<std::size_t>(AdSlot::Interstitial);
    const std::uint64_t request = ++_requests[kSlot];
    const engine::Ref<AdsManager> self(*this);
    _sdk->LoadInterstitialAd(
        interstitialAdUnitId, AdRequest{},
        [self, request](std::shared_ptr<InterstitialAd> ad, std::optional<AdError> error) {
            AdsManager* m = self.Get();
            if (!m || m->_requests[kSlot] != request) {
                if (ad)
                    ad->Destroy();
                return;
            }
            if (error) {
                m->Log().Error("Interstitial ad failed to load an ad with error : " +
                               error->ToString());
                m->SetState(AdSlot::Interstitial, AdSlotState::Failed);
                return;
            }
            if (!ad) {
                m->Log().Error(
                    "Unexpected error: Interstitial load event fired with null ad and null "
                    "error.");
                m->SetState(AdSlot::Interstitial, AdSlotState::Failed);
                return;
            }
            m->Log().Info("Interstitial ad loaded with response : " +
                          ad->GetResponseInfo().value_or(""));
            m->interstitialAd = ad;
            m->SetState(AdSlot::Interstitial, AdSlotState::Loaded);
            m->RegisterEventHandlers(*ad);
        });
}

bool AdsManager::ShowReviveAd() {
    return ShowRewarded(AdSlot::Revive);
}

bool AdsManager::ShowClaimAd() {
    return ShowRewarded(AdSlot::Claim);
}

// The earned-reward report grants nothing: the claim is paid, and the super revive
// made, when the ad closes.
bool AdsManager::ShowRewarded(AdSlot slot) {
    // This copy keeps the ad alive through Show, even if an event raised during the call empties
    // the slot.
    const std::shared_ptr<RewardedAd> ad = RewardedSlot(slot);
    if (!ad || !ad->CanShowAd()) {
        Log().Error("Rewarded ad is not ready yet.");
        return false;
    }
    Log().Info("Showing rewarded ad.");
    // Set before Show: a close or failure raised inside that call starts a reload, and setting
    // Showing afterwards would hide its Loading state.
    SetState(slot, AdSlotState::Showing);
    const engine::Ref<AdsManager> self(*this);
    ad->Show([self](Reward reward) {
        if (self)
            self->Log().Info("Rewarded ad granted a reward: " +
                             engine::FormatGeneral(static_cast<float>(reward.Amount)) + " " +
                             reward.Type);
    });
    return true;
}

bool AdsManager::ShowInterAd() {
    // Held as a copy for the same reason as in ShowRewarded. When no ad is ready, the slot's state
    // is left as it was.
    const std::shared_ptr<InterstitialAd> ad = interstitialAd;
    if (!ad || !ad->CanShowAd()) {
        Log().Error("Interstitial ad is not ready yet.");
        return false;
    }
    Log().Info("Showing interstitial ad.");
    SetState(AdSlot::Interstitial, AdSlotState::Showing);
    ad->Show();
    return true;
}

// The handlers tell the slots apart by the ad they hold when the event comes.
void AdsManager::RegisterEventHandlers(RewardedAd& ad) {
    const FullScreenAd* which = &ad;
    const auto slotOf = [this, which]() -> int {
        if (reviveRewardedAd.get() == which)
            return static_cast<int>(AdSlot::Revive);
        if (claimRewardedAd.get() == which)
            return static_cast<int>(AdSlot::Claim);
        // Neither slot holds this ad any more, so the handlers below neither reload nor report for
        // it.
        return -1;
    };
    ad.OnAdPaid.Subscribe(*this, [this](AdValue value) {
        Log().Info("Rewarded ad paid " + std::to_string(value.Value) + " " + value.CurrencyCode +
                   ".");
    });
    ad.OnAdImpressionRecorded.Subscribe(
        *this, [this] { Log().Info("Rewarded ad recorded an impression."); });
    ad.OnAdClicked.Subscribe(*this, [this] { Log().Info("Rewarded ad was clicked."); });
    ad.OnAdFullScreenContentOpened.Subscribe(
        *this, [this] { Log().Info("Rewarded ad full screen content opened."); });
    ad.OnAdFullScreenContentClosed.Subscribe(*this, [this, slotOf] {
        // The slot must be found before the reload, which empties it; asked afterwards, slotOf
        // would no longer recognise this ad.
        const int slot = slotOf();
        if (slot == static_cast<int>(AdSlot::Revive)) {
            LoadReviveAd();
        } else if (slot == static_cast<int>(AdSlot::Claim)) {
            // The claim is paid directly from here, before its next ad is requested. The revive
            // branch only reloads; its closing is passed on through OnRewardedAdClosed below.
            if (UIController::Instance)
                UIController::Instance->EndPanelClaimCoinButton_Func();
            LoadClaimAd();
        }
        Log().Info("Rewarded ad full screen content closed.");
        // Reported after the reload has begun, so whoever reacts sees the slot's new state and not
        // Showing.
        if (slot >= 0)
            OnRewardedAdClosed(static_cast<AdSlot>(slot));
    });
    // Works like closing, with the slot found first and reported last, but a claim ad that could
    // not open pays nothing.
    ad.OnAdFullScreenContentFailed.Subscribe(*this, [this, slotOf](AdError error) {
        const int slot = slotOf();
        if (slot == static_cast<int>(AdSlot::Revive))
            LoadReviveAd();
        else if (slot == static_cast<int>(AdSlot::Claim))
            LoadClaimAd();
        Log().Error("Rewarded ad failed to open full screen content with error : " +
                    error.ToString());
        if (slot >= 0)
            OnRewardedAdFailed(static_cast<AdSlot>(slot));
    });
}

void AdsManager::RegisterEventHandlers(InterstitialAd& ad) {
    ad.OnAdPaid.Subscribe(*this, [this](AdValue value) {
        Log().Info("Interstitial ad paid " + std::to_string(value.Value) + " " +
                   value.CurrencyCode + ".");
    });
    ad.OnAdImpressionRecorded.Subscribe(
        *this, [this] { Log().Info("Interstitial ad recorded an impression."); });
    ad.OnAdClicked.Subscribe(*this, [this] { Log().Info("Interstitial ad was clicked."); });
    ad.OnAdFullScreenContentOpened.Subscribe(
        *this, [this] { Log().Info("Interstitial ad full screen content opened."); });
    ad.OnAdFullScreenContentClosed.Subscribe(*this, [this] {
        Log().Info("Interstitial ad full screen content closed.");
        // The timing component is looked up on this manager's own object, and the step is skipped
        // when there is none.
        if (auto* timing = GetObject().GetComponent<InterstitialAdController>())
            timing->SetOnSetup(true);
        // Without a GameSpeedManager to restore the speed, the time scale goes straight to 1,
        // which is normal speed.
        if (GameSpeedManager::Instance)
            GameSpeedManager::Instance->ResetGameSpeed();
        else
            GetEngine().GetTime().SetTimeScale(1.0f);
        LoadInterAd();
    });
    // The error is received by value, so it can still be logged after the reload has destroyed the
    // ad that reported it.
    ad.OnAdFullScreenContentFailed.Subscribe(*this, [this](AdError error) {
        LoadInterAd();
        Log().Error("Interstitial ad failed to open full screen content with error : " +
                    error.ToString());
    });
}

}  // namespace quadrant
