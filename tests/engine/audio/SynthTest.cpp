/*
 * Tests the synthesiser by measuring the signals it makes: pitch, loudness, envelope levels and
 * the timing of echoes. Two helpers estimate pitch, one by counting zero crossings for plain waves
 * and one by autocorrelation for plucked strings. Constant signals, single impulses and ramps
 * serve as inputs where the output can then be read directly as an envelope, an echo pattern or a
 * transfer curve. The last test compares looped processing with a long repeated signal.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace engine {
namespace {

constexpr int kRate = AudioClip::kDefaultSampleRate;

// Upward zero crossings per second: the pitch of a plain periodic signal.
float MeasuredHz(const Signal& s) {
    int crossings = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        // Testing below zero and then at or above it counts each cycle once, even when a sample is
        // exactly 0. The count is whole, so a signal of 0.25 s can only be measured in steps of 4
        // Hz.
        if (s[i - 1] < 0.0f && s[i] >= 0.0f)
            ++crossings;
    }
    return static_cast<float>(crossings) * kRate / static_cast<float>(s.size());
}

// The strongest period by autocorrelation, for signals rich in harmonics.
float AutocorrelationHz(const Signal& s, float minHz, float maxHz) {
    // A high pitch has a short period, so the highest frequency gives the shortest lag to try.
    const auto shortest = static_cast<std::size_t>(kRate / maxHz);
    const auto longest = static_cast<std::size_t>(kRate / minHz);
    std::size_t best = shortest;
    double bestScore = -1e30;
    for (std::size_t lag = shortest; lag <= longest; ++lag) {
        double score = 0.0;
        // The sum is not scaled for its length, and longer lags add up fewer products. That
        // favours one period over two, which would match a steady signal just as well.
        for (std::size_t i = 0; i + lag < s.size(); ++i)
            score += s[i] * s[i + lag];
        // On a tie the shorter lag, and so the higher pitch, is kept.
        if (score > bestScore) {
            bestScore = score;
            best = lag;
        }
    }
    return static_cast<float>(kRate) / static_cast<float>(best);
}

float RmsOfSine(const Synth& synth, float hz, const std::function<void(Signal&)>& filter) {
    Signal s = synth.Tone(Waveform::Sine, hz, 0.5f);
    filter(s);
    // Skip the filter's settling at the start.
    return Synth::Rms(Signal(s.begin() + static_cast<std::ptrdiff_t>(s.size() / 2), s.end()));
}

TEST(SynthGenerators, SameInputsGiveTheSameSamplesAndSeedsChangeNoise) {
    const Synth synth;
    struct Case {
        std::string name;
        std::function<Signal(std::uint32_t)> make;
    };
    // These generators take a seed: the same seed must give identical samples and another seed
    // different ones.
    const std::vector<Case> cases{
        {"noise", [&](std::uint32_t seed) { return synth.Noise(0.2f, seed); }},
        {"noise tone",
         [&](std::uint32_t seed) { return synth.Tone(Waveform::Noise, Pitch{}, 0.2f, seed); }},
        {"pluck", [&](std::uint32_t seed) { return synth.Pluck(220.0f, 0.3f, 0.5f, 1.0f, seed); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Signal a = c.make(7);
        EXPECT_EQ(a, c.make(7));
        EXPECT_NE(a, c.make(8));
        EXPECT_GT(Synth::Rms(a), 0.05f);
        EXPECT_LE(Synth::Peak(a), 1.5f);
    }
    EXPECT_EQ(synth.Tone(Waveform::Saw, Pitch{100.0f, 900.0f}, 0.3f),
              synth.Tone(Waveform::Saw, Pitch{100.0f, 900.0f}, 0.3f));
}

TEST(SynthGenerators, OscillatorsPlayTheirPitchWithinRange) {
    const Synth synth;
    for (Waveform wave : {Waveform::Sine, Waveform::Square, Waveform::Saw, Waveform::Triangle}) {
        SCOPED_TRACE(static_cast<int>(wave));
        const Signal s = synth.Tone(wave, 441.0f, 1.0f);
        ASSERT_EQ(s.size(), static_cast<std::size_t>(kRate));
        EXPECT_NEAR(MeasuredHz(s), 441.0f, 2.0f);
        EXPECT_LE(Synth::Peak(s), 1.2f);  // band-limiting may overshoot a little
        // A triangle or saw of full height has an RMS of about 0.577, the lowest of the four
        // shapes, so 0.5 suits them all.
        EXPECT_GT(Synth::Rms(s), 0.5f);
        // Every shape starts near silence so a tone does not begin with a jump.
        EXPECT_LT(std::abs(s[0]), 0.05f) << "first sample " << s[0];
    }
}

TEST(SynthGenerators, ExponentialSweepGlidesThroughTheGeometricMean) {
    const Synth synth;
    const Signal s = synth.Tone(Waveform::Sine, Pitch{200.0f, 800.0f}, 2.0f);
    // A quarter is 0.5 s. The first window covers 0 to 0.25 s and the middle one 0.875 to 1.125 s,
    // centred on half time, where the pitch is sqrt(200 * 800) = 400 Hz.
    const std::size_t quarter = s.size() / 4;
    const Signal start(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(quarter / 2));
    const Signal middle(s.begin() + static_cast<std::ptrdiff_t>(2 * quarter - quarter / 4),
                        s.begin() + static_cast<std::ptrdiff_t>(2 * quarter + quarter / 4));
    // The first quarter second centres on t = 0.125 s, a sixteenth of the way up.
    EXPECT_NEAR(MeasuredHz(start), 200.0f * std::pow(4.0f, 0.0625f), 12.0f);
    EXPECT_NEAR(MeasuredHz(middle), 400.0f, 15.0f);
}

TEST(SynthGenerators, PluckIsTunedAndDiesAway) {
    const Synth synth;
    const Signal s = synth.Pluck(220.0f, 2.0f, 1.0f, 1.0f, 3);
    // Past the noisy attack the string rings at its pitch.
    const Signal ring(s.begin() + kRate / 10, s.begin() + kRate / 2);
    // The range also holds 110 Hz, whose period is two turns of the string, so the helper has to
    // settle on the shorter one. Lags are whole samples, and the tolerance leaves room for that
    // rounding.
    EXPECT_NEAR(AutocorrelationHz(ring, 100.0f, 400.0f), 220.0f, 3.0f);
    // The last half second of the two must have fallen below a hundredth of the peak.
    const Signal late(s.begin() + static_cast<std::ptrdiff_t>(kRate * 1.5), s.end());
    EXPECT_LT(Synth::Peak(late), Synth::Peak(s) * 0.01f);
}

TEST(SynthEnvelopes, AdsrPassesItsCornersAndEndsSilent) {
    const Adsr adsr{0.1f, 0.2f, 0.5f, 0.4f};
    struct Point {
        float gate, t, level;
    };
    // With the gate at 1 s the level rises to 1 by 0.1 s, falls to 0.5 by 0.3 s, holds, and then
    // releases over 0.4 s: at 1.2 s half the release is over, which leaves 0.25. With a gate of
    // 0.05 s the attack only reaches 0.5, and 0.2 s later half of that is left.
    const Point points[] = {
        {1.0f, 0.0f, 0.0f},
        {1.0f, 0.05f, 0.5f},
        {1.0f, 0.1f, 1.0f},
        {1.0f, 0.2f, 0.75f},
        {1.0f, 0.3f, 0.5f},
        {1.0f, 0.9f, 0.5f},
        {1.0f, 1.2f, 0.25f},
        {1.0f, 1.4f, 0.0f},
        {1.0f, 3.0f, 0.0f},
        // A gate shorter than the attack releases from where the level had got to.
        {0.05f, 0.05f, 0.5f},
        {0.05f, 0.25f, 0.25f},
    };
    for (const Point& p : points) {
        EXPECT_NEAR(Synth::AdsrLevel(adsr, p.gate, p.t), p.level, 1e-4f)
            << "gate " << p.gate << " t " << p.t;
    }
}

TEST(SynthEnvelopes, ApplyAdsrFollowsTheLevelsSampleBySample) {
    const Synth synth;
    // The attack ends at 0.03 s and the decay at 0.13 s, so the first gate closes during the
    // attack and the other two during the sustain.
    for (float gate : {0.02f, 0.15f, 0.5f}) {
        SCOPED_TRACE(gate);
        const Adsr adsr{0.03f, 0.1f, 0.6f, 0.2f};
        // A signal of ones turns into the envelope itself. The extra 0.1 s lies past the release,
        // where the last sample must be exactly 0.
        Signal ones(synth.Frames(gate + adsr.release + 0.1f), 1.0f);
        synth.ApplyAdsr(ones, adsr, gate);
        for (std::size_t i = 0; i < ones.size(); i += 37) {
            ASSERT_NEAR(ones[i], Synth::AdsrLevel(adsr, gate, synth.Seconds(i)), 2e-3f) << i;
        }
        EXPECT_EQ(ones.back(), 0.0f);
    }
}

TEST(SynthEnvelopes, DecayFallsSixtyDecibelsInItsTime) {
    const Synth synth;
    Signal ones(synth.Frames(1.0f), 1.0f);
    synth.ApplyDecay(ones, 0.01f, 0.5f);
    EXPECT_NEAR(ones[synth.Frames(0.01f) + 1], 1.0f, 1e-3f);
    // Sixty decibels is a factor of 1000 in level, reached 0.5 s after the 0.01 s attack has
    // ended.
    EXPECT_NEAR(ones[synth.Frames(0.51f)], 0.001f, 2e-4f);
    EXPECT_LT(ones[synth.Frames(0.005f)], 0.6f);  // still rising in the attack
}

TEST(SynthFilters, LowPassKeepsLowsAndCutsHighsAndHighPassTheReverse) {
    const Synth synth;
    auto lowPass = [&](Signal& s) { synth.LowPass(s, 500.0f); };
    auto highPass = [&](Signal& s) { synth.HighPass(s, 2000.0f); };
    // The RMS of a sine of height 1, the level before filtering that the limits below are
    // fractions of.
    const float sineRms = std::sqrt(0.5f);
    EXPECT_GT(RmsOfSine(synth, 100.0f, lowPass), 0.95f * sineRms);
    EXPECT_LT(RmsOfSine(synth, 8000.0f, lowPass), 0.1f * sineRms);
    EXPECT_LT(RmsOfSine(synth, 100.0f, highPass), 0.1f * sineRms);
    EXPECT_GT(RmsOfSine(synth, 10000.0f, highPass), 0.9f * sineRms);

    // A constant signal has frequency 0, so a high-pass must bring it down to nothing.
    Signal dc(synth.Frames(0.2f), 0.5f);
    synth.HighPass(dc, 100.0f);
    EXPECT_LT(std::abs(dc.back()), 1e-3f);
}

TEST(SynthLevels, SoftClipLeavesQuietSamplesAndStaysUnderTheCeiling) {
    Signal s;
    for (int i = -200; i <= 200; ++i)
        s.push_back(static_cast<float>(i) / 100.0f);  // -2 .. 2
    const Signal before = s;
    Synth::SoftClip(s, 0.9f);
    for (std::size_t i = 0; i < s.size(); ++i) {
        EXPECT_LT(std::abs(s[i]), 0.9f);
        if (std::abs(before[i]) <= 0.63f) {
            // Samples up to 0.63, which is 0.7 of the ceiling, must come back bit for bit.
            EXPECT_EQ(s[i], before[i]);  // under the knee
        }
        if (i > 0) {
            // Strictly rising output shows that even inputs near 2 are squeezed and not cut flat
            // at the ceiling.
            EXPECT_GT(s[i], s[i - 1]);  // still rising: no folding back
        }
    }
    Signal quiet{0.1f, -0.4f, 0.2f};
    // The peak is taken without its sign: -0.4 is the largest, so everything is scaled by 0.8 /
    // 0.4 = 2.
    Synth::Normalise(quiet, 0.8f);
    EXPECT_FLOAT_EQ(Synth::Peak(quiet), 0.8f);
    EXPECT_FLOAT_EQ(quiet[0], 0.2f);
}

TEST(SynthMixing, MixIntoGrowsTheTargetAndAddsAtTheOffset) {
    Signal dst{1.0f, 1.0f};
    // From index 1 on, half of each source sample is added: 1 + 0.5, then 0 + 1 and 0 + 1.5 in the
    // two samples the target grows by.
    Synth::MixInto(dst, Signal{1.0f, 2.0f, 3.0f}, 1, 0.5f);
    EXPECT_EQ(dst, (Signal{1.0f, 1.5f, 1.0f, 1.5f}));
}

TEST(SynthEffects, EchoRepeatsAtTheDelayWithFeedback) {
    const Synth synth;
    Signal s(synth.Frames(1.0f), 0.0f);
    // With a single impulse each echo stands alone: the first has the wet level 0.8 and the second
    // that times the feedback, 0.4. The sample next to it stays 0, so echoes are not smeared.
    s[0] = 1.0f;
    synth.Echo(s, 0.25f, 0.5f, 0.8f);
    const std::size_t d = synth.Frames(0.25f);
    EXPECT_FLOAT_EQ(s[d], 0.8f);
    EXPECT_FLOAT_EQ(s[2 * d], 0.4f);
    EXPECT_FLOAT_EQ(s[2 * d + 1], 0.0f);
}

TEST(SynthEffects, ReverbTailOutlastsTheSoundAndDecays) {
    const Synth synth;
    Signal s(synth.Frames(3.0f), 0.0f);
    const Signal burst = synth.Noise(0.05f, 5);
    Synth::MixInto(s, burst, 0);
    const Signal wet = synth.ReverbWet(s, 0.5f, 0.5f);
    // Loudness of the wet signal between two times in seconds. The signal must reach as far as the
    // later time, which the 3 s input is sized for.
    auto window = [&](float from, float to) {
        return Synth::Rms(Signal(wet.begin() + static_cast<std::ptrdiff_t>(synth.Frames(from)),
                                 wet.begin() + static_cast<std::ptrdiff_t>(synth.Frames(to))));
    };
    // The burst ends at 0.05 s, so whatever sounds from 0.1 s on is the reverb's own tail.
    EXPECT_GT(window(0.1f, 0.3f), 1e-3f);
    EXPECT_LT(window(2.5f, 3.0f), window(0.1f, 0.3f) * 0.05f);
}

// An effect run on a loop must join its end to its start: the result is the same as the
// steady state of the loop played over and over.
TEST(SynthEffects, ProcessLoopedCarriesTheTailRoundTheSeam) {
    const Synth synth;
    Signal loop(synth.Frames(1.0f), 0.0f);
    // The burst fills the last 0.05 s, so its first echo falls 0.05 to 0.1 s into the next round
    // and would be lost without wrapping.
    Synth::MixInto(loop, synth.Noise(0.05f, 9), loop.size() - synth.Frames(0.05f));  // at the end

    Signal steady;
    // Each 1 s pass gives the echo ten repeats at feedback 0.3, which leaves about 0.3^10, or
    // 6e-6. By the fourth pass the signal has settled.
    for (int i = 0; i < 4; ++i)
        steady.insert(steady.end(), loop.begin(), loop.end());
    synth.Echo(steady, 0.1f, 0.3f, 1.0f);

    Synth::ProcessLooped(loop, [&](Signal& s) { synth.Echo(s, 0.1f, 0.3f, 1.0f); });
    const Signal lastPass(steady.end() - static_cast<std::ptrdiff_t>(loop.size()), steady.end());
    // The sizes are checked first because the loop below indexes both signals together.
    ASSERT_EQ(loop.size(), lastPass.size());
    float worst = 0.0f;
    for (std::size_t i = 0; i < loop.size(); ++i)
        worst = std::max(worst, std::abs(loop[i] - lastPass[i]));
    EXPECT_LT(worst, 1e-4f);
    // The echo of the burst at the end is heard at the start.
    EXPECT_GT(Synth::Peak(Signal(loop.begin(),
                                 loop.begin() + static_cast<std::ptrdiff_t>(synth.Frames(0.12f)))),
              0.1f);
}

}  // namespace
}  // namespace engine
