#include "engine/core/ShippedPages.h"

#include <memory>

#include "engine/core/Resources.h"

namespace engine {
namespace {

constexpr std::string_view kPageExtension = ".html";
constexpr std::size_t kLongestName = 255;  // one file name on common file systems

bool IsBareHtmlName(std::string_view name) {
    // A name that is just ".html" fails here too, which also keeps the substr below from starting
    // before the first character.
    if (name.size() <= kPageExtension.size() || name.size() > kLongestName)
        return false;
    if (name.substr(name.size() - kPageExtension.size()) != kPageExtension)
        return false;
    for (const char c : name) {
        // An absolute name would replace the folder when joined with "/", and a NUL would end the
        // name early in the system call.
        if (c == '/' || c == '\\' || c == '\0' || c == ':')
            return false;
    }
    return name.front() != '.';  // no hidden files, no ".." tricks
}

// A name fit for a log line: short, and without control characters.
std::string Printable(std::string_view name) {
    std::string out;
    // Without the cast, bytes from 0x80 up can be negative chars and would be taken for control
    // characters.
    for (const char c : name.substr(0, 60))
        out += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
    return name.size() > 60 ? out + "..." : out;
}

}  // namespace

ShippedPages& ShippedPages::Install(Engine& engine, Browser browser) {
    if (auto* existing = engine.GetService<ShippedPages>())
        return *existing;
    return engine.AddService(
        std::unique_ptr<ShippedPages>(new ShippedPages(engine, std::move(browser))));
}

ShippedPages& ShippedPages::For(Engine& engine) {
    return Install(engine);
}

std::optional<std::filesystem::path> ShippedPages::Resolve(
    const std::filesystem::path& assetsFolder, std::string_view pageName) {
    if (assetsFolder.empty() || !IsBareHtmlName(pageName))
        return std::nullopt;
    std::error_code ec;
    // The folder is made canonical as well because the parents are compared as paths: an assets
    // folder reached through a link would otherwise never match the file's real parent.
    const std::filesystem::path folder = std::filesystem::canonical(assetsFolder, ec);
    if (ec)
        return std::nullopt;
    // The real file, links followed: a link that points out of the folder is refused.
    const std::filesystem::path file = std::filesystem::canonical(folder / pageName, ec);
    if (ec || file.parent_path() != folder || !std::filesystem::is_regular_file(file, ec))
        return std::nullopt;
    return file;
}

std::string ShippedPages::FileUrl(const std::filesystem::path& absolutePath) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string url = "file://";
    for (const char ch : absolutePath.generic_string()) {
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~' ||
                           c == '/';
        if (plain) {
            url += ch;
        } else {
            url += '%';
            url += kHex[c >> 4];
            url += kHex[c & 0x0F];
        }
    }
    return url;
}

ShippedPages::Outcome ShippedPages::Open(std::string_view pageName) {
    Log& log = engine_.GetLog();
    const Resources* resources = Resources::Of(engine_);
    const std::optional<std::filesystem::path> file =
        resources ? Resolve(resources->AssetsFolder(), pageName) : std::nullopt;
    if (!file) {
        // The name failed the check and may hold anything, line breaks included, so it is logged
        // through Printable.
        log.Error("Refused to open '" + Printable(pageName) +
                  "': not a page that ships with the game");
        return Outcome::Refused;
    }
    const std::string url = FileUrl(*file);
    // Tested after Resolve, so a bad name is refused even where there is no browser.
    if (!browser_) {
        log.Info("Page " + url + " not opened: no window to open it from");
        return Outcome::Logged;
    }
    if (!browser_(url)) {
        log.Warning("Could not open " + url + " in the browser");
        return Outcome::Failed;
    }
    log.Info("Opened " + url + " in the browser");
    return Outcome::Opened;
}

}  // namespace engine
