/*
 * Moves numbers from a start to a goal over time and writes them to transforms, setters or
 * functions. Tweens live in pooled records reached by an index and a generation, so an old id
 * finds nothing. A new tween sits in the waiting list; once its delay is over, Step reads its
 * start value, writes it and moves it to the lane for its shape and clock. Loop ends go through
 * Advance, and the last one through Finish, which writes the goal, releases the record and runs
 * the callback. User code may run during these writes, so stepping_ and depth_ hold back whatever
 * would move or destroy things in use.
 */
#include "platform/engine/tween.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <limits>
#include <type_traits>
#include <utility>

#include "platform/engine/check.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/engine/tween_lanes.h"

namespace engine {
namespace {

// Looked up on each call, so a tween id has meaning just while the engine that made it is current.
TweenEngine& Pool() { return Engine::Current().tweens(); }

// A transform is keyed by its game object, as TweenTarget does when a tween starts, so killing by
// transform or by game object finds the same tweens. Another kind of object keeps its own handle.
Handle KeyOf(const Object* object) {
    if (!object) return {};
    if (auto* t = dynamic_cast<const Transform*>(object)) return t->gameObject().handle();
    return object->handle();
}

}  // namespace

// --- targets and keys -------------------------------------------------------------

TweenTarget::TweenTarget(Transform* transform) : object(transform ? &transform->gameObject() : nullptr) {}
TweenTarget::TweenTarget(Transform& transform) : object(&transform.gameObject()) {}
// A component stands for its game object here; a null one leaves object null, which the starting
// functions answer with an empty Tween.
TweenTarget::TweenTarget(Component* component) : object(component ? &component->gameObject() : nullptr) {}

// A live handle goes through KeyOf, so a transform's handle becomes its game object's. A dead
// handle stays as given and can still match the records that hold it.
TweenKey::TweenKey(Handle h) : handle(h) {
    if (const Object* o = HandleTable::Current().Get(h)) handle = KeyOf(o);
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
    // Set after Add, which resets the payload when it fills the record.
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

// Angles are interpolated as plain numbers: from 350 to 10 the tween runs down through 180 instead
// of going up by 20.
Tween Tween::LocalRotate(TweenTarget target, float degrees, float duration) {
    if (!target.object) return {};
    return Tween(Pool().Add(TweenKind::LocalRotate, target.object->handle(), &degrees, 1, duration));
}

Tween Tween::LocalRotate(TweenTarget target, Vector3 euler, float duration) {
    // Just the z angle is used, as a transform stores no other rotation.
    return LocalRotate(target, euler.z, duration);
}

Tween Tween::Rotate(TweenTarget target, float worldDegrees, float duration) {
    if (!target.object) return {};
    return Tween(Pool().Add(TweenKind::Rotate, target.object->handle(), &worldDegrees, 1, duration));
}

Tween Tween::Value(Handle target, const float* from, const float* to, int count, float duration,
                   ValueSetter set, TweenKind kind) {
    // LaneFor and Apply choose by kind, so a transform kind here would have its payload read as
    // jump data instead of a setter.
    if (!MAKEOVER_CHECK(IsValueKind(kind), "Tween::Value: kind {} is a transform kind; a value tween takes "
                                           "TweenKind::Value or a ValueChannel", int(kind)))
        return {};
    if (!target || !set || !to) return {};
    // A record has room for four channels. Both arrays must hold the clamped count, so a count of
    // 0 still reads to[0]; they are copied here and need not outlive the call.
    count = std::clamp(count, 1, 4);
    TweenEngine& pool = Pool();
    TweenId id = pool.Add(kind, target, to, count, duration);
    TweenEngine::Record& r = pool.At(id.index);
    r.payload.set = set;
    if (from) {
        std::copy(from, from + count, r.from);
        // Tells Begin to keep this start value instead of asking the getter.
        r.flags |= TweenEngine::kExplicitFrom;
    }
    return Tween(id);
}

Tween Tween::Value(Handle target, const float* to, int count, float duration, ValueSetter set,
                   ValueGetter get, TweenKind kind) {
    // No start is passed, so Begin asks the getter when the tween starts, after its delay. If
    // Value refuses the arguments, Find returns null and the empty Tween is handed back.
    Tween t = Value(target, nullptr, to, count, duration, set, kind);
    TweenEngine& pool = Pool();
    if (TweenEngine::Record* r = pool.Find(t.id_)) r->get = get;
    return t;
}

Tween Tween::Float(Handle owner, float from, float to, float duration, std::function<void(float)> fn) {
    if (!fn) return {};
    TweenEngine& pool = Pool();
    uint32_t slot;
    // The record keeps just a slot number for the function. Freed slots are used again before the
    // list grows.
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
    // A function has no current value to read, so the start must come from the caller.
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
        // The record is changed first because Store fills the lane entry from it. A waiting tween
        // needs nothing more: it joins a lane later with whatever its record then holds.
        if (r->lane != TweenEngine::kWaitingLane) pool.lanes_[r->lane]->Store(r->index, *r);
    }
    return *this;
}

// A delay is negative elapsed time: at clock 10, a delay of 0.5 puts the start at 10.5. Calling it
// again replaces the delay, a negative one counts as zero, and after the tween has started the
// call changes nothing.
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
    MAKEOVER_CHECK(count == 1 || hasLength, "Tween::Loops: a tween of zero length cannot loop; it plays once");
    // Counts the plays left including the current one, with -1 for endless. A zero length is held
    // to one play because Advance steps over loop ends by adding the duration, and adding zero
    // would not get it out of its loop.
    r->loopsLeft = hasLength ? count : 1;
    r->loopType = type;
    return *this;
}

