// The SDL_mixer side of the audio: device, channels, the 16-bit copies of clips.
// Only this file sees SDL. SDL_mixer (with its codec libraries) is opened when the
// device is, so a start that opens the device after its first frame loads none of
// it before.
#include "platform/present/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/work_queue.h"
#include "platform/present/audio/mixer.h"
#include "platform/present/shared_library.h"

namespace present {
namespace {

constexpr int kFirstChannels = 16;
constexpr int kMaxChannels = 64;
constexpr size_t kRecentCap = 64;
// A voice that waits for the device or for its clip's samples.
constexpr int kPendingChannel = -2;

// The functions of SDL_mixer the game uses, found when the device is first opened.
struct MixApi {
    decltype(&Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_MasterVolume) MasterVolume = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_GroupAvailable) GroupAvailable = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
};

// Nothing when the library or one of its functions is missing (reason in `why`).
const MixApi* LoadMixer(std::string& why) {
    static SharedLibrary library("libSDL2_mixer-2.0.so.0");
    static MixApi api;
    static const bool ok = [] {
        bool all = true;
        all &= library.Bind(api.OpenAudioDevice, "Mix_OpenAudioDevice");
        all &= library.Bind(api.CloseAudio, "Mix_CloseAudio");
        all &= library.Bind(api.AllocateChannels, "Mix_AllocateChannels");
        all &= library.Bind(api.MasterVolume, "Mix_MasterVolume");
        all &= library.Bind(api.QuickLoad_RAW, "Mix_QuickLoad_RAW");
        all &= library.Bind(api.FreeChunk, "Mix_FreeChunk");
        all &= library.Bind(api.GroupAvailable, "Mix_GroupAvailable");
        all &= library.Bind(api.Volume, "Mix_Volume");
        all &= library.Bind(api.PlayChannelTimed, "Mix_PlayChannelTimed");
        all &= library.Bind(api.HaltChannel, "Mix_HaltChannel");
        return all;
    }();
    if (!ok) why = library.error();
    return ok ? &api : nullptr;
}

// Makes deferred clips on a thread of its own, so a loop that starts with a scene
// neither holds up the frame nor the device. The queue is never destroyed: the thread
// may still be busy with a clip when the program ends.
engine::WorkQueue<AudioClipPtr>& clipMaker() {
    static auto* maker = new engine::WorkQueue<AudioClipPtr>([](const AudioClipPtr& clip) { clip->samples(); });
    return *maker;
}

struct Pending {
    uint64_t token = 0;
    AudioClipPtr clip;
    bool loop = false;
    float volume = 1;
    bool queued = false;  // handed to the clip maker
};

// Set once SDL_mixer is loaded; a plain pointer, so chunks freed late in the program's
// exit still find it.
const MixApi* loadedMix = nullptr;

struct State {
    const MixApi* mix = nullptr;
    bool open = false;
    bool expected = false;     // a device is to be opened soon (Audio::Expect)
    bool silentNoted = false;  // the "running silent" line is written once
    float listener = 1;
    uint64_t nextToken = 1;
    std::vector<uint64_t> owners;  // token of the voice on each channel, 0 when free
    std::vector<Pending> pending;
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

// A sample in [-1, 1] as 16 bits, rounded half away from zero (lround, inline).
int16_t toS16(float v) {
    const float x = std::clamp(v, -1.f, 1.f) * 32767.f;
    return int16_t(x + (x >= 0 ? 0.5f : -0.5f));
}

// The mixer's copy of a clip; the chunk points into `pcm`, which it does not own.
struct ChunkData {
    std::vector<int16_t> pcm;
    Mix_Chunk* chunk = nullptr;
    ~ChunkData() {
        // Also halts any channel still playing it.
        if (chunk && loadedMix) loadedMix->FreeChunk(chunk);
    }
};

Mix_Chunk* chunkOf(const AudioClip& clip) {
    auto& slot = clip.deviceData();
    if (slot) return static_cast<ChunkData*>(slot.get())->chunk;
    auto data = std::make_shared<ChunkData>();
    const auto& src = clip.samples();
    // Made here or on the clip maker's thread; said here, where the log is written.
    if (clip.madeFrames() != clip.frames())
        engine::Log::Warn("Audio: the clip '{}' came out {} frames long instead of {}", clip.name(), clip.madeFrames(),
                          clip.frames());
    data->pcm.resize(src.size());
    std::transform(src.begin(), src.end(), data->pcm.begin(), toS16);
    data->chunk = state().mix->QuickLoad_RAW(reinterpret_cast<Uint8*>(data->pcm.data()),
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
    const MixApi& mix = *s.mix;
    int ch = mix.GroupAvailable(-1);
    if (ch < 0 && int(s.owners.size()) < kMaxChannels) {
        int grown = std::min(kMaxChannels, std::max(1, int(s.owners.size()) * 2));
        s.owners.resize(size_t(mix.AllocateChannels(grown)), 0);
        ch = mix.GroupAvailable(-1);
    }
    if (ch < 0 || size_t(ch) >= s.owners.size()) return -1;
    mix.Volume(ch, toMixVolume(volume));
    return mix.PlayChannelTimed(ch, chunk, loop ? -1 : 0, -1);
}

// Starts a clip whose samples exist on a channel, under `token`.
mixer::Voice startNow(const AudioClip& clip, bool loop, float volume, uint64_t token) {
    State& s = state();
    Mix_Chunk* chunk = chunkOf(clip);
    if (!chunk) return {};
    int ch = playOnFreeChannel(chunk, loop, volume);
    if (ch < 0 || size_t(ch) >= s.owners.size()) return {};
    s.owners[size_t(ch)] = token;
    return {ch, token};
}

}  // namespace

bool Audio::Init() {
    State& s = state();
    if (s.open) return true;
    s.expected = false;
    std::string why;
    s.mix = loadedMix = LoadMixer(why);
    if (!s.mix) {
        s.silentNoted = false;
        noteSilent(why.c_str());
        s.pending.clear();
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        s.silentNoted = false;
        noteSilent(SDL_GetError());
        s.pending.clear();
        return false;
    }
    // No format changes allowed: SDL converts, so our 16-bit stereo copies always fit.
    if (s.mix->OpenAudioDevice(AudioClip::kFrequency, AUDIO_S16SYS, AudioClip::kChannels, 1024, nullptr, 0) != 0) {
        s.silentNoted = false;
        noteSilent(Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.pending.clear();
        return false;
    }
    s.open = true;
    s.silentNoted = false;
    s.owners.assign(size_t(s.mix->AllocateChannels(kFirstChannels)), 0);
    s.mix->MasterVolume(toMixVolume(s.listener));
    engine::Log::Info("Audio: device open ({} Hz stereo, driver {})", AudioClip::kFrequency,
                      SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?");
    Update();
    return true;
}

void Audio::Expect() {
    if (!state().open) state().expected = true;
}

void Audio::Update() {
    State& s = state();
    if (!s.open || s.pending.empty()) return;
    // Start what is ready, in the order it was asked; the rest waits for its samples.
    std::vector<Pending> waiting;
    for (Pending& p : s.pending) {
        if (p.clip->made()) {
            startNow(*p.clip, p.loop, p.volume, p.token);
            continue;
        }
        if (!p.queued) {
            clipMaker().Add(p.clip);
            p.queued = true;
        }
        waiting.push_back(std::move(p));
    }
    s.pending.swap(waiting);
}

void Audio::Shutdown() {
    State& s = state();
    s.expected = false;
    s.pending.clear();
    if (!s.open) return;
    s.mix->HaltChannel(-1);
    s.mix->CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.open = false;
    s.owners.clear();
}

bool Audio::deviceOpen() { return state().open; }

int Audio::channelsInUse() {
    const auto& owners = state().owners;
    return int(std::count_if(owners.begin(), owners.end(), [](uint64_t token) { return token != 0; }));
}

const std::vector<std::string>& Audio::RecentPlays() { return state().recent; }
void Audio::ClearRecentPlays() { state().recent.clear(); }

namespace mixer {

float MasterVolume() { return state().listener; }

void SetMasterVolume(float volume) {
    State& s = state();
    s.listener = volume;
    if (s.open) s.mix->MasterVolume(toMixVolume(s.listener));
}

Voice Start(const AudioClipPtr& clip, bool loop, float volume) {
    State& s = state();
    if (!clip) return {};
    // Before the device (Expect) loops wait for it; a one-shot's moment would be gone.
    // With the device, a loop whose samples are still to be made waits for them.
    if (loop && (s.expected || (s.open && !clip->made()))) {
        const uint64_t token = s.nextToken++;
        s.pending.push_back({token, clip, loop, volume});
        Audio::Update();
        return {kPendingChannel, token};
    }
    if (!s.open) {
        if (!s.expected) noteSilent("not started");
        return {};
    }
    if (clip->empty()) return {};
    return startNow(*clip, loop, volume, s.nextToken++);
}

void SetVolume(const Voice& v, float volume) {
    State& s = state();
    for (Pending& p : s.pending)
        if (p.token == v.token) {
            p.volume = volume;
            return;
        }
    if (!s.open || v.token == 0) return;
    // A voice that waited may have started since: its channel is found by its token.
    for (size_t ch = 0; ch < s.owners.size(); ++ch)
        if (s.owners[ch] == v.token && (v.channel == kPendingChannel || int(ch) == v.channel))
            s.mix->Volume(int(ch), toMixVolume(volume));
}

void Stop(const Voice& v) {
    State& s = state();
    std::erase_if(s.pending, [&v](const Pending& p) { return p.token == v.token; });
    if (!s.open || v.token == 0) return;
    for (size_t ch = 0; ch < s.owners.size(); ++ch)
        if (s.owners[ch] == v.token && (v.channel == kPendingChannel || int(ch) == v.channel)) {
            s.mix->HaltChannel(int(ch));
            s.owners[ch] = 0;
        }
}

void NotePlayed(const std::string& clipName) {
    auto& r = state().recent;
    if (r.capacity() < kRecentCap) r.reserve(kRecentCap);  // grown once, not while sounds play
    if (r.size() >= kRecentCap) r.erase(r.begin());
    r.push_back(clipName);
}

}  // namespace mixer
}  // namespace present
