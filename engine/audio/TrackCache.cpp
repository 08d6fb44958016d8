/*
 * Keeps rendered clips on disk and hands one back only when its header, key and hash all agree.
 * Store lays header, samples and hash into one string and writes it atomically; Load takes the
 * same layout apart by fixed offsets, so the two must change together. LoadOrRenderTrack drives a
 * TrackRender to its end, which calls TrackKey, Load and, after a render, Store.
 */
#include "engine/audio/TrackCache.h"

#include <chrono>
#include <cstring>
#include <string_view>

#include "engine/audio/Sequencer.h"
#include "engine/audio/TrackRender.h"
#include "engine/core/Storage.h"

namespace engine {
namespace {

// File layout (native byte order; the cache never leaves the machine): the magic, the
// key, the sample rate, the frame count, the samples, then an FNV-1a hash of all of it.
constexpr char kMagic[8] = {'Q', 'D', 'T', 'R', 'A', 'C', 'K', '1'};
// 28 bytes. The fields are appended one by one without padding, so Load finds the key at 8, the
// rate at 16 and the frame count at 20.
constexpr std::size_t kHeaderBytes = sizeof kMagic + 8 + 4 + 8;

std::uint64_t Hash(std::string_view bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (const char c : bytes) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

template <class T>
void Put(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <class T>
T Get(const std::string& in, std::size_t at) {
    T value;
    // Copied rather than read through a cast pointer, because the offset need not suit T's
    // alignment: the 8-byte frame count sits at 20.
    std::memcpy(&value, in.data() + at, sizeof value);
    return value;
}

}  // namespace

std::filesystem::path TrackCache::PathOf(const std::string& name) const {
    return folder_ / (name + ".track");
}

std::shared_ptr<const AudioClip> TrackCache::Load(const std::string& name,
                                                  std::uint64_t key) const {
    const std::optional<std::string> file = ReadWholeFile(PathOf(name));
    // The size test comes first: it keeps memcmp and the Get calls inside the buffer and the
    // subtraction for body from wrapping below zero.
    if (!file || file->size() < kHeaderBytes + sizeof(std::uint64_t) ||
        std::memcmp(file->data(), kMagic, sizeof kMagic) != 0) {
        return nullptr;
    }
    const std::string& f = *file;
    const auto storedKey = Get<std::uint64_t>(f, sizeof kMagic);
    const auto rate = Get<std::int32_t>(f, sizeof kMagic + 8);
    const auto frames = Get<std::uint64_t>(f, sizeof kMagic + 12);
    const std::size_t body = f.size() - kHeaderBytes - sizeof(std::uint64_t);
    // Checking the count against the real size bounds the allocation below. With 100 frames of
    // 4-byte floats the file has 436 bytes, body is 436 - 28 - 8 = 400, and 400 / 4 gives 100
    // again.
    if (storedKey != key || rate <= 0 || body % sizeof(float) != 0 ||
        frames != body / sizeof(float)) {
        return nullptr;
    }
    const std::size_t hashed = f.size() - sizeof(std::uint64_t);
    if (Get<std::uint64_t>(f, hashed) != Hash(std::string_view(f).substr(0, hashed)))
        return nullptr;
    std::vector<float> samples(frames);
    std::memcpy(samples.data(), f.data() + kHeaderBytes, body);
    return std::make_shared<const AudioClip>(name, std::move(samples), rate);
}

bool TrackCache::Store(std::uint64_t key, const AudioClip& clip) const {
    std::string out;
    out.reserve(kHeaderBytes + clip.FrameCount() * sizeof(float) + sizeof(std::uint64_t));
    out.append(kMagic, sizeof kMagic);
    Put(out, key);
    Put(out, static_cast<std::int32_t>(clip.SampleRate()));
    Put(out, static_cast<std::uint64_t>(clip.FrameCount()));
    out.append(reinterpret_cast<const char*>(clip.Samples().data()),
               clip.FrameCount() * sizeof(float));
    // The argument is computed before Put appends, so the hash covers everything ahead of itself.
    Put(out, Hash(out));
    return AtomicWriteFile(PathOf(clip.Name()), out);
}

std::uint64_t TrackKey(const Sequencer& score, float peak) {
    std::string bytes;
    Put(bytes, score.Fingerprint());
    Put(bytes, peak);
    return Hash(bytes);
}

std::shared_ptr<const AudioClip> LoadOrRenderTrack(const TrackCache& cache, const std::string& name,
                                                   const Sequencer& score, float peak,
                                                   bool* rendered) {
    TrackRender render(cache, name, score, peak);
    // No elapsed time reaches this budget, so Step returns only when the clip is ready.
    while (!render.Step(std::chrono::nanoseconds::max())) {
    }
    if (rendered)
        *rendered = render.Rendered();
    return render.Clip();
}

}  // namespace engine
