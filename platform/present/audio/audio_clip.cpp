// Construction of clips from the PCM layouts the game produces.
#include "platform/present/audio/audio_clip.h"

#include <algorithm>

#include "platform/engine/log.h"

namespace present {

// Values outside [-1, 1] are clipped rather than rescaled, so one overshooting sample does not
// make the rest of the clip quieter.
AudioClipPtr AudioClip::FromFloat(std::string name, std::vector<float> stereo) {
    if (stereo.size() % kChannels) stereo.pop_back();
    for (float& s : stereo) s = std::clamp(s, -1.f, 1.f);
    return AudioClipPtr(new AudioClip(std::move(name), std::move(stereo)));
}

// Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1, so no clamp is needed
// here.
AudioClipPtr AudioClip::FromS16(std::string name, std::span<const int16_t> stereo) {
    std::vector<float> out(stereo.size() - stereo.size() % kChannels);
    for (size_t i = 0; i < out.size(); ++i) out[i] = float(stereo[i]) / 32768.f;
    return AudioClipPtr(new AudioClip(std::move(name), std::move(out)));
}

AudioClipPtr AudioClip::Deferred(std::string name, size_t frames, std::function<std::vector<float>()> make) {
    // With no maker the clip is empty and already made, whatever `frames` says, so samples() never
    // calls an empty function.
    if (!make) return AudioClipPtr(new AudioClip(std::move(name), std::vector<float>{}));
    return AudioClipPtr(new AudioClip(std::move(name), frames, std::move(make)));
}

const std::vector<float>& AudioClip::samples() const {
    if (made()) return samples_;
    std::call_once(once_, [this] {
        // Moved into a local so that whatever the maker captured is freed as soon as this block
        // ends.
        auto make = std::move(make_);
        make_ = nullptr;
        samples_ = make();
        madeFrames_ = samples_.size() / kChannels;  // reported by the mixer: the log is the main thread's
        samples_.resize(frames_ * kChannels, 0.f);
        for (float& s : samples_) s = std::clamp(s, -1.f, 1.f);
        // Stored last, with release order: a thread that sees made() return true then also sees
        // the finished samples and madeFrames_.
        made_.store(true, std::memory_order_release);
    });
    return samples_;
}

AudioClipPtr AudioClip::FromMono(std::string name, std::span<const float> mono) {
    std::vector<float> out(mono.size() * kChannels);
    for (size_t i = 0; i < mono.size(); ++i)
        out[2 * i] = out[2 * i + 1] = std::clamp(mono[i], -1.f, 1.f);
    return AudioClipPtr(new AudioClip(std::move(name), std::move(out)));
}

}  // namespace present
