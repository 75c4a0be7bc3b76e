// The per-kind arrays behind TweenEngine: the records, curve codes, the batches and the
// lanes with their hot loop. Internal to tween.cpp, the only file that includes it.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "platform/engine/ease.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/engine/tween.h"

namespace engine {
// Only tween.cpp includes this header, so its helpers may be seen unqualified there.
namespace tween_internal {}
using namespace tween_internal;

namespace tween_internal {

// A play that is within a millionth of its length from the end ends this step, so a
// 0.5 s tween at 1/60 s frames ends on frame 30 whatever the float sums give.
constexpr double kEndFraction = 1.0 - 1e-6;
constexpr float kEndProgress = float(kEndFraction);
constexpr double kDelayEpsilon = 1e-6;
// Progress at or below this (the first instant of a play) goes the general way, so the
// lanes' loop only sees progress strictly inside (0, 1), mirrored or not.
constexpr float kInteriorProgress = 1e-6f;

inline Transform& TransformOf(Object* target) { return static_cast<GameObject*>(target)->transform(); }

// numJumps parabolic hops of height `power` over progress p in [0, 1].
inline float Hop(float p, float power, int jumps) {
    if (jumps <= 0 || power == 0.f) return 0.f;
    float q = p * float(jumps);
    float f = q - std::floor(q);
    return power * 4.f * f * (1.f - f);
}

struct NoExtra {};
// A handle that is alive in no table (slot 0's generation is 0).
constexpr Handle kNoTarget{0, 1};
struct JumpExtra {
    float power;
    int32_t count;
};

// One transform kind's write of the eased values v (p is the progress, for hops).
template <TweenKind K>
[[gnu::always_inline]] inline void WriteTransform(Object* target, float p, const float* v, JumpExtra jump) {
    Transform& t = TransformOf(target);
    if constexpr (K == TweenKind::Scale) t.SetLocalScale({v[0], v[1], v[2]});
    else if constexpr (K == TweenKind::LocalMove) t.SetLocalPosition({v[0], v[1], v[2]});
    else if constexpr (K == TweenKind::Move) t.SetPosition({v[0], v[1], v[2]});
    else if constexpr (K == TweenKind::LocalJump)
        t.SetLocalPosition({v[0], v[1] + Hop(p, jump.power, jump.count), v[2]});
    else if constexpr (K == TweenKind::Jump) t.SetPosition({v[0], v[1] + Hop(p, jump.power, jump.count), v[2]});
    else if constexpr (K == TweenKind::LocalRotate) t.SetLocalRotation(v[0]);
    else if constexpr (K == TweenKind::Rotate) t.SetRotation(v[0]);
}

// kInteriorProgress < t < kEndProgress, in one test: positive floats order as their
// bits do; negative ones and NaN land far above the range.
[[gnu::always_inline]] inline bool Interior(float t) {
    constexpr uint32_t lo = std::bit_cast<uint32_t>(kInteriorProgress);
    constexpr uint32_t hi = std::bit_cast<uint32_t>(kEndProgress);
    return std::bit_cast<uint32_t>(t) - (lo + 1) < hi - (lo + 1);
}

// A curve code: the ease, or the ease run backwards (a Yoyo's way back), so the loops
// have one dispatch for both.
constexpr uint8_t kMirrored = kEaseCount;
constexpr uint8_t kCurveMask = 2 * kEaseCount - 1;
static_assert(kEaseCount == 32 && int(engine::Ease::Spring) == 31, "the curve list names every ease");

// Every ease with the curve that computes it, in enum order.
#define MAKEOVER_CURVES(X)                                                                     \
    X(0, Linear) X(1, InSine) X(2, OutSine) X(3, InOutSine) X(4, InPow<2>) X(5, OutPow<2>)    \
    X(6, InOutPow<2>) X(7, InPow<3>) X(8, OutPow<3>) X(9, InOutPow<3>) X(10, InPow<4>)          \
    X(11, OutPow<4>) X(12, InOutPow<4>) X(13, InPow<5>) X(14, OutPow<5>) X(15, InOutPow<5>)     \
    X(16, InExpo) X(17, OutExpo) X(18, InOutExpo) X(19, InCirc) X(20, OutCirc) X(21, InOutCirc) \
    X(22, InBack) X(23, OutBack) X(24, InOutBack) X(25, InElastic) X(26, OutElastic)            \
    X(27, InOutElastic) X(28, InBounce) X(29, OutBounce) X(30, InOutBounce) X(31, Spring)

// The ease at t for a curve code, 0 < t < 1. Mirrored codes take the same curve at
// 1 - t, the very sum the general path does.
[[gnu::always_inline]] inline float EvaluateCurve(uint8_t code, float t) {
    using namespace curves;
    switch (code & kCurveMask) {  // the mask spares the switch its range test
#define MAKEOVER_CURVE_CASE(i, fn) \
    case i: return fn(t);          \
    case i + kMirrored: return fn(1.f - t);
        MAKEOVER_CURVES(MAKEOVER_CURVE_CASE)
#undef MAKEOVER_CURVE_CASE
    }
    return t;
}

// from + delta * e for three channels, the very sums of the scalar loop. With delta
// stored right after from (the lanes' entries), two overlapping loads and one
// multiply-add of four lanes; both loads stay inside the six floats.
[[gnu::always_inline]] inline void Lerp3(const float* from, const float* delta, float e, float* v) {
#if defined(__SSE2__)
    const __m128 f = _mm_loadu_ps(from);                                   // f0 f1 f2 d0
    const __m128 high = _mm_loadu_ps(from + 2);                            // f2 d0 d1 d2
    const __m128 d = _mm_shuffle_ps(high, high, _MM_SHUFFLE(3, 3, 2, 1));  // d0 d1 d2 d2
    const __m128 r = _mm_add_ps(f, _mm_mul_ps(d, _mm_set1_ps(e)));
    v[0] = _mm_cvtss_f32(r);
    v[1] = _mm_cvtss_f32(_mm_shuffle_ps(r, r, _MM_SHUFFLE(1, 1, 1, 1)));
    v[2] = _mm_cvtss_f32(_mm_movehl_ps(r, r));
    (void)delta;
#else
    for (int c = 0; c < 3; ++c) v[c] = from[c] + delta[c] * e;
#endif
}

// --- batches ------------------------------------------------------------------------
// The lanes step running tweens by blocks: progress and eased values for a whole block
// first (kind-blind, shared by every lane), then the kind's writes.

constexpr size_t kBlock = 16;

// Progress of a block from its start times. False unless every entry is strictly inside
// its play (an empty entry holds NaN, which is not). A loop the compiler vectorises.
[[gnu::always_inline]] inline bool BlockProgress(const double* __restrict start, const float* __restrict invDuration,
                                                 double clock, float* __restrict t) {
    uint32_t outside = 0;
    for (size_t j = 0; j < kBlock; ++j) {
        t[j] = float(clock - start[j]) * invDuration[j];
        outside |= uint32_t(!Interior(t[j]));
    }
    return !outside;
}

// Whether a block shares one curve (tweens started together: the usual case): its
// sixteen codes read as two words.
[[gnu::always_inline]] inline bool OneCurve(const uint8_t* codes) {
    static_assert(kBlock == 16);
    uint64_t a, b;
    std::memcpy(&a, codes, 8);
    std::memcpy(&b, codes + 8, 8);
    const uint64_t all = uint64_t(codes[0]) * 0x0101010101010101u;
    return ((a ^ all) | (b ^ all)) == 0;
}

// Eased values of a block that shares one curve: a small function per curve code, so
// the call lands on the curve's loop (vectorised where the curve allows) with no switch
// and none of the stack frame that the curves calling sin or exp need.
template <uint8_t Code>
[[gnu::noinline]] void CurveBlock(const float* __restrict t, float* __restrict e) {
    const float* in = static_cast<const float*>(__builtin_assume_aligned(t, 16));
    float* out = static_cast<float*>(__builtin_assume_aligned(e, 16));
    for (size_t j = 0; j < kBlock; ++j) out[j] = EvaluateCurve(Code, in[j]);
}
using CurveBlockFn = void (*)(const float* __restrict, float* __restrict);
template <size_t... Code>
constexpr std::array<CurveBlockFn, sizeof...(Code)> MakeCurveBlocks(std::index_sequence<Code...>) {
    return {&CurveBlock<uint8_t(Code)>...};
}
inline constexpr std::array<CurveBlockFn, 2 * kEaseCount> kCurveBlocks =
    MakeCurveBlocks(std::make_index_sequence<2 * kEaseCount>{});

// t and e are 16-byte aligned.
[[gnu::always_inline]] inline void EaseBlock(uint8_t code, const float* t, float* e) {
    kCurveBlocks[code & kCurveMask](t, e);
}
#undef MAKEOVER_CURVES

// Eased values of a block of mixed curves: one dispatch per entry.
[[gnu::noinline]] inline void EaseMixed(const uint8_t* __restrict codes, const float* __restrict t,
                                        float* __restrict e) {
    for (size_t j = 0; j < kBlock; ++j) e[j] = EvaluateCurve(codes[j], t[j]);
}

constexpr int kShapeCount = 12;  // 7 transform kinds, values by channel count, Float
constexpr int kLaneCount = kShapeCount * 2;

}  // namespace tween_internal

// --- records ----------------------------------------------------------------------

// Everything about a tween, in the slot its id names; never moves while it lives.
struct TweenEngine::Record {
    Handle target;
    // Clock of its time mode when the current play began (after the delay when it is
    // not begun yet); while paused, the seconds into the play instead.
    double start = 0;
    float from[4] = {};
    float to[4] = {};
    float duration = 0;
    float invDuration = 0;  // infinite for a zero duration, which ends at its first step
    int32_t loopsLeft = 1;  // plays still to come, this one included; -1 forever
    uint32_t generation = 1;
    uint32_t slot = 0;
    uint32_t index = 0;     // in its lane, or in waiting_
    uint32_t callback = 0;  // slot in callbacks_ + 1; 0 for none
    uint64_t serial = 0;
    TweenKind kind = TweenKind::Count;
    engine::Ease ease = engine::Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    uint8_t flags = 0;
    uint8_t lane = kWaitingLane;
    uint8_t count = 0;
    union {
        ValueSetter set;
        JumpExtra jump;
        uint32_t fn;  // Float: slot in floatFns_
    } payload{};
    ValueGetter get = nullptr;
};

// Records in chunks, so a reference stays good while user code starts more tweens.
class TweenEngine::Records {
public:
    Record& operator[](uint32_t slot) { return chunks_[slot >> kShift][slot & kMask]; }
    uint32_t size() const { return size_; }
    size_t capacity() const { return chunks_.size() << kShift; }
    uint32_t Grow() {
        Reserve(size_ + 1);
        Record& r = (*this)[size_];
        r.slot = size_;
        return size_++;
    }
    void Reserve(size_t count) {
        while ((chunks_.size() << kShift) < count) chunks_.push_back(std::make_unique<Record[]>(kChunk));
    }

private:
    static constexpr uint32_t kShift = 10, kChunk = 1u << kShift, kMask = kChunk - 1;
    std::vector<std::unique_ptr<Record[]>> chunks_;
    uint32_t size_ = 0;
};

inline TweenEngine::Record& TweenEngine::At(uint32_t slot) { return (*records_)[slot]; }

inline double TweenEngine::Clock(const Record& r) const { return clocks_[(r.flags & kRealtime) ? 1 : 0]; }

// --- lanes ------------------------------------------------------------------------

// The running tweens of one kind (values: of one channel count) and one time mode. An
// entry whose invDuration reads NaN is empty: its tween ended or left; Step drops it.
struct TweenEngine::Lane {
    explicit Lane(TweenEngine& pool) : pool(pool), handles(*pool.handles_) {}
    virtual ~Lane() = default;
    // Steps every tween (moving), or only drops the ended and orphaned ones (its clock
    // stands still).
    virtual void Step(int lane, double clock, bool moving) = 0;
    virtual void Store(uint32_t at, const Record& r) = 0;
    virtual void Append(const Record& r) = 0;
    virtual void Leave(uint32_t at) = 0;
    virtual void TrimBack() = 0;  // drops empty entries at the end
    virtual void Pack() = 0;      // drops every empty entry (outside Step)
    virtual void Reserve(size_t count) = 0;
    size_t size() const { return slots.size(); }