// A second call replaces the first function, and an empty function leaves the old one in place. It
// runs once, after the last play; a tween killed without completing drops it.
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
        // Stored as slot + 1, so that 0 can mean no callback.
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
    // The two clocks differ, so the elapsed time is read on the old one before the flag flips and
    // applied on the new one after. With clocks at 10 and 14 and a start of 9, 1 second has passed
    // and the start becomes 13.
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
    // Writes the start value at once, so a tween with a delay shows it while it waits. The setter
    // or function called here may end this tween; raising depth_ keeps the function it runs from
    // being freed meanwhile.
    if (pool.TargetAlive(*r)) {
        ++pool.depth_;
        pool.Apply(*r, pool.handles_->Get(r->target), 0.f);
        --pool.depth_;
    }
    return *this;
}

Tween Tween::From(float from) const {
    TweenEngine& pool = Pool();
    // The fourth channel is set first, since the Vector3 overload fills three and then stores and
    // applies the record.
    if (TweenEngine::Record* r = pool.Find(id_)) r->from[3] = from;
    return From(Vector3{from, from, from});
}

// --- controls ---------------------------------------------------------------------

bool Tween::Kill(TweenId id, bool complete) {
    TweenEngine& pool = Pool();
    TweenEngine::Record* r = pool.Find(id);
    if (!r) return false;
    // Without complete, or with the target gone, no value is written and the callback is dropped.
    if (!complete || !pool.TargetAlive(*r)) {
        pool.Release(*r);
        return true;
    }
    ++pool.depth_;
    // Jumps over the remaining loops, so Finish writes the value the last play would end on. An
    // endless tween ends where its current play would.
    pool.SkipToLastPlay(*r);
    pool.Finish(*r, pool.handles_->Get(r->target));
    --pool.depth_;
    return true;
}

int Tween::KillTarget(TweenKey target, bool complete) {
    // TweenKind::Count is a filler: with byKind false, KillMatching does not compare kinds.
    return Pool().KillMatching(target.handle, false, TweenKind::Count, complete);
}

int Tween::KillTarget(TweenKey target, TweenKind kind, bool complete) {
    return Pool().KillMatching(target.handle, true, kind, complete);
}

