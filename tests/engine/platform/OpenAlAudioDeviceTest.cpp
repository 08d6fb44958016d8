/*
 * Plays synthesised tones through the OpenAL device and judges the result by the samples that come
 * out. Most tests use a loopback device, where time advances only as frames are rendered, so
 * levels and playback positions can be predicted exactly. The last test goes through the normal
 * open path in a child process, has OpenAL Soft write a wave file, and parses that file in the
 * parent.
 */
#include "engine/platform/OpenAlAudioDevice.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Synth.h"

namespace engine {
namespace {

// Shared by the synthesiser, the loopback device and the arithmetic on rendered frames. The
// frequency written to the wave configuration below has to stay equal to it, because the expected
// sample count is derived from this constant.
constexpr int kRate = 44100;

// The gain of 0.5 leaves a sine with an RMS of about 0.35, far above the 0.05 that the tests take
// as audible.
std::shared_ptr<const AudioClip> ToneClip(float seconds, float hz = 440.0f) {
    const Synth synth(kRate);
    Signal tone = synth.Tone(Waveform::Sine, hz, seconds);
    Synth::Gain(tone, 0.5f);
    return synth.MakeClip("Tone", std::move(tone));
}

struct Loudness {
    float left = 0.0f;
    float right = 0.0f;
};

// RMS per channel of interleaved stereo, from `skip` frames on.
Loudness Measure(const std::vector<float>& stereo, std::size_t skip = 0) {
    double left = 0.0;
    double right = 0.0;
    std::size_t frames = 0;
    // The skip counts frames, so it is doubled to index interleaved samples. The i + 1 test
    // ignores a lone sample at the end.
    for (std::size_t i = skip * 2; i + 1 < stereo.size(); i += 2, ++frames) {
        left += static_cast<double>(stereo[i]) * stereo[i];
        right += static_cast<double>(stereo[i + 1]) * stereo[i + 1];
    }
    // An empty buffer, or one no longer than the skip, reports silence instead of dividing by
    // zero.
    if (frames == 0)
        return {};
    return {static_cast<float>(std::sqrt(left / frames)),
            static_cast<float>(std::sqrt(right / frames))};
}

VoiceParams Placed(glm::vec3 position) {
    VoiceParams p;
    p.spatial = true;
    p.spatialBlend = 1.0f;
    p.position = position;
    // Doppler is off, so a placed voice plays at its normal pace unless a test turns it on.
    p.dopplerLevel = 0.0f;
    return p;
}

class OpenAlLoopbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        device = OpenAlAudioDevice::OpenLoopback(kRate);
        if (!device)
            GTEST_SKIP() << "this OpenAL has no loopback device (ALC_SOFT_loopback)";
    }

    // What the listener hears over the next `seconds`, past the first few milliseconds.
    Loudness Listen(float seconds) {
        // Rendering is also what moves playback on, so each call uses up that much of the clip.
        // The 256 skipped frames are about 6 ms at 44100 Hz.
        return Measure(device->RenderLoopback(static_cast<int>(seconds * kRate)), 256);
    }

    std::unique_ptr<OpenAlAudioDevice> device;
};

