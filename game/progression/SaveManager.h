#pragma once
// Turns the record on the persistent "DataManager" object into the save file and
// back. The file is "SystemSave.txt" in the save folder; every save also stores the
// same text as the string preference "SystemSave" (never read back).
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progression/SaveLoadSystem.h"

namespace quadrant {

class DataManager;

class SaveManager : public engine::Component {
public:
    inline static engine::Ref<SaveManager> Instance;

    static constexpr const char* kSaveName = "SystemSave";

    // Writes the current record; logs "Saved!", or an error line when the file
    // could not be written (the previous file then stays as it was). Does nothing in
    // a session whose load found a file it could neither read nor keep aside.
    void OnSave();
    // Reads the save file into the live data manager's record and logs "Load!". No
    // file or an empty one: nothing changes and nothing is logged. Coins or levels
    // out of bounds are held at the bound, with a warning line each. A file that does
    // not load, or cannot be read, is moved aside (one warning line says where) and
    // the record keeps its values; when it cannot be kept aside either, the warning
    // says so and no save of this session writes over it.
    void OnLoad();

    // The save folder's files; valid from creation on.
    SaveLoadSystem& Files() { return *_files; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void KeepDamagedFile(const std::string& reason);
    void Warn(std::string line);

    engine::Ref<DataManager> _dataManager;
    std::optional<SaveLoadSystem> _files;
    bool _keepOffTheFile = false;
};

}  // namespace quadrant
