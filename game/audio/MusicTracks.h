#pragma once
// The two music tracks, made ready away from the frame for a sound device that plays
// them: taken from the rendered copies in the cache folder, or synthesised there the
// first time, on a worker. A track is handed to whoever asked as soon as it is there.
// With a silent device (headless runs, tests, the simulator) nothing is made at all.
#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "engine/audio/ClipWorker.h"
#include "engine/core/Engine.h"

namespace quadrant {

class MusicTracks final : public engine::Service {
public:
    using Source = std::function<std::shared_ptr<const engine::AudioClip>(bool game)>;
    // A track made in steps (see ClipWorker::Steps).
    using StepSource = std::function<engine::ClipWorker::Steps(bool game)>;
    // How long one step of the default source works: where there is no thread for the
    // music (the browser), a frame gives it no more than this.
    static constexpr std::chrono::milliseconds kStepSlice{8};
    using Ready = std::function<void(std::shared_ptr<const engine::AudioClip>)>;

    MusicTracks(engine::Engine& engine, std::unique_ptr<engine::ClipWorker> worker, Source source);
    MusicTracks(engine::Engine& engine, std::unique_ptr<engine::ClipWorker> worker,
                StepSource source);

    // Installs the service once (a later call returns the one there): by default the
    // tracks come from SoundLibrary through the user's cache folder, on a worker thread.
    static MusicTracks& Install(engine::Engine& engine);
    static MusicTracks& Install(engine::Engine& engine, std::unique_ptr<engine::ClipWorker> worker,
                                Source source);
    static MusicTracks& Install(engine::Engine& engine, std::unique_ptr<engine::ClipWorker> worker,
                                StepSource source);
    static MusicTracks* Find(engine::Engine& engine) { return engine.GetService<MusicTracks>(); }

    // Calls `ready` with the track once it is there, at once when it already is; never
    // when the sound device is silent.
    void Request(bool game, Ready ready);
    // The track if it is ready.
    std::shared_ptr<const engine::AudioClip> Track(bool game) const { return tracks_[game]; }

    // The frame's pass: hands over finished tracks.
    void Poll();

private:
    bool Audible() const;

    engine::Engine& engine_;
    std::unique_ptr<engine::ClipWorker> worker_;
    StepSource source_;
    std::array<std::shared_ptr<const engine::AudioClip>, 2> tracks_;
    std::array<bool, 2> asked_{false, false};
    std::array<std::vector<Ready>, 2> waiting_;
};

}  // namespace quadrant
