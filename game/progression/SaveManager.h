#pragma once
// Turns the record on the persistent "DataManager" object into the save file and
// back. The file is "SystemSave.txt" in the save folder; every save also stores the
// same text as the string preference "SystemSave" (never read back).
#include <optional>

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
    // could not be written (the previous file then stays as it was).
    void OnSave();
    // Reads the save file into the live data manager's record and logs "Load!". No
    // file or an empty one: nothing changes and nothing is logged. A file that does
    // not load is moved aside (one warning line says where) and the record keeps
    // its values.
    void OnLoad();

    // The save folder's files; valid from creation on.
    SaveLoadSystem& Files() { return *_files; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void KeepDamagedFile(const char* reason);

    engine::Ref<DataManager> _dataManager;
    std::optional<SaveLoadSystem> _files;
};

}  // namespace quadrant
