// Per-run counters shared by the achievement interface.
#pragma once

namespace game {

struct GlobalConstant {
    // The number on the achievement button's badge: completions since the panel was
    // last opened. Starts at 0 each run and never goes below 0.
    static inline int notificationCount = 0;
};

}  // namespace game
