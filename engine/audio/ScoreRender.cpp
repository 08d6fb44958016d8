#include "engine/audio/ScoreRender.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {
// Longer than the largest reverb's tail (about three seconds to fall by 60 dB), so the
// loop's end reaches its start as if it had gone round forever.
constexpr float kReverbPrimeSeconds = 10.0f;
}  // namespace

ScoreRender::ScoreRender(const Sequencer& score)
    : score_(score), dry_(score.LoopFrames(), 0.0f), send_(dry_.size(), 0.0f) {}

ScoreRender::ScoreRender(const Sequencer& score, std::string name, float peak)
    : ScoreRender(score) {
    levelled_ = true;
    name_ = std::move(name);
    peak_ = peak;
}

void ScoreRender::AfterNotes() {
    if (anySend_)
        stage_ = Stage::Prime;
    else
        stage_ = levelled_ ? Stage::Level : Stage::Done;
}

bool ScoreRender::Step() {
    switch (stage_) {
        case Stage::Notes: {
            const std::vector<NoteEvent>& notes = score_.Notes();
            if (note_ < notes.size()) {
                anySend_ = score_.MixNote(notes[note_], rendered_, dry_, send_) || anySend_;
                ++note_;
            }
            if (note_ >= notes.size()) {
                rendered_.clear();
                AfterNotes();
            }
            break;
        }
        case Stage::Prime:
            // The send is reverberated as a loop: its end goes in first, so the tail that
            // rings past the end reaches the start (as Synth::ProcessLooped does).
            prime_ = std::min(score_.synth_.Frames(kReverbPrimeSeconds), send_.size());
            primed_.assign(send_.end() - static_cast<std::ptrdiff_t>(prime_), send_.end());
            primed_.insert(primed_.end(), send_.begin(), send_.end());
            wet_.assign(primed_.size(), 0.0f);
            pass_ = 0;
            stage_ = Stage::Reverb;
            break;
        case Stage::Reverb:
            score_.synth_.ReverbPass(pass_, primed_, wet_, score_.reverbSize_,
                                     score_.reverbDamping_);
            if (++pass_ == Synth::kReverbPasses)
                stage_ = Stage::Mix;
            break;
        case Stage::Mix:
            send_.assign(wet_.begin() + static_cast<std::ptrdiff_t>(prime_), wet_.end());
            Synth::MixInto(dry_, send_, 0);
            primed_ = Signal();
            wet_ = Signal();
            send_ = Signal();
            stage_ = levelled_ ? Stage::Level : Stage::Done;
            break;
        case Stage::Level:
            // A little louder than the ceiling, then bent under it: the odd drum transient
            // is rounded off instead of pulling the whole track down.
            Synth::Normalise(dry_, peak_ * 1.25f);
            Synth::SoftClip(dry_, peak_);
            clip_ = score_.synth_.MakeClip(std::move(name_), std::move(dry_));
            dry_ = Signal();
            stage_ = Stage::Done;
            break;
        case Stage::Done:
            break;
    }
    return Done();
}

Signal ScoreRender::TakeLoop() {
    return std::move(dry_);
}

}  // namespace engine
