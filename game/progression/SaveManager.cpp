/*
 * Moves the player's record between the live data manager and the save file. OnSave turns the
 * record into JSON and hands it to the save folder's files; OnLoad goes the other way and sends a
 * file that fails to KeepDamagedFile. That path and OnSave share _keepOffTheFile: once set,
 * nothing here clears it, so saves stay blocked for this object's lifetime.
 */
#include "game/progression/SaveManager.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/core/StaticInstance.h"
#include "game/progression/DataManager.h"
#include "game/progression/SaveData.h"

namespace quadrant {
namespace {

// An empty text counts as blank too, as all_of is true for an empty range. The unsigned char
// matters: isspace is undefined for negative values.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

void SaveManager::OnCreate() {
    _dataManager = GetObject().GetComponent<DataManager>();
    _files.emplace(GetEngine().DataFolder(), GetEngine().GetLog());
    ClaimInstance(Instance, *this);
}

void SaveManager::OnDestroy() {
    // A duplicate being destroyed must not unregister the live instance.
    if (Instance == this)
        Instance.Reset();
}

void SaveManager::OnSave() {
    // The file could neither be read nor kept aside: what is there may be the player's
    // progress, so this session plays on from memory and never writes over it.
    if (!_dataManager || _keepOffTheFile)
        return;
    const SaveData saveData{_dataManager->GameData().GetSaveObject()};
    const std::string text = saveData.ToJson();
    // Stored before the file is written, so the preference has the new text even when the write
    // fails.
    GetEngine().Prefs().SetString(kSaveName, text);
    if (!_files->Save(kSaveName, text, false)) {
        GetEngine().GetLog().Error("Could not write the save file " +
                                   _files->FilePath(kSaveName).string());
        return;
    }
    GetEngine().GetLog().Info("Saved!");
}

void SaveManager::OnLoad() {
    const engine::FileContents file = _files->Read(kSaveName);
    if (file.status == engine::FileContents::Status::Unreadable) {
        KeepDamagedFile("it cannot be read: " + file.error);
        return;
    }
    // No file yet, or nothing in it: a new player, nothing worth a message.
    if (file.status == engine::FileContents::Status::Missing || IsBlank(file.text))
        return;
    if (!DataManager::Instance)
        return;
    std::vector<std::string> corrections;
    try {
        // The whole text is parsed before the live record is touched, so a parse error leaves that
        // record as it was.
        const SaveData saveData = SaveData::FromJson(file.text, &corrections);
        DataManager::Instance->GameData().SetSaveObject(saveData.data);
    } catch (const std::exception& e) {
        KeepDamagedFile(e.what());
        return;
    }
    for (const std::string& correction : corrections)
        Warn("The save file " + _files->FilePath(kSaveName).string() + ": " + correction + ".");
    GetEngine().GetLog().Info("Load!");
}

void SaveManager::KeepDamagedFile(const std::string& reason) {
    const auto keptAt = _files->KeepAside(kSaveName);
    const std::string file = _files->FilePath(kSaveName).string();
    std::string line = "The save file " + file + " could not be loaded (" + reason + "); ";
    if (keptAt) {
        line += "it was kept as " + keptAt->string();
    } else {
        _keepOffTheFile = true;
        line += "it could not be kept aside, so nothing will be saved over it this session";
    }
    line += "; starting from the defaults.";
    Warn(line);
}

void SaveManager::Warn(std::string line) {
    // A reason from an exception may span lines; the log gets it as one.
    std::replace(line.begin(), line.end(), '\n', ' ');
    GetEngine().GetLog().Warning(line);
}

}  // namespace quadrant
