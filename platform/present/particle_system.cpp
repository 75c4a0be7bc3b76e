// Particle emission, the shared physics-phase step and particle drawing.
#include "platform/present/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"

namespace present {

namespace {
// Each world's enabled systems and the hook that steps them (Engine::Local). The
// hook is added with the first system and stays for the world's life.
struct Systems {
    std::vector<ParticleSystem*> list;
    int hook = 0;
};
Systems& systems() { return engine::CurrentLocal<Systems>(); }

void StepAll() {
    // Indexing, so a system that disables another mid-step does not break the walk.
    auto& list = systems().list;
    for (size_t i = 0; i < list.size(); ++i) list[i]->Simulate(engine::Time::deltaTime);
}
}  // namespace

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    engine::Engine& world = this->world();
    Systems& s = world.Local<Systems>();
    s.list.push_back(this);
    if (!s.hook) s.hook = world.AddHook(engine::Phase::Physics, StepAll);
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    Clear();
    std::erase(world().Local<Systems>().list, this);
}

void ParticleSystem::Play() {
    if (!playing_) playTime_ = 0;
    playing_ = true;
    // Room for what the emission keeps alive at once, so the list does not grow while it plays.
    const float alive = rateOverTime * std::max(startLifetime.x, startLifetime.y) + 1;
    particles_.reserve(size_t(std::clamp(alive, 0.f, float(std::max(maxParticles, 0)))));
}

void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    if (int(particles_.size()) >= maxParticles) return;
    using engine::Random;
    const float angle = (direction + Random::Range(-spread / 2, spread / 2)) * engine::Mathf::Deg2Rad;
    const float speed = Random::Range(startSpeed.x, startSpeed.y);
    Particle p;
    p.position = transform().position().xy();
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.age = 0;
    p.lifetime = std::max(1e-3f, Random::Range(startLifetime.x, startLifetime.y));
    p.size = Random::Range(startSize.x, startSize.y);
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    // Emission counted from the play's start, so sums of frame times cannot drift.
    const double before = playTime_;
    playTime_ += double(dt);
    const auto emittedBy = [&](double t) {
        if (!looping) t = std::min(t, double(duration));
        return int(std::floor(double(rateOverTime) * t + 1e-6));
    };
    Emit(emittedBy(playTime_) - emittedBy(before));
    if (!looping && playTime_ >= double(duration)) Stop();
}

void ParticleSystem::Draw(WorldView& view) {
    if (particles_.empty()) return;
    TextureCache::Settle(sprite);
    const Color end = endColor.value_or(Color{startColor.r, startColor.g, startColor.b, 0});
    const float aspect = sprite.size.x > 0 ? sprite.size.y / sprite.size.x : 1.f;
    const TextureId texture = sprite.texture;
    // A placeholder (no device) or missing art: flat squares would mislead, draw nothing.
    if (TextureCache::IsPlaceholder(texture)) return;
    for (const Particle& p : particles_) {
        const float t = p.age / p.lifetime;
        const Color c = Color::Lerp(startColor, end, t);
        if (c.a <= 0) continue;
        const float w = p.size * engine::Mathf::Lerp(1, endSizeFactor, t);
        const float h = w * aspect;
        engine::Affine local{w, 0, 0, -h, p.position.x - w / 2, p.position.y + h / 2};
        if (sprite.trimmed()) local = local * TrimmedQuad(sprite);
        view.device.DrawQuad(texture, view.worldToScreen * local, c);
    }
}

}  // namespace present
