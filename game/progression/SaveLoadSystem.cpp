/*
 * Stores named texts as .txt files in a single folder under the data folder. Save and Read first
 * call Init, which creates the folder when needed, and then work on the path FilePath builds; Load
 * is Read with the reason for a failure dropped. The functions that look through the folder open
 * it with an error code, so a folder that cannot be opened looks empty instead of throwing.
 */
#include "game/progression/SaveLoadSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Storage.h"

namespace quadrant {
namespace fs = std::filesystem;

namespace {

// An empty path stays empty, because joining it with "Saves" would give a relative folder in the
// working directory.
fs::path SaveFolderOf(const fs::path& dataFolder) {
    return dataFolder.empty() ? fs::path{} : dataFolder / "Saves";
}

}  // namespace

SaveLoadSystem::SaveLoadSystem(const fs::path& dataFolder, engine::Log& log)
    : SAVE_FOLDER(SaveFolderOf(dataFolder)), log_(log), writer_(engine::AtomicWriteFile) {}

fs::path SaveLoadSystem::FilePath(const std::string& fileName) const {
    return SAVE_FOLDER / (fileName + "." + SAVE_EXTENSION);
}

void SaveLoadSystem::Init() {
    if (isInit || SAVE_FOLDER.empty())
        return;
    std::error_code ec;
    // The outcome is judged by is_directory, since create_directories also returns false for a
    // folder that already exists.
    fs::create_directories(SAVE_FOLDER, ec);
    // Left unset on failure, so the next use tries again.
    isInit = fs::is_directory(SAVE_FOLDER, ec);
}

bool SaveLoadSystem::Save(const std::string& fileName, std::string_view saveString,
                          bool /*overwrite*/) {
    Init();
    // Dropping the text counts as success, so a game without a data folder reports no write error.
    if (SAVE_FOLDER.empty())
        return true;
    return writer_(FilePath(fileName), saveString);
}

std::optional<std::string> SaveLoadSystem::Load(const std::string& fileName) {
    engine::FileContents file = Read(fileName);
    if (file.status != engine::FileContents::Status::Read)
        return std::nullopt;
    return std::move(file.text);
}

engine::FileContents SaveLoadSystem::Read(const std::string& fileName) {
    Init();
    if (SAVE_FOLDER.empty())
        return {};
    return engine::ReadFileContents(FilePath(fileName));
}

std::optional<std::string> SaveLoadSystem::LoadMostRecentFile() {
    Init();
    std::error_code ec;
    std::optional<fs::path> newest;
    fs::file_time_type newestTime{};
    for (const auto& entry : fs::directory_iterator(SAVE_FOLDER, ec)) {
        if (!entry.is_regular_file(ec))
            continue;
        // extension() includes the dot, so the constant needs one in front.
        if (entry.path().extension() != std::string(".") + SAVE_EXTENSION)
            continue;
        // A time that cannot be read comes back as the earliest possible one, so a file with a
        // later time replaces it.
        const auto time = entry.last_write_time(ec);
        // Strictly later only: on equal times the file listed first wins.
        if (!newest || time > newestTime) {
            newest = entry.path();
            newestTime = time;
        }
    }
    if (!newest)
        return std::nullopt;
    return engine::ReadWholeFile(*newest);
}

void SaveLoadSystem::DeleteSaveFile() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(SAVE_FOLDER, ec)) {
        if (!entry.is_regular_file(ec))
            continue;
        if (fs::remove(entry.path(), ec))
            log_.Info("Saved File Deleted!");
        // Stops at the first regular file, whether or not it could be removed.
        return;
    }
}

bool SaveLoadSystem::isHaveLoadFile(const std::string& /*fileName*/) const {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(SAVE_FOLDER, ec)) {
        if (entry.is_regular_file(ec))
            return true;
    }
    return false;
}

fs::path SaveLoadSystem::DamagedFolder() const {
    if (SAVE_FOLDER.empty())
        return {};
    return SAVE_FOLDER.parent_path() / (SAVE_FOLDER.filename().string() + "-damaged");
}

std::optional<fs::path> SaveLoadSystem::KeepAside(const std::string& fileName) {
    if (SAVE_FOLDER.empty())
        return std::nullopt;
    return engine::KeepAside(FilePath(fileName), DamagedFolder());
}

}  // namespace quadrant
