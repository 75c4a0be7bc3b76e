/*
 * Turns analytics events into JSON lines in a capped local file and keeps their recent names in
 * memory. Design and custom events meet in write, which adds the time stamp, appends the line and
 * records the name. Only design events depend on RequestInitialisation.
 */
#include "platform/services/analytics_service.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "platform/services/append_file.h"
#include "platform/services/clock.h"
#include "platform/services/device.h"

namespace services {
namespace {

struct State {
    bool requested = false;
    std::vector<std::string> recent;
};

State& state() {
    static State s;
    return s;
}

std::string stamp() {
    auto now = Clock::Now();
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    // The time is floored to whole seconds so that the milliseconds appear once, from ms: 30.250
    // seconds gives 30 and then 250.
    return fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03}Z", std::chrono::floor<std::chrono::seconds>(now), ms);
}

void write(nlohmann::json event, std::string_view name) {
    event["time"] = stamp();
    // Replaced, not thrown on: a name with broken UTF-8 still makes a valid line.
    AppendLine(Device::persistentDataPath() / "analytics.jsonl",
               event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), Analytics::kCapBytes);
    auto& r = state().recent;
    // Drops the older half at the limit, so the 257th name leaves 129 in the list.
    if (r.size() >= 256) r.erase(r.begin(), r.begin() + 128);
    r.emplace_back(name);
}

}  // namespace

void Analytics::RequestInitialisation() { state().requested = true; }
bool Analytics::initialisationRequested() { return state().requested; }

void Analytics::DesignEvent(std::string_view name) {
    if (!state().requested) return;
    write({{"kind", "design"}, {"name", std::string(name)}}, name);
}

void Analytics::CustomEvent(std::string_view name, const std::map<std::string, std::string>& params) {
    nlohmann::json e{{"kind", "custom"}, {"name", std::string(name)}};
    // Without parameters the key is left out entirely.
    if (!params.empty()) e["params"] = params;
    write(std::move(e), name);
}

const std::vector<std::string>& Analytics::recent() { return state().recent; }
void Analytics::Reset() { state() = {}; }

}  // namespace services
