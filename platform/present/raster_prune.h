// Keeps the disk raster cache (raster_disk_cache.h, and the text rasters of
// text_disk_cache.h beside it) from growing without end. Every window size draws its
// own rasters, so a player who resizes a lot leaves many.
//
//   PruneRasterCache(RasterDiskCache::folder());   // one log line if it removed any
//   PruneRasterCacheWhenDue(RasterDiskCache::folder(), RasterDiskCache::writesTried() > 0);  // at exit
//
// Entries not used for `maxAge` go first, then the least lately used until the folder
// holds at most `maxBytes`. An entry's modification time is its last use (a read
// refreshes it, at most once a day). Temporary files of writes that never finished go
// once they are an hour old; nothing else in the folder is touched.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>

namespace present {

struct RasterPruneLimits {
    std::chrono::hours maxAge{24 * 30};
    uint64_t maxBytes = uint64_t(256) << 20;
};

struct RasterPruneResult {
    int removed = 0;
    uint64_t removedBytes = 0;
    int kept = 0;
    uint64_t keptBytes = 0;
};

RasterPruneResult PruneRasterCache(const std::filesystem::path& folder, const RasterPruneLimits& limits = {});

// The same when it can change anything: this run wrote entries, or the last prune (the
// time of the folder's file "last-prune", which each prune touches) is a day old or
// more. Otherwise the folder is as that prune left it, but for entries a day older:
// looking through it (two file lookups an entry, a few ms at every exit) is skipped.
// Whether it pruned.
bool PruneRasterCacheWhenDue(const std::filesystem::path& folder, bool wroteEntries,
                             const RasterPruneLimits& limits = {});

}  // namespace present