void Tween::Pause(TweenId id) {
    TweenEngine& pool = Pool();
    TweenEngine::Record* r = pool.Find(id);
    if (!r || (r->flags & TweenEngine::kPaused)) return;
    // While paused, start holds the elapsed time instead of a clock time, hence the read before
    // the flag changes and the write after. Paused at clock 10 with a start of 8, it holds 2;
    // played again at clock 50, the start becomes 48.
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
    TweenEngine& pool = Pool();
    TweenEngine::Record* r = pool.Find(id);
    // Paused and delayed tweens count as active. One whose target is gone does not, even before a
    // step has released it.
    return r && pool.TargetAlive(*r);
}

bool Tween::IsPaused(TweenId id) {
    TweenEngine::Record* r = Pool().Find(id);
    return r && (r->flags & TweenEngine::kPaused);
}

int Tween::CountFor(TweenKey target) {
    // Floats that run without a target share the empty handle and are not counted.
    if (!target.handle) return 0;
    TweenEngine& pool = Pool();
    int n = 0;
    // Walks the whole record pool, so the cost follows the number of records made, not the tweens
    // on this target.
    for (uint32_t s = 0; s < pool.records_->size(); ++s) {
        const TweenEngine::Record& r = pool.At(s);
        if ((r.flags & TweenEngine::kLive) && r.target == target.handle && pool.TargetAlive(r)) ++n;
    }
    return n;
}

// --- the pool ---------------------------------------------------------------------

TweenEngine::TweenEngine(const HandleTable& handles)
    : handles_(&handles), records_(std::make_unique<Records>()) {
    static_assert(sizeof(LaneOf<ValueShape<1>>::Hot) == 32, "an alpha tween's write reads 32 bytes");
    static_assert(sizeof(LaneOf<TransformShape<TweenKind::LocalMove>>::Hot) == 40, "a move's write reads 40 bytes");
    // Lane = shape * 2 + time mode, shapes in TweenKind order, values by channel count.
    auto both = [this](auto make) {
        // Called twice per shape: the even lane runs on game time, the odd one on real time, which
        // Step relies on when it picks a clock with l & 1.
        lanes_.push_back(make());
        lanes_.push_back(make());
    };
    // The order of these calls is the lane numbering that LaneFor computes from the kind, so a new
    // shape must be added in the same place in both.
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

// Value tweens share lanes by channel count, whatever their kind. After seven transform shapes, a
// three-channel value has shape 7 + 3 - 1 = 9, and in real time lane 9 * 2 + 1 = 19.
int TweenEngine::LaneFor(const Record& r) {
    int shape;
    if (r.kind < TweenKind::Value) shape = int(r.kind);
    else if (r.kind == TweenKind::Float) shape = kShapeCount - 1;
    else shape = int(TweenKind::Value) + r.count - 1;
    return shape * 2 + ((r.flags & kRealtime) ? 1 : 0);
}

size_t TweenEngine::poolSize() const {
    // Counts entries, not live tweens: a hole in the waiting list is included until it is packed.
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
    // Growing a lane could move the arrays that a step is walking.
    if (!stepping_)
        for (auto& lane : lanes_) lane->Reserve(count);
}

// Fills a free or new record and puts it at the end of the waiting list, so nothing is written to
// the target before a later Step. As slots are reused, each setting is put back to its default
// here: one play, OutQuad, game time, no callback.
TweenId TweenEngine::Add(TweenKind kind, Handle target, const float* to, int count, float duration) {
    // Pack before growing: left entries may be waiting for the next Step.
    if (waiting_.size() == waiting_.capacity() && waitingHoles_ && !stepping_) PackWaiting();
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = records_->Grow();
        // Room for every record to be freed at once, made as records are (a chunk at a
        // time): ending tweens never grows the free list in a frame.
        if (freeSlots_.capacity() < records_->capacity()) freeSlots_.reserve(records_->capacity());
    }
    // Callers hold such references across user code that may add tweens, so growing the pool must
    // not move existing records.
    Record& r = At(slot);
    // The lanes read targets with one generation compare (HandleTable::Own): a handle
    // beyond this world's table (another world's) is no target here.
    r.target = handles_->InRange(target) ? target : Handle{};
    r.start = clocks_[0];
    std::fill(r.from, r.from + 4, 0.f);
    std::fill(r.to, r.to + 4, 0.f);
    std::copy(to, to + count, r.to);
    duration = std::max(0.f, duration);
    r.duration = duration;
    // A zero length gets an infinite rate, so progress is at its end as soon as some time has
    // passed.
    r.invDuration = duration > 0 ? 1.f / duration : HUGE_VALF;
    r.loopsLeft = 1;
    r.callback = 0;
    // Slots are reused in no particular order; the serial keeps the start order for KillMatching.
    r.serial = ++serial_;
    r.kind = kind;
    r.ease = engine::Ease::OutQuad;
    r.loopType = LoopType::Restart;
    r.flags = kLive;
    r.count = uint8_t(count);
    r.payload = {};
    r.get = nullptr;
    r.lane = kWaitingLane;
    // The lane and index pair must point at the tween's entry at all times, as Release and Unlane
    // use it to find the entry without a search.
    r.index = uint32_t(waiting_.size());
    waiting_.push_back({slot, r.generation});
    ++live_;
    return {slot, r.generation};
}

