/*
 * Appends one line to a file, creating its folder if needed and moving a full file aside first.
 * The file is opened and closed within each call, and failures are returned as false.
 */
#include "platform/services/append_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <set>
#include <string>

#include "platform/engine/log.h"

namespace services {
namespace {

int openAppend(const std::filesystem::path& file) {
    return ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
}

void warnOnce(const std::filesystem::path& file, int err) {
    static std::set<std::string> warned;
    if (warned.insert(file.string()).second)
        engine::Log::Warn("Files: cannot append to {}: {}", file.string(), std::strerror(err));
}

}  // namespace

bool AppendLine(const std::filesystem::path& file, std::string_view line, uint64_t capBytes) {
    std::error_code ec;
    // The error is not read here: if the folder is missing, the open below fails and reports it.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    int fd = openAppend(file);
    if (fd < 0) {
        warnOnce(file, errno);
        return false;
    }
    struct stat st {};
    // The 1 is the newline. With a cap of 100 and 90 bytes stored, a 9 byte line still fits and a
    // 10 byte line moves the file. An empty file is not moved, so an oversized line is still
    // written.
    if (::fstat(fd, &st) == 0 && st.st_size > 0 && uint64_t(st.st_size) + line.size() + 1 > capBytes) {
        ::close(fd);
        std::filesystem::path old = file;
        old += ".1";
        std::filesystem::rename(file, old, ec);
        fd = openAppend(file);
        if (fd < 0) {
            warnOnce(file, errno);
            return false;
        }
    }
    std::string out(line);
    out.push_back('\n');
    const char* p = out.data();
    size_t left = out.size();
    bool ok = true;
    while (left > 0) {
        // write may take only part of the data, so the loop goes on from where it stopped.
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            warnOnce(file, errno);
            ok = false;
            break;
        }
        p += n;
        left -= size_t(n);
    }
    ::close(fd);
    return ok;
}

}  // namespace services
