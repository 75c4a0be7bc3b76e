// The cache of synthesised clips, each made once, when it is first played.
#include "sounds/synth_clips.h"

#include <atomic>
#include <cmath>
#include <functional>
#include <map>

#include "platform/engine/log.h"
#include "sounds/synth_recipes.h"

namespace game {
using namespace present;
namespace {

using Recipe = std::function<std::vector<float>()>;
namespace r = game::recipes;

// A recipe and the length of what it makes, known without making it.
struct Entry {
    float seconds;
    Recipe make;
};

struct Recipes {
    std::vector<std::string> names;
    std::map<std::string, Entry, std::less<>> entries;
};

const Recipes& table() {
    static const Recipes all = [] {
        const float musicBeat = 60 / SynthClips::kMusicBpm, danceBeat = 60 / SynthClips::kDanceBpm;
        const std::pair<const char*, Entry> table[] = {
            {"click", {0.06f, r::Click}},
            {"tap", {0.1f, r::Tap}},
            {"pop", {0.12f, r::Pop}},
            {"chime", {1.0f, r::Chime}},
            {"success", {1.5f, r::Success}},
            {"sparkle", {1.0f, r::Sparkle}},
            {"whoosh", {0.6f, r::Whoosh}},
            {"shutter", {0.25f, r::Shutter}},
            {"fanfare", {2.2f, r::Fanfare}},
            {"shower", {3.f, r::Shower}},
            {"scrub", {1.f, r::Scrub}},
            {"towel", {1.f, r::Towel}},
            {"steam", {2.f, r::Steam}},
            {"tick", {1.f, r::Tick}},
            {"music", {16 * musicBeat, [] { return r::Music(SynthClips::kMusicBpm); }}},
            {"dance", {8 * danceBeat, [] { return r::Dance(SynthClips::kDanceBpm); }}},
        };
        Recipes rs;
        for (const auto& [name, entry] : table) {
            rs.names.emplace_back(name);
            rs.entries.emplace(name, entry);
        }
        return rs;
    }();
    return all;
}

// Clips handed out so far. Each is deferred: its samples are made when the mixer first
// plays it, so a run without an audio device makes none (the loops take most of the
// 150 ms that all of them take).
std::map<std::string, AudioClipPtr, std::less<>>& handedOut() {
    static std::map<std::string, AudioClipPtr, std::less<>> clips;
    return clips;
}

// Counted on the thread that makes the clip (the audio's own, for loops).
std::atomic<int>& synthesisedCount() {
    static std::atomic<int> count{0};
    return count;
}

}  // namespace

AudioClipPtr SynthClips::Get(std::string_view name) {
    auto& clips = handedOut();
    if (auto it = clips.find(name); it != clips.end()) return it->second;
    const Recipes& rs = table();
    auto entry = rs.entries.find(name);
    if (entry == rs.entries.end()) {
        engine::Log::Warn("Audio: no synthesised clip named '{}'", name);
        return nullptr;
    }
    const size_t frames = size_t(std::lround(entry->second.seconds * AudioClip::kFrequency));
    auto make = [recipe = entry->second.make] {
        ++synthesisedCount();
        return recipe();
    };
    return clips.emplace(entry->first, AudioClip::Deferred(entry->first, frames, make)).first->second;
}

const std::vector<std::string>& SynthClips::Names() { return table().names; }

void SynthClips::Prepare() {
    for (const std::string& name : table().names) Get(name)->samples();
}

int SynthClips::Synthesised() { return synthesisedCount(); }

void SynthClips::Forget() { handedOut().clear(); }

}  // namespace game
