// The analytics services' stand-in: design events (the analytics service) and custom
// events with parameters (the engine's custom-event service), each appended as one
// JSON line, escaped, with a UTC time stamp, to "<data folder>/analytics.jsonl":
//
//   {"time":"2026-03-07T09:05:30.250Z","kind":"design","name":"UI: 0.Mainmenu: ..."}
//   {"time":"...","kind":"custom","name":"Self Retention","params":{"AssignAdIds":"3.5"}}
//
// Design events are dropped until the service has been asked to initialise, as the
// service itself does. Nothing is sent anywhere.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace services {

class Analytics {
public:
    static constexpr uint64_t kCapBytes = 64ull << 20;

    static void RequestInitialisation();
    static bool initialisationRequested();

    static void DesignEvent(std::string_view name);
    static void CustomEvent(std::string_view name, const std::map<std::string, std::string>& params = {});

    // Names of the events written this run (newest last, at most 256): for tests.
    static const std::vector<std::string>& recent();
    static void Reset();  // tests
};

}  // namespace services
