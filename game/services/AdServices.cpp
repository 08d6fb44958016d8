/*
 * Turns the name of an ads mode into an advertising backend, keeps that backend as an engine
 * service and tells whether ads are on. InstallMode builds the backend and hands it to Install;
 * AdsOn later looks for the service it left behind.
 */
#include "game/services/AdServices.h"

#include "game/services/HouseAds.h"
#include "game/services/ScriptedAds.h"

namespace quadrant {

AdServices& AdServices::Install(engine::Engine& engine, std::unique_ptr<AdvertisingSdk> sdk,
                                std::string name) {
    if (AdServices* existing = Of(engine))
        return *existing;
    // The constructor is private, so std::make_unique could not call it.
    return engine.AddService(
        std::unique_ptr<AdServices>(new AdServices(std::move(sdk), std::move(name))));
}

bool AdServices::InstallMode(engine::Engine& engine, const std::string& mode) {
    using Load = ScriptedAds::Load;
    using Show = ScriptedAds::Show;
    if (mode == "off")
        return true;
    if (mode == "house") {
        Install(engine, std::make_unique<HouseAds>(engine), mode);
        return true;
    }
    // Each mode below changes one field and leaves the rest at the Script defaults.
    ScriptedAds::Script script;
    if (mode == "fail-load")
        script.load = Load::Error;
    else if (mode == "fail-show")
        script.show = Show::Fails;
    else if (mode == "never-ready")
        script.load = Load::Never;
    else
        return false;
    Install(engine, std::make_unique<ScriptedAds>(engine, script), mode);
    return true;
}

bool AdServices::AdsOn(engine::Engine& engine) {
    return Of(engine) != nullptr && engine.Prefs().GetInt(kAdsToggleKey, 0) == 0;
}

}  // namespace quadrant
