// Tweens: timed changes of a transform or of any float channel, advanced once per
// frame by the engine (frame step 3, after sequences).
//
//   Tween::Scale(button, {1.2f, 1.2f, 1}, 0.3f).Ease(Ease::OutBack).Delay(0.1f);
//   Tween::LocalMove(card, {0, 40}, 0.5f).Loops(-1, LoopType::Yoyo);
//   TweenId spin = Tween::LocalRotate(icon, 360, 2).Loops(-1, LoopType::Incremental);
//   Tween::Jump(coin, slotPosition, 80, 1, 0.6f).OnComplete([this] { ++coins; });
//   Tween::Kill(spin);
//
// How a tween runs
// - It holds its target by handle, never by pointer. When the target is destroyed the
//   tween dies silently at its next step: no end value, no callback. A null target
//   makes an inert tween (every call on it does nothing).
// - The ease is OutQuad unless Ease() says otherwise.
// - Start values are read from the target when the tween starts, i.e. after its delay,
//   unless From() gave them. A tween started in an Update takes its first step in the
//   same frame; one started by a tween callback takes it the next frame.
// - Time: game time (Time::deltaTime, stands still at timeScale 0) by default;
//   SetUpdate(true) runs it on real time (Time::unscaledDeltaTime).
// - Loops(n, type): n plays in all (1 by default, -1 forever). Restart jumps back to
//   the start values, Yoyo plays back the way it came (the ease mirrored), Incremental
//   adds the change again on each play. The delay comes once, before the first play.
//   Time left over at the end of a play goes into the next, so chains do not drift.
// - At the end of its last play the target gets the end value exactly (the start
//   value for a Yoyo with an even count), then OnComplete runs. Killing with
//   complete = true does the same at once; a plain kill leaves the target where it is.
// - Callbacks may start and kill tweens, including their own.
// - Order inside a frame: the tweens of one kind step in the order they began to move,
//   kind after kind (see TweenEngine). Of two tweens of one kind on one target, the one
//   begun later writes last; start a tween of another kind on the same channel (Move
//   and LocalMove, say) only after killing the first.
// - While its clock stands still (game time at timeScale 0) a tween writes nothing.
//
// Transform tweens are keyed by the game object: KillTarget(go) and
// KillTarget(go->transform()) are the same. Value tweens are keyed by the object
// their setter writes to (a component, typically).
//
// Storage: one record per id slot (stable, holds everything), plus per kind and time
// mode a packed array of what a running tween needs each step, kept in the order the
// tweens began to move. Tweens not moving (not begun yet, in their delay, paused) wait
// in a short list of their own and cost the per-kind arrays nothing. After warm-up
// starting a tween allocates nothing. The exceptions are the std::function kinds:
// Float, and OnComplete with a capture larger than std::function keeps inline (two
// pointers in libstdc++).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/ease.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace engine {

enum class TweenKind : uint8_t {
    Scale,        // local scale
    LocalMove,    // local position
    Move,         // world position
    LocalJump,    // local position with a vertical hop
    Jump,         // world position with a vertical hop
    LocalRotate,  // local degrees about z
    Rotate,       // world degrees about z
    Value,        // float channels written by a plain setter (untagged)
    Float,        // one float handed to a std::function
    Count         // no kind; the value channels of the layers above follow it
};

// A value channel of a layer above the engine: a Value tween tagged so that
// KillTarget(target, channel) stops only that channel. The engine gives the tag no
// meaning; each layer numbers its own (the presentation layer's are in
// platform/present/tween_channels.h).
constexpr TweenKind ValueChannel(uint8_t n) { return TweenKind(uint8_t(TweenKind::Count) + 1 + n); }
constexpr bool IsValueKind(TweenKind k) { return k == TweenKind::Value || k > TweenKind::Count; }

enum class LoopType : uint8_t { Restart, Yoyo, Incremental };

// A started tween: slot index and generation. A stale id (the tween ended, and its
// slot may serve another tween now) is detected and ignored; {} is the null id.
struct TweenId {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool operator==(const TweenId&) const = default;
    constexpr explicit operator bool() const { return generation != 0; }
};

// Value tweens: the setter gets the target and the eased values (as many as the tween
// was started with, up to 4); the getter, when given, reads the start values.
using ValueSetter = void (*)(Object* target, const float* values);
using ValueGetter = void (*)(const Object* target, float* values);

