// The sound-making kit: envelopes, oscillators, noise, filter and the mix buffer.
#include "platform/present/audio/synth.h"

#include <algorithm>

namespace present::synth {

float Adsr::At(float t, float hold) const {
    auto held = [this](float u) {
        // A zero attack or decay makes its branch unreachable for u from 0 up, which also avoids
        // dividing by zero.
        if (u < attack) return u / attack;
        if (u < attack + decay) return 1 - (1 - sustain) * (u - attack) / decay;
        return sustain;
    };
    if (t < 0) return 0;
    if (t < hold) return held(t);
    float r = release > 0 ? (t - hold) / release : 1;
    if (r >= 1) return 0;
    return held(hold) * (1 - r) * (1 - r);
}

// One `tau` after the attack the level is about 0.37, after two about 0.14.
float Pluck(float t, float attack, float tau) {
    if (t < 0) return 0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

namespace {

// One cycle of each wave, so notes cost a table read instead of a handful of sines.
constexpr int kTableSize = 4096;

float Exact(Wave w, float p) {
    float x = 2 * kPi * p;
    switch (w) {
        case Wave::Sine: return std::sin(x);
        // Starts at its lowest point: p = 0 gives -1, p = 0.5 gives 1, while the other shapes
        // start at 0.
        case Wave::Triangle: return 1 - 4 * std::fabs(p - 0.5f);
        case Wave::SoftSquare:
            return 0.9f *
                   (std::sin(x) + std::sin(3 * x) / 3 + std::sin(5 * x) / 5 + std::sin(7 * x) / 7);
        case Wave::SoftSaw: {
            float s = 0;
            for (int n = 1; n <= 6; ++n) s += std::sin(float(n) * x) / float(n);
            return 0.55f * s;
        }
    }
    return 0;
}

// Never destroyed: the audio's own thread may still be making a clip while the
// program's statics go at exit.
const std::vector<float>& Table(Wave w) {
    static const auto* tables = [] {
        // Each table has one extra entry that closes the cycle, so Osc can read entry i + 1 when i
        // is the last step. The 4 must match the number of Wave values, whose order picks the
        // table.
        auto* t = new std::vector<std::vector<float>>(4, std::vector<float>(kTableSize + 1));
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i <= kTableSize; ++i)
                (*t)[size_t(k)][size_t(i)] = Exact(Wave(k), float(i) / kTableSize);
        return t;
    }();
    return (*tables)[size_t(w)];
}

}  // namespace

float Osc(Wave w, double phase) {
    const std::vector<float>& t = Table(w);
    // Taking the floor away also brings negative phases into the cycle: -0.25 becomes 0.75, which
    // is table position 3072.
    double p = (phase - std::floor(phase)) * kTableSize;
    auto i = size_t(p);
    float f = float(p - double(i));
    return t[i] + (t[i + 1] - t[i]) * f;
}

// A xorshift step never turns a nonzero state into zero, which is why the constructor replaces a
// zero seed. The top 24 bits fit a float exactly and give -1 up to just under 1.
float Noise::White() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return float(state_ >> 8) / 8388608.f - 1.f;
}

// Sums three low-pass filters of different speeds, all fed by the same white sample. Their state
// carries over between calls, so the output depends on the calls before it.
float Noise::Pink() {
    float w = White();
    b0_ = 0.99765f * b0_ + w * 0.0990460f;
    b1_ = 0.96300f * b1_ + w * 0.2965164f;
    b2_ = 0.57000f * b2_ + w * 1.0526913f;
    return (b0_ + b1_ + b2_ + w * 0.1848f) * 0.25f;
}

