#pragma once
// Built-in resources: templates registered by name, and the game's data files (JSON)
// read from the assets folder at start, so balance can be tuned without a rebuild.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Engine.h"

namespace engine {

class Resources : public Service {
public:
    static Resources& Install(Engine& engine, std::filesystem::path assetsFolder);
    static Resources* Of(Engine& engine) { return engine.GetService<Resources>(); }

    void RegisterTemplate(const std::string& name, Template t);
    // Nothing when no template has that name.
    const Template* FindTemplate(const std::string& name) const;

    // The parsed JSON file assetsFolder/relativePath (cached); nothing when it is
    // missing or damaged (with an error line).
    const nlohmann::json* Data(const std::string& relativePath);
    const std::filesystem::path& AssetsFolder() const { return folder_; }

    // Where the assets are: $QUADRANT_ASSETS, else "assets" beside the executable,
    // else `fallback` (the source tree's folder, for development builds).
    static std::filesystem::path LocateAssets(const std::filesystem::path& executable,
                                              const std::filesystem::path& fallback);

private:
    explicit Resources(Engine& engine, std::filesystem::path folder)
        : engine_(engine), folder_(std::move(folder)) {}

    Engine& engine_;
    std::filesystem::path folder_;
    std::map<std::string, Template> templates_;
    std::map<std::string, std::optional<nlohmann::json>> data_;
};

}  // namespace engine
