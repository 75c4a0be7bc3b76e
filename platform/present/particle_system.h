// Simple sprite particles: bursts and looping emission from the object's position,
// moved by a start velocity and gravity, growing or shrinking and fading over their
// lifetime. All systems step together in the engine's physics phase (one hook, added
// while any system is enabled) and draw in the world pass at their sorting order.
// Randomness comes from engine::Random, so seeded runs replay exactly.
//
//   auto* ps = go->AddComponent<ParticleSystem>();
//   ps->sprite = TextureCache::Load("fx/star.svg");
//   ps->looping = false; ps->rateOverTime = 0; ps->Emit(30);
#pragma once

#include <vector>

#include "platform/present/sprite_renderer.h"

namespace present {

class ParticleSystem : public Renderer {
public:
    Sprite sprite;                        // empty: flat coloured squares
    bool playOnAwake = true;              // starts playing when first enabled
    bool looping = true;                  // emits until stopped
    float duration = 1;                   // seconds of emission of a play that does not loop
    float rateOverTime = 10;              // particles per second while playing
    Vector2 startLifetime{1, 1};          // seconds, random in [x, y]
    Vector2 startSpeed{1, 2};             // world units per second, random in [x, y]
    Vector2 startSize{0.2f, 0.2f};        // world units (width), random in [x, y]
    float endSizeFactor = 1;              // size at death as a factor of the start size
    float direction = 90;                 // degrees, 90 = up
    float spread = 360;                   // degrees around `direction`
    Vector2 gravity{0, -9.81f};           // world units per second squared
    Color startColor = Color::white();
    std::optional<Color> endColor;        // unset: startColor faded to alpha 0
    int maxParticles = 500;

    void Play();           // (re)starts emission; a system at rest starts its duration anew
    void Stop();           // ends emission; living particles run out their lifetime
    void Emit(int count);  // a burst now, whether playing or not
    void Clear();          // removes every particle
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return int(particles_.size()); }

    // One step of `dt` seconds (the physics hook calls it with Time::deltaTime).
    void Simulate(float dt);
    void Draw(WorldView& view) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Particle {
        Vector2 position;  // world
        Vector2 velocity;
        float age;
        float lifetime;
        float size;
    };
    void Spawn();

    std::vector<Particle> particles_;
    bool playing_ = false;
    double playTime_ = 0;  // seconds since Play
};

}  // namespace present
