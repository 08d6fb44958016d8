#pragma once
// The run's three ad slots: the rewarded ad of the game-over panel's super revive, the
// rewarded ad of the end panel's claim, and the interstitial that
// InterstitialAdController times. When first active it starts the advertising SDK and
// loads an ad into each slot; it shows them on request, reacts to their events, and
// loads a fresh ad after every show. Every step writes its line to the log.
//
// The manager grants nothing itself but the claim: the claim ad's close pays the run's
// coins x 1.5 through the screen and returns to the menu. The screen learns of each
// rewarded ad's close or failed show through OnRewardedAdClosed and
// OnRewardedAdFailed, so the super revive comes when its ad closes.
//
// Ads are off (the manager loads nothing, every slot reads Off) without an advertising
// backend or while the player has switched them off in the main menu.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "game/services/AdvertisingSdk.h"

namespace quadrant {

enum class AdSlot { Revive = 0, Claim = 1, Interstitial = 2 };

// Where a slot stands: empty until its first load is asked for, Failed after a load
// that brought no ad (no retry in this scene), Off while ads are off.
enum class AdSlotState { Off, Empty, Loading, Loaded, Showing, Failed };
const char* AdSlotStateName(AdSlotState state);

class AdsManager : public engine::Component {
public:
    static constexpr const char* reviveRewardedAdUnitId = "quadrant/house/revive-rewarded";
    static constexpr const char* claimRewardedAdUnitId = "quadrant/house/claim-rewarded";
    static constexpr const char* interstitialAdUnitId = "quadrant/house/interstitial";

    inline static engine::Ref<AdsManager> Instance;

    std::shared_ptr<RewardedAd> reviveRewardedAd;
    std::shared_ptr<RewardedAd> claimRewardedAd;
    std::shared_ptr<InterstitialAd> interstitialAd;

    engine::Event<AdSlot> OnRewardedAdClosed;
    engine::Event<AdSlot> OnRewardedAdFailed;

    // Each returns whether the ad was asked to show (false: not ready, logged).
    bool ShowReviveAd();
    bool ShowClaimAd();
    bool ShowInterAd();
    void DestroyRewardAd(std::shared_ptr<RewardedAd>& ad);
    void DestroyInterAd();

    bool IsOn() const { return _sdk != nullptr; }
    AdSlotState State(AdSlot slot) const { return _states[static_cast<std::size_t>(slot)]; }
    // Whether the slot may still bring an ad in this scene (loading, loaded or showing).
    bool MayShow(AdSlot slot) const;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void LoadReviveAd();
    void LoadClaimAd();
    void LoadInterAd();
    void LoadRewarded(AdSlot slot);
    void RegisterEventHandlers(RewardedAd& ad);
    void RegisterEventHandlers(InterstitialAd& ad);
    bool ShowRewarded(AdSlot slot);
    std::shared_ptr<RewardedAd>& RewardedSlot(AdSlot slot);
    void SetState(AdSlot slot, AdSlotState state) {
        _states[static_cast<std::size_t>(slot)] = state;
    }
    engine::Log& Log() const { return GetEngine().GetLog(); }

    AdvertisingSdk* _sdk = nullptr;
    std::array<AdSlotState, 3> _states{AdSlotState::Off, AdSlotState::Off, AdSlotState::Off};
    // The number of each slot's latest load, so an older answer is told apart.
    std::array<std::uint64_t, 3> _requests{};
    bool _isDuplicate = false;
};

}  // namespace quadrant
