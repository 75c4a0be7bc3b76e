#include "platform/engine/tween.h"

#include <algorithm>
#include <cassert>
#include <cmath>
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

}  // namespace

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
    pool.hot_[pool.IndexOf(id)].payload.jump = {power, numJumps};
    return Tween(id);
}

Tween Tween::LocalJump(TweenTarget target, Vector3 end, float power, int numJumps, float duration) {
    if (!target.object) return {};
    TweenEngine& pool = Pool();
    float v[3] = {end.x, end.y, end.z};
    TweenId id = pool.Add(TweenKind::LocalJump, target.object->handle(), v, 3, duration);
    pool.hot_[pool.IndexOf(id)].payload.jump = {power, numJumps};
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
    TweenEngine::Hot& r = pool.hot_[pool.IndexOf(id)];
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
    if (size_t i = pool.IndexOf(t.id_); i != TweenEngine::npos) pool.cold_[i].get = get;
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
    TweenEngine::Hot& r = pool.hot_[pool.IndexOf(id)];
    r.from[0] = from;
    r.flags |= TweenEngine::kExplicitFrom;
    r.payload.fn = slot;
    return Tween(id);
}

// --- builder ----------------------------------------------------------------------

Tween Tween::Ease(engine::Ease ease) const {
    TweenEngine& pool = Pool();
    if (size_t i = pool.IndexOf(id_); i != TweenEngine::npos) pool.hot_[i].ease = ease;
    return *this;
}

Tween Tween::Delay(float seconds) const {
    TweenEngine& pool = Pool();
    size_t i = pool.IndexOf(id_);
    if (i != TweenEngine::npos && !(pool.hot_[i].flags & TweenEngine::kStarted))
        pool.hot_[i].elapsed = -double(std::max(0.f, seconds));
    return *this;
}

Tween Tween::Loops(int count, LoopType type) const {
    TweenEngine& pool = Pool();
    size_t i = pool.IndexOf(id_);
    if (i == TweenEngine::npos) return *this;
    if (count == 0) count = 1;
    if (count < 0) count = -1;
    const bool hasLength = pool.cold_[i].duration > 0;
    assert((count == 1 || hasLength) && "Tween::Loops: a tween that loops needs a duration above zero");
    pool.cold_[i].loopsLeft = hasLength ? count : 1;
    pool.hot_[i].loopType = type;
    return *this;
}

Tween Tween::OnComplete(std::function<void()> fn) const {
    TweenEngine& pool = Pool();
    size_t i = pool.IndexOf(id_);
    if (!fn || i == TweenEngine::npos) return *this;
    auto& cold = pool.cold_[i];
    if (cold.callback) {
        pool.callbacks_[cold.callback - 1] = std::move(fn);
    } else if (!pool.callbacksFree_.empty()) {
        uint32_t slot = pool.callbacksFree_.back();
        pool.callbacksFree_.pop_back();
        pool.callbacks_[slot] = std::move(fn);
        cold.callback = slot + 1;
    } else {
        pool.callbacks_.push_back(std::move(fn));
        cold.callback = uint32_t(pool.callbacks_.size());
    }
    return *this;
}

Tween Tween::SetUpdate(bool realtime) const {
    TweenEngine& pool = Pool();
    if (size_t i = pool.IndexOf(id_); i != TweenEngine::npos) {
        if (realtime) pool.hot_[i].flags |= TweenEngine::kRealtime;
        else pool.hot_[i].flags &= uint8_t(~TweenEngine::kRealtime);
    }
    return *this;
}

Tween Tween::From(Vector3 from) const {
    TweenEngine& pool = Pool();
    size_t i = pool.IndexOf(id_);
    if (i == TweenEngine::npos) return *this;
    TweenEngine::Hot& r = pool.hot_[i];
    r.from[0] = from.x;
    r.from[1] = from.y;
    r.from[2] = from.z;
    r.flags |= TweenEngine::kExplicitFrom;
    if (pool.TargetAlive(r)) {
        ++pool.depth_;
        pool.Apply(i, HandleTable::Get(r.target), 0.f);
        --pool.depth_;
    }
    return *this;
}

Tween Tween::From(float from) const {
    TweenEngine& pool = Pool();
    if (size_t i = pool.IndexOf(id_); i != TweenEngine::npos) pool.hot_[i].from[3] = from;
    return From(Vector3{from, from, from});
}

