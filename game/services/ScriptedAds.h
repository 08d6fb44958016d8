#pragma once
// An advertising backend that answers every call as its script says, so each outcome
// the game must handle can be brought about: a load that brings an ad, an error,
// neither, no answer at all, or an answer held until the test gives it; a show that
// opens, fails to open, or is refused because the ad cannot be shown. Load answers
// come in the frame's delayed actions. An ad that opened stays open until the test
// reports its events (reward, paid, click) and closes it. Nothing is drawn.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/services/AdvertisingSdk.h"

namespace quadrant {

class ScriptedAds : public AdvertisingSdk {
public:
    enum class Load { Ad, Error, Nothing, Never, Held };
    enum class Show { Opens, Fails, NotReady };
    struct Script {
        Load load = Load::Ad;
        Show show = Show::Opens;
    };
    static constexpr const char* kLoadError = "No ad to show (scripted)";
    static constexpr const char* kShowError = "The ad could not open (scripted)";
    static constexpr int kErrorCode = 3;

    ScriptedAds(engine::Engine& engine, Script script) : engine_(engine), script_(script) {}

    // Applies to the calls from now on.
    void SetScript(Script script) { script_ = script; }

    void Initialize(std::function<void()> completed) override;
    void LoadRewardedAd(const std::string& adUnitId, const AdRequest& request,
                        RewardedLoaded loaded) override;
    void LoadInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                            InterstitialLoaded loaded) override;

    // The ad unit of every load asked for, in order.
    const std::vector<std::string>& Loads() const { return loads_; }
    int Destroyed() const { return destroyed_; }
    // Answers the held loads now, each as the script says at this moment.
    void AnswerHeldLoads();

    // The ad on screen: the last one that opened and has not closed.
    FullScreenAd* Shown() const;
    bool IsShown(const FullScreenAd& ad) const { return Shown() == &ad; }
    void EarnReward(double amount, const std::string& type);
    void Pay(std::int64_t value, const std::string& currency);
    void RecordImpression();
    void Click();
    // Closes the ad on screen.
    void Close();

    // Used by the ads this backend hands out.
    struct Handle;

private:
    template <class Ad, class Callback>
    void LoadAd(const std::string& adUnitId, Callback loaded);
    void Answer(const std::function<void()>& answer);

    engine::Engine& engine_;
    Script script_;
    std::vector<std::string> loads_;
    std::vector<std::function<void()>> held_;
    std::vector<std::shared_ptr<Handle>> shown_;
    int destroyed_ = 0;
    int served_ = 0;
    friend struct Handle;
};

}  // namespace quadrant