TEST_F(OpenAlLoopbackTest, VoicesArePannedAndSilencedAsAsked) {
    enum class Heard { Centred, Right, Left, Silent };
    // A position well off to the side would pan the voice if the blend of 0 were not respected.
    VoiceParams flatButPlaced = Placed({10.0f, 0.0f, 0.0f});
    flatButPlaced.spatialBlend = 0.0f;
    VoiceParams muted = Placed({3.0f, 0.0f, 0.0f});
    muted.muted = true;
    VoiceParams farAway = Placed({150.0f, 0.0f, 0.0f});
    VoiceParams quiet;
    quiet.volume = 0.0f;
    struct Case {
        const char* name;
        VoiceParams params;
        glm::vec3 listenerForward;
        Heard heard;
    };
    const Case cases[] = {
        {"flat", VoiceParams{}, {0, 0, 1}, Heard::Centred},
        {"spatial blend 0 plays flat", flatButPlaced, {0, 0, 1}, Heard::Centred},
        {"placed at +x", Placed({5.0f, 0.0f, 0.0f}), {0, 0, 1}, Heard::Right},
        {"placed at -x", Placed({-5.0f, 0.0f, 0.0f}), {0, 0, 1}, Heard::Left},
        // Facing +x in a left-handed world, -z is on the right.
        {"turned listener", Placed({0.0f, 0.0f, -5.0f}), {1, 0, 0}, Heard::Right},
        {"muted", muted, {0, 0, 1}, Heard::Silent},
        {"volume 0", quiet, {0, 0, 1}, Heard::Silent},
        {"beyond the far distance", farAway, {0, 0, 1}, Heard::Silent},
    };
    // The clip outlasts the 0.2 s that each case listens for, so silence can't come from the tone
    // having ended.
    const auto clip = ToneClip(0.5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device->SetListener({}, c.listenerForward, {0, 1, 0}, {});
        const VoiceId voice = device->Play(clip, c.params);
        ASSERT_TRUE(voice);
        const Loudness heard = Listen(0.2f);
        device->Stop(voice);
        device->RenderLoopback(512);  // let the stop fade out before the next case
        switch (c.heard) {
            case Heard::Centred:
                EXPECT_GT(heard.left, 0.05f);
                // The tolerance is 2% of the left level, so it scales with the loudness of the
                // voice.
                EXPECT_NEAR(heard.left, heard.right, 0.02f * heard.left);
                break;
            case Heard::Right:
                EXPECT_GT(heard.right, 0.05f);
                EXPECT_GT(heard.right, 2.0f * heard.left);
                break;
            case Heard::Left:
                EXPECT_GT(heard.left, 0.05f);
                EXPECT_GT(heard.left, 2.0f * heard.right);
                break;
            case Heard::Silent:
                // Taking the louder channel means that both must be silent.
                EXPECT_LT(std::max(heard.left, heard.right), 1e-4f);
                break;
        }
    }
}

TEST_F(OpenAlLoopbackTest, LinearRollOffHalvesTheLevelHalfWayOut) {
    const auto clip = ToneClip(0.5f);
    // The source sits on +x, so the right channel carries the stronger signal. Each call stops its
    // voice and renders 512 frames so that nothing is left over for the next measurement.
    auto rightAt = [&](float x) {
        const VoiceId voice = device->Play(clip, Placed({x, 0.0f, 0.0f}));
        const float level = Listen(0.2f).right;
        device->Stop(voice);
        device->RenderLoopback(512);
        return level;
    };
    // Later levels are divided by this one, which cancels the tone's own amplitude and the
    // panning. It has to be audible first for the ratios to mean anything.
    const float near = rightAt(1.0f);
    ASSERT_GT(near, 0.05f);
    // The level is expected to fall in a straight line from full at distance 1 to nothing at 100.
    // At 50.5 that leaves 1 - 49.5 / 99 = 0.5, and at 10 it leaves 1 - 9 / 99, about 0.91.
    EXPECT_NEAR(rightAt(50.5f) / near, 0.5f, 0.03f);
    EXPECT_NEAR(rightAt(10.0f) / near, 1.0f - 9.0f / 99.0f, 0.03f);
}

TEST_F(OpenAlLoopbackTest, MutedMusicKeepsItsPlaceAndComesBack) {
    const auto clip = ToneClip(2.0f);
    VoiceParams music;
    music.loop = true;
    const VoiceId voice = device->Play(clip, music);
    EXPECT_GT(Listen(0.5f).left, 0.05f);
    music.muted = true;
    device->Update(voice, music);
    device->RenderLoopback(kRate / 20);  // the mixer fades gain changes over a few ms
    EXPECT_LT(Listen(0.45f).left, 1e-5f);
    // 0.5 s heard, 0.05 s of fading and 0.45 s muted add up to 1.0 s, so the clip kept running
    // while muted.
    EXPECT_NEAR(device->PlaybackPosition(voice), 1.0f, 0.02f);
    music.muted = false;
    device->Update(voice, music);
    EXPECT_GT(Listen(0.5f).left, 0.05f);
    device->RenderLoopback(kRate);
    // Round the end of the clip and on: a loop does not stop.
    EXPECT_TRUE(device->IsPlaying(voice));
    // By now 2.5 s have been rendered, and the 2 s clip has wrapped round to 0.5 s.
    EXPECT_NEAR(device->PlaybackPosition(voice), 0.5f, 0.02f);
}

