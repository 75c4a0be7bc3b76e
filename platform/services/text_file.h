// Reading a text file the user named (the settings file, a play script) safely: only
// regular files are opened (a folder, a FIFO that would block forever, /dev/zero that
// never ends are refused without reading), and only up to a size cap.
#pragma once

#include <filesystem>
#include <string>

namespace services {

// The whole file into `text`; false with the reason in `why` ("no such file", "is a
// folder, not a file", "is not a regular file", "is larger than N bytes", "cannot be
// read").
bool ReadTextFile(const std::filesystem::path& file, size_t maxBytes, std::string& text, std::string& why);

// What ReadTextFile would refuse before reading: the same reasons, empty when fine.
std::string RefusedFileKind(const std::filesystem::path& file, size_t maxBytes);

}  // namespace services
