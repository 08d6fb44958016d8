#pragma once
// LoadOrRenderTrack a slice at a time: the cached copy when there is an intact one,
// otherwise the score rendered (ScoreRender) and then stored. Each Step works until its
// time is up, at the end of a slice, so a caller with no thread to spare (the browser)
// spreads a render over frames; run to its end it gives LoadOrRenderTrack's clip.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/ScoreRender.h"
#include "engine/audio/Sequencer.h"
#include "engine/audio/TrackCache.h"

namespace engine {

class TrackRender {
public:
    TrackRender(TrackCache cache, std::string name, Sequencer score, float peak);
    TrackRender(const TrackRender&) = delete;
    TrackRender& operator=(const TrackRender&) = delete;

    // Works for about `budget` (at least one slice); true once the clip is ready.
    bool Step(std::chrono::nanoseconds budget);
    bool Done() const { return clip_ != nullptr; }
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    // Whether the clip was rendered (false: it came from the cache).
    bool Rendered() const { return rendered_; }

private:
    void Slice();

    TrackCache cache_;
    std::string name_;
    Sequencer score_;
    float peak_;
    std::uint64_t key_ = 0;
    bool looked_ = false;
    bool rendered_ = false;
    std::optional<ScoreRender> render_;
    std::shared_ptr<const AudioClip> clip_;
};

}  // namespace engine