// The game object a transform tween drives; a component stands for its object.
struct TweenTarget {
    TweenTarget(GameObject* object) : object(object) {}
    TweenTarget(GameObject& object) : object(&object) {}
    TweenTarget(Transform* transform);
    TweenTarget(Transform& transform);
    TweenTarget(Component* component);
    GameObject* object;
};

// What the controls match tweens by. A transform stands for its game object.
struct TweenKey {
    TweenKey(Handle handle);
    TweenKey(const Object* object);
    TweenKey(const Object& object) : TweenKey(&object) {}
    template <typename T>
    TweenKey(const Ref<T>& ref) : TweenKey(ref.handle()) {}
    Handle handle;
};

// A started tween and its fluent builder. It is a small value: copying it copies the
// id. Every builder call returns the same tween and does nothing once it has ended.
// Call the builder right after starting it (the tween first moves on the next step).
class Tween {
public:
    Tween() = default;

    static Tween Scale(TweenTarget target, Vector3 to, float duration);
    static Tween Scale(TweenTarget target, float uniform, float duration);  // x, y and z
    static Tween LocalMove(TweenTarget target, Vector3 to, float duration);
    static Tween Move(TweenTarget target, Vector3 to, float duration);  // world position
    // Moves to `end` while hopping up by `power` (in y), `numJumps` times; the ease
    // shapes the travel, each hop is a parabola over an equal share of the time.
    static Tween Jump(TweenTarget target, Vector3 end, float power, int numJumps, float duration);
    static Tween LocalJump(TweenTarget target, Vector3 end, float power, int numJumps, float duration);
    // Degrees about z, taken literally: 0 to 360 turns once, it does not stand still.
    static Tween LocalRotate(TweenTarget target, float degrees, float duration);
    static Tween LocalRotate(TweenTarget target, Vector3 euler, float duration);  // uses z
    static Tween Rotate(TweenTarget target, float worldDegrees, float duration);

    // `count` floats (1 to 4) from `from` to `to`, written through `set` each step.
    // `target` is the object the setter writes to (a component; not a Transform, whose
    // tweens are keyed by their game object). `kind` (Value or a ValueChannel) tags it
    // for KillTarget by kind.
    static Tween Value(Handle target, const float* from, const float* to, int count, float duration,
                       ValueSetter set, TweenKind kind = TweenKind::Value);
    // The same, with the start values read through `get` when the tween starts.
    static Tween Value(Handle target, const float* to, int count, float duration, ValueSetter set,
                       ValueGetter get, TweenKind kind = TweenKind::Value);
    // An ad-hoc float for code that has no setter of its own. It lives as long as
    // `owner` (a null handle: until it ends). The std::function may allocate.
    static Tween Float(Handle owner, float from, float to, float duration, std::function<void(float)> fn);

    Tween Ease(engine::Ease ease) const;
    Tween Delay(float seconds) const;
    Tween Loops(int count, LoopType type = LoopType::Restart) const;
    Tween OnComplete(std::function<void()> fn) const;
    Tween SetUpdate(bool realtime) const;
    // Start values instead of the target's own; the target takes them at once, so it
    // waits at them through the delay.
    Tween From(Vector3 from) const;
    Tween From(float from) const;  // every channel: a uniform scale, an angle, a Float

    TweenId Id() const { return id_; }
    operator TweenId() const { return id_; }

    // Controls. A stale or null id is ignored. The Kill* functions return how many
    // tweens they ended.
    static bool Kill(TweenId id, bool complete = false);
    static int KillTarget(TweenKey target, bool complete = false);
    static int KillTarget(TweenKey target, TweenKind kind, bool complete = false);
    static void Pause(TweenId id);
    static void Play(TweenId id);
    static bool IsActive(TweenId id);  // until it ends: in its delay and paused too
    static bool IsPaused(TweenId id);
    static int CountFor(TweenKey target);

private:
    friend class TweenEngine;
    explicit Tween(TweenId id) : id_(id) {}
    TweenId id_;
};