    TweenEngine& pool;
    const HandleTable& handles;   // the world's: every target's handle is in range (TweenEngine::Add)
    std::vector<uint32_t> slots;  // the record of each entry
};

namespace tween_internal {

template <TweenKind K>
struct TransformShape {
    static constexpr bool kJump = K == TweenKind::LocalJump || K == TweenKind::Jump;
    static constexpr int N = (K == TweenKind::LocalRotate || K == TweenKind::Rotate) ? 1 : 3;
    static constexpr bool kCallsOut = false;  // no user code per step
    static constexpr bool kNullTarget = false;
    static constexpr bool kTransform = true;
    using Extra = std::conditional_t<kJump, JumpExtra, NoExtra>;
    template <class R>
    static Extra ExtraOf(const R& r, std::deque<std::function<void(float)>>&) {
        if constexpr (kJump) return r.payload.jump;
        else return {};
    }
    [[gnu::always_inline]] static void Write(const Extra& x, Object* target, float p, const float* v) {
        if constexpr (kJump) WriteTransform<K>(target, p, v, x);
        else WriteTransform<K>(target, p, v, {});
    }
};

template <int Channels>
struct ValueShape {
    static constexpr int N = Channels;
    static constexpr bool kJump = false;
    static constexpr bool kCallsOut = true;
    static constexpr bool kNullTarget = false;
    static constexpr bool kTransform = false;
    struct Extra {
        ValueSetter set;
    };
    template <class R>
    static Extra ExtraOf(const R& r, std::deque<std::function<void(float)>>&) {
        return {r.payload.set};
    }
    [[gnu::always_inline]] static void Write(const Extra& x, Object* target, float, const float* v) { x.set(target, v); }
};

struct FloatShape {
    static constexpr int N = 1;
    static constexpr bool kJump = false;
    static constexpr bool kCallsOut = true;
    static constexpr bool kNullTarget = true;  // a Float without owner lives to its end
    static constexpr bool kTransform = false;
    struct Extra {
        std::function<void(float)>* fn;
    };
    template <class R>
    static Extra ExtraOf(const R& r, std::deque<std::function<void(float)>>& fns) {
        return {&fns[r.payload.fn]};
    }
    [[gnu::always_inline]] static void Write(const Extra& x, Object*, float, const float* v) { (*x.fn)(v[0]); }
};

}  // namespace tween_internal

template <class S>
struct TweenEngine::LaneOf final : TweenEngine::Lane {
    using Lane::Lane;
    static constexpr int N = S::N;

