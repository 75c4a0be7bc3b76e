// Listener lists for interface events (a button's onClick, an input field's
// onEndEdit). Adding returns an id for removal. Invoking works on a snapshot: a
// listener removed while the event runs is skipped if it has not run yet, and one
// added while it runs waits for the next event.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace present {

template <typename... Args>
class Listeners {
public:
    using Fn = std::function<void(Args...)>;

    int AddListener(Fn fn) {
        entries_.push_back({next_, std::make_shared<Fn>(std::move(fn))});
        return next_++;
    }
    // False when no listener has that id (already removed, or never added).
    bool RemoveListener(int id) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
        if (it == entries_.end()) return false;
        entries_.erase(it);
        return true;
    }
    void RemoveAllListeners() { entries_.clear(); }
    size_t listenerCount() const { return entries_.size(); }

    void Invoke(Args... args) {
        std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            if (!contains(e.id)) continue;
            std::shared_ptr<Fn> keep = e.fn;  // alive even if it removes itself
            (*keep)(args...);
        }
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Fn> fn;
    };
    bool contains(int id) const {
        return std::any_of(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
    }
    std::vector<Entry> entries_;
    int next_ = 1;
};

}  // namespace present