// --- controls ---------------------------------------------------------------------

bool Tween::Kill(TweenId id, bool complete) {
    TweenEngine& pool = Pool();
    size_t i = pool.IndexOf(id);
    if (i == TweenEngine::npos) return false;
    if (!complete || !pool.TargetAlive(pool.hot_[i])) {
        pool.Release(i);
        return true;
    }
    ++pool.depth_;
    pool.SkipToLastPlay(i);
    pool.Finish(i, HandleTable::Get(pool.hot_[i].target));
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
    if (size_t i = pool.IndexOf(id); i != TweenEngine::npos) pool.hot_[i].flags |= TweenEngine::kPaused;
}

void Tween::Play(TweenId id) {
    TweenEngine& pool = Pool();
    if (size_t i = pool.IndexOf(id); i != TweenEngine::npos) pool.hot_[i].flags &= uint8_t(~TweenEngine::kPaused);
}

bool Tween::IsActive(TweenId id) {
    TweenEngine& pool = Pool();
    size_t i = pool.IndexOf(id);
    return i != TweenEngine::npos && pool.TargetAlive(pool.hot_[i]);
}

bool Tween::IsPaused(TweenId id) {
    TweenEngine& pool = Pool();
    size_t i = pool.IndexOf(id);
    return i != TweenEngine::npos && (pool.hot_[i].flags & TweenEngine::kPaused);
}

int Tween::CountFor(TweenKey target) {
    if (!target.handle) return 0;
    TweenEngine& pool = Pool();
    int n = 0;
    for (const auto& r : pool.hot_)
        if ((r.flags & TweenEngine::kLive) && r.target == target.handle && pool.TargetAlive(r)) ++n;
    return n;
}

// --- the pool ---------------------------------------------------------------------

TweenEngine::TweenEngine() {
    static_assert(sizeof(Hot) == 64, "a tween's per-step record is one cache line");
}
TweenEngine::~TweenEngine() = default;

void TweenEngine::Reserve(size_t count) {
    hot_.reserve(count);
    cold_.reserve(count);
    slotIndex_.reserve(count);
    generations_.reserve(count);
    freeSlots_.reserve(count);
    callbacks_.reserve(count);
    callbacksFree_.reserve(count);
}

TweenId TweenEngine::Add(TweenKind kind, Handle target, const float* to, int count, float duration) {
    // Pack before growing: ended records may be waiting for the next Step.
    if (hot_.size() == hot_.capacity() && live_ < hot_.size() && !stepping_ && depth_ == 0) Compact();
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = uint32_t(generations_.size());
        generations_.push_back(1);
        slotIndex_.push_back(0);
    }
    const size_t i = hot_.size();
    Hot& r = hot_.emplace_back();
    r.target = target;
    r.elapsed = 0;
    std::copy(to, to + count, r.to);
    duration = std::max(0.f, duration);
    r.invDuration = duration > 0 ? 1.f / duration : HUGE_VALF;
    r.kind = kind;
    r.ease = engine::Ease::OutQuad;
    r.flags = kLive;
    r.loopType = LoopType::Restart;
    Cold& c = cold_.emplace_back();
    c.slot = slot;
    c.duration = duration;
    slotIndex_[slot] = uint32_t(i);
    ++live_;
    return {slot, generations_[slot]};
}

size_t TweenEngine::IndexOf(TweenId id) const {
    if (!id || id.index >= generations_.size() || generations_[id.index] != id.generation) return npos;
    const size_t i = slotIndex_[id.index];
    return i < hot_.size() && (hot_[i].flags & kLive) ? i : npos;
}

bool TweenEngine::TargetAlive(const Hot& r) const {
    return r.target.index == 0 || HandleTable::Get(r.target) != nullptr;
}