void Svf::Set(float cutoffHz, float q) {
    // The tangent below grows without bound towards half the sample rate, so the cutoff stops at
    // 0.45 of the rate, 19845 Hz.
    float fc = std::clamp(cutoffHz, 20.f, 0.45f * kRate);
    float g = std::tan(kPi * fc / kRate);
    k_ = 1 / std::max(q, 0.1f);
    a1_ = 1 / (1 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

// Set must come first: with the initial zero coefficients, low and band stay 0 and the input comes
// out unchanged as high. Set leaves ic1_ and ic2_ alone, so the cutoff can move between samples
// without restarting the filter.
Svf::Out Svf::Process(float x) {
    float v3 = x - ic2_;
    float v1 = a1_ * ic1_ + a2_ * v3;
    float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    return {v2, v1, x - k_ * v1 - v2};
}

Buffer::Buffer(float seconds, bool loops)
    : left(size_t(std::lround(seconds * kRate))), right(left.size()), wrap(loops) {}

void Buffer::Add(size_t i, float v, float pan) {
    if (i >= size()) {
        if (!wrap || size() == 0) return;
        i %= size();
    }
    // Equal-power panning: the squares of both gains add up to 1, so pan 0 gives each side about
    // 0.707.
    left[i] += v * std::cos((pan + 1) * kPi / 4);
    right[i] += v * std::sin((pan + 1) * kPi / 4);
}

std::vector<float> Buffer::Finish(float peak) const {
    float loudest = 0;
    for (size_t i = 0; i < size(); ++i)
        loudest = std::max({loudest, std::fabs(left[i]), std::fabs(right[i])});
    // Quiet mixes are raised as well as loud ones lowered: a loudest sample of 0.5 with peak 0.8
    // gives a gain of 1.6. A silent buffer stays silent instead of dividing by zero.
    float gain = loudest > 0 ? std::min(peak, 1.f) / loudest : 0;
    std::vector<float> out(size() * 2);
    for (size_t i = 0; i < size(); ++i) {
        out[2 * i] = left[i] * gain;
        out[2 * i + 1] = right[i] * gain;
    }
    return out;
}

void Note(Buffer& b, double start, float hold, float hz, Wave w, const Adsr& env, float gain,
          float pan, float vibrato) {
    // Phase is summed sample by sample because vibrato changes the frequency as it goes. This
    // relies on Render calling the function once per sample, in order.
    double phase = 0;
    b.Render(start, env.Length(hold), pan, [&](float t) {
        float bend = 1;
        if (vibrato > 0) {
            // Vibrato grows in after the attack, as a player would lean into a long note.
            float depth = vibrato * std::clamp((t - 0.15f) / 0.3f, 0.f, 1.f);
            bend += depth * std::sin(2 * kPi * 5.5f * t);
        }
        phase += double(hz * bend) / kRate;
        return Osc(w, phase) * env.At(t, hold) * gain;
    });
}

void Bell(Buffer& b, double start, float hz, float tau, float gain, float pan) {
    // Each partial is a sine turned by a fixed rotation per sample and fading by a
    // fixed factor per sample: the same sound as sin() x exp(), far cheaper.
    struct Partial {
        float ratio, level, decay;
    };
    static constexpr Partial partials[] = {
        {1, 1, 1}, {2.0f, 0.35f, 0.6f}, {3.01f, 0.18f, 0.4f}, {4.2f, 0.08f, 0.25f}};
    constexpr int kCount = 4;
    constexpr float kAttack = 0.002f;
    float re[kCount], im[kCount], rotRe[kCount], rotIm[kCount], fade[kCount], level[kCount];
    for (int i = 0; i < kCount; ++i) {
        float w = 2 * kPi * hz * partials[i].ratio / kRate;
        re[i] = 1;
        im[i] = 0;
        rotRe[i] = std::cos(w);
        rotIm[i] = std::sin(w);
        fade[i] = std::exp(-1 / (tau * partials[i].decay * kRate));
        // 1.61 is the sum of the four partial levels, so together they cannot exceed `gain`.
        level[i] = partials[i].level * gain / 1.61f;
    }
    // After six time constants the slowest partial is down to about 0.25 %, so the cut at the end
    // is hardly heard.
    b.Render(start, tau * 6, pan, [&](float t) {
        float s = 0;
        for (int i = 0; i < kCount; ++i) {
            s += im[i] * level[i];
            // Kept in a local because the next line still needs the old re[i].
            float r = re[i] * rotRe[i] - im[i] * rotIm[i];
            im[i] = (re[i] * rotIm[i] + im[i] * rotRe[i]) * fade[i];
            re[i] = r * fade[i];
        }
        return t < kAttack ? s * t / kAttack : s;
    });
}

// The sample at loopLen is the natural successor of the last one kept, so the start opens almost
// wholly on the tail and moves over to its own signal. The sine and cosine weights keep the power
// even for unrelated signals such as noise.
void LoopCrossfade(std::vector<float>& x, size_t loopLen, size_t fade) {
    fade = std::min(fade, x.size() > loopLen ? x.size() - loopLen : 0);
    for (size_t i = 0; i < fade; ++i) {
        float w = (float(i) + 0.5f) / float(fade) * kPi / 2;
        x[i] = x[i] * std::sin(w) + x[loopLen + i] * std::cos(w);
    }
    x.resize(std::min(x.size(), loopLen));
}

}  // namespace present::synth
