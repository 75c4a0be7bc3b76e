// Small sound-making kit for the synthesised clips: envelopes, oscillators, noise,
// a state-variable filter and a stereo buffer that notes are mixed into. Buffers of
// loops wrap what runs past their end back onto their start, so a loop has no seam.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace present::synth {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265358979f;

// Attack, decay to sustain while held, release after `hold` seconds.
struct Adsr {
    float attack = 0.005f, decay = 0.08f, sustain = 0.6f, release = 0.15f;
    float At(float t, float hold) const;
    float Length(float hold) const { return hold + release; }
};

// Exponential decay from 1 with time constant `tau`, after a short linear attack.
float Pluck(float t, float attack, float tau);

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
inline float Midi(float note) { return 440.f * std::pow(2.f, (note - 69.f) / 12.f); }

enum class Wave { Sine, Triangle, SoftSquare, SoftSaw };
// One sample of the wave at `phase` cycles; the soft shapes carry a few harmonics only.
float Osc(Wave w, double phase);

// Deterministic noise (its own generator, so making sounds never moves the game's
// seeded random sequence).
class Noise {
public:
    explicit Noise(uint32_t seed = 0x9e3779b9u) : state_(seed ? seed : 1) {}
    float White();
    float Pink();  // gentler, less hissy
    float Uniform01() { return White() * 0.5f + 0.5f; }

private:
    uint32_t state_;
    float b0_ = 0, b1_ = 0, b2_ = 0;
};

// State-variable filter (trapezoidal form: stable while its cutoff moves).
class Svf {
public:
    void Set(float cutoffHz, float q);
    struct Out {
        float low, band, high;
    };
    Out Process(float x);

private:
    float a1_ = 0, a2_ = 0, a3_ = 0, k_ = 1, ic1_ = 0, ic2_ = 0;
};

// A stereo buffer of a fixed length that sounds are mixed into.
struct Buffer {
    Buffer(float seconds, bool loops);
    std::vector<float> left, right;
    bool wrap;
    size_t size() const { return left.size(); }
    void Add(size_t i, float v, float pan);  // pan -1 (left) .. 1 (right)

    // Mixes fn(t) (t in seconds since `start`) for `length` seconds.
    template <typename Fn>
    void Render(double start, double length, float pan, Fn&& fn) {
        auto first = size_t(std::lround(start * kRate));
        auto count = size_t(std::lround(length * kRate));
        float gl = std::cos((pan + 1) * kPi / 4), gr = std::sin((pan + 1) * kPi / 4);
        for (size_t n = 0; n < count; ++n) {
            size_t i = first + n;
            if (i >= size()) {
                if (!wrap) break;
                i %= size();
            }
            float v = fn(float(n) / kRate);
            left[i] += v * gl;
            right[i] += v * gr;
        }
    }
    // Interleaved stereo scaled so the loudest sample reaches `peak`.
    std::vector<float> Finish(float peak) const;
};

// A pitched note with an envelope: `hold` seconds held, then the envelope's release.
void Note(Buffer& b, double start, float hold, float hz, Wave w, const Adsr& env, float gain,
          float pan = 0, float vibrato = 0);
// A struck bell or mallet: a few partials, each fading with its own time constant.
void Bell(Buffer& b, double start, float hz, float tau, float gain, float pan = 0);

// Makes a continuous signal of loopLen + fade samples loop without a seam: its first
// `fade` samples are crossfaded with the tail, and the tail is dropped.
void LoopCrossfade(std::vector<float>& x, size_t loopLen, size_t fade);

}  // namespace present::synth
