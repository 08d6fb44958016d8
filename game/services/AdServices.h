#pragma once
// The advertising backend of this run, chosen once at set-up by the command line's
// --ads: the house ads (the game's own cards, the default), a scripted backend that
// answers every call as told (tests, and --ads fail-load, fail-show, never-ready), or
// none at all (--ads off). Without the service, and while the player has switched ads
// off in the main menu (the stored preference "AdsToggle" = 1), the game shows no ad.
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "game/services/AdvertisingSdk.h"

namespace quadrant {

class AdServices : public engine::Service {
public:
    // The stored preference of the menu's ads toggle: 0 or absent for on, 1 for off.
    static constexpr const char* kAdsToggleKey = "AdsToggle";

    // Adds the service with `sdk` (its name for the dump). A second call returns the
    // service already installed, unchanged.
    static AdServices& Install(engine::Engine& engine, std::unique_ptr<AdvertisingSdk> sdk,
                               std::string name);
    // Installs the backend of a --ads mode; "off" installs nothing. False for a name
    // that is not a mode.
    static bool InstallMode(engine::Engine& engine, const std::string& mode);
    static AdServices* Of(engine::Engine& engine) { return engine.GetService<AdServices>(); }
    // Whether ads are shown in this run: a backend is installed and the player has not
    // switched them off.
    static bool AdsOn(engine::Engine& engine);

    AdvertisingSdk& Sdk() const { return *sdk_; }
    const std::string& Name() const { return name_; }

private:
    AdServices(std::unique_ptr<AdvertisingSdk> sdk, std::string name)
        : sdk_(std::move(sdk)), name_(std::move(name)) {}

    std::unique_ptr<AdvertisingSdk> sdk_;
    std::string name_;
};

}  // namespace quadrant
