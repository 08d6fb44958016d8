#pragma once
// Pages that ship with the game (HTML files in its assets folder), opened in the system
// browser. This is the only way the game opens anything outside itself, and it opens
// nothing else: a page is named by its bare file name, must be an ".html" file lying
// directly in the assets folder (no sub-folders, no way out through "..", links or
// absolute paths), and its file:// address is made here, never taken from outside.
// Without a browser (headless runs, tests) the address is logged instead of opened.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Engine.h"

namespace engine {

class ShippedPages : public Service {
public:
    // Hands a file:// address to the system browser; true when the platform took it.
    using Browser = std::function<bool(const std::string& fileUrl)>;

    // Adds the service; without a browser, pages are logged and not opened. A second
    // call returns the service already installed, unchanged.
    static ShippedPages& Install(Engine& engine, Browser browser = {});
    // The installed service, or one without a browser installed now.
    static ShippedPages& For(Engine& engine);

    enum class Outcome { Opened, Logged, Refused, Failed };
    // Opens the shipped page `pageName` ("policy.html"), with one log line saying what
    // happened: opened, logged (no browser), refused (no such page), failed (the
    // platform could not open it).
    Outcome Open(std::string_view pageName);
    bool HasBrowser() const { return static_cast<bool>(browser_); }

    // The page's file when `pageName` names a shipped page in `assetsFolder`: a bare
    // ".html" file name of a regular file whose real location is that folder.
    static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& assetsFolder,
                                                        std::string_view pageName);
    // The file:// address of an absolute path: every byte but letters, digits, "-._~"
    // and "/" percent-encoded.
    static std::string FileUrl(const std::filesystem::path& absolutePath);

private:
    ShippedPages(Engine& engine, Browser browser) : engine_(engine), browser_(std::move(browser)) {}

    Engine& engine_;
    Browser browser_;
};

}  // namespace engine
