// Short interface and reward effects: soft, short and bright, never harsh.
#include <cmath>

#include "platform/present/audio/synth.h"
#include "sounds/synth_recipes.h"

namespace game::recipes {
using namespace present::synth;

// A soft pop: a sine falling an octave in 20 ms, with a breath of noise on the front.
std::vector<float> Click() {
    Buffer b(0.06f, false);
    double phase = 0;
    Noise noise(11);
    Svf lp;
    lp.Set(3000, 0.7f);
    b.Render(0, 0.06, 0, [&](float t) {
        float hz = 900 + 900 * std::exp(-t / 0.007f);
        phase += double(hz) / kRate;
        float tone = std::sin(2 * kPi * float(phase)) * Pluck(t, 0.001f, 0.009f);
        float breath = lp.Process(noise.White()).low * Pluck(t, 0.0005f, 0.003f) * 0.3f;
        return tone + breath;
    });
    return b.Finish(0.7f);
}

// A light finger tap: a triangle dropping from 660 to 440 Hz with a soft overtone.
std::vector<float> Tap() {
    Buffer b(0.1f, false);
    double phase = 0;
    b.Render(0, 0.1, 0, [&](float t) {
        float hz = 440 + 220 * std::exp(-t / 0.015f);
        phase += double(hz) / kRate;
        float env = Pluck(t, 0.002f, 0.02f);
        return (Osc(Wave::Triangle, phase) + 0.25f * std::sin(4 * kPi * float(phase))) * env;
    });
    return b.Finish(0.6f);
}

// A bubble: a sine rising quickly, as a drop lets go.
std::vector<float> Pop() {
    Buffer b(0.12f, false);
    double phase = 0;
    b.Render(0, 0.12, 0, [&](float t) {
        float hz = 400 + 900 * (1 - std::exp(-t / 0.03f));
        phase += double(hz) / kRate;
        return std::sin(2 * kPi * float(phase)) * Pluck(t, 0.002f, 0.028f);
    });
    return b.Finish(0.7f);
}

// Three bells up a major triad (C6 E6 G6), spread across the stereo field.
std::vector<float> Chime() {
    Buffer b(1.0f, false);
    const float notes[] = {84, 88, 91};
    for (int i = 0; i < 3; ++i)
        Bell(b, 0.07 * i, Midi(notes[i]), 0.22f, 1 - 0.15f * float(i), -0.3f + 0.3f * float(i));
    return b.Finish(0.7f);
}

// The success arpeggio C5 E5 G5 C6, the top note held and topped with a glint.
std::vector<float> Success() {
    Buffer b(1.5f, false);
    const float notes[] = {72, 76, 79, 84};
    Adsr env{.attack = 0.004f, .decay = 0.1f, .sustain = 0.4f, .release = 0.25f};
    for (int i = 0; i < 4; ++i) {
        float hold = i == 3 ? 0.55f : 0.09f;
        float pan = -0.25f + 0.17f * float(i);
        Note(b, 0.1 * i, hold, Midi(notes[i]), Wave::Triangle, env, 0.6f, pan);
        Bell(b, 0.1 * i, Midi(notes[i]), 0.18f, 0.45f, pan);
    }
    Bell(b, 0.42, Midi(96), 0.12f, 0.25f, 0.4f);
    Bell(b, 0.5, Midi(91), 0.15f, 0.2f, -0.4f);
    return b.Finish(0.75f);
}

// Twinkles climbing a high pentatonic scale, hopping left and right.
std::vector<float> Sparkle() {
    Buffer b(1.0f, false);
    const float scale[] = {91, 93, 96, 98, 100, 103, 105, 108};
    Noise jitter(23);
    for (int i = 0; i < 9; ++i) {
        double at = 0.06 * i + 0.015 * jitter.Uniform01();
        float note = scale[std::min(7, i)] - (i % 3 == 2 ? 2.f : 0.f);
        Bell(b, at, Midi(note), 0.08f + 0.02f * jitter.Uniform01(), 0.9f - 0.05f * float(i),
             i % 2 ? 0.5f : -0.5f);
    }
    return b.Finish(0.6f);
}

// Filtered noise swelling through a band that sweeps up and back, panning across.
std::vector<float> Whoosh() {
    const float length = 0.6f;
    Buffer b(length, false);
    Noise noise(31);
    Svf bp;
    for (size_t i = 0; i < b.size(); ++i) {
        float u = float(i) / float(b.size());
        float sweep = std::sin(kPi * u);
        bp.Set(300 + 2200 * sweep * sweep, 1.4f);
        float v = bp.Process(noise.Pink()).band * sweep * sweep;
        b.Add(i, v, -0.6f + 1.2f * u);
    }
    return b.Finish(0.6f);
}

// A camera shutter: two quick mechanical clicks with a small body thump.
std::vector<float> Shutter() {
    Buffer b(0.25f, false);
    for (int k = 0; k < 2; ++k) {
        Noise noise(41 + uint32_t(k));
        Svf bp;
        bp.Set(k ? 2000.f : 2600.f, 2.f);
        b.Render(0.09 * k, 0.1, 0, [&](float t) {
            float snap = bp.Process(noise.White()).band * Pluck(t, 0.0005f, 0.006f);
            float body = std::sin(2 * kPi * 130 * t) * Pluck(t, 0.001f, 0.015f) * 0.5f;
            return (snap + body) * (k ? 0.8f : 1.f);
        });
    }
    return b.Finish(0.7f);
}

}  // namespace game::recipes
