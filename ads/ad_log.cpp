/*
 * Formats one line and appends it to the log in the app's data folder, handing the size cap to the
 * append helper with each call.
 */
#include "ads/ad_log.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include "platform/services/append_file.h"
#include "platform/services/clock.h"
#include "platform/services/device.h"

namespace game {

void AdLog::Write(std::string_view network, std::string_view kind, std::string_view what) {
    // Cut to whole seconds, because %S would print the fraction of a finer time point.
    auto now = std::chrono::floor<std::chrono::seconds>(services::Clock::Now());
    services::AppendLine(services::Device::persistentDataPath() / "ads.log",
                         fmt::format("{:%Y-%m-%dT%H:%M:%S}Z {} {} {}", now, network, kind, what), kCapBytes);
}

}  // namespace game