    // Per entry, besides the times and the curve (arrays of their own, for the batches):
    // what the kind's write reads. The target's pointer is kept beside its handle, so
    // the write only checks the handle's generation in the table (HandleTable::Alive)
    // and need not wait for the pointer to come from there.
    struct Hot {
        Object* object;  // good while the handle is alive
        Handle target;
        float from[N];
        float delta[N];  // to - from
        [[no_unique_address]] typename S::Extra extra;
    };
    static_assert(offsetof(Hot, delta) == offsetof(Hot, from) + N * sizeof(float), "Lerp3 reads from and delta as one");

    static uint8_t CurveOf(const Record& r) {
        const uint8_t ease = uint8_t(r.ease) < kEaseCount ? uint8_t(r.ease) : 0;  // out of range: Linear
        return uint8_t(ease + ((r.flags & kReversed) ? kMirrored : 0));
    }
    Hot Make(const Record& r) {
        Hot h;
        h.object = handles.Get(r.target);
        h.target = r.target;
        if constexpr (S::kTransform)
            if (h.object && !writeOffset)
                writeOffset = static_cast<const char*>(TransformOf(h.object).placement()) -
                              reinterpret_cast<const char*>(h.object);
        // A kind that needs a target and has none keeps a handle no table holds, so the
        // generation compare alone turns it away.
        if constexpr (!S::kNullTarget)
            if (!h.object) h.target = kNoTarget;
        for (int c = 0; c < N; ++c) {
            h.from[c] = r.from[c];
            h.delta[c] = r.to[c] - r.from[c];
        }
        h.extra = S::ExtraOf(r, pool.floatFns_);
        return h;
    }
    void Store(uint32_t at, const Record& r) override {
        hot[at] = Make(r);
        start[at] = r.start;
        invDuration[at] = r.invDuration;
        curve[at] = CurveOf(r);
        ++version;
    }
    void Append(const Record& r) override {
        hot.push_back(Make(r));
        start.push_back(r.start);
        invDuration.push_back(r.invDuration);
        curve.push_back(CurveOf(r));
        slots.push_back(r.slot);
    }
    // An empty entry also fails the time test (NaN), so the fast loops need no test of
    // their own for it.
    void Leave(uint32_t at) override {
        invDuration[at] = std::numeric_limits<float>::quiet_NaN();
        ++version;
    }
    bool Empty(size_t i) const { return std::isnan(invDuration[i]); }
    void TrimBack() override {
        size_t n = hot.size();
        while (n && Empty(n - 1)) --n;
        Resize(n);
    }
    void Pack() override {
        size_t w = 0;
        for (size_t i = 0; i < hot.size(); ++i) {
            if (Empty(i)) continue;
            if (w != i) Move(i, w);
            ++w;
        }
        Resize(w);
    }
    void Reserve(size_t count) override {
        hot.reserve(count);
        start.reserve(count);
        invDuration.reserve(count);
        curve.reserve(count);
        slots.reserve(count);
    }
    void Resize(size_t n) {
        hot.resize(n);
        start.resize(n);
        invDuration.resize(n);
        curve.resize(n);
        slots.resize(n);
    }
    // Moves a live entry down over an empty one. The copy left behind is cut off when
    // the walk ends (nothing reads it before: its record points at the new place).
    void Move(size_t from, size_t to) {
        hot[to] = hot[from];
        start[to] = start[from];
        invDuration[to] = invDuration[from];
        curve[to] = curve[from];
        slots[to] = slots[from];
        pool.At(slots[to]).index = uint32_t(to);
    }

