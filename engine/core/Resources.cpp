/*
 * Serves templates and parsed JSON files from two maps keyed by name. Templates are there once
 * registered, while a JSON file is read through ReadWholeFile on its first request and answered
 * from memory afterwards. The instance is a service of the engine, so Install has to run before Of
 * can find it, and read failures go to the engine's log.
 */
#include "engine/core/Resources.h"

#include <cstdlib>

#include "engine/core/Storage.h"

namespace engine {

Resources& Resources::Install(Engine& engine, std::filesystem::path assetsFolder) {
    // A repeated call returns the first instance and ignores the new assetsFolder.
    if (auto* existing = engine.GetService<Resources>())
        return *existing;
    return engine.AddService(
        std::unique_ptr<Resources>(new Resources(engine, std::move(assetsFolder))));
}

void Resources::RegisterTemplate(const std::string& name, Template t) {
    templates_[name] = std::move(t);
}

const Template* Resources::FindTemplate(const std::string& name) const {
    const auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : &it->second;
}

const nlohmann::json* Resources::Data(const std::string& relativePath) {
    auto it = data_.find(relativePath);
    if (it == data_.end()) {
        // Stays empty on failure and is cached that way, so a bad file is logged once and not read
        // again.
        std::optional<nlohmann::json> parsed;
        const auto path = folder_ / relativePath;
        if (const auto text = ReadWholeFile(path)) {
            // The false turns parse exceptions off; bad text comes back as a discarded value
            // instead.
            auto json = nlohmann::json::parse(*text, nullptr, false);
            if (json.is_discarded()) {
                engine_.GetLog().Error("Data file " + path.string() + " is not valid JSON");
            } else {
                parsed = std::move(json);
            }
        } else {
            engine_.GetLog().Error("Data file " + path.string() + " is missing");
        }
        it = data_.emplace(relativePath, std::move(parsed)).first;
    }
    // Map entries do not move, so this pointer stays valid as more files are cached.
    return it->second ? &*it->second : nullptr;
}

std::filesystem::path Resources::LocateAssets(const std::filesystem::path& executable,
                                              const std::filesystem::path& fallback) {
    if (const char* env = std::getenv("QUADRANT_ASSETS"); env && *env)
        return env;
    std::error_code ec;
    if (!executable.empty()) {
        const auto beside = std::filesystem::absolute(executable, ec).parent_path() / "assets";
        if (std::filesystem::is_directory(beside, ec))
            return beside;
    }
    return fallback;
}

}  // namespace engine
