#include "game/arena/AssetCheck.h"

#include <algorithm>
#include <ostream>

#include "engine/core/DataReader.h"
#include "engine/core/Resources.h"
#include "game/arena/EnemyTypeSO.h"
#include "game/arena/GameBalanceSO.h"
#include "game/skills/SkillCardSO.h"

namespace quadrant {
namespace {

namespace fs = std::filesystem;

struct KnownFile {
    const char* relativePath;
    void (*read)(const nlohmann::json* file, engine::DataReport& report);
};

// Every data file the game reads, with the loader it reads it through.
const KnownFile kKnownFiles[] = {
    {EnemyTypeSO::kDataFile,
     [](const nlohmann::json* file, engine::DataReport& report) { ReadEnemyTypes(file, report); }},
    {GameBalanceSO::kDataFile,
     [](const nlohmann::json* file, engine::DataReport& report) {
         GameBalanceSO::FromJson(file, report);
     }},
    {SkillCards::kDataFile,
     [](const nlohmann::json* file, engine::DataReport& report) { ReadSkillCards(file, report); }},
};

std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec))
            files.push_back(fs::relative(it->path(), folder, ec).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::vector<std::string> CheckAssets(const fs::path& assetsFolder) {
    std::vector<std::string> problems;
    std::error_code ec;
    if (!fs::is_directory(assetsFolder, ec))
        return {assetsFolder.string() + ": not a folder"};
    for (const KnownFile& known : kKnownFiles) {
        engine::DataReport report(known.relativePath);
        const engine::DataFile file = engine::LoadDataFile(assetsFolder / known.relativePath);
        if (!file.json)
            report.Add("", file.error);
        known.read(file.json ? &*file.json : nullptr, report);
        problems.insert(problems.end(), report.Problems().begin(), report.Problems().end());
    }
    for (const std::string& file : FilesIn(assetsFolder)) {
        const bool known = std::any_of(std::begin(kKnownFiles), std::end(kKnownFiles),
                                       [&](const KnownFile& k) { return file == k.relativePath; });
        if (!known)
            problems.push_back(file + ": no part of the game reads this file");
    }
    return problems;
}

int RunAssetCheck(fs::path assetsFolder, std::ostream& out) {
    if (assetsFolder.empty())
        assetsFolder = engine::Resources::LocateAssets({}, QUADRANT_ASSETS_DIR);
    const std::vector<std::string> problems = CheckAssets(assetsFolder);
    for (const std::string& problem : problems)
        out << problem << "\n";
    if (problems.empty()) {
        out << "check-assets: every data file in " << assetsFolder.string() << " is clean\n";
    } else {
        out << "check-assets: " << problems.size() << " problem"
            << (problems.size() == 1 ? "" : "s") << " in " << assetsFolder.string() << "\n";
    }
    out.flush();
    return problems.empty() ? 0 : 1;
}

}  // namespace quadrant
