#pragma once
// Cases about files that cannot be read or written need a user the file modes apply to.
#include <sys/types.h>
#include <unistd.h>

#include <filesystem>

namespace enginetest {

// Root reads every file whatever its mode, so a case about an unreadable file runs as
// the unprivileged user "nobody" when the tests run as root: the effective user and
// group change for the scope (the test's data folder is handed to that user first)
// and change back at its end. As any other user the case runs as it is.
class AsUnprivilegedUser {
public:
    static constexpr uid_t kNobody = 65534;
    static constexpr gid_t kNoGroup = 65534;

    explicit AsUnprivilegedUser(const std::filesystem::path& dataFolder) {
        if (::geteuid() != 0)
            return;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dataFolder))
            static_cast<void>(::lchown(entry.path().c_str(), kNobody, kNoGroup));
        static_cast<void>(::chown(dataFolder.c_str(), kNobody, kNoGroup));
        switched_ = ::setegid(kNoGroup) == 0 && ::seteuid(kNobody) == 0;
        if (!switched_)
            static_cast<void>(::setegid(0));
        failed_ = !switched_;
    }
    ~AsUnprivilegedUser() {
        if (switched_) {
            static_cast<void>(::seteuid(0));
            static_cast<void>(::setegid(0));
        }
    }
    AsUnprivilegedUser(const AsUnprivilegedUser&) = delete;
    AsUnprivilegedUser& operator=(const AsUnprivilegedUser&) = delete;

    // Root that could not become "nobody": the case cannot be made here.
    bool Failed() const { return failed_; }

private:
    bool switched_ = false;
    bool failed_ = false;
};

}  // namespace enginetest