    // Writes entry r (curve code `code`) at progress t, eased e; false when its target
    // is gone.
    [[gnu::always_inline]] static bool Write(const HandleTable& handles, const Hot& r, uint8_t code, float t,
                                             float e) {
        if (!handles.Alive(r.target)) [[unlikely]] return false;
        // Inside a play only: the end values come from the general path's sums, which
        // hit them exactly.
        float v[N];
        if constexpr (N == 3) Lerp3(r.from, r.delta, e, v);
        else
            for (int c = 0; c < N; ++c) v[c] = r.from[c] + r.delta[c] * e;
        if constexpr (S::kJump) S::Write(r.extra, r.object, (code & kMirrored) ? 1.f - t : t, v);
        else S::Write(r.extra, r.object, t, v);
        return true;
    }

    // One step of entry i when it needs nothing but its write; false when it needs the
    // slow path (loop end, finish, lost target) or is empty.
    [[gnu::always_inline]] static bool StepOne(const HandleTable& handles, size_t i, double clock, const Hot* hot,
                                               const double* start, const float* invDuration, const uint8_t* curve) {
        const float t = float(clock - start[i]) * invDuration[i];
        if (!Interior(t)) [[unlikely]] return false;
        return Write(handles, hot[i], curve[i], t, EvaluateCurve(curve[i], t));
    }
    bool StepOne(size_t i, double clock) {
        return StepOne(handles, i, clock, hot.data(), start.data(), invDuration.data(), curve.data());
    }