// The per-step work of every kind, kept inline in Step's loop.
[[gnu::always_inline]] inline void TweenEngine::Apply(size_t i, Object* target, float t) {
    Hot& r = hot_[i];
    const float p = (r.flags & kReversed) ? 1.f - t : t;
    const float e = EvaluateInline(r.ease, p);
    const float k = 1.f - e;
    // from * (1 - e) + to * e hits both end values exactly.
    float v[4] = {r.from[0] * k + r.to[0] * e, r.from[1] * k + r.to[1] * e, r.from[2] * k + r.to[2] * e,
                  r.from[3] * k + r.to[3] * e};
    switch (r.kind) {
        case TweenKind::Scale: TransformOf(target).SetLocalScale({v[0], v[1], v[2]}); return;
        case TweenKind::LocalMove: TransformOf(target).SetLocalPosition({v[0], v[1], v[2]}); return;
        case TweenKind::Move: TransformOf(target).SetPosition({v[0], v[1], v[2]}); return;
        case TweenKind::LocalJump:
            TransformOf(target).SetLocalPosition(
                {v[0], v[1] + Hop(p, r.payload.jump.power, r.payload.jump.count), v[2]});
            return;
        case TweenKind::Jump:
            TransformOf(target).SetPosition({v[0], v[1] + Hop(p, r.payload.jump.power, r.payload.jump.count), v[2]});
            return;
        case TweenKind::LocalRotate: TransformOf(target).SetLocalRotation(v[0]); return;
        case TweenKind::Rotate: TransformOf(target).SetRotation(v[0]); return;
        case TweenKind::Float: floatFns_[r.payload.fn](v[0]); return;
        case TweenKind::Count: return;
        default: r.payload.set(target, v); return;  // value kinds
    }
}

void TweenEngine::Step() {
    if (hot_.empty()) return;
    const double dts[2] = {double(Time::deltaTime), double(Time::unscaledDeltaTime)};  // by kRealtime
    stepping_ = true;
    // Walks the records once, moving each live one down over the gaps left by ended
    // ones. User code (setters, callbacks) may append records or end any of them, so
    // records are read again by index after it runs.
    const size_t n = hot_.size();
    size_t w = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!(hot_[i].flags & kLive)) {
            Drop(i);
            continue;
        }
        if (w != i) MoveRecord(i, w);
        const size_t at = w++;
        Hot& r = hot_[at];
        const uint8_t flags = r.flags;
        const double dt = dts[(flags & kRealtime) != 0];
        Object* target = HandleTable::Get(r.target);
        if (!target && r.target.index != 0) {
            Release(at);  // the target is gone: die silently
        } else if ((flags & (kPaused | kStarted)) == kStarted) {
            if (dt > 0) {
                r.elapsed += dt;
                // A zero duration gives inf or NaN here: both take the Advance path.
                const float t = float(r.elapsed) * r.invDuration;
                if (t < kEndProgress) Apply(at, target, t);
                else Advance(at, target);
            }
        } else if (!(flags & kPaused)) {
            StepDelayed(at, target, dt);
        }
        if (!(hot_[at].flags & kLive)) {
            Drop(at);
            w = at;
        }
    }
    // Records appended during the walk follow the packed ones.
    if (w != n) {
        const size_t end = hot_.size();
        for (size_t i = n; i < end; ++i) {
            if (!(hot_[i].flags & kLive)) Drop(i);
            else MoveRecord(i, w++);
        }
        hot_.resize(w);
        cold_.resize(w);
    }
    stepping_ = false;
}

void TweenEngine::StepDelayed(size_t i, Object* target, double dt) {
    if (dt <= 0) return;
    hot_[i].elapsed += dt;
    if (hot_[i].elapsed < -kDelayEpsilon) return;  // still in its delay
    Begin(i, target);
    const float t = float(hot_[i].elapsed) * hot_[i].invDuration;
    if (t < kEndProgress) Apply(i, target, t);
    else Advance(i, target);
}

void TweenEngine::Begin(size_t i, Object* target) {
    Hot& r = hot_[i];
    r.flags |= kStarted;
    if (r.elapsed < 0) r.elapsed = 0;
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
            if (ValueGetter get = cold_[i].get) get(target, v);
            break;
    }
    std::copy(v, v + 4, hot_[i].from);
}

