// A sound in memory: interleaved stereo PCM at 44.1 kHz, kept as float samples in
// [-1, 1], with a name and a length in seconds. Clips are shared and immutable once
// made; the mixer keeps its own 16-bit copy, made the first time a clip is played.
// A deferred clip knows its length and makes its samples the first time they are
// asked for, so a game without an audio device (which only times its sounds) never
// makes them.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace present {

class AudioClip {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 2;

    // Interleaved stereo float samples (left, right, left, ...); an odd count loses
    // its last sample.
    static std::shared_ptr<const AudioClip> FromFloat(std::string name, std::vector<float> stereo);
    // Interleaved stereo signed 16-bit samples.
    static std::shared_ptr<const AudioClip> FromS16(std::string name,
                                                    std::span<const int16_t> stereo);
    // One channel, copied to both sides.
    static std::shared_ptr<const AudioClip> FromMono(std::string name, std::span<const float> mono);
    // `frames` long; `make` gives the interleaved stereo samples, called once at the
    // first samples(). What it gives is cut or padded with silence to that length.
    static std::shared_ptr<const AudioClip> Deferred(std::string name, size_t frames,
                                                     std::function<std::vector<float>()> make);

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const;
    // Whether the samples exist yet (false only for a deferred clip not yet played).
    // A deferred clip may be made on any thread; a samples() meanwhile waits for it.
    bool made() const { return made_.load(std::memory_order_acquire); }
    size_t frames() const { return frames_; }
    // The frames `make` gave before they were cut or padded to frames() (once made()).
    size_t madeFrames() const { return madeFrames_; }
    float length() const { return float(frames()) / float(kFrequency); }
    bool empty() const { return frames_ == 0; }

    // The mixer's copy of this clip (opaque here; see audio.cpp).
    std::shared_ptr<void>& deviceData() const { return deviceData_; }

private:
    AudioClip(std::string name, std::vector<float> samples)
        : name_(std::move(name)),
          samples_(std::move(samples)),
          frames_(samples_.size() / kChannels),
          madeFrames_(frames_),
          made_(true) {}
    AudioClip(std::string name, size_t frames, std::function<std::vector<float>()> make)
        : name_(std::move(name)), frames_(frames), make_(std::move(make)) {}

    std::string name_;
    mutable std::vector<float> samples_;
    size_t frames_ = 0;
    mutable size_t madeFrames_ = 0;
    mutable std::function<std::vector<float>()> make_;  // empty once made
    mutable std::once_flag once_;
    mutable std::atomic<bool> made_{false};
    mutable std::shared_ptr<void> deviceData_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace present
