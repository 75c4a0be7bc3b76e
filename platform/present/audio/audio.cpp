// The SDL_mixer side of the audio: device, channels, the 16-bit copies of clips.
// Only this file sees SDL.
#include "platform/present/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/present/audio/mixer.h"

namespace present {
namespace {

constexpr int kFirstChannels = 16;
constexpr int kMaxChannels = 64;
constexpr size_t kRecentCap = 64;

struct State {
    bool open = false;
    bool silentNoted = false;  // the "running silent" line is written once
    float listener = 1;
    uint64_t nextToken = 1;
    std::vector<uint64_t> owners;  // token of the voice on each channel, 0 when free
    std::vector<std::string> recent;
};

State& state() {
    static State s;
    return s;
}

void noteSilent(const char* reason) {
    State& s = state();
    if (s.silentNoted) return;
    s.silentNoted = true;
    engine::Log::Warn("Audio: no device ({}), running silent", reason);
}

int toMixVolume(float v) { return int(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }

// The mixer's copy of a clip; the chunk points into `pcm`, which it does not own.
struct ChunkData {
    std::vector<int16_t> pcm;
    Mix_Chunk* chunk = nullptr;
    ~ChunkData() {
        if (chunk) Mix_FreeChunk(chunk);  // also halts any channel still playing it
    }
};

Mix_Chunk* chunkOf(const AudioClip& clip) {
    auto& slot = clip.deviceData();
    if (slot) return static_cast<ChunkData*>(slot.get())->chunk;
    auto data = std::make_shared<ChunkData>();
    const auto& src = clip.samples();
    data->pcm.resize(src.size());
    for (size_t i = 0; i < src.size(); ++i)
        data->pcm[i] = int16_t(std::lround(std::clamp(src[i], -1.f, 1.f) * 32767.f));
    data->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(data->pcm.data()),
                                    Uint32(data->pcm.size() * sizeof(int16_t)));
    if (!data->chunk) {
        engine::Log::Warn("Audio: cannot make a chunk of '{}' ({})", clip.name(), Mix_GetError());
        return nullptr;
    }
    slot = data;
    return data->chunk;
}

// Picks a free channel (growing the set when all are busy), sets its volume, then
// starts the chunk, so the first samples are not heard at the channel's old level.
int playOnFreeChannel(Mix_Chunk* chunk, bool loop, float volume) {
    State& s = state();
    int ch = Mix_GroupAvailable(-1);
    if (ch < 0 && int(s.owners.size()) < kMaxChannels) {
        int grown = std::min(kMaxChannels, std::max(1, int(s.owners.size()) * 2));
        s.owners.resize(size_t(Mix_AllocateChannels(grown)), 0);
        ch = Mix_GroupAvailable(-1);
    }
    if (ch < 0 || size_t(ch) >= s.owners.size()) return -1;
    Mix_Volume(ch, toMixVolume(volume));
    return Mix_PlayChannel(ch, chunk, loop ? -1 : 0);
}

}  // namespace

bool Audio::Init() {
    State& s = state();
    if (s.open) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        s.silentNoted = false;
        noteSilent(SDL_GetError());
        return false;
    }
    // No format changes allowed: SDL converts, so our 16-bit stereo copies always fit.
    if (Mix_OpenAudioDevice(AudioClip::kFrequency, AUDIO_S16SYS, AudioClip::kChannels, 1024,
                            nullptr, 0) != 0) {
        s.silentNoted = false;
        noteSilent(Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    s.open = true;
    s.silentNoted = false;
    s.owners.assign(size_t(Mix_AllocateChannels(kFirstChannels)), 0);
    Mix_MasterVolume(toMixVolume(s.listener));
    engine::Log::Info("Audio: device open ({} Hz stereo, driver {})", AudioClip::kFrequency,
                      SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
    return true;
}

void Audio::Shutdown() {
    State& s = state();
    if (!s.open) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.open = false;
    s.owners.clear();
}

bool Audio::deviceOpen() { return state().open; }

const std::vector<std::string>& Audio::RecentPlays() { return state().recent; }
void Audio::ClearRecentPlays() { state().recent.clear(); }

float AudioListener::volume() { return state().listener; }

void AudioListener::SetVolume(float v) {
    State& s = state();
    s.listener = std::clamp(v, 0.f, 1.f);
    if (s.open) Mix_MasterVolume(toMixVolume(s.listener));
}

namespace mixer {

Voice Start(const AudioClip& clip, bool loop, float volume) {
    State& s = state();
    if (!s.open) {
        noteSilent("not started");
        return {};
    }
    if (clip.empty()) return {};
    Mix_Chunk* chunk = chunkOf(clip);
    if (!chunk) return {};
    int ch = playOnFreeChannel(chunk, loop, volume);
    if (ch < 0 || size_t(ch) >= s.owners.size()) return {};
    Voice v{ch, s.nextToken++};
    s.owners[size_t(ch)] = v.token;
    return v;
}

void SetVolume(const Voice& v, float volume) {
    State& s = state();
    if (s.open && v.channel >= 0 && size_t(v.channel) < s.owners.size() &&
        s.owners[size_t(v.channel)] == v.token)
        Mix_Volume(v.channel, toMixVolume(volume));
}

void Stop(const Voice& v) {
    State& s = state();
    if (!s.open || v.channel < 0 || size_t(v.channel) >= s.owners.size()) return;
    if (s.owners[size_t(v.channel)] != v.token) return;
    Mix_HaltChannel(v.channel);
    s.owners[size_t(v.channel)] = 0;
}

void NotePlayed(const std::string& clipName) {
    auto& r = state().recent;
    if (r.size() >= kRecentCap) r.erase(r.begin());
    r.push_back(clipName);
}

}  // namespace mixer
}  // namespace present