// The pool behind Tween, owned by the engine (Engine::Current().tweens()).
//
// Each Step, in this order:
//   1. the running tweens, kind by kind (game time, then real time for each kind), each
//      kind's array in the order its tweens began to move;
//   2. the waiting list, in start order: a tween whose delay is over (or that was just
//      started or played again) reads its start values, takes its step and joins its
//      kind's array. So a tween that begins when another ends on the same target reads
//      that one's end value.
// A tween started during Step (by a callback or a setter) waits for the next Step.
// Ended tweens are only marked; Step closes the gaps as it walks.
//
// A kind's array steps by blocks of 16: progress and eased values for the whole block
// first (one ease switch when the block shares an ease, as tweens started together do),
// then the kind's writes. Loop ends, finishes and lost targets leave the block for the
// general path, which computes in double precision and writes the end values exactly.
class TweenEngine {
public:
    explicit TweenEngine(const HandleTable& handles);
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // Advances every live tween by the frame's time. Called by the engine.
    void Step();
    // Ends the tweens whose targets are gone and packs the arrays (after a scene is
    // torn down).
    void KillOrphans();
    // Grows the pool ahead of time so the first `count` tweens allocate nothing.
    void Reserve(size_t count);

    size_t liveCount() const { return live_; }
    size_t poolSize() const;  // live plus ended, not yet packed

private:
    friend class Tween;
    struct Record;
    struct Lane;
    template <class Shape>
    struct LaneOf;
    class Records;
    struct Waiting {
        uint32_t slot;
        uint32_t generation;  // 0 once the entry is left
    };

    enum Flags : uint8_t {
        kLive = 1,
        kPaused = 2,
        kStarted = 4,  // delay over, start values taken
        kRealtime = 8,
        kReversed = 16,  // Yoyo on its way back
        kExplicitFrom = 32,
    };
    static constexpr uint8_t kWaitingLane = 0xff;

    TweenId Add(TweenKind kind, Handle target, const float* to, int count, float duration);
    Record* Find(TweenId id);  // null when the id is stale
    Record& At(uint32_t slot);
    bool TargetAlive(const Record& r) const;
    static bool TargetLost(const Record& r, const Object* target);
    static int LaneFor(const Record& r);
    double Clock(const Record& r) const;  // of its time mode
    // Seconds into the current play (negative in the delay), paused or not.
    double Elapsed(const Record& r) const;
    void SetElapsed(Record& r, double elapsed);
    // Takes a running tween out of its kind's array into the waiting list, so that a
    // change to it is picked up when it next steps.
    void Unlane(Record& r);
    // Reads the start values from the target.
    void Begin(Record& r, Object* target);
    // Writes the values at progress t of the current play.
    void Apply(Record& r, Object* target, float t);
    // Carries leftover time over loop ends; finishes the tween after its last play.
    void Advance(Record& r, Object* target);
    static void NextPlay(Record& r);
    // Where the last play ends, for a kill with complete = true.
    void SkipToLastPlay(Record& r);
    // End values, release, then the callback.
    void Finish(Record& r, Object* target);
    // Ends the tween and frees its id at once; its array entries are packed later.
    void Release(Record& r);
    // The slow path of a running tween: loop end, finish or a lost target.
    void StepSlow(int lane, uint32_t at, uint32_t slot, Object* target);
    void StepWaiting(size_t count, const bool moving[2]);
    void PackWaiting();
    void FreeDeadFunctions();
    int KillMatching(Handle key, bool byKind, TweenKind kind, bool complete);

    const HandleTable* handles_;  // the world's: what the targets' handles resolve in
    std::unique_ptr<Records> records_;
    std::vector<std::unique_ptr<Lane>> lanes_;
    std::vector<Waiting> waiting_;
    std::vector<uint32_t> freeSlots_;
    std::vector<std::function<void()>> callbacks_;
    std::vector<uint32_t> callbacksFree_;
    std::deque<std::function<void(float)>> floatFns_;  // stable while one runs
    std::vector<uint32_t> floatFnsFree_;
    std::vector<uint32_t> floatFnsDead_;  // freed once no Float function can be running
    double clocks_[2] = {0, 0};          // game and real seconds stepped so far
    size_t live_ = 0;
    uint64_t serial_ = 0;  // start order, for kills that call back
    int depth_ = 0;        // > 0 while a control calls out to user code
    bool stepping_ = false;
    bool waitingHoles_ = false;
};

}  // namespace engine