TEST_F(OpenAlLoopbackTest, OneShotsEndPauseAndStop) {
    const auto clip = ToneClip(0.1f);
    const VoiceId shot = device->Play(clip, {});
    EXPECT_TRUE(device->IsPlaying(shot));
    // Renders 0.2 s, twice the length of the clip.
    device->RenderLoopback(kRate / 5);
    EXPECT_FALSE(device->IsPlaying(shot));
    // The ended voice must read the same before and after the device's housekeeping, and its id
    // must still be accepted.
    device->Tick();
    EXPECT_FALSE(device->IsPlaying(shot));
    EXPECT_FLOAT_EQ(device->PlaybackPosition(shot), 0.0f);

    const auto longer = ToneClip(1.0f);
    const VoiceId paused = device->Play(longer, {});
    device->RenderLoopback(kRate / 4);
    device->Pause(paused, true);
    EXPECT_LT(Listen(0.2f).left, 1e-3f);
    // A paused voice still counts as playing; only ending or stopping changes that.
    EXPECT_TRUE(device->IsPlaying(paused));
    // The position stays at the 0.25 s rendered before the pause, although 0.2 s more have gone
    // by.
    EXPECT_NEAR(device->PlaybackPosition(paused), 0.25f, 0.02f);
    device->Pause(paused, false);
    EXPECT_GT(Listen(0.2f).left, 0.05f);
    device->Stop(paused);
    EXPECT_FALSE(device->IsPlaying(paused));
}

TEST_F(OpenAlLoopbackTest, PitchAndDopplerSetThePaceOfPlayback) {
    const auto clip = ToneClip(2.0f);
    VoiceParams faster;
    faster.pitch = 2.0f;
    // Coming straight at the listener at a tenth of the speed of sound.
    VoiceParams approaching = Placed({20.0f, 0.0f, 0.0f});
    approaching.velocity = {-34.33f, 0.0f, 0.0f};
    approaching.dopplerLevel = 1.0f;
    VoiceParams noDoppler = approaching;
    noDoppler.dopplerLevel = 0.0f;
    struct Case {
        const char* name;
        VoiceParams params;
        float position;  // after half a second
    };
    // Half a second is rendered in each case, so the position reached shows the playback rate. The
    // approaching source gives 343.3 / (343.3 - 34.33) = 1.11 times the normal pace, or about
    // 0.556 s.
    const Case cases[] = {
        {"normal", VoiceParams{}, 0.5f},
        {"pitch 2", faster, 1.0f},
        {"approaching", approaching, 0.5f * 343.3f / (343.3f - 34.33f)},
        {"doppler level 0", noDoppler, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const VoiceId voice = device->Play(clip, c.params);
        device->RenderLoopback(kRate / 2);
        EXPECT_NEAR(device->PlaybackPosition(voice), c.position, 0.01f);
        device->Stop(voice);
    }
}

TEST_F(OpenAlLoopbackTest, ManyOneShotsNeverTakeTheMusicsVoice) {
    VoiceParams music;
    music.loop = true;
    const VoiceId track = device->Play(ToneClip(1.0f, 220.0f), music);
    const auto shot = ToneClip(0.5f);
    // Nothing is rendered inside the loop, so no shot can finish and free its voice. Starting
    // three times the limit forces voices to be reused, and each Play must still succeed.
    for (int i = 0; i < 3 * OpenAlAudioDevice::kMaxVoices; ++i) {
        ASSERT_TRUE(device->Play(shot, {})) << i;
    }
    EXPECT_TRUE(device->IsPlaying(track));
    // One second lets the 0.5 s shots run out, so the tick has ended voices to deal with while the
    // looping track has to survive.
    device->RenderLoopback(kRate);
    device->Tick();
    EXPECT_TRUE(device->IsPlaying(track));
}

// The real device path, with OpenAL Soft's wave writer as the sound card: what it writes
// is what a player would have heard. OpenAL reads its configuration once per process, so
// the playing happens in a fresh child process (gtest's thread-safe death-test style
// re-runs this test alone) and the parent checks the file.
constexpr int kNoWaveDevice = 3;
// These exit codes let the parent tell a wave writer that would not open, which skips the test,
// from a clip that never finished, which fails it.
constexpr int kPlaybackStuck = 4;

// The child runs the test again from the top under another process id. Passing the base through
// the environment makes both processes name the same files.
std::string ProbeBase() {
    constexpr const char* kVariable = "QUADRANT_WAVE_PROBE_BASE";
    if (const char* inherited = std::getenv(kVariable))
        return inherited;
    const std::string base =
        ::testing::TempDir() + "quadrant_wave_probe_" + std::to_string(getpid());
    setenv(kVariable, base.c_str(), 1);
    return base;
}

[[noreturn]] void PlayThroughWaveBackend(const std::string& config) {
    // This has to be set before the device is opened, since the configuration is read only once.
    setenv("ALSOFT_CONF", config.c_str(), 1);
    auto device = OpenAlAudioDevice::Open();
    if (!device)
        std::_Exit(kNoWaveDevice);
    const VoiceId voice = device->Play(ToneClip(0.2f), {});
    // The wave writer mixes in real time; wait for it to play the clip out.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (device->IsPlaying(voice) && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::yield();
    }
    // Read before the device goes away, because the voice can't be queried afterwards.
    const bool finished = !device->IsPlaying(voice);
    device.reset();  // closing the device completes the file
    // _Exit runs no destructors, so the device had to be closed explicitly above.
    std::_Exit(finished ? 0 : kPlaybackStuck);
}