    // The writes of a block whose progress is t and eased values e. Returns how many
    // entries it stepped: fewer than the block when a target is gone (that entry is
    // next) or when user code changed an entry of this lane (the values ahead may be
    // stale: the entry after the one written is next).
    [[gnu::always_inline]] size_t WriteBlock(size_t i, const float* t, const float* e) {
        const uint32_t seen = version;
        const Hot* h = hot.data() + i;  // the arrays stay put during the walk
        const uint8_t* codes = curve.data() + i;
#pragma GCC unroll 16
        for (size_t j = 0; j < kBlock; ++j) {
            if (!Write(handles, h[j], S::kJump ? codes[j] : 0, t[j], e[j])) [[unlikely]] return j;
            if constexpr (S::kCallsOut)
                if (version != seen) [[unlikely]] return j + 1;
        }
        return kBlock;
    }

    // Asks for the memory the transform writes of the block at i go to: game objects lie
    // scattered over the heap, while the lane's own arrays stream in by themselves. A
    // prefetch reads nothing, so a target gone since costs nothing but the hint.
    [[gnu::always_inline]] void PrefetchTargets(size_t i) const {
        if constexpr (S::kTransform) {
            const Hot* h = hot.data() + i;
#pragma GCC unroll 16
            for (size_t j = 0; j < kBlock; ++j)
                __builtin_prefetch(reinterpret_cast<const void*>(uintptr_t(h[j].object) + uintptr_t(writeOffset)), 1);
        }
    }

