#pragma once
// The game's sound effects and music, synthesised in code the first time they are asked
// for and kept for the rest of the run. Effects are indexed like the game's sound names
// (Shoot1 = 0 ... BosIncome = 11) and each clip carries that name.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipWorker.h"
#include "engine/audio/Sequencer.h"

namespace quadrant {

class SoundLibrary {
public:
    static constexpr int kSoundCount = 12;

    // The clip of a sound effect; null for an index outside 0..kSoundCount-1.
    static std::shared_ptr<const engine::AudioClip> Sound(int index);
    // The looping music: the in-game track when `game`, else the main-menu track.
    // Rendered on the first call (some 0.2 s each) and kept for the rest of the process.
    static std::shared_ptr<const engine::AudioClip> Music(bool game);
    // The same track, taken from the rendered copy in `cacheFolder` when that holds an
    // intact one of the current score, else rendered and written there. Safe to call
    // from a worker thread.
    static std::shared_ptr<const engine::AudioClip> Music(bool game,
                                                          const std::filesystem::path& cacheFolder);
    // That call in steps of about `slice` each (ClipWorker::Steps): a worker without a
    // thread makes the track over several frames.
    static engine::ClipWorker::Steps MusicSteps(bool game, std::filesystem::path cacheFolder,
                                                std::chrono::nanoseconds slice);
    static const char* MusicName(bool game) { return game ? "GameMusic" : "MenuMusic"; }
    // How many music tracks this process has synthesised.
    static int MusicRenderCount();
    // The name of a sound effect ("Shoot1" ...); empty outside the range.
    static std::string_view SoundName(int index);
    // The score a music track is rendered from.
    static engine::Sequencer MusicScore(bool game);
};

}  // namespace quadrant
