// Listener lists for interface events (a button's onClick, an input field's
// onEndEdit). Adding returns a Connection: Disconnect() removes that listener, and is
// safe after the list itself is gone. Invoking works on a snapshot: a listener removed
// while the event runs is skipped if it has not run yet, and one added while it runs
// waits for the next event.
//
//   Connection c = button->onClick.AddListener([] { ... });
//   c.Disconnect();                      // safe, even from inside a click
//   ScopedConnection keep = button->onClick.AddListener(...);  // disconnects at scope end
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace present {

namespace detail {
// What a connection reaches: the list, by weak pointer, so it may outlive the list.
class ListenerSet {
public:
    virtual ~ListenerSet() = default;
    virtual bool Remove(int id) = 0;
    virtual bool Has(int id) const = 0;
};
}  // namespace detail

// One listener in one list. A default one is connected to nothing.
class Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::ListenerSet> set, int id) : set_(std::move(set)), id_(id) {}

    // Removes the listener; false when it was gone already (or never there).
    bool Disconnect() {
        auto set = set_.lock();
        set_.reset();
        return set && set->Remove(id_);
    }
    bool connected() const {
        auto set = set_.lock();
        return set && set->Has(id_);
    }

private:
    std::weak_ptr<detail::ListenerSet> set_;
    int id_ = 0;
};

// A connection that disconnects when it goes out of scope (a component's member: the
// listener goes with the component).
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : c_(std::move(c)) {}
    ScopedConnection(ScopedConnection&&) = default;
    ScopedConnection& operator=(ScopedConnection&& other) {
        if (this != &other) {
            c_.Disconnect();
            c_ = std::exchange(other.c_, {});
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { c_.Disconnect(); }

    bool connected() const { return c_.connected(); }
    bool Disconnect() { return c_.Disconnect(); }

private:
    Connection c_;
};

template <typename... Args>
class Listeners {
public:
    using Fn = std::function<void(Args...)>;

    Listeners() = default;
    // A copy has the same listeners, but connections reach only the original.
    Listeners(const Listeners& other) : set_(std::make_shared<Set>(*other.set_)) {}
    Listeners& operator=(const Listeners& other) {
        if (this != &other) *set_ = *other.set_;
        return *this;
    }

    Connection AddListener(Fn fn) {
        Set& s = *set_;
        s.entries.push_back({s.next, std::make_shared<Fn>(std::move(fn))});
        return Connection(set_, s.next++);
    }
    void RemoveAllListeners() { set_->entries.clear(); }
    size_t listenerCount() const { return set_->entries.size(); }

    void Invoke(Args... args) {
        std::shared_ptr<Set> alive = set_;  // a listener may destroy the list's owner
        std::vector<Entry> snapshot = alive->entries;
        for (const Entry& e : snapshot) {
            if (!alive->Has(e.id)) continue;
            std::shared_ptr<Fn> keep = e.fn;  // alive even if it removes itself
            (*keep)(args...);
        }
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Fn> fn;
    };
    struct Set final : detail::ListenerSet {
        std::vector<Entry> entries;
        int next = 1;
        bool Remove(int id) override {
            auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
            if (it == entries.end()) return false;
            entries.erase(it);
            return true;
        }
        bool Has(int id) const override {
            return std::any_of(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
        }
    };
    std::shared_ptr<Set> set_ = std::make_shared<Set>();
};

}  // namespace present