// The zero defaults double as the result for a file that could not be read.
struct WavData {
    int channels = 0;
    int bits = 0;
    std::vector<std::int16_t> samples;
};

WavData ReadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WavData wav;
    // WAV numbers are little-endian, so the highest byte is taken first and shifted up. The bytes
    // 44 AC 00 00 give 0xAC44, which is 44100.
    auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8u) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    auto u16 = [&](std::size_t at) {
        return static_cast<int>(static_cast<unsigned char>(bytes[at]) |
                                (static_cast<unsigned char>(bytes[at + 1]) << 8u));
    };
    if (bytes.size() < 12 || std::string(bytes.data(), 4) != "RIFF")
        return wav;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(bytes.data() + at, 4);
        // A chunk that claims more than the file holds is cut to what is left. The loop condition
        // keeps the subtraction from wrapping below zero.
        const std::size_t size = std::min<std::size_t>(u32(at + 4), bytes.size() - at - 8);
        if (id == "fmt ") {
            // The chunk body starts 8 bytes in, after the id and size. Channels are at body offset
            // 2 and bits per sample at 14.
            wav.channels = u16(at + 10);
            wav.bits = u16(at + 22);
        } else if (id == "data") {
            for (std::size_t i = 0; i + 1 < size; i += 2) {
                wav.samples.push_back(static_cast<std::int16_t>(u16(at + 8 + i)));
            }
        }
        // RIFF pads chunks to an even length, so a 5-byte body advances 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1u);
    }
    return wav;
}

TEST(OpenAlWaveBackend, WritesNonSilentAudio) {
    const std::string base = ProbeBase();
    const std::string config = base + ".conf";
    const std::string output = base + ".wav";
    {
        // The inner scope closes the stream, so the settings are on disk before the child reads
        // them.
        std::ofstream conf(config);
        conf << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\nfrequency = "
                "44100\n"
             << "[wave]\nfile = " << output << "\n";
    }
    // An output file left by an earlier run must not be mistaken for this one's.
    std::remove(output.c_str());

    GTEST_FLAG_SET(death_test_style, "threadsafe");
    int status = -1;
    // The predicate accepts any ending and keeps the raw wait status, so that the checks below can
    // choose between failing and skipping.
    EXPECT_EXIT(
        PlayThroughWaveBackend(config),
        [&status](int exitStatus) {
            status = exitStatus;
            return true;
        },
        "");
    std::remove(config.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << "the playing process crashed";
    if (WEXITSTATUS(status) == kNoWaveDevice) {
        GTEST_SKIP() << "OpenAL Soft could not open its wave writer";
    }
    ASSERT_EQ(WEXITSTATUS(status), 0) << "the clip never finished playing";

    const WavData wav = ReadWav(output);
    std::remove(output.c_str());
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.bits, 16);
    // 0.2 s of stereo at least; the writer adds its own buffering around it.
    ASSERT_GE(wav.samples.size(), static_cast<std::size_t>(0.2 * kRate * 2));
    int loudest = 0;
    std::size_t audible = 0;
    for (std::int16_t s : wav.samples) {
        loudest = std::max(loudest, std::abs(static_cast<int>(s)));
        if (std::abs(static_cast<int>(s)) > 1000)
            ++audible;
    }
    // A half-scale tone, flat and centred: both channels well above the noise floor.
    EXPECT_GT(loudest, 8000);
    // 4410 samples are a quarter of the clip's 17640, which leaves room for those near the sine's
    // zero crossings.
    EXPECT_GT(audible, static_cast<std::size_t>(0.1 * kRate));
}

}  // namespace
}  // namespace engine
