// The cache of synthesised clips, made once on first use.
#include "platform/present/audio/synth_clips.h"

#include <functional>
#include <map>

#include "platform/engine/log.h"
#include "platform/present/audio/synth_recipes.h"

namespace present {
namespace {

using Recipe = std::function<std::vector<float>()>;
namespace r = synth::recipes;

// `names` keeps the order of the recipe table, which the sorted map would lose. The transparent
// comparison lets Get search by string_view without building a string.
struct Library {
    std::vector<std::string> names;
    std::map<std::string, AudioClipPtr, std::less<>> clips;
};

const Library& library() {
    // Built by whichever call comes first; a second thread arriving meanwhile waits for it. Every
    // recipe runs here, not just the one asked for, so the first lookup pays for all the clips.
    static const Library lib = [] {
        const std::pair<const char*, Recipe> recipes[] = {
            {"click", r::Click},     {"tap", r::Tap},         {"pop", r::Pop},
            {"chime", r::Chime},     {"success", r::Success}, {"sparkle", r::Sparkle},
            {"whoosh", r::Whoosh},   {"shutter", r::Shutter}, {"fanfare", r::Fanfare},
            {"shower", r::Shower},   {"scrub", r::Scrub},     {"towel", r::Towel},
            {"steam", r::Steam},     {"tick", r::Tick},
            {"music", [] { return r::Music(SynthClips::kMusicBpm); }},
            {"dance", [] { return r::Dance(SynthClips::kDanceBpm); }},
        };
        Library l;
        for (const auto& [name, make] : recipes) {
            l.names.emplace_back(name);
            l.clips.emplace(name, AudioClip::FromFloat(name, make()));
        }
        return l;
    }();
    return lib;
}

}  // namespace

// An unknown name logs a warning and gives null, which AudioSource's Play and PlayOneShot ignore.
AudioClipPtr SynthClips::Get(std::string_view name) {
    const Library& lib = library();
    auto it = lib.clips.find(name);
    if (it != lib.clips.end()) return it->second;
    engine::Log::Warn("Audio: no synthesised clip named '{}'", name);
    return nullptr;
}

const std::vector<std::string>& SynthClips::Names() { return library().names; }

// Calling this ahead of time moves the cost of making the clips away from the first Get or Names.
void SynthClips::Prepare() { library(); }

}  // namespace present
