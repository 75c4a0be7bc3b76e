// The misuse lane: checks for mistakes in the calling code (a sequence started on an
// inactive owner, a tween of the wrong kind), always on, in every build.
//
//   if (!MAKEOVER_CHECK(isActiveAndEnabled(), "StartCoroutine: '{}' is inactive", name()))
//       return {};  // the safe value
//
// A failed check writes one error line naming the file and line, once per place in the
// code, and evaluates to false so the caller returns its safe value and the game runs
// on. The unit tests install a handler that turns every failed check into a failure
// of the running test (tests that misuse on purpose expect that failure).
//
// Outside data (a file, a download, a corrupt store) is not misuse: it keeps its own
// lane, one log line and a default.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>

namespace engine::check {

// Called on every failed check (not only the first of its place), after the log line.
using Handler = std::function<void(const char* file, int line, const std::string& message)>;
void SetHandler(Handler handler);

// Logs (once per file and line) and calls the handler. Returns false.
bool Fail(const char* file, int line, const std::string& message);

}  // namespace engine::check

#define MAKEOVER_CHECK(cond, ...) \
    (static_cast<bool>(cond) || ::engine::check::Fail(__FILE__, __LINE__, ::fmt::format(__VA_ARGS__)))
