#pragma once
// A score rendered a slice at a time: each Step mixes one note, runs one pass of the
// reverb, or does one of the closing steps. Sequencer::RenderLoop and RenderClip are a
// render run to its end, so one spread over frames (where there is no thread to give it
// to, as in the browser) gives the very same samples.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/audio/Sequencer.h"

namespace engine {

class ScoreRender {
public:
    // The bare loop, as RenderLoop gives it. The score must outlive the render.
    explicit ScoreRender(const Sequencer& score);
    // The levelled clip, as RenderClip gives it.
    ScoreRender(const Sequencer& score, std::string name, float peak);

    // One slice; true once the render is finished (and from then on).
    bool Step();
    bool Done() const { return stage_ == Stage::Done; }
    // Of a finished loop render: the loop (taken out of the render).
    Signal TakeLoop();
    // Of a finished clip render: the clip.
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }

private:
    enum class Stage { Notes, Prime, Reverb, Mix, Level, Done };

    void AfterNotes();

    const Sequencer& score_;
    bool levelled_ = false;
    std::string name_;
    float peak_ = 1.0f;
    Stage stage_ = Stage::Notes;
    std::size_t note_ = 0;
    int pass_ = 0;
    bool anySend_ = false;
    Sequencer::NoteRenders rendered_;
    Signal dry_;
    Signal send_;
    std::size_t prime_ = 0;
    Signal primed_;
    Signal wet_;
    std::shared_ptr<const AudioClip> clip_;
};

}  // namespace engine
