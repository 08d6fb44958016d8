#pragma once
// A sound held in memory: mono float samples in [-1, 1] at a fixed sample rate.
// Clips are immutable once made and shared between the voices that play them.
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kDefaultSampleRate = 44100;

    AudioClip(std::string name, std::vector<float> samples, int sampleRate = kDefaultSampleRate);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    const std::vector<float>& Samples() const { return samples_; }
    std::size_t FrameCount() const { return samples_.size(); }
    // Length in seconds.
    float Duration() const;
    // Largest absolute sample value.
    float Peak() const;

private:
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_;
};

}  // namespace engine
