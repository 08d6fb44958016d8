#pragma once
// Rendered music kept on disk, so a track is synthesised once per machine and score
// rather than at every start. One file per track name, holding the key of the score it
// was rendered from, the samples and a checksum; a file that is missing, short,
// damaged or of another key reads as absent and is written anew (atomically) after the
// next render.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class Sequencer;

class TrackCache {
public:
    explicit TrackCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The clip stored under `name` for `key`; null when there is no intact one.
    std::shared_ptr<const AudioClip> Load(const std::string& name, std::uint64_t key) const;
    // Writes the clip under its name for `key`; false when the file could not be written.
    bool Store(std::uint64_t key, const AudioClip& clip) const;
    std::filesystem::path PathOf(const std::string& name) const;
    const std::filesystem::path& Folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};

// The key of a score rendered at `peak`: its fingerprint and the level.
std::uint64_t TrackKey(const Sequencer& score, float peak);

// The track from `cache` when an intact copy of this very score is there; otherwise
// rendered (Sequencer::RenderClip) and stored. `rendered` (optional) tells which.
std::shared_ptr<const AudioClip> LoadOrRenderTrack(const TrackCache& cache, const std::string& name,
                                                   const Sequencer& score, float peak,
                                                   bool* rendered = nullptr);

}  // namespace engine
