#pragma once
// Checks the data files of an assets folder the way the game reads them, so a mistake
// in one shows before anyone plays: unknown, missing, mistyped and out-of-range keys,
// files that are not valid JSON, files no part of the game reads, and pages it opens
// in the browser that are missing, are no HTML or load anything from elsewhere.
#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

namespace quadrant {

// Every problem in `assetsFolder`, one line each, naming the file and the key.
std::vector<std::string> CheckAssets(const std::filesystem::path& assetsFolder);

// The command `quadrant check-assets`: prints each problem (or one line saying all is
// clean) to `out`; 0 when clean, 1 otherwise. An empty folder means the game's own.
int RunAssetCheck(std::filesystem::path assetsFolder, std::ostream& out);

}  // namespace quadrant
