#include "platform/engine/check.h"

#include <set>
#include <string_view>
#include <utility>

#include "platform/engine/log.h"

namespace engine::check {
namespace {

// Process-wide like the log itself: which places have written their line already.
struct Sites {
    std::set<std::pair<std::string_view, int>> logged;
    Handler handler;
};

Sites& sites() {
    static Sites s;
    return s;
}

// The path from the repository root: short, and the same on every machine.
std::string_view Short(const char* file) {
    std::string_view path(file);
    std::string_view root(MAKEOVER_SOURCE_DIR "/");
    if (path.starts_with(root)) path.remove_prefix(root.size());
    return path;
}

}  // namespace

void SetHandler(Handler handler) { sites().handler = std::move(handler); }

bool Fail(const char* file, int line, const std::string& message) {
    Sites& s = sites();
    std::string_view where = Short(file);
    if (s.logged.insert({where, line}).second) Log::Error("Misuse at {}:{}: {}", where, line, message);
    if (s.handler) s.handler(file, line, message);
    return false;
}

}  // namespace engine::check
