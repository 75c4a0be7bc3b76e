// What the simulated ad SDKs deliver and how: handler lists whose subscriptions
// disconnect themselves, and the queue that hands SDK notifications to the main loop.
//
//   services::ads::Connection c = sdk.onLoaded.Connect([this] { ... });
//   // the handler is gone once `c` is destroyed or reset: a component keeps its
//   // connections as members, so its subscriptions go with it.
//
// Notifications are never delivered inside the call that caused them: SdkQueue::Post
// holds them until a later frame (at least the next one) and until their delay has
// passed in real time; SdkQueue::Pump, run once per frame by the SdkRunner component,
// delivers the due ones in the order they were posted.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace services::ads {

// A subscription; disconnects when destroyed, reset or moved over.
class Connection {
public:
    Connection() = default;
    explicit Connection(std::function<void()> disconnect) : disconnect_(std::move(disconnect)) {}
    Connection(Connection&& o) noexcept : disconnect_(std::exchange(o.disconnect_, {})) {}
    Connection& operator=(Connection&& o) noexcept {
        if (this != &o) {
            Reset();
            disconnect_ = std::exchange(o.disconnect_, {});
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Reset(); }
    void Reset() {
        if (auto d = std::exchange(disconnect_, {})) d();
    }
    bool connected() const { return bool(disconnect_); }

private:
    std::function<void()> disconnect_;
};

// A list of handlers. Emitting works on a snapshot: a handler removed while the
// signal runs is skipped if it has not run yet.
template <typename... Args>
class Signal {
public:
    using Fn = std::function<void(Args...)>;

    [[nodiscard]] Connection Connect(Fn fn) {
        auto slot = std::make_shared<Slot>(Slot{std::move(fn), true});
        slots_->push_back(slot);
        std::weak_ptr<std::vector<std::shared_ptr<Slot>>> list = slots_;
        std::weak_ptr<Slot> weak = slot;
        return Connection([list, weak] {
            auto l = list.lock();
            auto s = weak.lock();
            if (!l || !s) return;
            s->live = false;
            std::erase(*l, s);
        });
    }
    void Emit(Args... args) const {
        auto snapshot = *slots_;
        for (auto& s : snapshot)
            if (s->live) s->fn(args...);
    }
    size_t count() const { return slots_->size(); }
    void DisconnectAll() {
        for (auto& s : *slots_) s->live = false;
        slots_->clear();
    }

private:
    struct Slot {
        Fn fn;
        bool live;
    };
    std::shared_ptr<std::vector<std::shared_ptr<Slot>>> slots_ =
        std::make_shared<std::vector<std::shared_ptr<Slot>>>();
};

class SdkQueue {
public:
    // Delivered in a later frame, once `delaySeconds` of real time have passed.
    static void Post(std::function<void()> fn, float delaySeconds = 0);
    // Runs every due notification; ones posted meanwhile wait for a later frame.
    static void Pump();
    static size_t pending();
    static void Clear();
};

}  // namespace services::ads
