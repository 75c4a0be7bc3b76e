// Music: the award fanfare, the gentle background loop and the dance loop. Loops are
// written into wrapping buffers, so the tails of the last notes ring into the first
// bar and the loop has no seam.
#include <cmath>

#include "platform/present/audio/synth.h"
#include "sounds/synth_recipes.h"

namespace game::recipes {
using namespace present::synth;
namespace {

struct Step {
    float beat, beats, note;  // start and length in beats, MIDI note
};

// Kick: a sine sweeping down to a low thump.
void Kick(Buffer& b, double at, float gain) {
    double phase = 0;
    b.Render(at, 0.3, 0, [&](float t) {
        phase += double(45 + 90 * std::exp(-t / 0.03f)) / kRate;
        return std::sin(2 * kPi * float(phase)) * Pluck(t, 0.001f, 0.12f) * gain;
    });
}

// Clap: three quick bursts of band-passed noise, then a short tail.
void Clap(Buffer& b, double at, float gain, uint32_t seed) {
    Noise n(seed);
    Svf bp;
    bp.Set(1300, 1.2f);
    b.Render(at, 0.25, 0.1f, [&](float t) {
        float bursts = 0;
        for (int k = 0; k < 3; ++k) bursts += Pluck(t - 0.011f * float(k), 0.0005f, 0.004f);
        float env = bursts * 0.6f + Pluck(t - 0.022f, 0.001f, 0.06f);
        return bp.Process(n.White()).band * env * gain;
    });
}

// Hi-hat: a tick of high noise; open ones ring longer.
void Hat(Buffer& b, double at, bool open, float gain, uint32_t seed) {
    Noise n(seed);
    Svf hp;
    hp.Set(7500, 0.8f);
    float tau = open ? 0.07f : 0.015f;
    b.Render(at, tau * 6, -0.25f, [&](float t) {
        return hp.Process(n.White()).high * Pluck(t, 0.0005f, tau) * gain;
    });
}

}  // namespace

// The award fanfare: three pick-ups on G4, then a held C major chord with vibrato.
std::vector<float> Fanfare() {
    Buffer b(2.2f, false);
    Adsr brass{.attack = 0.03f, .decay = 0.1f, .sustain = 0.75f, .release = 0.35f};
    for (int k = 0; k < 3; ++k) Note(b, 0.16 * k, 0.1f, Midi(67), Wave::SoftSaw, brass, 0.7f, 0);
    const float chord[] = {72, 76, 79};
    for (int i = 0; i < 3; ++i)
        Note(b, 0.5, 1.2f, Midi(chord[i]), Wave::SoftSaw, brass, 0.5f, -0.35f + 0.35f * float(i),
             0.006f);
    Note(b, 0.5, 1.2f, Midi(48), Wave::Triangle, brass, 0.5f);
    for (int i = 0; i < 3; ++i)
        Bell(b, 0.5 + 0.08 * i, Midi(chord[i] + 12), 0.25f, 0.3f, 0.4f - 0.4f * float(i));
    return b.Finish(0.75f);
}

// Background: four bars of C - Am - F - G with a mallet melody, a round bass, a soft
// pad and a quiet shaker.
std::vector<float> Music(float bpm) {
    const float beat = 60 / bpm;
    Buffer b(16 * beat, true);
    const Step melody[] = {
        {0, 1, 76},  {1, 0.5f, 79},  {1.5f, 0.5f, 76},  {2, 1, 72},   {3, 1, 74},
        {4, 1, 76},  {5, 0.5f, 72},  {5.5f, 0.5f, 69},  {6, 1.5f, 72}, {7.5f, 0.5f, 71},
        {8, 1, 69},  {9, 0.5f, 72},  {9.5f, 0.5f, 77},  {10, 1, 81},  {11, 1, 79},
        {12, 1, 79}, {13, 0.5f, 77}, {13.5f, 0.5f, 74}, {14, 1, 71},  {15, 1, 74},
    };
    Adsr soft{.attack = 0.01f, .decay = 0.2f, .sustain = 0.35f, .release = 0.2f};
    for (const Step& s : melody) {
        Bell(b, s.beat * beat, Midi(s.note), 0.25f, 0.5f, 0.15f);
        Note(b, s.beat * beat, s.beats * beat * 0.8f, Midi(s.note), Wave::Triangle, soft, 0.25f,
             0.15f);
    }
    const float roots[] = {48, 45, 41, 43};
    const float chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {57, 60, 65}, {55, 59, 62}};
    Adsr bass{.attack = 0.01f, .decay = 0.15f, .sustain = 0.5f, .release = 0.12f};
    Adsr pad{.attack = 0.4f, .decay = 0.5f, .sustain = 0.7f, .release = 0.6f};
    for (int bar = 0; bar < 4; ++bar) {
        double at = bar * 4 * beat;
        float r = roots[bar];
        const Step line[] = {{0, 1, r}, {2, 1, r + 7}, {3, 0.5f, r + 12}, {3.5f, 0.5f, r + 7}};
        for (const Step& s : line)
            Note(b, at + s.beat * beat, s.beats * beat * 0.85f, Midi(s.note), Wave::Triangle, bass,
                 0.55f, -0.1f);
        for (int i = 0; i < 3; ++i)
            Note(b, at, 4 * beat - 0.3f, Midi(chords[bar][i]), Wave::Sine, pad, 0.09f,
                 -0.4f + 0.4f * float(i));
        for (int e = 0; e < 8; ++e)
            Hat(b, at + e * beat / 2, false, e % 2 ? 0.05f : 0.08f, uint32_t(900 + bar * 8 + e));
    }
    return b.Finish(0.5f);
}

// Dance: two bars at `bpm`, four on the floor, claps on two and four, off-beat hats,
// a bouncing bass on C then F, and a small chord stab at the end of each bar.
std::vector<float> Dance(float bpm) {
    const float beat = 60 / bpm;
    Buffer b(8 * beat, true);
    Adsr bass{.attack = 0.004f, .decay = 0.08f, .sustain = 0.45f, .release = 0.06f};
    Adsr stab{.attack = 0.005f, .decay = 0.1f, .sustain = 0.3f, .release = 0.12f};
    const float roots[] = {36, 41};
    for (int bar = 0; bar < 2; ++bar) {
        double at = bar * 4 * beat;
        for (int q = 0; q < 4; ++q) {
            Kick(b, at + q * beat, 1.f);
            if (q % 2) Clap(b, at + q * beat, 0.55f, uint32_t(500 + bar * 4 + q));
            Hat(b, at + (q + 0.5) * beat, q == 3, 0.3f, uint32_t(600 + bar * 4 + q));
            Hat(b, at + (q + 0.75) * beat, false, 0.12f, uint32_t(700 + bar * 4 + q));
        }
        float r = roots[bar];
        const Step line[] = {{0.5f, 0.4f, r},      {1.5f, 0.4f, r + 12}, {2.5f, 0.4f, r},
                             {3.25f, 0.2f, r + 7}, {3.5f, 0.4f, r + 12}};
        for (const Step& s : line)
            Note(b, at + s.beat * beat, s.beats * beat, Midi(s.note), Wave::SoftSaw, bass, 0.5f);
        const float third = bar ? 69.f : 64.f, fifth = bar ? 72.f : 67.f;
        for (float n : {r + 24, third, fifth})
            Note(b, at + 3.5 * beat, 0.15f * beat, Midi(n), Wave::SoftSquare, stab, 0.12f, 0.3f);
    }
    return b.Finish(0.6f);
}

}  // namespace game::recipes
