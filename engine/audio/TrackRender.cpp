#include "engine/audio/TrackRender.h"

#include <utility>

namespace engine {

TrackRender::TrackRender(TrackCache cache, std::string name, Sequencer score, float peak)
    : cache_(std::move(cache)), name_(std::move(name)), score_(std::move(score)), peak_(peak) {}

bool TrackRender::Step(std::chrono::nanoseconds budget) {
    const auto start = std::chrono::steady_clock::now();
    while (!Done()) {
        Slice();
        if (std::chrono::steady_clock::now() - start >= budget)
            break;
    }
    return Done();
}

// The cache first; then the render, slice by slice; then, a slice of its own, the store.
void TrackRender::Slice() {
    if (!looked_) {
        looked_ = true;
        key_ = TrackKey(score_, peak_);
        clip_ = cache_.Load(name_, key_);
        if (!clip_)
            render_.emplace(score_, name_, peak_);
    } else if (!render_->Done()) {
        render_->Step();
    } else {
        clip_ = render_->Clip();
        render_.reset();
        cache_.Store(key_, *clip_);  // a cache that cannot be written only costs the next start
        rendered_ = true;
    }
}

}  // namespace engine