    // Steps entries from i on while nothing is empty and nothing needs the slow path;
    // returns where it stopped. Whole blocks go through the batches.
    size_t RunFast(size_t i, size_t n, double clock) {
        while (i < n) {
            if (n - i >= kBlock) {
                alignas(16) float t[kBlock];
                alignas(16) float e[kBlock];
                if (BlockProgress(start.data() + i, invDuration.data() + i, clock, t)) {
                    if (n - i >= 2 * kBlock) PrefetchTargets(i + kBlock);
                    const uint8_t* codes = curve.data() + i;
                    if (OneCurve(codes)) EaseBlock(codes[0], t, e);
                    else EaseMixed(codes, t, e);
                    const size_t done = WriteBlock(i, t, e);
                    if (done < kBlock) return i + done;
                    i += kBlock;
                    continue;
                }
            }
            // A block with an empty entry or one at the end of a play, or the last few:
            // one at a time up to the block's end.
            const size_t stop = std::min(n, i + kBlock);
            const Hot* h = hot.data();  // the arrays stay put during the walk
            const double* st = start.data();
            const float* inv = invDuration.data();
            const uint8_t* codes = curve.data();
            for (; i < stop; ++i)
                if (!StepOne(handles, i, clock, h, st, inv, codes)) return i;
        }
        return i;
    }

    // The walk. User code (setters, Float functions, callbacks) may end or take out any
    // tween, itself included, or start new ones (they go to the waiting list): it never
    // adds to a lane, so the arrays stay where they are during the walk. Live entries
    // move down over the empty ones as the walk goes; a write that ends a tween already
    // passed leaves an empty entry that the next Step drops.
    void Step(int lane, double clock, bool moving) override {
        if (!moving) return Sweep();
        const size_t n = hot.size();
        size_t i = 0, w = 0;
        while (i < n) {
            if (w == i) {
                i = w = RunFast(i, n, clock);
                if (i == n) break;
            }
            if (Empty(i)) {
                ++i;
                continue;
            }
            if (w != i) Move(i, w);
            const size_t at = w++;
            ++i;
            if (!StepOne(at, clock))
                pool.StepSlow(lane, uint32_t(at), slots[at], handles.Get(hot[at].target));
            if (Empty(at)) w = at;
        }
        Resize(w);
    }

    // A step while the lane's clock stands still: tweens write nothing; those whose
    // target is gone die, and the arrays are packed.
    void Sweep() {
        size_t w = 0;
        for (size_t i = 0; i < hot.size(); ++i) {
            if (Empty(i)) continue;
            if (w != i) Move(i, w);
            const size_t at = w++;
            const bool alive = handles.Get(hot[at].target) || (S::kNullTarget && hot[at].target.index == 0);
            if (!alive) {
                pool.Release(pool.At(slots[at]));  // the target is gone: die silently
                w = at;
            }
        }
        Resize(w);
    }

    std::vector<Hot> hot;
    std::vector<double> start;        // clock of its time mode when the current play began
    std::vector<float> invDuration;   // NaN in an empty entry
    std::vector<uint8_t> curve;       // curve code
    uint32_t version = 0;             // bumped by every change made to an entry from outside the walk
    ptrdiff_t writeOffset = 0;        // from a target to what its writes change (transforms: the placement)
};

}  // namespace engine
