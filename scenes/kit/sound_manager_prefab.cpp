#include "scenes/kit/sound_manager_prefab.h"

#include <string>

#include "core/sound_manager_obj.h"
#include "platform/present/audio/audio_source.h"
#include "sounds/synth_clips.h"
#include "platform/present/particle_system.h"
#include "platform/present/texture_cache.h"

using namespace game;

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using present::ParticleSystem;

// Above the characters and props of every scene (a figure takes about 31 orders).
constexpr int kBurstOrder = 600;

// A burst that waits to be played: a short emission, then the particles run out.
struct BurstDef {
    const char* name;
    Vector2 position;      // world, in a camera of orthographic size 3.6 at (0, 0)
    present::Sprite sprite;
    Color color = Color::white();
    std::optional<Color> endColor;
    float direction = 90;
    float spread = 360;
    Vector2 speed{2, 5};
    Vector2 size{0.2f, 0.4f};
    Vector2 lifetime{0.8f, 1.4f};
    Vector2 gravity{0, -4};
    float endSizeFactor = 0.4f;
    float rate = 120;
    float duration = 0.35f;
};

ParticleSystem* AddBurst(GameObject* parent, const BurstDef& d) {
    GameObject* go = GameObject::Create(d.name, &parent->transform());
    go->transform().SetLocalPosition({d.position.x, d.position.y, 0});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->sprite = d.sprite;
    ps->playOnAwake = false;
    ps->looping = false;
    ps->duration = d.duration;
    ps->rateOverTime = d.rate;
    ps->startLifetime = d.lifetime;
    ps->startSpeed = d.speed;
    ps->startSize = d.size;
    ps->endSizeFactor = d.endSizeFactor;
    ps->direction = d.direction;
    ps->spread = d.spread;
    ps->gravity = d.gravity;
    ps->startColor = d.color;
    ps->endColor = d.endColor;
    ps->sortingOrder = kBurstOrder;
    ps->Stop();  // added to a live scene, it already started in Awake
    return ps;
}

// The bursts' art, as SoundManagerArt gives it.
const present::Palette kVioletSparkle = {{"#FFC93C", "#B9A6FF"}, {"#D99A00", "#7C5CFF"}};
present::ArtRequest SparkleArt(const present::Palette& palette = {}) {
    return {"spa/particle_sparkle.svg", palette, 0.75f};
}
present::ArtRequest FlakeArt() { return {"spa/particle_foam.svg", {}, 0.5f}; }
present::Sprite Load(const present::ArtRequest& r) { return present::TextureCache::Load(r.file, r.palette, r.scale); }

}  // namespace

void SoundManagerArt(std::vector<present::ArtRequest>& art) {
    art.push_back(SparkleArt());
    art.push_back(FlakeArt());
    art.push_back(SparkleArt(kVioletSparkle));
}

GameObject* BuildSoundManager(engine::Transform* parent) {
    GameObject* root = GameObject::Create("SoundManager", parent);
    auto* source = root->AddComponent<present::AudioSource>();
    source->playOnAwake = false;
    source->loop = true;  // Play_Loop's main sound loops; one-shots never do

    auto* sm = root->AddComponent<SoundManagerObj>();
    sm->A_Source = source;
    for (const char* name : {"click", "tap", "pop"})
        if (auto clip = game::SynthClips::Get(name)) sm->Clicks.push_back(clip);
    for (const char* name : {"chime", "success", "sparkle"})
        if (auto clip = game::SynthClips::Get(name)) sm->AnimSounds.push_back(clip);

    // The bursts play later, never in a scene's first frame.
    std::vector<present::ArtRequest> art;
    SoundManagerArt(art);
    present::TextureCache::PrefetchHidden(art);
    // Gold sparkles fanning out around the middle of the screen.
    sm->AllParticles.push_back(AddBurst(root, {.name = "Sparkles",
                                               .position = {0, 0.6f},
                                               .sprite = Load(SparkleArt()),
                                               .speed = {2.5f, 5.5f},
                                               .size = {0.25f, 0.5f},
                                               .gravity = {0, -3}}));
    // Confetti raining from the top edge: round pink and violet flakes (the white foam
    // bubble, tinted), drifting down.
    sm->AllParticles.push_back(AddBurst(root, {.name = "Confetti",
                                               .position = {0, 3.8f},
                                               .sprite = Load(FlakeArt()),
                                               .color = Color::Hex("#FF5C8A"),
                                               .endColor = Color::Hex("#7C5CFF"),
                                               .direction = -90,
                                               .spread = 150,
                                               .speed = {1.5f, 4.5f},
                                               .size = {0.12f, 0.22f},
                                               .lifetime = {1.4f, 2.2f},
                                               .gravity = {0, -2},
                                               .endSizeFactor = 0.8f,
                                               .rate = 160,
                                               .duration = 0.5f}));
    // Violet stars bursting upward from below the middle.
    sm->AllParticles.push_back(AddBurst(root, {.name = "Stars",
                                               .position = {0, -1.5f},
                                               .sprite = Load(SparkleArt(kVioletSparkle)),
                                               .direction = 90,
                                               .spread = 80,
                                               .speed = {4, 7},
                                               .size = {0.2f, 0.4f},
                                               .gravity = {0, -6}}));
    return root;
}

}  // namespace scenes
