#pragma once
// Built-in resources: templates registered by name, and the game's data files (JSON)
// read from the assets folder at start, so balance can be tuned without a rebuild.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/core/DataReader.h"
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
    // The same file with why it has no JSON when it has none (cached; no log line).
    const DataFile& File(const std::string& relativePath);
    // Logs the problems found in a data file as warnings, once per file: a file read
    // again by every scene that uses it is reported the first time only.
    void Report(const DataReport& report);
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
    std::map<std::string, DataFile> data_;
    std::set<std::string> reported_;
};

}  // namespace engine
