/*
 * Finds the per-user folders, reads and replaces whole files, sets damaged files aside and locks a
 * data folder. Writing goes through a temporary file that is flushed, closed and renamed, and both
 * AtomicWriteFile and KeepAside flush the folders whose entries a rename changed. Failures come
 * back as return values or states, not as log lines.
 */
#include "engine/core/Storage.h"

#include <fcntl.h>
#include <unistd.h>
#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <sys/file.h>
// Where this stays undefined, #if reads it as 0 and the lock takes its branch without files.
#define QUADRANT_FILE_LOCKS 1
#endif

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

std::string SystemError(int error) {
    return std::strerror(error);
}

// Unique per process and call: the pid tells two copies of the game apart, the
// counter two writes of one copy.
std::filesystem::path TemporaryFileFor(const std::filesystem::path& path) {
    static std::atomic<unsigned> serial{0};
    std::filesystem::path tmp = path;
    // Only the file name grows, so the temporary file lies beside the target and the later rename
    // stays within one file system. For "save.json" in process 42 the first name is
    // "save.json.tmp-42-0".
    tmp += ".tmp-" + std::to_string(static_cast<long>(::getpid())) + "-" +
           std::to_string(serial.fetch_add(1));
    return tmp;
}

// write may take fewer bytes than offered, so the loop goes on from where it stopped: of 10 bytes,
// a call that takes 4 leaves 6 for the next one.
bool WriteAll(int fd, std::string_view contents) {
    const char* data = contents.data();
    std::size_t left = contents.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        // A signal arrived before anything was written; the same bytes are offered again.
        if (n < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too, otherwise a descriptor that takes nothing would keep the
        // loop running forever.
        if (n <= 0)
            return false;
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Makes a rename in `folder` last across a power cut. Some file systems cannot flush
// a folder; the rename has happened by then, so there is nothing to undo either way.
void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, and its rename happened in the current folder.
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::filesystem::path DefaultDataFolder(std::string_view appName) {
    // A variable that is set but empty is treated like one that is not set.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / appName;
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / appName;
    }
    return std::filesystem::current_path() / std::string(appName).append("-data");
}

std::filesystem::path DefaultCacheFolder(std::string_view appName) {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / appName;
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".cache" / appName;
    }
    return std::filesystem::current_path() / std::string(appName).append("-cache");
}

bool AtomicWriteFile(const std::filesystem::path& path, std::string_view contents) {
    std::error_code ec;
    // The result is not looked at here: if the folder could not be made, the open below fails and
    // reports it.
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    const std::filesystem::path tmp = TemporaryFileFor(path);
    // O_EXCL: a name that exists belongs to someone else; never write into it.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, contents);
    // The data must be on disk before the rename, or a power cut could leave the final name on a
    // file without its contents.
    if (ok && ::fsync(fd) != 0)
        ok = false;
    // Closes after a failed write as well, so the descriptor is not leaked. Some file systems
    // report a write error only now, which is why the rename waits for this result.
    if (::close(fd) != 0)
        ok = false;
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0)
        ok = false;
    if (!ok) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

FileContents ReadFileContents(const std::filesystem::path& path) {
    FileContents result;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only a file that does not exist counts as Missing. A refused permission, for example,
        // becomes Unreadable, so a caller can tell a first start from data it cannot reach.
        if (errno == ENOENT)
            return result;  // Missing
        result.status = FileContents::Status::Unreadable;
        result.error = SystemError(errno);
        return result;
    }
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // A folder in the file's place typically ends up here: opening it for reading works,
        // reading it does not.
        if (n < 0) {
            result.status = FileContents::Status::Unreadable;
            // Taken before close, which may change errno. The part already read is dropped so that
            // text is never half a file.
            result.error = SystemError(errno);
            result.text.clear();
            ::close(fd);
            return result;
        }
        if (n == 0)
            break;
        result.text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    result.status = FileContents::Status::Read;
    return result;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
    FileContents contents = ReadFileContents(path);
    if (contents.status != FileContents::Status::Read)
        return std::nullopt;
    // A member of a local is not moved on return by itself; without the move the whole text would
    // be copied.
    return std::move(contents.text);
}

std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file,
                                               const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::path target;
    // For "save.json" this tries "save.damaged-1.json", then "save.damaged-2.json", so earlier
    // damaged files are kept.
    for (int n = 1;; ++n) {
        target = folder / (file.stem().string() + ".damaged-" + std::to_string(n) +
                           file.extension().string());
        // symlink_status: a dangling link there still takes the name.
        if (!fs::exists(fs::symlink_status(target, ec)))
            break;
    }
    ec.clear();
    fs::rename(file, target, ec);
    if (!ec) {
        // A move adds an entry in one folder and removes one from another, so both are flushed.
        SyncFolder(folder);
        SyncFolder(file.parent_path());
        return target;
    }
    // A rename cannot cross file systems; a copy can.
    ec.clear();
    if (fs::copy_file(file, target, ec) && !ec)
        return target;
    fs::remove(target, ec);  // a partial copy is nobody's recovery
    return std::nullopt;
}

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
#if QUADRANT_FILE_LOCKS
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / kFileName;
    // O_CLOEXEC matters for the lock as well: a child program that inherited this descriptor would
    // keep the lock alive after this object is gone. On failure the state keeps its initial value,
    // Unavailable.
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error_ = file.string() + ": " + SystemError(errno);
        return;
    }
    // flock belongs to this open file, so a second lock fails even within one process.
    int r;
    do {
        // LOCK_NB returns at once with EWOULDBLOCK when another holder has the lock.
        r = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (r != 0 && errno == EINTR);
    if (r == 0) {
        // The descriptor stays open from here on, since the lock lasts only as long as it does.
        state_ = State::Held;
        return;
    }
    // Saved because close may overwrite errno before it is examined.
    const int error = errno;
    ::close(fd_);
    // Keeps the destructor from closing the number again, when it may already belong to another
    // file.
    fd_ = -1;
    if (error == EWOULDBLOCK) {
        state_ = State::InUse;
        return;
    }
    error_ = file.string() + ": " + SystemError(error);
#else
    (void)folder;
    state_ = State::Held;
#endif
}

DataFolderLock::~DataFolderLock() {
    // Closing the file releases the lock; the file stays for the next owner.
    if (fd_ >= 0)
        ::close(fd_);
}

}  // namespace engine
