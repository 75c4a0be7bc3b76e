// What stepping tweens costs: 100,000 concurrent tweens stepped 600 times (10 s at
// 1/60 s), our engine side by side with tweeny and with a plain loop.
//
//   ours_value  Value tweens writing one float into small objects laid out in one
//               array: tweeny's work (one float eased and stored) plus our handle check.
//               This is the like-for-like comparison.
//   ours_move   LocalMove tweens on 100,000 game objects: what the game does (three
//               channels and a transform write per tween).
//   tweeny      tweeny::tween<float> from(0).to(1).during(12000 ms).via(ease), step(16),
//               each value stored into a float array.
//   plain       a hand-written loop over plain arrays: elapsed += dt, t = elapsed / d,
//               the ease picked per tween by a switch, lerp, store.
//   plain_fixed the same with the ease written into the loop (one ease only).
//   plain_move  the plain loop doing ours_move's work: the same 100,000 game objects,
//               three channels lerped and written into each one's transform through a
//               pointer kept in an array (no liveness check). ours_move's like-for-like.
//   floor/value, floor/move  no tween work at all: each target's handle resolved and the
//               value written (through the setter, into the transform). What the handle
//               checks and the targets' memory cost by themselves; ours can only add to it.
//
// Two ease sets: OutQuad alone, and five eases in turn (Linear, OutQuad, InOutCubic,
// OutBack, OutBounce). Tweens last 12 s so none ends inside the 600 steps.
//
// Starting is measured too. A replaced global operator new counts allocations; after
// one warm-up round, starting 100,000 tweens (with ease, delay and a small
// OnComplete) should allocate nothing. The program ends with the medians, the
// ratios against the goals (ours <= 1.0x tweeny, <= 2x the plain loop doing the same
// work), the same ratios from rounds of passes run side by side (--pairs=N, 9 by
// default: the figures to quote on a shared machine) and the counts.
#include <benchmark/benchmark.h>

#if __has_include(<tweeny.h>)
#include <tweeny.h>
#else
#include <tweeny/tweeny.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/engine/ease.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/tween.h"
#include "spawn_run.h"

// --- allocation counter -----------------------------------------------------------

