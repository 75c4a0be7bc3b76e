// Appending lines to the game's logs in the data folder (ads.log, analytics.jsonl):
// open, append, close, so each line costs the same however long the file is. A file
// that would grow past its cap is first moved aside to "<name>.1" (replacing the
// previous one), so a log never takes more than twice its cap. Lines are appended,
// not renamed into place: a kill loses at most the line being written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace services {

// False (one log line per file and run) when the line cannot be written.
bool AppendLine(const std::filesystem::path& file, std::string_view line, uint64_t capBytes);

}  // namespace services
