#pragma once
// The persistent data folder and safe file writes.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The folder where the game keeps its lasting data: $XDG_DATA_HOME/quadrant, else
// ~/.local/share/quadrant; an explicit folder (--data-dir) wins over both.
std::filesystem::path DefaultDataFolder(std::string_view appName = "quadrant");
// The folder for data the game can make again (rendered music): $XDG_CACHE_HOME/quadrant,
// else ~/.cache/quadrant.
std::filesystem::path DefaultCacheFolder(std::string_view appName = "quadrant");

// Replaces `path` with `contents` so that a reader (or a crash) only ever sees the
// old file or the new one: write a temporary file in the same folder, flush it to
// disk, rename it over the target, then flush the folder so the rename itself lasts.
// The temporary file's name (`path` + ".tmp-<pid>-<n>") is unique to this process and
// call, so two writers of the same file never rename each other's half-written file.
// Returns false (target untouched) on failure.
bool AtomicWriteFile(const std::filesystem::path& path, std::string_view contents);

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

// What reading a file found: its text, no file at all, or a file that is there and
// cannot be read (no permission, a folder in its place, an input/output error).
struct FileContents {
    enum class Status { Read, Missing, Unreadable };
    Status status = Status::Missing;
    std::string text;   // Read: the whole file
    std::string error;  // Unreadable: why, as the system says it
};
FileContents ReadFileContents(const std::filesystem::path& path);

// Moves a damaged `file` into `folder` (made when missing) as
// "<stem>.damaged-<n><extension>" with the first free n from 1, so it is kept for
// recovery and out of the way. When it cannot be moved, a copy will do (the original
// then stays where it was). Returns where it went; nothing when neither worked.
std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file,
                                               const std::filesystem::path& folder);

// Makes one copy of the game the owner of a data folder: an exclusive lock on the file
// "quadrant.lock" inside it, held for the object's life and released with it (also
// when the process dies). Where the platform has no file locks it always succeeds.
class DataFolderLock {
public:
    enum class State {
        Held,         // this object owns the folder
        InUse,        // another holder (another copy of the game) owns it
        Unavailable,  // the lock file cannot be made (e.g. a read-only folder)
    };

    static constexpr const char* kFileName = "quadrant.lock";

    // Creates the folder when it is missing, then tries the lock once, without waiting.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State GetState() const { return state_; }
    bool Held() const { return state_ == State::Held; }
    // Unavailable: why, as the system says it.
    const std::string& Error() const { return error_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string error_;
};

}  // namespace engine