namespace {
size_t gAllocs = 0;
void* Counted(std::size_t n, std::size_t align) {
    ++gAllocs;
    void* p = align <= alignof(std::max_align_t) ? std::malloc(n ? n : 1)
                                                  : std::aligned_alloc(align, (n + align - 1) / align * align);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

void* operator new(std::size_t n) { return Counted(n, 0); }
void* operator new[](std::size_t n) { return Counted(n, 0); }
void* operator new(std::size_t n, std::align_val_t a) { return Counted(n, std::size_t(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return Counted(n, std::size_t(a)); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using engine::Ease;

constexpr int kTweens = 100'000;
constexpr int kSteps = 600;
constexpr float kDt = 1.f / 60.f;
constexpr float kDuration = 12.f;
constexpr int kTweenyMs = 12000;
constexpr int kTweenyStepMs = 16;

enum EaseSet { kOutQuad, kFive };
constexpr Ease kFiveEases[5] = {Ease::Linear, Ease::OutQuad, Ease::InOutCubic, Ease::OutBack, Ease::OutBounce};
Ease EaseFor(EaseSet set, int i) { return set == kOutQuad ? Ease::OutQuad : kFiveEases[i % 5]; }

// --- ours -------------------------------------------------------------------------

// A float channel target: the stand-in for an image's alpha.
struct Cell : engine::Object {
    float value = 0;
};
void SetCell(engine::Object* o, const float* v) { static_cast<Cell*>(o)->value = v[0]; }

struct World {
    engine::Engine engine;
    std::vector<engine::GameObject*> objects;
    std::unique_ptr<Cell[]> cells{new Cell[kTweens]};
    std::vector<engine::TweenId> ids;
    World() {
        objects.reserve(kTweens);
        for (int i = 0; i < kTweens; ++i) objects.push_back(engine::GameObject::Create("mover"));
        ids.reserve(kTweens);
    }
};
World& world() {
    static World w;
    return w;
}

enum Kind { kValue, kMove };

// Allocations counted while starting tweens after warm-up.
size_t gStartAllocs = 0, gStarts = 0, gStepAllocs = 0;

void StartOurs(Kind kind, EaseSet set, bool extras) {
    World& w = world();
    const float from = 0, to = 1;
    int fired = 0;
    for (int i = 0; i < kTweens; ++i) {
        engine::Tween t;
        if (kind == kValue) {
            t = engine::Tween::Value(w.cells[i].handle(), &from, &to, 1, kDuration, SetCell);
        } else {
            w.objects[size_t(i)]->transform().SetLocalPosition({0, 0});
            t = engine::Tween::LocalMove(w.objects[size_t(i)], {1, 1}, kDuration);
        }
        t.Ease(EaseFor(set, i));
        if (extras) t.Delay(0.5f).OnComplete([&fired] { ++fired; });
        w.ids.push_back(t);
    }
    benchmark::DoNotOptimize(fired);
}

void KillOurs() {
    World& w = world();
    // Killed last-first so the free list hands the slots out in order again.
    for (auto it = w.ids.rbegin(); it != w.ids.rend(); ++it) engine::Tween::Kill(*it);
    w.ids.clear();
}

// Milliseconds of `work` alone.
template <class F>
double Millis(F&& work) {
    const auto t0 = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// One pass of ours: the tweens started (not timed), stepped 600 times, killed.
double TimeOurs(Kind kind, EaseSet set) {
    World& w = world();
    size_t before = gAllocs;
    StartOurs(kind, set, false);
    gStartAllocs += gAllocs - before;
    gStarts += kTweens;
    before = gAllocs;
    const double ms = Millis([&w] {
        for (int s = 0; s < kSteps; ++s) w.engine.Step(kDt);
    });
    gStepAllocs += gAllocs - before;
    benchmark::DoNotOptimize(w.cells[kTweens / 2].value);
    benchmark::DoNotOptimize(w.objects[kTweens / 2]->transform().localPosition());
    KillOurs();
    return ms;
}

void BM_Ours(benchmark::State& state, Kind kind, EaseSet set) {
    for (auto _ : state) state.SetIterationTime(TimeOurs(kind, set) / 1000.0);
}

// Starting alone, with the builder calls the game makes.
void BM_OursStart(benchmark::State& state, Kind kind) {
    for (auto _ : state) {
        size_t before = gAllocs;
        StartOurs(kind, kFive, true);
        state.PauseTiming();
        gStartAllocs += gAllocs - before;
        gStarts += kTweens;
        KillOurs();
        state.ResumeTiming();
    }
}

// --- floors -----------------------------------------------------------------------

// The handles sit in an array as they do in the tweens' own.
void BM_FloorMove(benchmark::State& state) {
    World& w = world();
    std::vector<engine::Handle> hs;
    for (auto* o : w.objects) hs.push_back(o->handle());
    const engine::HandleTable& table = w.engine.handles();
    for (auto _ : state) {
        for (int s = 0; s < kSteps; ++s) {
            float x = float(s) * 0.001f;
            for (size_t i = 0; i < hs.size(); ++i) {
                engine::Object* o = table.Get(hs[i]);
                if (o) static_cast<engine::GameObject*>(o)->transform().SetLocalPosition({x, x, 0});
            }
        }
        benchmark::ClobberMemory();
    }
}

// The setter called through a pointer the compiler cannot see through, as a tween does.
void BM_FloorValue(benchmark::State& state) {
    World& w = world();
    std::vector<engine::Handle> hs;
    for (int i = 0; i < kTweens; ++i) hs.push_back(w.cells[i].handle());
    engine::ValueSetter set = SetCell;
    benchmark::DoNotOptimize(set);
    const engine::HandleTable& table = w.engine.handles();
    for (auto _ : state) {
        for (int s = 0; s < kSteps; ++s) {
            float x = float(s) * 0.001f;
            for (size_t i = 0; i < hs.size(); ++i) {
                engine::Object* o = table.Get(hs[i]);
                if (o) set(o, &x);
            }
        }
        benchmark::ClobberMemory();
    }
}
// --- tweeny -----------------------------------------------------------------------

tweeny::tween<float> MakeTweeny(Ease e) {
    auto t = tweeny::from(0.f).to(1.f).during(kTweenyMs);
    switch (e) {
        case Ease::Linear: t.via(tweeny::easing::linear); break;
        case Ease::OutQuad: t.via(tweeny::easing::quadraticOut); break;
        case Ease::InOutCubic: t.via(tweeny::easing::cubicInOut); break;
        case Ease::OutBack: t.via(tweeny::easing::backOut); break;
        case Ease::OutBounce: t.via(tweeny::easing::bounceOut); break;
        default: break;
    }
    return t;
}

void BM_Tweeny(benchmark::State& state, EaseSet set) {
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) tweens.push_back(MakeTweeny(EaseFor(set, i)));
    std::vector<float> out(kTweens);
    for (auto _ : state) {
        state.PauseTiming();
        for (auto& t : tweens) t.seek(0.f, true);
        state.ResumeTiming();
        for (int s = 0; s < kSteps; ++s)
            for (int i = 0; i < kTweens; ++i) out[size_t(i)] = tweens[size_t(i)].step(kTweenyStepMs);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
}

// --- plain loop -------------------------------------------------------------------

inline float PlainOutQuad(float t) { return 1.f - (1.f - t) * (1.f - t); }
inline float PlainInOutCubic(float t) {
    if (t < 0.5f) return 4.f * t * t * t;
    float u = 2.f - 2.f * t;
    return 1.f - u * u * u * 0.5f;
}
inline float PlainOutBack(float t) {
    float u = t - 1.f;
    return 1.f + u * u * (2.70158f * u + 1.70158f);
}
inline float PlainOutBounce(float t) {
    if (t < 1.f / 2.75f) return 7.5625f * t * t;
    if (t < 2.f / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}
inline float PlainEase(uint8_t e, float t) {
    switch (Ease(e)) {
        case Ease::OutQuad: return PlainOutQuad(t);
        case Ease::InOutCubic: return PlainInOutCubic(t);
        case Ease::OutBack: return PlainOutBack(t);
        case Ease::OutBounce: return PlainOutBounce(t);
        default: return t;
    }
}

struct Plain {
    std::vector<float> from, to, elapsed, duration, out;
    std::vector<uint8_t> ease;
    explicit Plain(EaseSet set)
        : from(kTweens, 0.f), to(kTweens, 1.f), elapsed(kTweens), duration(kTweens, kDuration), out(kTweens),
          ease(kTweens) {
        for (int i = 0; i < kTweens; ++i) ease[size_t(i)] = uint8_t(EaseFor(set, i));
    }
};

// One pass of the plain loop over its arrays (made beforehand, not timed).
template <bool Fixed>
double TimePlain(Plain& p) {
    std::fill(p.elapsed.begin(), p.elapsed.end(), 0.f);
    const double ms = Millis([&p] {
        for (int s = 0; s < kSteps; ++s)
            for (size_t i = 0; i < size_t(kTweens); ++i) {
                float e = p.elapsed[i] += kDt;
                float t = std::min(e / p.duration[i], 1.f);
                float k = Fixed ? PlainOutQuad(t) : PlainEase(p.ease[i], t);
                p.out[i] = p.from[i] * (1.f - k) + p.to[i] * k;
            }
        benchmark::DoNotOptimize(p.out.data());
        benchmark::ClobberMemory();
    });
    return ms;
}

template <bool Fixed>
void BM_Plain(benchmark::State& state, EaseSet set) {
    Plain p(set);
    for (auto _ : state) state.SetIterationTime(TimePlain<Fixed>(p) / 1000.0);
}

// The same loop moving the world's game objects: what ours_move does, by hand.
struct PlainMove {
    Plain p;
    std::vector<engine::Vector3> from, to;
    std::vector<engine::Transform*> targets;
    explicit PlainMove(EaseSet set) : p(set), from(kTweens, engine::Vector3{0, 0, 0}), to(kTweens, engine::Vector3{1, 1, 0}) {
        targets.reserve(kTweens);
        for (auto* o : world().objects) targets.push_back(&o->transform());
    }
};

double TimePlainMove(PlainMove& m) {
    Plain& p = m.p;
    std::fill(p.elapsed.begin(), p.elapsed.end(), 0.f);
    for (auto* t : m.targets) t->SetLocalPosition({0, 0, 0});
    return Millis([&m, &p] {
        for (int s = 0; s < kSteps; ++s)
            for (size_t i = 0; i < size_t(kTweens); ++i) {
                float e = p.elapsed[i] += kDt;
                float t = std::min(e / p.duration[i], 1.f);
                float k = PlainEase(p.ease[i], t);
                const engine::Vector3 a = m.from[i], b = m.to[i];
                m.targets[i]->SetLocalPosition(
                    {a.x * (1.f - k) + b.x * k, a.y * (1.f - k) + b.y * k, a.z * (1.f - k) + b.z * k});
            }
        benchmark::DoNotOptimize(m.targets[kTweens / 2]->localPosition());
        benchmark::ClobberMemory();
    });
}

void BM_PlainMove(benchmark::State& state, EaseSet set) {
    PlainMove m(set);
    for (auto _ : state) state.SetIterationTime(TimePlainMove(m) / 1000.0);
}

// --- pairs ------------------------------------------------------------------------

// Rounds of ours and the plain loops side by side: each round runs the four passes of
// an ease set one after the other, in an order turned by one each round, so a change
// in the machine's load falls on both sides of a ratio alike. The ratios' medians and
// ranges are the figures to quote.
struct PairedRatios {
    std::vector<double> valuePlain, movePlain, movePlainMove;
};

PairedRatios RunPairs(EaseSet set, int rounds) {
    Plain plain(set);
    PlainMove plainMove(set);
    PairedRatios r;
    for (int round = 0; round < rounds; ++round) {
        double ms[4] = {};
        for (int k = 0; k < 4; ++k) {
            switch ((k + round) % 4) {
                case 0: ms[0] = TimeOurs(kValue, set); break;
                case 1: ms[1] = TimeOurs(kMove, set); break;
                case 2: ms[2] = TimePlain<false>(plain); break;
                default: ms[3] = TimePlainMove(plainMove); break;
            }
        }
        r.valuePlain.push_back(ms[0] / ms[2]);
        r.movePlain.push_back(ms[1] / ms[2]);
        r.movePlainMove.push_back(ms[1] / ms[3]);
    }
    return r;
}

// --- report -----------------------------------------------------------------------

class MedianReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> medians;  // benchmark name -> ms
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                medians[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

// Timed: the body reports its own pass's time (the tweens' start and kill untimed).
void Register(const std::string& name, std::function<void(benchmark::State&)> fn, bool timed = false) {
    auto* b = benchmark::RegisterBenchmark(name.c_str(), [fn](benchmark::State& s) { fn(s); });
    if (timed) b->UseManualTime();
    b->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
}

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetEnabled(false);
    // --pairs=N: the rounds of side-by-side passes after the benchmarks (0: none).
    int pairs = 9;
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind("--pairs=", 0) == 0) {
            pairs = std::max(0, std::atoi(argv[i] + 8));
            for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
            --argc, --i;
        }
    world();
    // Warm-up: one round of each kind, stepped past its delay (so every tween has begun
    // and sits in its kind's array), killed and stepped again (ended entries are dropped
    // at the next step), grows every pool; later starts reuse them.
    StartOurs(kValue, kFive, true);
    StartOurs(kMove, kFive, true);
    for (int s = 0; s < 40; ++s) world().engine.Step(kDt);
    KillOurs();
    world().engine.Step(kDt);

    const std::pair<EaseSet, const char*> sets[] = {{kOutQuad, "outquad"}, {kFive, "five"}};
    for (auto [set, label] : sets) {
        std::string s = label;
        Register("step/" + s + "/ours_value", [set = set](benchmark::State& st) { BM_Ours(st, kValue, set); }, true);
        Register("step/" + s + "/ours_move", [set = set](benchmark::State& st) { BM_Ours(st, kMove, set); }, true);
        Register("step/" + s + "/tweeny", [set = set](benchmark::State& st) { BM_Tweeny(st, set); });
        Register("step/" + s + "/plain", [set = set](benchmark::State& st) { BM_Plain<false>(st, set); }, true);
        Register("step/" + s + "/plain_move", [set = set](benchmark::State& st) { BM_PlainMove(st, set); }, true);
        if (set == kOutQuad)
            Register("step/" + s + "/plain_fixed", [set = set](benchmark::State& st) { BM_Plain<true>(st, set); }, true);
    }
    Register("floor/move", BM_FloorMove);
    Register("floor/value", BM_FloorValue);
    Register("start/ours_value", [](benchmark::State& st) { BM_OursStart(st, kValue); });
    Register("start/ours_move", [](benchmark::State& st) { BM_OursStart(st, kMove); });

    benchmark::Initialize(&argc, argv);
    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    auto& m = reporter.medians;
    auto get = [&](const std::string& k) { return m.count(k) ? m[k] : 0.0; };
    std::printf("\nMedians of 5 (ms), %d tweens x %d steps:\n", kTweens, kSteps);
    for (auto& [name, ms] : m) std::printf("  %-26s %9.2f\n", name.c_str(), ms);
    std::printf("\nRatios (goal: ours <= 1.0x tweeny, <= 2x the plain loop doing the same work:\n"
                "plain for value tweens, plain_move for move tweens):\n");
    for (auto [set, label] : sets) {
        std::string s = std::string("step/") + label + "/";
        double tw = get(s + "tweeny"), pl = get(s + "plain"), fx = get(s + "plain_fixed");
        double pm = get(s + "plain_move");
        for (const char* ours : {"ours_value", "ours_move"}) {
            double o = get(s + ours);
            if (o == 0 || tw == 0 || pl == 0) continue;
            std::printf("  %-8s %-10s  %.2fx tweeny  %.2fx plain", label, ours, o / tw, o / pl);
            if (fx > 0) std::printf("  %.2fx plain_fixed", o / fx);
            if (pm > 0 && std::string(ours) == "ours_move") std::printf("  %.2fx plain_move", o / pm);
            std::printf("\n");
        }
    }
    if (double pl = get("step/outquad/plain"); pl > 0)
        std::printf("  floors (handle + write only): value %.2fx plain, move %.2fx plain\n", get("floor/value") / pl,
                    get("floor/move") / pl);
    if (pairs > 0) {
        std::printf("\nSide by side, %d rounds per ease set (ratio of each round's passes: median, range):\n", pairs);
        auto show = [](const char* label, const char* what, const std::vector<double>& v) {
            std::printf("  %-8s %-26s %.2fx (%.2f-%.2f)\n", label, what, bench::Median(v),
                        *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()));
        };
        for (auto [set, label] : sets) {
            const PairedRatios r = RunPairs(set, pairs);
            show(label, "ours_value / plain", r.valuePlain);
            show(label, "ours_move / plain_move", r.movePlainMove);
            show(label, "ours_move / plain", r.movePlain);
        }
    }
    std::printf("\nAfter warm-up: %zu tween starts, %zu allocations (%.4f per start); %zu allocations while stepping\n",
                gStarts, gStartAllocs, gStarts ? double(gStartAllocs) / double(gStarts) : 0.0, gStepAllocs);
    return 0;
}
