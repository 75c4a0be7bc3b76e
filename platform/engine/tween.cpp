#include "platform/engine/tween.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace engine {
namespace {

// A play that is within a millionth of its length from the end ends this step, so a
// 0.5 s tween at 1/60 s frames ends on frame 30 whatever the float sums give.
constexpr double kEndFraction = 1.0 - 1e-6;
constexpr float kEndProgress = float(kEndFraction);
constexpr double kDelayEpsilon = 1e-6;
// Progress at or below this (the first instant of a play) goes the general way, so the
// lanes' loop only sees progress strictly inside (0, 1), mirrored or not.
constexpr float kInteriorProgress = 1e-6f;

TweenEngine& Pool() { return Engine::Current().tweens(); }

Handle KeyOf(const Object* object) {
    if (!object) return {};
    if (auto* t = dynamic_cast<const Transform*>(object)) return t->gameObject().handle();
    return object->handle();
}

Transform& TransformOf(Object* target) { return static_cast<GameObject*>(target)->transform(); }

bool IsValueKind(TweenKind k) { return k >= TweenKind::Value && k < TweenKind::Float; }

// numJumps parabolic hops of height `power` over progress p in [0, 1].
float Hop(float p, float power, int jumps) {
    if (jumps <= 0 || power == 0.f) return 0.f;
    float q = p * float(jumps);
    float f = q - std::floor(q);
    return power * 4.f * f * (1.f - f);
}

struct NoExtra {};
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

// Whether a block shares one curve (tweens started together: the usual case).
[[gnu::always_inline]] inline bool OneCurve(const uint8_t* codes) {
    uint32_t mixed = 0;
    for (size_t j = 0; j < kBlock; ++j) mixed |= uint32_t(codes[j] ^ codes[0]);
    return !mixed;
}

// Eased values of a block that shares one curve: the switch once, and a loop the
// compiler can vectorise.
[[gnu::noinline]] void EaseBlock(uint8_t code, const float* __restrict t, float* __restrict e) {
    using namespace curves;
    switch (code & kCurveMask) {
#define MAKEOVER_CURVE_LOOP(i, fn)                                        \
    case i:                                                               \
        for (size_t j = 0; j < kBlock; ++j) e[j] = fn(t[j]);              \
        return;                                                           \
    case i + kMirrored:                                                   \
        for (size_t j = 0; j < kBlock; ++j) e[j] = fn(1.f - t[j]);        \
        return;
        MAKEOVER_CURVES(MAKEOVER_CURVE_LOOP)
#undef MAKEOVER_CURVE_LOOP
    }
}
#undef MAKEOVER_CURVES

constexpr int kShapeCount = 12;  // 7 transform kinds, values by channel count, Float
constexpr int kLaneCount = kShapeCount * 2;

}  // namespace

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
// entry whose flags read 0 is empty: its tween ended or left; Step drops it.
struct TweenEngine::Lane {
    explicit Lane(TweenEngine& pool) : pool(pool) {}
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
    std::vector<uint32_t> slots;  // the record of each entry
};

namespace {

template <TweenKind K>
struct TransformShape {
    static constexpr bool kJump = K == TweenKind::LocalJump || K == TweenKind::Jump;
    static constexpr int N = (K == TweenKind::LocalRotate || K == TweenKind::Rotate) ? 1 : 3;
    static constexpr bool kCallsOut = false;  // no user code per step
    static constexpr bool kNullTarget = false;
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
    struct Extra {
        std::function<void(float)>* fn;
    };
    template <class R>
    static Extra ExtraOf(const R& r, std::deque<std::function<void(float)>>& fns) {
        return {&fns[r.payload.fn]};
    }
    [[gnu::always_inline]] static void Write(const Extra& x, Object*, float, const float* v) { (*x.fn)(v[0]); }
};

}  // namespace

template <class S>
struct TweenEngine::LaneOf final : TweenEngine::Lane {
    using Lane::Lane;
    static constexpr int N = S::N;

    // Per entry, besides the times and the curve (arrays of their own, for the batches):
    // what the kind's write reads.
    struct Hot {
        Handle target;
        uint8_t flags;
        float from[N];
        float delta[N];  // to - from
        [[no_unique_address]] typename S::Extra extra;
    };

