#include "platform/services/text_file.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace services {

std::string RefusedFileKind(const std::filesystem::path& file, size_t maxBytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status st = fs::status(file, ec);  // follows links; never opens the file
    if (ec || st.type() == fs::file_type::not_found) return "no such file";
    if (st.type() == fs::file_type::directory) return "is a folder, not a file";
    if (st.type() != fs::file_type::regular) return "is not a regular file";
    const auto size = fs::file_size(file, ec);
    if (ec) return "cannot be read";
    if (size > maxBytes) return fmt::format("is larger than {} bytes", maxBytes);
    return {};
}

bool ReadTextFile(const std::filesystem::path& file, size_t maxBytes, std::string& text, std::string& why) {
    text.clear();
    why = RefusedFileKind(file, maxBytes);
    if (!why.empty()) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        why = "cannot be read";
        return false;
    }
    // A buffer of the file's size (not of the cap: untouched memory is not free), grown
    // while it fills; never more than the cap, even when the file grew after the check.
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    size_t got = 0, room = std::min(maxBytes, ec ? size_t(0) : size_t(size)) + 1;
    for (;;) {
        text.resize(room);
        in.read(text.data() + got, std::streamsize(room - got));
        got += size_t(in.gcount());
        if (got < room || room > maxBytes) break;  // the end of the file, or past the cap
        room = std::min(maxBytes + 1, room * 2);
    }
    text.resize(got);
    if (in.bad()) {
        why = "cannot be read";
        return false;
    }
    if (text.size() > maxBytes) {
        why = fmt::format("is larger than {} bytes", maxBytes);
        text.clear();
        return false;
    }
    return true;
}

}  // namespace services
