#include "engine/app/ExecutablePath.h"

#include <system_error>

namespace engine {

std::filesystem::path RunningExecutable(const char* argv0) {
    std::error_code ec;
#if defined(__linux__)
    // The kernel's link names the real file even when started through a symbolic link
    // or a search of PATH.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && !self.empty())
        return self;
    ec.clear();
#endif
    if (argv0 == nullptr || *argv0 == '\0')
        return {};
    std::filesystem::path given(argv0);
    // A bare name was found through PATH; its folder is unknown here.
    if (!given.has_parent_path())
        return {};
    std::filesystem::path absolute = std::filesystem::absolute(given, ec);
    return ec ? std::filesystem::path() : absolute;
}

}  // namespace engine
