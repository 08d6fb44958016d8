#include "game/audio/MusicTracks.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Storage.h"
#include "game/audio/SoundLibrary.h"

namespace quadrant {

MusicTracks::MusicTracks(engine::Engine& engine, std::unique_ptr<engine::ClipWorker> worker,
                         Source source)
    : engine_(engine), worker_(std::move(worker)), source_(std::move(source)) {}

MusicTracks& MusicTracks::Install(engine::Engine& engine) {
    if (MusicTracks* existing = Find(engine))
        return *existing;
    return Install(engine, engine::ClipWorker::Threaded(), [](bool game) {
        static const std::filesystem::path folder = engine::DefaultCacheFolder();
        return SoundLibrary::Music(game, folder);
    });
}

MusicTracks& MusicTracks::Install(engine::Engine& engine,
                                  std::unique_ptr<engine::ClipWorker> worker, Source source) {
    if (MusicTracks* existing = Find(engine))
        return *existing;
    auto& tracks = engine.AddService(
        std::make_unique<MusicTracks>(engine, std::move(worker), std::move(source)));
    engine::Engine* e = &engine;
    engine.AddPhaseHook(engine::FramePhase::AfterInput, [e] {
        if (MusicTracks* t = Find(*e))
            t->Poll();
    });
    return tracks;
}

bool MusicTracks::Audible() const {
    engine::AudioSystem* audio = engine::AudioSystem::Find(engine_);
    return audio && audio->Device().IsReal();
}

void MusicTracks::Request(bool game, Ready ready) {
    if (!Audible())
        return;
    if (const auto& track = tracks_[game]) {
        ready(track);
        return;
    }
    waiting_[game].push_back(std::move(ready));
    if (asked_[game])
        return;
    asked_[game] = true;
    worker_->Submit([source = source_, game] { return source(game); },
                    [this, game](std::shared_ptr<const engine::AudioClip> clip) {
                        tracks_[game] = clip;
                        std::vector<Ready> waiting;
                        waiting.swap(waiting_[game]);
                        for (Ready& r : waiting)
                            r(clip);
                    });
}

void MusicTracks::Poll() {
    worker_->Poll();
}

}  // namespace quadrant
