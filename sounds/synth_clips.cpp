// The cache of synthesised clips, each made once on its first use.
#include "sounds/synth_clips.h"

#include <functional>
#include <map>

#include "platform/engine/log.h"
#include "sounds/synth_recipes.h"

namespace game {
using namespace present;
namespace {

using Recipe = std::function<std::vector<float>()>;
namespace r = game::recipes;

struct Recipes {
    std::vector<std::string> names;
    std::map<std::string, Recipe, std::less<>> make;
};

const Recipes& table() {
    static const Recipes all = [] {
        const std::pair<const char*, Recipe> table[] = {
            {"click", r::Click},     {"tap", r::Tap},         {"pop", r::Pop},
            {"chime", r::Chime},     {"success", r::Success}, {"sparkle", r::Sparkle},
            {"whoosh", r::Whoosh},   {"shutter", r::Shutter}, {"fanfare", r::Fanfare},
            {"shower", r::Shower},   {"scrub", r::Scrub},     {"towel", r::Towel},
            {"steam", r::Steam},     {"tick", r::Tick},
            {"music", [] { return r::Music(SynthClips::kMusicBpm); }},
            {"dance", [] { return r::Dance(SynthClips::kDanceBpm); }},
        };
        Recipes rs;
        for (const auto& [name, make] : table) {
            rs.names.emplace_back(name);
            rs.make.emplace(name, make);
        }
        return rs;
    }();
    return all;
}

// Clips made so far: each on its first use, so a start-up pays only for what it plays
// (the music and dance loops are most of the synthesis time).
std::map<std::string, AudioClipPtr, std::less<>>& made() {
    static std::map<std::string, AudioClipPtr, std::less<>> clips;
    return clips;
}

}  // namespace

AudioClipPtr SynthClips::Get(std::string_view name) {
    auto& clips = made();
    if (auto it = clips.find(name); it != clips.end()) return it->second;
    const Recipes& rs = table();
    auto recipe = rs.make.find(name);
    if (recipe == rs.make.end()) {
        engine::Log::Warn("Audio: no synthesised clip named '{}'", name);
        return nullptr;
    }
    return clips.emplace(recipe->first, AudioClip::FromFloat(recipe->first, recipe->second())).first->second;
}

const std::vector<std::string>& SynthClips::Names() { return table().names; }

void SynthClips::Prepare() {
    for (const std::string& name : table().names) Get(name);
}

}  // namespace game
