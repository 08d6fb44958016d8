// What a save costs on disk: the atomic replace as the game does it (unique temporary
// file, flush, rename, flush of the folder), beside the same replace without the
// folder's flush, so the price of making the rename itself last reads as a ratio.
// Run it on the disk the data folder lives on (a RAM-backed /tmp flushes nothing):
//   ./build/release/bench/bench_storage_bench --benchmark_repetitions=5
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/Storage.h"

namespace {

namespace fs = std::filesystem;

// One line of a save of a player well into the game.
const std::string kSave(
    R"({"data":{"Coin":48213,"ActiveSkillCount":2,"ActiveSkills":["Satellite","ShockBomb"],)"
    R"("SkillHandlers":[],"MusicToggle":false,"SoundToggle":false,"DamageLevel":21,)"
    R"("AttackSpeedLevel":18,"AttackDistanceLevel":9,"HerkulMultiplierLevel":12,)"
    R"("CriticalChanceLevel":7,"CriticalMultiplierLevel":6,"HealthLevel":25,)"
    R"("HealthRegenerationLevel":8,"ManaLevel":9,"ManaRegenerationLevel":10,)"
    R"("ExperiencePerEnemyLevel":11,"ExperiencePerWaveLevel":12,"CoinPerEnemyLevel":13,)"
    R"("CoinPerWaveLevel":14}})");

fs::path Folder(const char* name) {
    const fs::path folder = fs::current_path() / (std::string("storage-bench-") + name);
    fs::create_directories(folder);
    return folder;
}

// The replace without the folder's flush: temporary file, write, flush, rename.
bool ReplaceWithoutFolderFlush(const fs::path& path, const std::string& contents) {
    const fs::path tmp = fs::path(path) += ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    bool ok =
        ::write(fd, contents.data(), contents.size()) == static_cast<ssize_t>(contents.size());
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    return ok && std::rename(tmp.c_str(), path.c_str()) == 0;
}

void AtomicSave(benchmark::State& state) {
    const fs::path folder = Folder("atomic");
    for (auto _ : state) {
        if (!engine::AtomicWriteFile(folder / "SystemSave.txt", kSave))
            state.SkipWithError("the write failed");
    }
    fs::remove_all(folder);
}
BENCHMARK(AtomicSave)->Unit(benchmark::kMicrosecond)->UseRealTime();

void SaveWithoutFolderFlush(benchmark::State& state) {
    const fs::path folder = Folder("nofolderflush");
    for (auto _ : state) {
        if (!ReplaceWithoutFolderFlush(folder / "SystemSave.txt", kSave))
            state.SkipWithError("the write failed");
    }
    fs::remove_all(folder);
}
BENCHMARK(SaveWithoutFolderFlush)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
