/*
 * Makes the two music tracks on demand and shares each with its requesters. Install puts one
 * service on the engine and hooks Poll into the frame. Request answers at once from tracks_, or
 * queues the callback in waiting_ and, the first time, submits the work to the worker. The
 * completion then stores the clip and empties the queue. In the arrays, index 0 is the menu track
 * and index 1 the game track.
 */
#include "game/audio/MusicTracks.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Storage.h"
#include "game/audio/SoundLibrary.h"

namespace quadrant {

namespace {
// A whole track in one step.
MusicTracks::StepSource InOneStep(MusicTracks::Source source) {
    return [source = std::move(source)](bool game) -> engine::ClipWorker::Steps {
        return [source, game](std::shared_ptr<const engine::AudioClip>& clip) {
            clip = source(game);
            return true;
        };
    };
}
}  // namespace

MusicTracks::MusicTracks(engine::Engine& engine, std::unique_ptr<engine::ClipWorker> worker,
                         Source source)
    : MusicTracks(engine, std::move(worker), InOneStep(std::move(source))) {}

MusicTracks::MusicTracks(engine::Engine& engine, std::unique_ptr<engine::ClipWorker> worker,
                         StepSource source)
    : engine_(engine), worker_(std::move(worker)), source_(std::move(source)) {}

MusicTracks& MusicTracks::Install(engine::Engine& engine) {
    // Checked here as well as in the overload that does the work, so a repeat call does not create
    // a worker only to drop it.
    if (MusicTracks* existing = Find(engine))
        return *existing;
    return Install(engine, engine::ClipWorker::Threaded(), StepSource([](bool game) {
                       static const std::filesystem::path folder = engine::DefaultCacheFolder();
                       return SoundLibrary::MusicSteps(game, folder, kStepSlice);
                   }));
}

MusicTracks& MusicTracks::Install(engine::Engine& engine,
                                  std::unique_ptr<engine::ClipWorker> worker, Source source) {
    return Install(engine, std::move(worker), InOneStep(std::move(source)));
}

MusicTracks& MusicTracks::Install(engine::Engine& engine,
                                  std::unique_ptr<engine::ClipWorker> worker, StepSource source) {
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
    // Returning before the queue and asked_ are touched leaves a later request free to start the
    // work if the device is real by then.
    if (!Audible())
        return;
    if (const auto& track = tracks_[game]) {
        ready(track);
        return;
    }
    waiting_[game].push_back(std::move(ready));
    if (asked_[game])
        return;
    // Nothing clears this again, so a track is submitted at most once per service.
    asked_[game] = true;
    worker_->SubmitSteps(source_(game),
                         [this, game](std::shared_ptr<const engine::AudioClip> clip) {
                             tracks_[game] = clip;
                             std::vector<Ready> waiting;
                             // The track is stored and the queue moved out before the callbacks
                             // run, so a callback that requests again cannot change the vector
                             // being walked.
                             waiting.swap(waiting_[game]);
                             for (Ready& r : waiting)
                                 r(clip);
                         });
}

void MusicTracks::Poll() {
    worker_->Poll();
}

}  // namespace quadrant
