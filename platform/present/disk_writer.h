// Files written in the order queued, on a thread of their own, the first failure kept
// until it is asked for: the disk caches' writers (art, text). Kept for the program's
// whole run (never destroyed), so a write cut short by the exit leaves only a temporary
// file, which pruning clears.
//
//   static auto* w = new DiskWriter<Entry>(&WriteEntry);   // bool WriteEntry(const Entry&, std::string& why)
//   w->queue.Add(std::move(entry));
//   if (std::string why; !w->Finish(why)) ...              // waits; the first failure
#pragma once

#include <mutex>
#include <string>
#include <utility>

#include "platform/engine/work_queue.h"

namespace present {

template <class Item>
class DiskWriter {
    std::mutex errorLock_;  // before the queue: its jobs use them until it is gone
    std::string firstError_;

public:
    using Write = bool (*)(const Item&, std::string& why);
    explicit DiskWriter(Write write)
        : queue([this, write](const Item& item) {
              std::string why;
              if (write(item, why)) return;
              std::lock_guard guard(errorLock_);
              if (firstError_.empty()) firstError_ = why.empty() ? "cannot write" : why;
          }) {}

    void Hold(bool hold) {
        if (hold) queue.Hold();
        else queue.Resume();
    }
    // Waits for the queued writes; false, with the first failure since the last ask.
    bool Finish(std::string& why) {
        queue.WaitIdle();
        return !TakeError(why);
    }
    // The first failure since the last ask, without waiting; whether there was one.
    bool TakeError(std::string& why) {
        std::lock_guard guard(errorLock_);
        why = std::exchange(firstError_, {});
        return !why.empty();
    }

    engine::WorkQueue<Item> queue;
};

}  // namespace present
