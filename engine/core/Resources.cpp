/*
 * Serves templates by name and JSON files by path relative to the assets folder. File loads each
 * path once and keeps the result, failures included; Data builds on it and adds the error line.
 */
#include "engine/core/Resources.h"

#include <cstdlib>

namespace engine {

Resources& Resources::Install(Engine& engine, std::filesystem::path assetsFolder) {
    // A second call returns the existing service and ignores its assetsFolder.
    if (auto* existing = engine.GetService<Resources>())
        return *existing;
    // The constructor is private, so make_unique could not call it.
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

const DataFile& Resources::File(const std::string& relativePath) {
    auto it = data_.find(relativePath);
    // Map nodes do not move, so references handed out earlier survive later loads.
    if (it == data_.end())
        it = data_.emplace(relativePath, LoadDataFile(folder_ / relativePath)).first;
    return it->second;
}

const nlohmann::json* Resources::Data(const std::string& relativePath) {
    // Must be read before File, which adds the entry; it limits the error line to the call that
    // loads the file.
    const bool first = data_.count(relativePath) == 0;
    const DataFile& file = File(relativePath);
    if (file.json)
        return &*file.json;
    if (first)
        engine_.GetLog().Error("Data file " + (folder_ / relativePath).string() + ": " +
                               file.error);
    return nullptr;
}

void Resources::Report(const DataReport& report) {
    if (!reported_.insert(report.File()).second)
        return;
    for (const std::string& problem : report.Problems())
        engine_.GetLog().Warning(problem);
}

std::filesystem::path Resources::LocateAssets(const std::filesystem::path& executable,
                                              const std::filesystem::path& fallback) {
    // An empty variable counts as unset; a set one is used without checking that the folder
    // exists.
    if (const char* env = std::getenv("QUADRANT_ASSETS"); env && *env)
        return env;
    // The error_code overloads report filesystem failures without throwing, so the search falls
    // through to fallback.
    std::error_code ec;
    if (!executable.empty()) {
        const auto beside = std::filesystem::absolute(executable, ec).parent_path() / "assets";
        if (std::filesystem::is_directory(beside, ec))
            return beside;
    }
    return fallback;
}

}  // namespace engine