// Release raises the generation, so an id of slot 4 with generation 2 finds nothing once that
// tween has ended, even when slot 4 is in use again with generation 3.
TweenEngine::Record* TweenEngine::Find(TweenId id) {
    if (!id || id.index >= records_->size()) return nullptr;
    Record& r = At(id.index);
    return r.generation == id.generation && (r.flags & kLive) ? &r : nullptr;
}

bool TweenEngine::TargetAlive(const Record& r) const {
    return (r.target.index == 0 && r.kind == TweenKind::Float) || handles_->Get(r.target) != nullptr;
}

// Only a Float may run without a target; any other kind whose target is gone, or was
// never in this world (another world's object), dies.
bool TweenEngine::TargetLost(const Record& r, const Object* target) {
    // The opposite of TargetAlive, for callers that have looked the target up already.
    return !target && (r.target.index != 0 || r.kind != TweenKind::Float);
}

// Callers that change the paused or real-time flag read this before the change and pass the result
// to SetElapsed after it, because both flags decide what start means.
double TweenEngine::Elapsed(const Record& r) const { return (r.flags & kPaused) ? r.start : Clock(r) - r.start; }

void TweenEngine::SetElapsed(Record& r, double elapsed) { r.start = (r.flags & kPaused) ? elapsed : Clock(r) - elapsed; }

void TweenEngine::Unlane(Record& r) {
    if (r.lane == kWaitingLane) return;
    Lane& lane = *lanes_[r.lane];
    // The lane entry becomes a hole; during a step it stays, since the lane may be walking its
    // entries by index.
    lane.Leave(r.index);
    if (!stepping_) lane.TrimBack();
    r.lane = kWaitingLane;
    r.index = uint32_t(waiting_.size());
    // Appended past the count that Step took beforehand, so a tween taken out of a lane during a
    // step is not stepped again in it.
    waiting_.push_back({r.slot, r.generation});
}

// Writes the value at progress t. A reversed play flips t before easing and so retraces the same
// curve: from 0 to 10 with OutQuad, t = 0.25 is read at 0.75 and gives 9.375. The setter or
// function may end the tween, so callers that go on compare the generation afterwards.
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
    // Functions of tweens released between steps go now, before a step can run user code.
    FreeDeadFunctions();
    stepping_ = true;
    const size_t waiting = waiting_.size();  // those started during this Step wait
    // Lanes run before the waiting list: StepWaiting moves tweens it has just written into lanes,
    // and the other order would write them twice in one step.
    for (int l = 0; l < kLaneCount; ++l)
        if (lanes_[size_t(l)]->size()) lanes_[size_t(l)]->Step(l, clocks_[l & 1], moving[l & 1]);
    if (waiting) StepWaiting(waiting, moving);
    // Lowered before the clean-up, because FreeDeadFunctions does nothing while a step is on.
    stepping_ = false;
    if (waitingHoles_) PackWaiting();
    FreeDeadFunctions();
}