void TweenEngine::NextPlay(Hot& r) {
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

void TweenEngine::Advance(size_t i, Object* target) {
    Hot& r = hot_[i];
    Cold& c = cold_[i];
    const double duration = c.duration;
    // A long frame may cross several loop ends; the remainder goes into the next play.
    while (r.elapsed >= duration * kEndFraction) {
        if (c.loopsLeft >= 0 && c.loopsLeft <= 1) {
            Finish(i, target);
            return;
        }
        if (c.loopsLeft > 0) --c.loopsLeft;
        r.elapsed -= duration;
        NextPlay(r);
    }
    if (r.elapsed < 0) r.elapsed = 0;
    Apply(i, target, float(r.elapsed) * r.invDuration);
}

void TweenEngine::SkipToLastPlay(size_t i) {
    const int32_t left = cold_[i].loopsLeft;
    if (left <= 1) return;  // the last play, or looping forever: this play's end
    if (!(hot_[i].flags & kStarted)) Begin(i, HandleTable::Get(hot_[i].target));
    Hot& r = hot_[i];
    if (r.loopType == LoopType::Yoyo && (left - 1) % 2 == 1) r.flags ^= kReversed;
    if (r.loopType == LoopType::Incremental) {
        for (int c = 0; c < 4; ++c) {
            float d = r.to[c] - r.from[c];
            r.from[c] += d * float(left - 1);
            r.to[c] += d * float(left - 1);
        }
    }
    cold_[i].loopsLeft = 1;
}

void TweenEngine::Finish(size_t i, Object* target) {
    if (!(hot_[i].flags & kStarted)) Begin(i, target);
    Apply(i, target, 1.f);
    if (!(hot_[i].flags & kLive)) return;  // the setter ended it
    std::function<void()> callback;
    if (uint32_t slot = cold_[i].callback) callback = std::move(callbacks_[slot - 1]);
    Release(i);
    if (callback) callback();
}

void TweenEngine::Release(size_t i) {
    Hot& r = hot_[i];
    if (!(r.flags & kLive)) return;
    r.flags = 0;
    const uint32_t slot = cold_[i].slot;
    if (++generations_[slot] == 0) generations_[slot] = 1;
    freeSlots_.push_back(slot);
    --live_;
}

void TweenEngine::Drop(size_t i) {
    Cold& c = cold_[i];
    if (c.callback) {
        callbacks_[c.callback - 1] = nullptr;
        callbacksFree_.push_back(c.callback - 1);
        c.callback = 0;
    }
    Hot& r = hot_[i];
    if (r.kind == TweenKind::Float) {
        floatFns_[r.payload.fn] = nullptr;
        floatFnsFree_.push_back(r.payload.fn);
        r.kind = TweenKind::Count;
    }
}

void TweenEngine::MoveRecord(size_t from, size_t to) {
    hot_[to] = hot_[from];
    cold_[to] = cold_[from];
    slotIndex_[cold_[to].slot] = uint32_t(to);
    // The copy left behind owns nothing.
    hot_[from].flags = 0;
    hot_[from].kind = TweenKind::Count;
    cold_[from].callback = 0;
}

void TweenEngine::Compact() {
    size_t w = 0;
    for (size_t i = 0; i < hot_.size(); ++i) {
        if (!(hot_[i].flags & kLive)) {
            Drop(i);
            continue;
        }
        if (w != i) MoveRecord(i, w);
        ++w;
    }
    hot_.resize(w);
    cold_.resize(w);
}

int TweenEngine::KillMatching(Handle key, bool byKind, TweenKind kind, bool complete) {
    if (!key) return 0;
    auto matches = [&](const Hot& r) {
        return (r.flags & kLive) && r.target == key && (!byKind || r.kind == kind);
    };
    int killed = 0;
    if (!complete || !HandleTable::Get(key)) {
        for (size_t i = 0; i < hot_.size(); ++i)
            if (matches(hot_[i])) {
                Release(i);
                ++killed;
            }
        return killed;
    }
    // Completion callbacks may start tweens on the same target: those live on.
    std::vector<TweenId> ids;
    for (size_t i = 0; i < hot_.size(); ++i)
        if (matches(hot_[i])) ids.push_back({cold_[i].slot, generations_[cold_[i].slot]});
    ++depth_;
    for (TweenId id : ids) {
        const size_t i = IndexOf(id);
        if (i == npos) continue;  // an earlier callback ended it
        ++killed;
        SkipToLastPlay(i);
        Finish(i, HandleTable::Get(key));
    }
    --depth_;
    return killed;
}

void TweenEngine::KillOrphans() {
    if (stepping_ || depth_ > 0) return;
    for (size_t i = 0; i < hot_.size(); ++i)
        if ((hot_[i].flags & kLive) && !TargetAlive(hot_[i])) Release(i);
    Compact();
}

}  // namespace engine
