#pragma once
// The files of the save folder ("Saves" in the persistent data folder). A file name
// is completed with ".txt". Writes go through a replaceable writer, by default an
// atomic replace (temporary file in the same folder, flush, rename), so a crash
// mid-save leaves the previous file whole.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Storage.h"

namespace engine {
class Log;
}

namespace quadrant {

class SaveLoadSystem {
public:
    // Writes `contents` as the whole file at `path`; false when it could not.
    using FileWriter = std::function<bool(const std::filesystem::path&, std::string_view)>;

    static constexpr const char* SAVE_EXTENSION = "txt";

    // An empty data folder keeps nothing on disk: saves are dropped and loads find
    // no file, so a game run without a data folder never touches a player's saves.
    SaveLoadSystem(const std::filesystem::path& dataFolder, engine::Log& log);

    const std::filesystem::path SAVE_FOLDER;
    bool isInit = false;

    // Makes sure the save folder exists, once.
    void Init();
    // Replaces the whole file `fileName`.txt; numbered copies are never made, whatever
    // `overwrite` says. False when the writer failed (the old file is untouched).
    bool Save(const std::string& fileName, std::string_view saveString, bool overwrite);
    // The whole text of `fileName`.txt, or nothing when there is no such file or it
    // cannot be read.
    std::optional<std::string> Load(const std::string& fileName);
    // What `fileName`.txt holds, telling a missing file from one that cannot be read.
    engine::FileContents Read(const std::string& fileName);
    // The text of the ".txt" file written last (the first listed on equal times).
    std::optional<std::string> LoadMostRecentFile();
    // Deletes the first file the folder lists, if any.
    void DeleteSaveFile();
    // Whether the folder holds any file at all (the name is not looked at).
    bool isHaveLoadFile(const std::string& fileName) const;

    template <class T>
    bool SaveObject(const T& saveObject) {
        return SaveObject("save", saveObject, false);
    }
    template <class T>
    bool SaveObject(const std::string& fileName, const T& saveObject, bool overwrite) {
        Init();
        return Save(fileName, saveObject.ToJson(), overwrite);
    }
    // Throws like T::FromJson when the text is not a T.
    template <class T>
    std::optional<T> LoadObject(const std::string& fileName) {
        const auto text = Load(fileName);
        return text ? std::optional<T>(T::FromJson(*text)) : std::nullopt;
    }
    template <class T>
    std::optional<T> LoadMostRecentObject() {
        const auto text = LoadMostRecentFile();
        return text ? std::optional<T>(T::FromJson(*text)) : std::nullopt;
    }

    // Moves `fileName`.txt out of the save folder into the sibling folder
    // "Saves-damaged" as `fileName`.damaged-<n>.txt (the first free n from 1), so
    // the folder operations above never take it for a save; a copy when it cannot be
    // moved. Returns where it went, or nothing when neither worked.
    std::optional<std::filesystem::path> KeepAside(const std::string& fileName);
    std::filesystem::path DamagedFolder() const;

    std::filesystem::path FilePath(const std::string& fileName) const;
    void SetFileWriter(FileWriter writer) { writer_ = std::move(writer); }

private:
    engine::Log& log_;
    FileWriter writer_;
};

}  // namespace quadrant