// Steps one lane entry by way of its record, where loop ends, the finish and a lost target are
// handled. The entry is stored again afterwards because a new play may have changed the start
// time, the direction or both values.
void TweenEngine::StepSlow(int lane, uint32_t at, uint32_t slot, Object* target) {
    Record& r = At(slot);
    if (TargetLost(r, target)) {
        Release(r);  // the target is gone: die silently
        return;
    }
    // User code run by Advance may release the record and give its slot to a new tween; the
    // generation tells the two apart.
    const uint32_t generation = r.generation;
    Advance(r, target);
    // Still running in the same entry (not ended, paused or taken out by user code).
    if (r.generation == generation && r.lane == lane && r.index == at) lanes_[size_t(lane)]->Store(at, r);
}

void TweenEngine::StepWaiting(size_t count, const bool moving[2]) {
    // Index loop: user code may start tweens, which appends to the list.
    for (size_t i = 0; i < count; ++i) {
        // A copy, since a tween started by user code can make the list reallocate.
        const Waiting entry = waiting_[i];
        if (!entry.generation) continue;
        Record& r = At(entry.slot);
        Object* target = handles_->Get(r.target);
        if (TargetLost(r, target)) {
            Release(r);  // the target is gone: die silently
            continue;
        }
        // Skipped before Begin, so a tween that is paused or whose clock stands still reads its
        // start value when it first moves.
        if ((r.flags & kPaused) || !moving[(r.flags & kRealtime) ? 1 : 0]) continue;
        const double clock = Clock(r);
        if (!(r.flags & kStarted)) {
            if (clock - r.start < -kDelayEpsilon) continue;  // still in its delay
            Begin(r, target);
        }
        const uint32_t generation = r.generation;
        // A zero-length tween whose delay ended within the tolerance has zero elapsed time, and
        // zero times infinity is not a number. The test below is then false, which sends it to
        // Advance, where it finishes.
        const float t = float(clock - r.start) * r.invDuration;
        if (t < kEndProgress) Apply(r, target, t);
        else Advance(r, target);
        // Ended or paused during the write: it must not enter a lane.
        if (r.generation != generation || r.lane != kWaitingLane || r.index != i || (r.flags & kPaused)) continue;
        // Running: on to its lane.
        waiting_[i].generation = 0;
        waitingHoles_ = true;
        const int lane = LaneFor(r);
        r.lane = uint8_t(lane);
        // Append adds at the end, so the lane's size before the call is the new entry's index.
        r.index = uint32_t(lanes_[size_t(lane)]->size());
        lanes_[size_t(lane)]->Append(r);
    }
}

// Closes the holes in place and keeps the order: A, hole, B becomes A, B, and B's record gets
// index 1. Must not run during a step, where StepWaiting addresses entries by position.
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

// Reads the start value when the tween starts, not when it was made, so a delayed tween picks up
// from where an earlier one left its target.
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
            // Without a getter the value starts from zero.
            if (r.get) r.get(target, v);
            break;
    }
    std::copy(v, v + 4, r.from);
}

// Prepares the next play. Restart changes nothing, Yoyo flips the direction and leaves both
// values, and Incremental moves them on by their difference: 0 to 10 becomes 10 to 20.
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
        // Zero or one means this was the last play; a negative count falls through and is not
        // counted down, so it loops on.
        if (r.loopsLeft >= 0 && r.loopsLeft <= 1) {
            Finish(r, target);
            return;
        }
        if (r.loopsLeft > 0) --r.loopsLeft;
        // Adding the duration instead of taking the clock keeps the remainder: with length 1,
        // start 0, five plays and clock 2.3, the start moves to 2, three plays are left and
        // progress is 0.3.
        r.start += duration;
        NextPlay(r);
    }
    // The end is accepted by a fraction of the duration, so the new start can lie slightly after
    // the clock; progress must not be negative.
    if (r.start > clock) r.start = clock;
    Apply(r, target, float(clock - r.start) * r.invDuration);
}