    static uint8_t CurveOf(const Record& r) {
        const uint8_t ease = uint8_t(r.ease) < kEaseCount ? uint8_t(r.ease) : 0;  // out of range: Linear
        return uint8_t(ease + ((r.flags & kReversed) ? kMirrored : 0));
    }
    Hot Make(const Record& r) const {
        Hot h;
        h.target = r.target;
        h.flags = r.flags;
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
        hot[at].flags = 0;
        invDuration[at] = std::numeric_limits<float>::quiet_NaN();
        ++version;
    }
    void TrimBack() override {
        size_t n = hot.size();
        while (n && !hot[n - 1].flags) --n;
        Resize(n);
    }
    void Pack() override {
        size_t w = 0;
        for (size_t i = 0; i < hot.size(); ++i) {
            if (!hot[i].flags) continue;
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
    [[gnu::always_inline]] static bool Write(const Hot& r, uint8_t code, float t, float e) {
        Object* target = HandleTable::Get(r.target);
        if constexpr (S::kNullTarget) {
            if (!target && r.target.index != 0) [[unlikely]] return false;
        } else {
            if (!target) [[unlikely]] return false;
        }
        // Inside a play only: the end values come from the general path's sums, which
        // hit them exactly.
        float v[N];
        if constexpr (N >= 1) v[0] = r.from[0] + r.delta[0] * e;
        if constexpr (N >= 2) v[1] = r.from[1] + r.delta[1] * e;
        if constexpr (N >= 3) v[2] = r.from[2] + r.delta[2] * e;
        if constexpr (N >= 4) v[3] = r.from[3] + r.delta[3] * e;
        if constexpr (S::kJump) S::Write(r.extra, target, (code & kMirrored) ? 1.f - t : t, v);
        else S::Write(r.extra, target, t, v);
        return true;
    }

    // One step of entry i when it needs nothing but its write; false when it needs the
    // slow path (loop end, finish, lost target) or is empty.
    [[gnu::always_inline]] static bool StepOne(size_t i, double clock, const Hot* hot, const double* start,
                                               const float* invDuration, const uint8_t* curve) {
        const float t = float(clock - start[i]) * invDuration[i];
        if (!Interior(t)) [[unlikely]] return false;
        return Write(hot[i], curve[i], t, EvaluateCurve(curve[i], t));
    }
    bool StepOne(size_t i, double clock) {
        return StepOne(i, clock, hot.data(), start.data(), invDuration.data(), curve.data());
    }

    // The writes of a block whose progress is t and eased values e. Returns how many
    // entries it stepped: fewer than the block when a target is gone (that entry is
    // next) or when user code changed an entry of this lane (the values ahead may be
    // stale: the entry after the one written is next).
    [[gnu::always_inline]] size_t WriteBlock(size_t i, const float* t, const float* e) {
        const uint32_t seen = version;
        const Hot* h = hot.data() + i;  // the arrays stay put during the walk
        const uint8_t code = curve[i];
        for (size_t j = 0; j < kBlock; ++j) {
            if (!Write(h[j], code, t[j], e[j])) [[unlikely]] return j;
            if constexpr (S::kCallsOut)
                if (version != seen) [[unlikely]] return j + 1;
        }
        return kBlock;
    }

    // Steps entries from i on while nothing is empty and nothing needs the slow path;
    // returns where it stopped. Whole blocks go through the batches.
    size_t RunFast(size_t i, size_t n, double clock) {
        while (i < n) {
            if (n - i >= kBlock && OneCurve(curve.data() + i)) {
                alignas(16) float t[kBlock];
                alignas(16) float e[kBlock];
                if (BlockProgress(start.data() + i, invDuration.data() + i, clock, t)) {
                    EaseBlock(curve[i], t, e);
                    const size_t done = WriteBlock(i, t, e);
                    if (done < kBlock) return i + done;
                    i += kBlock;
                    continue;
                }
            }
            // A block of mixed curves, with an empty entry or one at the end of a play,
            // or the last few: one at a time up to the block's end.
            const size_t stop = std::min(n, i + kBlock);
            const Hot* h = hot.data();  // the arrays stay put during the walk
            const double* st = start.data();
            const float* inv = invDuration.data();
            const uint8_t* codes = curve.data();
            for (; i < stop; ++i)
                if (!StepOne(i, clock, h, st, inv, codes)) return i;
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
            if (!(hot[i].flags & kLive)) {
                ++i;
                continue;
            }
            if (w != i) Move(i, w);
            const size_t at = w++;
            ++i;
            if (!StepOne(at, clock))
                pool.StepSlow(lane, uint32_t(at), slots[at], HandleTable::Get(hot[at].target));
            if (!(hot[at].flags & kLive)) w = at;
        }
        Resize(w);
    }

    // A step while the lane's clock stands still: tweens write nothing; those whose
    // target is gone die, and the arrays are packed.
    void Sweep() {
        size_t w = 0;
        for (size_t i = 0; i < hot.size(); ++i) {
            if (!(hot[i].flags & kLive)) continue;
            if (w != i) Move(i, w);
            const size_t at = w++;
            const bool alive = HandleTable::Get(hot[at].target) || (S::kNullTarget && hot[at].target.index == 0);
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
};

// --- targets and keys -------------------------------------------------------------

TweenTarget::TweenTarget(Transform* transform) : object(transform ? &transform->gameObject() : nullptr) {}
TweenTarget::TweenTarget(Transform& transform) : object(&transform.gameObject()) {}
TweenTarget::TweenTarget(Component* component) : object(component ? &component->gameObject() : nullptr) {}

TweenKey::TweenKey(Handle h) : handle(h) {
    if (const Object* o = HandleTable::Get(h)) handle = KeyOf(o);
}
TweenKey::TweenKey(const Object* object) : handle(KeyOf(object)) {}

// --- starting ---------------------------------------------------------------------

Tween Tween::Scale(TweenTarget target, Vector3 to, float duration) {
    if (!target.object) return {};
    float v[3] = {to.x, to.y, to.z};
    return Tween(Pool().Add(TweenKind::Scale, target.object->handle(), v, 3, duration));
}

Tween Tween::Scale(TweenTarget target, float uniform, float duration) {
    return Scale(target, Vector3{uniform, uniform, uniform}, duration);
}

Tween Tween::LocalMove(TweenTarget target, Vector3 to, float duration) {
    if (!target.object) return {};
    float v[3] = {to.x, to.y, to.z};
    return Tween(Pool().Add(TweenKind::LocalMove, target.object->handle(), v, 3, duration));
}

Tween Tween::Move(TweenTarget target, Vector3 to, float duration) {
    if (!target.object) return {};
    float v[3] = {to.x, to.y, to.z};
    return Tween(Pool().Add(TweenKind::Move, target.object->handle(), v, 3, duration));
}

Tween Tween::Jump(TweenTarget target, Vector3 end, float power, int numJumps, float duration) {
    if (!target.object) return {};
    TweenEngine& pool = Pool();
    float v[3] = {end.x, end.y, end.z};
    TweenId id = pool.Add(TweenKind::Jump, target.object->handle(), v, 3, duration);
    pool.At(id.index).payload.jump = {power, numJumps};
    return Tween(id);
}

Tween Tween::LocalJump(TweenTarget target, Vector3 end, float power, int numJumps, float duration) {
    if (!target.object) return {};
    TweenEngine& pool = Pool();
    float v[3] = {end.x, end.y, end.z};
    TweenId id = pool.Add(TweenKind::LocalJump, target.object->handle(), v, 3, duration);
    pool.At(id.index).payload.jump = {power, numJumps};
    return Tween(id);
}

Tween Tween::LocalRotate(TweenTarget target, float degrees, float duration) {
    if (!target.object) return {};
    return Tween(Pool().Add(TweenKind::LocalRotate, target.object->handle(), &degrees, 1, duration));
}

Tween Tween::LocalRotate(TweenTarget target, Vector3 euler, float duration) {
    return LocalRotate(target, euler.z, duration);
}

Tween Tween::Rotate(TweenTarget target, float worldDegrees, float duration) {
    if (!target.object) return {};
    return Tween(Pool().Add(TweenKind::Rotate, target.object->handle(), &worldDegrees, 1, duration));
}

Tween Tween::Value(Handle target, const float* from, const float* to, int count, float duration,
                   ValueSetter set, TweenKind kind) {
    assert(IsValueKind(kind) && "Tween::Value: kind must be Value or a presentation kind (Alpha, Color, ...)");
    if (!target || !set || !to || !IsValueKind(kind)) return {};
    count = std::clamp(count, 1, 4);
    TweenEngine& pool = Pool();
    TweenId id = pool.Add(kind, target, to, count, duration);
    TweenEngine::Record& r = pool.At(id.index);
    r.payload.set = set;
    if (from) {
        std::copy(from, from + count, r.from);
        r.flags |= TweenEngine::kExplicitFrom;
    }
    return Tween(id);
}

Tween Tween::Value(Handle target, const float* to, int count, float duration, ValueSetter set,
                   ValueGetter get, TweenKind kind) {
    Tween t = Value(target, nullptr, to, count, duration, set, kind);
    TweenEngine& pool = Pool();
    if (TweenEngine::Record* r = pool.Find(t.id_)) r->get = get;
    return t;
}

Tween Tween::Float(Handle owner, float from, float to, float duration, std::function<void(float)> fn) {
    if (!fn) return {};
    TweenEngine& pool = Pool();
    uint32_t slot;
    if (!pool.floatFnsFree_.empty()) {
        slot = pool.floatFnsFree_.back();
        pool.floatFnsFree_.pop_back();
        pool.floatFns_[slot] = std::move(fn);
    } else {
        slot = uint32_t(pool.floatFns_.size());
        pool.floatFns_.push_back(std::move(fn));
    }
    TweenId id = pool.Add(TweenKind::Float, owner, &to, 1, duration);
    TweenEngine::Record& r = pool.At(id.index);
    r.from[0] = from;
    r.flags |= TweenEngine::kExplicitFrom;
    r.payload.fn = slot;
    return Tween(id);
}

// --- builder ----------------------------------------------------------------------
// A builder call on a tween that already runs updates its lane entry (or takes it out
// of its lane when the change moves it to another one).

Tween Tween::Ease(engine::Ease ease) const {
    TweenEngine& pool = Pool();
    if (TweenEngine::Record* r = pool.Find(id_)) {
        r->ease = ease;
        if (r->lane != TweenEngine::kWaitingLane) pool.lanes_[r->lane]->Store(r->index, *r);
    }
    return *this;
}

Tween Tween::Delay(float seconds) const {
    TweenEngine& pool = Pool();
    if (TweenEngine::Record* r = pool.Find(id_); r && !(r->flags & TweenEngine::kStarted))
        pool.SetElapsed(*r, -double(std::max(0.f, seconds)));
    return *this;
}

Tween Tween::Loops(int count, LoopType type) const {
    TweenEngine& pool = Pool();
    TweenEngine::Record* r = pool.Find(id_);
    if (!r) return *this;
    if (count == 0) count = 1;
    if (count < 0) count = -1;
    const bool hasLength = r->duration > 0;
    assert((count == 1 || hasLength) && "Tween::Loops: a tween that loops needs a duration above zero");
    r->loopsLeft = hasLength ? count : 1;
    r->loopType = type;
    return *this;
}

Tween Tween::OnComplete(std::function<void()> fn) const {
    TweenEngine& pool = Pool();
    TweenEngine::Record* r = pool.Find(id_);
    if (!fn || !r) return *this;
    if (r->callback) {
        pool.callbacks_[r->callback - 1] = std::move(fn);
    } else if (!pool.callbacksFree_.empty()) {
        uint32_t slot = pool.callbacksFree_.back();
        pool.callbacksFree_.pop_back();
        pool.callbacks_[slot] = std::move(fn);
        r->callback = slot + 1;
    } else {
        pool.callbacks_.push_back(std::move(fn));
        r->callback = uint32_t(pool.callbacks_.size());
    }
    return *this;
}

Tween Tween::SetUpdate(bool realtime) const {
    TweenEngine& pool = Pool();
    TweenEngine::Record* r = pool.Find(id_);
    if (!r || bool(r->flags & TweenEngine::kRealtime) == realtime) return *this;
    const double elapsed = pool.Elapsed(*r);
    pool.Unlane(*r);  // real-time tweens step in lanes of their own
    if (realtime) r->flags |= TweenEngine::kRealtime;
    else r->flags &= uint8_t(~TweenEngine::kRealtime);
    pool.SetElapsed(*r, elapsed);
    return *this;
}

Tween Tween::From(Vector3 from) const {
    TweenEngine& pool = Pool();
    TweenEngine::Record* r = pool.Find(id_);
    if (!r) return *this;
    r->from[0] = from.x;
    r->from[1] = from.y;
    r->from[2] = from.z;
    r->flags |= TweenEngine::kExplicitFrom;
    if (r->lane != TweenEngine::kWaitingLane) pool.lanes_[r->lane]->Store(r->index, *r);
    if (TweenEngine::TargetAlive(*r)) {
        ++pool.depth_;
        pool.Apply(*r, HandleTable::Get(r->target), 0.f);
        --pool.depth_;
    }
    return *this;
}

Tween Tween::From(float from) const {
    TweenEngine& pool = Pool();
    if (TweenEngine::Record* r = pool.Find(id_)) r->from[3] = from;
    return From(Vector3{from, from, from});
}

// --- controls ---------------------------------------------------------------------

bool Tween::Kill(TweenId id, bool complete) {
    TweenEngine& pool = Pool();
    TweenEngine::Record* r = pool.Find(id);
    if (!r) return false;
    if (!complete || !TweenEngine::TargetAlive(*r)) {
        pool.Release(*r);
        return true;
    }
    ++pool.depth_;
    pool.SkipToLastPlay(*r);
    pool.Finish(*r, HandleTable::Get(r->target));
    --pool.depth_;
    return true;
}

int Tween::KillTarget(TweenKey target, bool complete) {
    return Pool().KillMatching(target.handle, false, TweenKind::Count, complete);
}

int Tween::KillTarget(TweenKey target, TweenKind kind, bool complete) {
    return Pool().KillMatching(target.handle, true, kind, complete);
}

void Tween::Pause(TweenId id) {
    TweenEngine& pool = Pool();
    TweenEngine::Record* r = pool.Find(id);
    if (!r || (r->flags & TweenEngine::kPaused)) return;
    const double elapsed = pool.Elapsed(*r);
    pool.Unlane(*r);  // paused tweens wait out of the lanes
    r->flags |= TweenEngine::kPaused;
    pool.SetElapsed(*r, elapsed);
}

void Tween::Play(TweenId id) {
    TweenEngine& pool = Pool();
    TweenEngine::Record* r = pool.Find(id);
    if (!r || !(r->flags & TweenEngine::kPaused)) return;
    const double elapsed = pool.Elapsed(*r);
    r->flags &= uint8_t(~TweenEngine::kPaused);
    pool.SetElapsed(*r, elapsed);  // rejoins its lane at the next step
}

bool Tween::IsActive(TweenId id) {
    TweenEngine::Record* r = Pool().Find(id);
    return r && TweenEngine::TargetAlive(*r);
}

bool Tween::IsPaused(TweenId id) {
    TweenEngine::Record* r = Pool().Find(id);
    return r && (r->flags & TweenEngine::kPaused);
}

int Tween::CountFor(TweenKey target) {
    if (!target.handle) return 0;
    TweenEngine& pool = Pool();
    int n = 0;
    for (uint32_t s = 0; s < pool.records_->size(); ++s) {
        const TweenEngine::Record& r = pool.At(s);
        if ((r.flags & TweenEngine::kLive) && r.target == target.handle && TweenEngine::TargetAlive(r)) ++n;
    }
    return n;
}

// --- the pool ---------------------------------------------------------------------

TweenEngine::TweenEngine() : records_(std::make_unique<Records>()) {
    static_assert(sizeof(LaneOf<ValueShape<1>>::Hot) == 32, "an alpha tween's write reads 32 bytes");
    static_assert(sizeof(LaneOf<TransformShape<TweenKind::LocalMove>>::Hot) == 36, "a move's write reads 36 bytes");
    // Lane = shape * 2 + time mode, shapes in TweenKind order, values by channel count.
    auto both = [this](auto make) {
        lanes_.push_back(make());
        lanes_.push_back(make());
    };
    both([this] { return std::make_unique<LaneOf<TransformShape<TweenKind::Scale>>>(*this); });
    both([this] { return std::make_unique<LaneOf<TransformShape<TweenKind::LocalMove>>>(*this); });
    both([this] { return std::make_unique<LaneOf<TransformShape<TweenKind::Move>>>(*this); });
    both([this] { return std::make_unique<LaneOf<TransformShape<TweenKind::LocalJump>>>(*this); });
    both([this] { return std::make_unique<LaneOf<TransformShape<TweenKind::Jump>>>(*this); });
    both([this] { return std::make_unique<LaneOf<TransformShape<TweenKind::LocalRotate>>>(*this); });
    both([this] { return std::make_unique<LaneOf<TransformShape<TweenKind::Rotate>>>(*this); });
    both([this] { return std::make_unique<LaneOf<ValueShape<1>>>(*this); });
    both([this] { return std::make_unique<LaneOf<ValueShape<2>>>(*this); });
    both([this] { return std::make_unique<LaneOf<ValueShape<3>>>(*this); });
    both([this] { return std::make_unique<LaneOf<ValueShape<4>>>(*this); });
    both([this] { return std::make_unique<LaneOf<FloatShape>>(*this); });
    assert(lanes_.size() == size_t(kLaneCount));
}
TweenEngine::~TweenEngine() = default;

int TweenEngine::LaneFor(const Record& r) {
    int shape;
    if (r.kind < TweenKind::Value) shape = int(r.kind);
    else if (r.kind == TweenKind::Float) shape = kShapeCount - 1;
    else shape = int(TweenKind::Value) + r.count - 1;
    return shape * 2 + ((r.flags & kRealtime) ? 1 : 0);
}

size_t TweenEngine::poolSize() const {
    size_t n = waiting_.size();
    for (const auto& lane : lanes_) n += lane->size();
    return n;
}

void TweenEngine::Reserve(size_t count) {
    records_->Reserve(count);
    freeSlots_.reserve(count);
    waiting_.reserve(count);
    callbacks_.reserve(count);
    callbacksFree_.reserve(count);
    if (!stepping_)
        for (auto& lane : lanes_) lane->Reserve(count);
}

TweenId TweenEngine::Add(TweenKind kind, Handle target, const float* to, int count, float duration) {
    // Pack before growing: left entries may be waiting for the next Step.
    if (waiting_.size() == waiting_.capacity() && waitingHoles_ && !stepping_) PackWaiting();
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = records_->Grow();
    }
    Record& r = At(slot);
    r.target = target;
    r.start = clocks_[0];
    std::fill(r.from, r.from + 4, 0.f);
    std::fill(r.to, r.to + 4, 0.f);
    std::copy(to, to + count, r.to);
    duration = std::max(0.f, duration);
    r.duration = duration;
    r.invDuration = duration > 0 ? 1.f / duration : HUGE_VALF;
    r.loopsLeft = 1;
    r.callback = 0;
    r.serial = ++serial_;
    r.kind = kind;
    r.ease = engine::Ease::OutQuad;
    r.loopType = LoopType::Restart;
    r.flags = kLive;
    r.count = uint8_t(count);
    r.payload = {};
    r.get = nullptr;
    r.lane = kWaitingLane;
    r.index = uint32_t(waiting_.size());
    waiting_.push_back({slot, r.generation});
    ++live_;
    return {slot, r.generation};
}

TweenEngine::Record* TweenEngine::Find(TweenId id) {
    if (!id || id.index >= records_->size()) return nullptr;
    Record& r = At(id.index);
    return r.generation == id.generation && (r.flags & kLive) ? &r : nullptr;
}

bool TweenEngine::TargetAlive(const Record& r) { return r.target.index == 0 || HandleTable::Get(r.target) != nullptr; }

double TweenEngine::Elapsed(const Record& r) const { return (r.flags & kPaused) ? r.start : Clock(r) - r.start; }

void TweenEngine::SetElapsed(Record& r, double elapsed) { r.start = (r.flags & kPaused) ? elapsed : Clock(r) - elapsed; }

void TweenEngine::Unlane(Record& r) {
    if (r.lane == kWaitingLane) return;
    Lane& lane = *lanes_[r.lane];
    lane.Leave(r.index);
    if (!stepping_) lane.TrimBack();
    r.lane = kWaitingLane;
    r.index = uint32_t(waiting_.size());
    waiting_.push_back({r.slot, r.generation});
}

void TweenEngine::Apply(Record& r, Object* target, float t) {
    const float p = (r.flags & kReversed) ? 1.f - t : t;
    const float e = EvaluateInline(r.ease, p);
    const float k = 1.f - e;
    // The same sums as the lanes' loop, so a tween lands on the same values either way.
    float v[4] = {r.from[0] * k + r.to[0] * e, r.from[1] * k + r.to[1] * e, r.from[2] * k + r.to[2] * e,
                  r.from[3] * k + r.to[3] * e};
    switch (r.kind) {
        case TweenKind::Scale: WriteTransform<TweenKind::Scale>(target, p, v, r.payload.jump); return;
        case TweenKind::LocalMove: WriteTransform<TweenKind::LocalMove>(target, p, v, r.payload.jump); return;
        case TweenKind::Move: WriteTransform<TweenKind::Move>(target, p, v, r.payload.jump); return;
        case TweenKind::LocalJump: WriteTransform<TweenKind::LocalJump>(target, p, v, r.payload.jump); return;
        case TweenKind::Jump: WriteTransform<TweenKind::Jump>(target, p, v, r.payload.jump); return;
        case TweenKind::LocalRotate: WriteTransform<TweenKind::LocalRotate>(target, p, v, r.payload.jump); return;
        case TweenKind::Rotate: WriteTransform<TweenKind::Rotate>(target, p, v, r.payload.jump); return;
        case TweenKind::Float: floatFns_[r.payload.fn](v[0]); return;
        case TweenKind::Count: return;
        default: r.payload.set(target, v); return;  // value kinds
    }
}

void TweenEngine::Step() {
    const float dts[2] = {Time::deltaTime, Time::unscaledDeltaTime};
    // A clock moves only on steps with time: a tween stands still (and writes nothing)
    // while its time does.
    const bool moving[2] = {dts[0] > 0, dts[1] > 0};
    for (int m = 0; m < 2; ++m)
        if (moving[m]) clocks_[m] += double(dts[m]);
    FreeDeadFunctions();
    stepping_ = true;
    const size_t waiting = waiting_.size();  // those started during this Step wait
    for (int l = 0; l < kLaneCount; ++l)
        if (lanes_[size_t(l)]->size()) lanes_[size_t(l)]->Step(l, clocks_[l & 1], moving[l & 1]);
    if (waiting) StepWaiting(waiting, moving);
    stepping_ = false;
    if (waitingHoles_) PackWaiting();
    FreeDeadFunctions();
}

void TweenEngine::StepSlow(int lane, uint32_t at, uint32_t slot, Object* target) {
    Record& r = At(slot);
    if (!target && r.target.index != 0) {
        Release(r);  // the target is gone: die silently
        return;
    }
    const uint32_t generation = r.generation;
    Advance(r, target);
    // Still running in the same entry (not ended, paused or taken out by user code).
    if (r.generation == generation && r.lane == lane && r.index == at) lanes_[size_t(lane)]->Store(at, r);
}

void TweenEngine::StepWaiting(size_t count, const bool moving[2]) {
    // Index loop: user code may start tweens, which appends to the list.
    for (size_t i = 0; i < count; ++i) {
        const Waiting entry = waiting_[i];
        if (!entry.generation) continue;
        Record& r = At(entry.slot);
        Object* target = HandleTable::Get(r.target);
        if (!target && r.target.index != 0) {
            Release(r);  // the target is gone: die silently
            continue;
        }
        if ((r.flags & kPaused) || !moving[(r.flags & kRealtime) ? 1 : 0]) continue;
        const double clock = Clock(r);
        if (!(r.flags & kStarted)) {
            if (clock - r.start < -kDelayEpsilon) continue;  // still in its delay
            Begin(r, target);
        }
        const uint32_t generation = r.generation;
        const float t = float(clock - r.start) * r.invDuration;
        if (t < kEndProgress) Apply(r, target, t);
        else Advance(r, target);
        if (r.generation != generation || r.lane != kWaitingLane || r.index != i || (r.flags & kPaused)) continue;
        // Running: on to its lane.
        waiting_[i].generation = 0;
        waitingHoles_ = true;
        const int lane = LaneFor(r);
        r.lane = uint8_t(lane);
        r.index = uint32_t(lanes_[size_t(lane)]->size());
        lanes_[size_t(lane)]->Append(r);
    }
}

void TweenEngine::PackWaiting() {
    size_t w = 0;
    for (size_t i = 0; i < waiting_.size(); ++i) {
        if (!waiting_[i].generation) continue;
        if (w != i) {
            waiting_[w] = waiting_[i];
            At(waiting_[w].slot).index = uint32_t(w);
        }
        ++w;
    }
    waiting_.resize(w);
    waitingHoles_ = false;
}

void TweenEngine::Begin(Record& r, Object* target) {
    r.flags |= kStarted;
    const double clock = Clock(r);
    if (r.start > clock) r.start = clock;  // the delay ended a hair early: start at 0
    if (r.flags & kExplicitFrom) return;
    float v[4] = {};
    switch (r.kind) {
        case TweenKind::Scale: {
            Vector3 s = TransformOf(target).localScale();
            v[0] = s.x, v[1] = s.y, v[2] = s.z;
            break;
        }
        case TweenKind::LocalMove:
        case TweenKind::LocalJump: {
            Vector3 p = TransformOf(target).localPosition();
            v[0] = p.x, v[1] = p.y, v[2] = p.z;
            break;
        }
        case TweenKind::Move:
        case TweenKind::Jump: {
            Vector3 p = TransformOf(target).position();
            v[0] = p.x, v[1] = p.y, v[2] = p.z;
            break;
        }
        case TweenKind::LocalRotate: v[0] = TransformOf(target).localRotation(); break;
        case TweenKind::Rotate: v[0] = TransformOf(target).rotation(); break;
        case TweenKind::Float:
        case TweenKind::Count: return;
        default:  // value kinds
            if (r.get) r.get(target, v);
            break;
    }
    std::copy(v, v + 4, r.from);
}

void TweenEngine::NextPlay(Record& r) {
    if (r.loopType == LoopType::Yoyo) {
        r.flags ^= kReversed;
    } else if (r.loopType == LoopType::Incremental) {
        for (int c = 0; c < 4; ++c) {
            float d = r.to[c] - r.from[c];
            r.from[c] = r.to[c];
            r.to[c] += d;
        }
    }
}

void TweenEngine::Advance(Record& r, Object* target) {
    const double clock = Clock(r);
    const double duration = r.duration;
    // A long frame may cross several loop ends; the remainder goes into the next play.
    while (clock - r.start >= duration * kEndFraction) {
        if (r.loopsLeft >= 0 && r.loopsLeft <= 1) {
            Finish(r, target);
            return;
        }
        if (r.loopsLeft > 0) --r.loopsLeft;
        r.start += duration;
        NextPlay(r);
    }
    if (r.start > clock) r.start = clock;
    Apply(r, target, float(clock - r.start) * r.invDuration);
}

void TweenEngine::SkipToLastPlay(Record& r) {
    const int32_t left = r.loopsLeft;
    if (left <= 1) return;  // the last play, or looping forever: this play's end
    if (!(r.flags & kStarted)) Begin(r, HandleTable::Get(r.target));
    if (r.loopType == LoopType::Yoyo && (left - 1) % 2 == 1) r.flags ^= kReversed;
    if (r.loopType == LoopType::Incremental) {
        for (int c = 0; c < 4; ++c) {
            float d = r.to[c] - r.from[c];
            r.from[c] += d * float(left - 1);
            r.to[c] += d * float(left - 1);
        }
    }
    r.loopsLeft = 1;
}

void TweenEngine::Finish(Record& r, Object* target) {
    if (!(r.flags & kStarted)) Begin(r, target);
    const uint32_t generation = r.generation;
    Apply(r, target, 1.f);
    if (r.generation != generation) return;  // the setter ended it
    std::function<void()> callback;
    if (r.callback) callback = std::move(callbacks_[r.callback - 1]);
    Release(r);
    if (callback) callback();
}

void TweenEngine::Release(Record& r) {
    if (!(r.flags & kLive)) return;
    if (r.lane == kWaitingLane) {
        waiting_[r.index].generation = 0;
        if (!stepping_)
            while (!waiting_.empty() && !waiting_.back().generation) waiting_.pop_back();
        if (r.index < waiting_.size()) waitingHoles_ = true;
    } else {
        Lane& lane = *lanes_[r.lane];
        lane.Leave(r.index);
        if (!stepping_) lane.TrimBack();
    }
    if (r.callback) {
        callbacks_[r.callback - 1] = nullptr;
        callbacksFree_.push_back(r.callback - 1);
        r.callback = 0;
    }
    // A Float function may be the code running now: it goes once none can be.
    if (r.kind == TweenKind::Float) floatFnsDead_.push_back(r.payload.fn);
    r.flags = 0;
    r.lane = kWaitingLane;
    if (++r.generation == 0) r.generation = 1;
    freeSlots_.push_back(r.slot);
    --live_;
}

void TweenEngine::FreeDeadFunctions() {
    if (stepping_ || depth_ > 0) return;
    for (uint32_t fn : floatFnsDead_) {
        floatFns_[fn] = nullptr;
        floatFnsFree_.push_back(fn);
    }
    floatFnsDead_.clear();
}

int TweenEngine::KillMatching(Handle key, bool byKind, TweenKind kind, bool complete) {
    if (!key) return 0;
    auto matches = [&](const Record& r) {
        return (r.flags & kLive) && r.target == key && (!byKind || r.kind == kind);
    };
    int killed = 0;
    if (!complete || !HandleTable::Get(key)) {
        for (uint32_t s = 0; s < records_->size(); ++s)
            if (Record& r = At(s); matches(r)) {
                Release(r);
                ++killed;
            }
        return killed;
    }
    // In start order. Completion callbacks may start tweens on the same target: those
    // live on.
    std::vector<std::pair<uint64_t, TweenId>> ids;
    for (uint32_t s = 0; s < records_->size(); ++s)
        if (const Record& r = At(s); matches(r)) ids.push_back({r.serial, {s, r.generation}});
    std::sort(ids.begin(), ids.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    ++depth_;
    for (const auto& [serial, id] : ids) {
        Record* r = Find(id);
        if (!r) continue;  // an earlier callback ended it
        ++killed;
        SkipToLastPlay(*r);
        Finish(*r, HandleTable::Get(key));
    }
    --depth_;
    return killed;
}

void TweenEngine::KillOrphans() {
    if (stepping_ || depth_ > 0) return;
    for (uint32_t s = 0; s < records_->size(); ++s)
        if (Record& r = At(s); (r.flags & kLive) && !TargetAlive(r)) Release(r);
    for (auto& lane : lanes_) lane->Pack();
    PackWaiting();
    FreeDeadFunctions();
}

}  // namespace engine
