/*
 * Connects the live game record with the save file. OnSave takes the record from the DataManager
 * on its own object, while OnLoad fills the one registered as DataManager::Instance. OnCreate must
 * have run before either, since it creates the SaveLoadSystem both use. A load that throws ends in
 * KeepDamagedFile, which tries to move the file away and logs the reason.
 */
#include "game/progression/SaveManager.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Engine.h"
#include "game/progression/DataManager.h"
#include "game/progression/SaveData.h"

namespace quadrant {
namespace {

// True for empty text too. The unsigned char matters because isspace is undefined for negative
// char values.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

void SaveManager::OnCreate() {
    _dataManager = GetObject().GetComponent<DataManager>();
    _files.emplace(GetEngine().DataFolder(), GetEngine().GetLog());
    if (!Instance)
        Instance = engine::Ref<SaveManager>(this);
}

void SaveManager::OnDestroy() {
    // A second manager that was not registered must not clear the first one's entry.
    if (Instance == this)
        Instance.Reset();
}

void SaveManager::OnSave() {
    if (!_dataManager)
        return;
    const SaveData saveData{_dataManager->GameData().GetSaveObject()};
    const std::string text = saveData.ToJson();
    // Stored before the file is tried, so the preference gets the new text even when the write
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
    const auto text = _files->Load(kSaveName);
    // No file yet, or nothing in it: a new player, nothing worth a message.
    if (!text || IsBlank(*text))
        return;
    if (!DataManager::Instance)
        return;
    try {
        // Parsing finishes before the record is touched, so a throw from it leaves the record
        // unchanged.
        const SaveData saveData = SaveData::FromJson(*text);
        DataManager::Instance->GameData().SetSaveObject(saveData.data);
    } catch (const std::exception& e) {
        KeepDamagedFile(e.what());
        return;
    }
    GetEngine().GetLog().Info("Load!");
}

void SaveManager::KeepDamagedFile(const char* reason) {
    const auto keptAt = _files->KeepAside(kSaveName);
    const std::string file = _files->FilePath(kSaveName).string();
    std::string line = "The save file " + file + " could not be loaded (" + reason + "); ";
    line +=
        keptAt ? "it was kept as " + keptAt->string() : std::string("it could not be kept aside");
    line += "; starting from the defaults.";
    std::replace(line.begin(), line.end(), '\n', ' ');
    GetEngine().GetLog().Warning(line);
}

}  // namespace quadrant