// Does in one go what NextPlay would do for the plays left: with four left, Incremental 0 to 10
// becomes 30 to 40, and Yoyo flips once because three flips equal one.
void TweenEngine::SkipToLastPlay(Record& r) {
    const int32_t left = r.loopsLeft;
    if (left <= 1) return;  // the last play, or looping forever: this play's end
    // The start value must be known before the difference between goal and start is taken.
    if (!(r.flags & kStarted)) Begin(r, handles_->Get(r.target));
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
    // A tween completed during its delay has not read its start value yet, and a reversed last
    // play ends on that value.
    if (!(r.flags & kStarted)) Begin(r, target);
    const uint32_t generation = r.generation;
    Apply(r, target, 1.f);
    if (r.generation != generation) return;  // the setter ended it
    std::function<void()> callback;
    // Moved out and called after Release: the callback finds the tween already ended, and may
    // start new ones that take over this slot or make the callback list grow.
    if (r.callback) callback = std::move(callbacks_[r.callback - 1]);
    Release(r);
    if (callback) callback();
}

// Ends a tween without writing a value or calling its callback. A second call on the same record
// does nothing, as the live flag is gone.
void TweenEngine::Release(Record& r) {
    if (!(r.flags & kLive)) return;
    if (r.lane == kWaitingLane) {
        waiting_[r.index].generation = 0;
        // Outside a step the holes at the end are dropped at once. During one the list must not
        // shrink, since StepWaiting counts up to a size taken at the start.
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
    // Skips 0 when the counter wraps, as generation 0 marks a hole in the waiting list.
    if (++r.generation == 0) r.generation = 1;
    freeSlots_.push_back(r.slot);
    --live_;
}

void TweenEngine::FreeDeadFunctions() {
    // A dead function's slot is not offered for reuse before this point; otherwise a Float started
    // inside a running function could overwrite that very function.
    if (stepping_ || depth_ > 0) return;
    for (uint32_t fn : floatFnsDead_) {
        floatFns_[fn] = nullptr;
        floatFnsFree_.push_back(fn);
    }
    floatFnsDead_.clear();
}

int TweenEngine::KillMatching(Handle key, bool byKind, TweenKind kind, bool complete) {
    // An empty key would otherwise match the Floats that run without a target.
    if (!key) return 0;
    auto matches = [&](const Record& r) {
        return (r.flags & kLive) && r.target == key && (!byKind || r.kind == kind);
    };
    int killed = 0;
    // Nothing is written or called back on this path, so the records can be released straight from
    // the scan.
    if (!complete || !handles_->Get(key)) {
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
    // Ids are collected instead of pointers, because a callback may end a later tween of the list
    // and its slot may be taken again. Find then returns null, and that tween is not counted as
    // killed here.
    for (uint32_t s = 0; s < records_->size(); ++s)
        if (const Record& r = At(s); matches(r)) ids.push_back({r.serial, {s, r.generation}});
    std::sort(ids.begin(), ids.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Stays raised over the whole run, so functions are not freed and KillOrphans does nothing if
    // a callback calls it.
    ++depth_;
    for (const auto& [serial, id] : ids) {
        Record* r = Find(id);
        if (!r) continue;  // an earlier callback ended it
        ++killed;
        SkipToLastPlay(*r);
        Finish(*r, handles_->Get(key));
    }
    --depth_;
    return killed;
}

// Releases tweens whose target is gone, paused ones included, with no last value and no callback.
// Does nothing during a step or a completing kill, since packing would move entries that are being
// walked.
void TweenEngine::KillOrphans() {
    if (stepping_ || depth_ > 0) return;
    for (uint32_t s = 0; s < records_->size(); ++s)
        if (Record& r = At(s); (r.flags & kLive) && !TargetAlive(r)) Release(r);
    for (auto& lane : lanes_) lane->Pack();
    PackWaiting();
    FreeDeadFunctions();
}

}  // namespace engine
