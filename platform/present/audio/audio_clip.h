// A sound in memory: interleaved stereo PCM at 44.1 kHz, kept as float samples in
// [-1, 1], with a name and a length in seconds. Clips are shared and immutable once
// made; the mixer keeps its own 16-bit copy, made the first time a clip is played.
#pragma once

#include <cstdint>
#include <memory>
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

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    size_t frames() const { return samples_.size() / kChannels; }
    float length() const { return float(frames()) / float(kFrequency); }
    bool empty() const { return samples_.empty(); }

    // The mixer's copy of this clip (opaque here; see audio.cpp).
    std::shared_ptr<void>& deviceData() const { return deviceData_; }

private:
    AudioClip(std::string name, std::vector<float> samples)
        : name_(std::move(name)), samples_(std::move(samples)) {}

    std::string name_;
    std::vector<float> samples_;
    mutable std::shared_ptr<void> deviceData_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace present
