// Pruning the disk raster cache: entries (art and text rasters) unused for too long go,
// then the least lately used down to the size cap; a read counts as a use; nothing but the cache's own files
// is touched; one log line tells what went.
#include "platform/present/raster_prune.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/engine/log.h"
#include "platform/present/raster_disk_cache.h"

using namespace present;
namespace fs = std::filesystem;
using std::chrono::hours;

namespace {

class RasterPrune : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("makeover_raster_prune_test-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        RasterDiskCache::SetFolder(dir);
        engine::Log::ClearHistory();
    }
    void TearDown() override {
        RasterDiskCache::SetFolder({});
        fs::remove_all(dir);
    }
    // An entry of `pixels` pixels (4 bytes each plus a header), last used `age` ago.
    RasterKey Entry(const std::string& art, int pixels, hours age) {
        const RasterKey key = RasterDiskCache::KeyOf(art, pixels, 1, Trim::No);
        SvgRaster r;
        r.size = {float(pixels), 1};
        r.frameWidth = r.width = pixels;
        r.frameHeight = r.height = 1;
        r.argb.assign(size_t(pixels), 0xFF336699u);
        std::string why;
        EXPECT_TRUE(RasterDiskCache::Write(key, r, why)) << why;
        Age(RasterDiskCache::PathOf(key), age);
        return key;
    }
    static void Age(const fs::path& file, hours age) {
        fs::last_write_time(file, fs::file_time_type::clock::now() - age);
    }
    static bool Kept(const RasterKey& key) { return fs::exists(RasterDiskCache::PathOf(key)); }

    fs::path dir;
};

TEST_F(RasterPrune, OldEntriesGoThenTheLeastLatelyUsedDownToTheCap) {
    const RasterKey fresh = Entry("fresh", 1000, hours(1));
    const RasterKey week = Entry("week", 1000, hours(24 * 7));
    const RasterKey month = Entry("month", 1000, hours(24 * 20));
    const RasterKey stale = Entry("stale", 10, hours(24 * 40));
    // Not the cache's: left alone however old.
    std::ofstream(dir / "notes.txt") << "mine";
    Age(dir / "notes.txt", hours(24 * 400));
    // A write that never finished, and one that may still be under way.
    std::ofstream(dir / "x.raster.1-1.tmp") << "half";
    Age(dir / "x.raster.1-1.tmp", hours(2));
    std::ofstream(dir / "y.raster.1-2.tmp") << "half";

    const uint64_t entryBytes = fs::file_size(RasterDiskCache::PathOf(fresh));
    const RasterPruneResult r =
        PruneRasterCache(dir, {.maxAge = hours(24 * 30), .maxBytes = 2 * entryBytes + entryBytes / 2});
    EXPECT_TRUE(Kept(fresh));
    EXPECT_TRUE(Kept(week));
    EXPECT_FALSE(Kept(month));  // over the cap, the least lately used
    EXPECT_FALSE(Kept(stale));  // unused too long
    EXPECT_TRUE(fs::exists(dir / "notes.txt"));
    EXPECT_FALSE(fs::exists(dir / "x.raster.1-1.tmp"));
    EXPECT_TRUE(fs::exists(dir / "y.raster.1-2.tmp"));
    EXPECT_EQ(r.removed, 3);
    EXPECT_EQ(r.kept, 2);
    EXPECT_EQ(r.keptBytes, 2 * entryBytes);
    EXPECT_TRUE(engine::Log::Contains("Art: pruned 3 cached rasters"));

    // Within the limits: nothing goes, nothing is said.
    engine::Log::ClearHistory();
    EXPECT_EQ(PruneRasterCache(dir).removed, 0);
    EXPECT_TRUE(Kept(fresh));
    EXPECT_TRUE(engine::Log::History().empty());
}

TEST_F(RasterPrune, AReadIsAUseThatKeepsTheEntry) {
    const RasterKey used = Entry("used", 16, hours(24 * 29));
    const RasterKey idle = Entry("idle", 16, hours(24 * 29));
    SvgRaster back;
    std::string why;
    ASSERT_EQ(RasterDiskCache::Read(used, back, why), RasterDiskCache::Found::Yes) << why;
    // Two days on, the one read is still fresh enough.
    Age(RasterDiskCache::PathOf(idle), hours(24 * 31));
    const auto usedAt = fs::last_write_time(RasterDiskCache::PathOf(used));
    EXPECT_GT(usedAt, fs::file_time_type::clock::now() - hours(1));
    PruneRasterCache(dir);
    EXPECT_TRUE(Kept(used));
    EXPECT_FALSE(Kept(idle));
}

// At exit the folder is looked through only when something can have changed since the
// last prune: entries written by this run, or a day gone by.
TEST_F(RasterPrune, AtExitItPrunesWhenEntriesWereWrittenOrADayWentBy) {
    struct Case {
        const char* what;
        std::optional<hours> lastPrune;  // none: never pruned
        bool wrote;
        bool prunes;
    };
    const Case cases[] = {
        {"never pruned", std::nullopt, false, true},
        {"pruned an hour ago, nothing written", hours(1), false, false},
        {"pruned an hour ago, entries written", hours(1), true, true},
        {"pruned a day ago", hours(25), false, true},
        {"pruned in the future (the clock went back)", hours(-5), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        const RasterKey stale = Entry("stale", 10, hours(24 * 40));
        if (c.lastPrune) {
            std::ofstream(dir / "last-prune").close();
            Age(dir / "last-prune", *c.lastPrune);
        }
        EXPECT_EQ(PruneRasterCacheWhenDue(dir, c.wrote), c.prunes);
        EXPECT_EQ(Kept(stale), !c.prunes);
        // A prune leaves the time of its stamp: the next exit skips.
        if (c.prunes) {
            EXPECT_FALSE(PruneRasterCacheWhenDue(dir, false));
        }
    }
    EXPECT_FALSE(PruneRasterCacheWhenDue(dir / "never made", true));
}

TEST_F(RasterPrune, KeptTextRastersGoByTheSameRules) {
    const RasterKey art = Entry("art", 16, hours(1));
    std::ofstream(dir / "0123.text") << "old text raster";
    Age(dir / "0123.text", hours(24 * 40));
    std::ofstream(dir / "4567.text") << "text raster";
    const RasterPruneResult r = PruneRasterCache(dir);
    EXPECT_TRUE(Kept(art));
    EXPECT_FALSE(fs::exists(dir / "0123.text"));
    EXPECT_TRUE(fs::exists(dir / "4567.text"));
    EXPECT_EQ(r.removed, 1);
    EXPECT_EQ(r.kept, 2);
}

TEST_F(RasterPrune, AMissingFolderIsNothingToDo) {
    const RasterPruneResult r = PruneRasterCache(dir / "never made");
    EXPECT_EQ(r.removed, 0);
    EXPECT_EQ(r.kept, 0);
    EXPECT_EQ(PruneRasterCache({}).removed, 0);
    EXPECT_TRUE(engine::Log::History().empty());
}

}  // namespace
