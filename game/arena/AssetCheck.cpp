/*
 * Compares the assets folder with a fixed table of the files the game reads, in both directions.
 * Each table entry is read through its loader or checked as a page; then the files found in the
 * folder are looked up in the table. Problems gather as text lines in one list, and an empty list
 * means success. RunAssetCheck prints that list with a summary and returns 0 when it is empty, 1
 * otherwise.
 */
#include "game/arena/AssetCheck.h"

#include <algorithm>
#include <ostream>

#include "engine/core/DataReader.h"
#include "engine/core/Resources.h"
#include "engine/core/Storage.h"
#include "game/arena/EnemyTypeSO.h"
#include "game/arena/GameBalanceSO.h"
#include "game/services/PolicyMenu.h"
#include "game/skills/SkillCardSO.h"

namespace quadrant {
namespace {

namespace fs = std::filesystem;

struct KnownFile {
    const char* relativePath;
    // A data file's loader; none for a page, which is checked as a page instead.
    void (*read)(const nlohmann::json* file, engine::DataReport& report);
};

// A page the game opens in the browser: there, readable, and loading nothing from
// elsewhere (the game promises that nothing leaves the machine).
void CheckPage(const fs::path& assetsFolder, const char* relativePath,
               std::vector<std::string>& problems) {
    // The tests form a chain, so a page adds one line at most, for the first test it fails. The
    // searches are plain text: the closing tag must be in lower case, and "://" counts anywhere,
    // even outside a link.
    const engine::FileContents page = engine::ReadFileContents(assetsFolder / relativePath);
    const std::string name = relativePath;
    if (page.status == engine::FileContents::Status::Missing) {
        problems.push_back(name + ": missing");
    } else if (page.status == engine::FileContents::Status::Unreadable) {
        problems.push_back(name + ": cannot be read (" + page.error + ")");
    } else if (page.text.find("</html>") == std::string::npos) {
        problems.push_back(name + ": not an HTML page");
    } else if (page.text.find("://") != std::string::npos) {
        problems.push_back(name + ": refers to an address outside the game");
    }
}

// Every data file the game reads, with the loader it reads it through.
const KnownFile kKnownFiles[] = {
    {EnemyTypeSO::kDataFile,
     [](const nlohmann::json* file, engine::DataReport& report) { ReadEnemyTypes(file, report); }},
    {GameBalanceSO::kDataFile,
     [](const nlohmann::json* file, engine::DataReport& report) {
         GameBalanceSO::FromJson(file, report);
     }},
    {PolicyMenu::kPrivacyPolicyPage, nullptr},
    {SkillCards::kDataFile,
     [](const nlohmann::json* file, engine::DataReport& report) { ReadSkillCards(file, report); }},
};

std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    // The error code keeps the walk from throwing; an error ends it with the files found so far.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec))
            files.push_back(fs::relative(it->path(), folder, ec).generic_string());
    }
    // Directory order is unspecified, so sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::vector<std::string> CheckAssets(const fs::path& assetsFolder) {
    std::vector<std::string> problems;
    std::error_code ec;
    // Stops here with a single line, rather than reporting every known file as missing.
    if (!fs::is_directory(assetsFolder, ec))
        return {assetsFolder.string() + ": not a folder"};
    for (const KnownFile& known : kKnownFiles) {
        if (!known.read) {
            CheckPage(assetsFolder, known.relativePath, problems);
            continue;
        }
        engine::DataReport report(known.relativePath);
        const engine::DataFile file = engine::LoadDataFile(assetsFolder / known.relativePath);
        if (!file.json)
            report.Add("", file.error);
        // The loader runs even when the file could not be loaded, with null in place of the data,
        // so its own problems follow the load error in the same report.
        known.read(file.json ? &*file.json : nullptr, report);
        problems.insert(problems.end(), report.Problems().begin(), report.Problems().end());
    }
    for (const std::string& file : FilesIn(assetsFolder)) {
        // Paths are compared exactly, relative to the folder and with forward slashes on every
        // platform. A stray "sub/notes.txt" matches no entry and is reported under that name.
        const bool known = std::any_of(std::begin(kKnownFiles), std::end(kKnownFiles),
                                       [&](const KnownFile& k) { return file == k.relativePath; });
        if (!known)
            problems.push_back(file + ": no part of the game reads this file");
    }
    return problems;
}

int RunAssetCheck(fs::path assetsFolder, std::ostream& out) {
    // An empty path asks for the game's own lookup, with the folder set at build time passed
    // along.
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
