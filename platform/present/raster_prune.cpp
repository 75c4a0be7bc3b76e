/*
 * A first pass over the folder deletes what is too old and gathers the other entries; a second
 * walks those from newest to oldest and deletes from where the size cap is passed.
 * PruneRasterCacheWhenDue puts a once-a-day check, against the time of a stamp file, in front of
 * that. No state is held in memory between calls: the files and their modification times are all
 * of it.
 */
#include "platform/present/raster_prune.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/log.h"

namespace present {

namespace fs = std::filesystem;

namespace {

// A younger temporary file may still be in the middle of a write, which needs it for its rename.
constexpr std::chrono::hours kUnfinishedWrite{1};

bool EndsWith(const std::string& s, std::string_view tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

struct Entry {
    fs::path path;
    fs::file_time_type used;
    uint64_t bytes;
};

}  // namespace

RasterPruneResult PruneRasterCache(const fs::path& folder, const RasterPruneLimits& limits) {
    RasterPruneResult result;
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return result;  // nothing kept yet
    const auto now = fs::file_time_type::clock::now();
    std::vector<Entry> entries;
    auto remove = [&](const Entry& e) {
        std::error_code gone;
        // Counted only if this call deleted the file, so one that is already gone or cannot be
        // deleted adds nothing.
        if (fs::remove(e.path, gone)) {
            ++result.removed;
            result.removedBytes += e.bytes;
        }
    };
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code info;
        if (!it->is_regular_file(info)) continue;
        const std::string name = it->path().filename().string();
        const bool entry = EndsWith(name, ".raster") || EndsWith(name, ".text"), unfinished = EndsWith(name, ".tmp");
        if (!entry && !unfinished) continue;
        Entry e{it->path(), it->last_write_time(info), 0};
        // Tested after each query, as the next one overwrites the code; a file that vanished
        // meanwhile is passed over.
        if (info) continue;
        e.bytes = it->file_size(info);
        if (info) continue;
        if (unfinished) {
            if (now - e.used > kUnfinishedWrite) remove(e);
        } else if (now - e.used > limits.maxAge) {
            remove(e);
        } else {
            entries.push_back(std::move(e));
        }
    }
    // The list is incomplete here, so the cap is not applied; what was deleted for its age stays
    // counted.
    if (ec) {
        engine::Log::Warn("Art: cannot look through the raster cache in {}: {}", folder.string(), ec.message());
        return result;
    }
    // Over the cap: the least lately used go first.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used > b.used; });
    uint64_t total = 0;
    bool full = false;
    for (const Entry& e : entries) {
        // Once set, `full` stays set, so no older entry outlives a newer one: with a cap of 256
        // and sizes 200, 100, 10, the 100 goes and so does the 10, though it would fit.
        full = full || total + e.bytes > limits.maxBytes;
        if (full) {
            remove(e);
            continue;
        }
        total += e.bytes;
        ++result.kept;
    }
    result.keptBytes = total;
    if (result.removed > 0)
        engine::Log::Info("Art: pruned {} cached rasters ({:.1f} MB unused for {} days or over {} MB) in {}; {} left "
                          "({:.1f} MB)",
                          result.removed, double(result.removedBytes) / 1e6, limits.maxAge.count() / 24,
                          limits.maxBytes >> 20, folder.string(), result.kept, double(result.keptBytes) / 1e6);
    return result;
}

bool PruneRasterCacheWhenDue(const fs::path& folder, bool wroteEntries, const RasterPruneLimits& limits) {
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return false;
    const fs::path stamp = folder / "last-prune";
    const auto now = fs::file_time_type::clock::now();
    const auto last = fs::last_write_time(stamp, ec);
    // A missing stamp sets `ec` and one dated in the future fails `last <= now`; both lead to a
    // prune.
    if (!wroteEntries && !ec && now - last < std::chrono::hours(24) && last <= now) return false;
    PruneRasterCache(folder, limits);
    std::ofstream(stamp, std::ios::trunc).close();
    fs::last_write_time(stamp, now, ec);
    return true;
}

}  // namespace present
