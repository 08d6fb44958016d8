#pragma once
// What the game asks of an advertising SDK: its start, the load of a rewarded or an
// interstitial ad for an ad unit (answered later, with the ad or with an error),
// whether a loaded ad can be shown now, its show (a rewarded one with a callback for
// the earned reward), its destruction, and the six events of a loaded ad. Every answer
// and event comes on the main thread, in a later frame or inside the call that causes
// it; none comes after the ad was destroyed.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"

namespace quadrant {

// Why a load or a show failed.
struct AdError {
    int code = 0;
    std::string message;
    std::string ToString() const { return message + " (code " + std::to_string(code) + ")"; }
};

// What an impression earned: a value in millionths of the currency, and its code.
struct AdValue {
    std::int64_t Value = 0;
    std::string CurrencyCode;
};

// What a rewarded ad reports once it was watched.
struct Reward {
    double Amount = 0.0;
    std::string Type;
};

// The default request: the game asks for nothing in particular.
struct AdRequest {};

// A loaded ad of either kind.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;

    engine::Event<AdValue> OnAdPaid;
    engine::Event<> OnAdImpressionRecorded;
    engine::Event<> OnAdClicked;
    engine::Event<> OnAdFullScreenContentOpened;
    engine::Event<> OnAdFullScreenContentClosed;
    engine::Event<AdError> OnAdFullScreenContentFailed;

    virtual bool CanShowAd() const = 0;
    // Frees the ad; it raises no event afterwards.
    virtual void Destroy() = 0;
    // The text form of the load's response information, for the log; none when the
    // SDK gave none.
    virtual std::optional<std::string> GetResponseInfo() const = 0;
};

class RewardedAd : public FullScreenAd {
public:
    virtual void Show(std::function<void(Reward)> onUserEarnedReward) = 0;
};

class InterstitialAd : public FullScreenAd {
public:
    virtual void Show() = 0;
};

class AdvertisingSdk {
public:
    // The ad, or the error; a broken SDK may give neither.
    using RewardedLoaded = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;
    using InterstitialLoaded =
        std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;

    virtual ~AdvertisingSdk() = default;
    virtual void Initialize(std::function<void()> completed) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                                RewardedLoaded loaded) = 0;
    virtual void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                    InterstitialLoaded loaded) = 0;
};

}  // namespace quadrant
