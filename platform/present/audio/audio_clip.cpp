// Construction of clips from the PCM layouts the game produces.
#include "platform/present/audio/audio_clip.h"

#include <algorithm>

namespace present {

AudioClipPtr AudioClip::FromFloat(std::string name, std::vector<float> stereo) {
    if (stereo.size() % kChannels) stereo.pop_back();
    for (float& s : stereo) s = std::clamp(s, -1.f, 1.f);
    return AudioClipPtr(new AudioClip(std::move(name), std::move(stereo)));
}

AudioClipPtr AudioClip::FromS16(std::string name, std::span<const int16_t> stereo) {
    std::vector<float> out(stereo.size() - stereo.size() % kChannels);
    for (size_t i = 0; i < out.size(); ++i) out[i] = float(stereo[i]) / 32768.f;
    return AudioClipPtr(new AudioClip(std::move(name), std::move(out)));
}

AudioClipPtr AudioClip::FromMono(std::string name, std::span<const float> mono) {
    std::vector<float> out(mono.size() * kChannels);
    for (size_t i = 0; i < mono.size(); ++i)
        out[2 * i] = out[2 * i + 1] = std::clamp(mono[i], -1.f, 1.f);
    return AudioClipPtr(new AudioClip(std::move(name), std::move(out)));
}

}  // namespace present
