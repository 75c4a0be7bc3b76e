// The disk raster cache's writer thread and its mapped reads: a queued entry is read
// back whole before and after it lands, and a failed write is told once asked; plus the
// run-time opening of a system library that the start-up leans on.
#include "platform/present/raster_disk_cache.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/present/shared_library.h"

using namespace present;
namespace fs = std::filesystem;

namespace {

SvgRaster Stripes(int width, int height) {
    SvgRaster r;
    r.size = {float(width), float(height)};
    r.frameWidth = r.width = width;
    r.frameHeight = r.height = height;
    r.textureRect = {0, 0, 1, 1};
    for (int i = 0; i < width * height; ++i) r.argb.push_back(i % 3 ? 0xFF336699u : 0x80FFFFFFu);
    return r;
}

std::vector<uint32_t> PixelsOf(const SvgRaster& r) {
    return {r.pixels(), r.pixels() + size_t(r.width) * size_t(r.height)};
}

class RasterDiskCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("makeover_raster_disk_cache_test-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        RasterDiskCache::SetFolder(dir);
    }
    void TearDown() override {
        RasterDiskCache::SetFolder({});
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(RasterDiskCacheTest, AQueuedEntryReadsWholeBeforeAndAfterItLands) {
    const SvgRaster stripes = Stripes(300, 200);
    const RasterKey key = RasterDiskCache::KeyOf("<svg>stripes</svg>", 300, 200, Trim::No);
    RasterDiskCache::WriteSoon(key, stripes);
    // At once: from the writer's queue or from the file, whichever holds it now.
    SvgRaster soon, shape;
    std::string why;
    ASSERT_EQ(RasterDiskCache::Read(key, soon, why), RasterDiskCache::Found::Yes) << why;
    EXPECT_EQ(PixelsOf(soon), stripes.argb);
    ASSERT_EQ(RasterDiskCache::ReadShape(key, shape, why), RasterDiskCache::Found::Yes) << why;
    EXPECT_EQ(shape.width, 300);
    EXPECT_FALSE(shape.hasPixels());
    // Landed: the file's own pixels, straight from its mapping.
    ASSERT_TRUE(RasterDiskCache::FinishWrites(why)) << why;
    ASSERT_TRUE(fs::exists(RasterDiskCache::PathOf(key)));
    SvgRaster later;
    ASSERT_EQ(RasterDiskCache::Read(key, later, why), RasterDiskCache::Found::Yes) << why;
    EXPECT_TRUE(later.mapped);
    EXPECT_EQ(PixelsOf(later), stripes.argb);
    EXPECT_EQ(later.size, stripes.size);
}

// The checksum of an entry is part of its format: entries written by earlier builds of
// this format must keep reading. A fixed raster (sizes that leave words past the last
// whole block) has the sum it has always had.
TEST_F(RasterDiskCacheTest, AnEntrysChecksumIsTheOneOfItsFormat) {
    struct Case {
        int width, height;
        uint64_t checksum;
    };
    const Case cases[] = {{37, 5, 16116450464949749268u}, {64, 64, 13325465164768600197u}, {1, 3, 3945152337586716119u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const RasterKey key = RasterDiskCache::KeyOf("<svg>stripes</svg>", c.width, c.height, Trim::No);
        std::string why;
        ASSERT_TRUE(RasterDiskCache::Write(key, Stripes(c.width, c.height), why)) << why;
        std::ifstream in(RasterDiskCache::PathOf(key), std::ios::binary);
        in.seekg(72);  // the header's last field
        uint64_t checksum = 0;
        in.read(reinterpret_cast<char*>(&checksum), sizeof checksum);
        EXPECT_EQ(checksum, c.checksum);
        SvgRaster back;
        EXPECT_EQ(RasterDiskCache::Read(key, back, why), RasterDiskCache::Found::Yes) << why;
    }
}

TEST_F(RasterDiskCacheTest, AFailedQueuedWriteIsToldWhenAsked) {
    std::ofstream(dir.string() + "-file") << "x";
    RasterDiskCache::SetFolder(dir.string() + "-file");  // a file where the folder should be
    RasterDiskCache::WriteSoon(RasterDiskCache::KeyOf("<svg/>", 4, 4, Trim::No), Stripes(4, 4));
    std::string why;
    EXPECT_FALSE(RasterDiskCache::FinishWrites(why));
    EXPECT_FALSE(why.empty());
    EXPECT_TRUE(RasterDiskCache::FinishWrites(why)) << "told once";
    fs::remove(dir.string() + "-file");
}

TEST(SharedLibrary, OpensOnFirstUseAndNamesWhatIsMissing) {
    SharedLibrary missing("libno-such-library-here.so.0");
    EXPECT_FALSE(missing.Open());
    EXPECT_EQ(missing.Find<void()>("anything"), nullptr);
    EXPECT_FALSE(missing.error().empty());
    SharedLibrary zlib("libz.so.1");
    ASSERT_TRUE(zlib.Open()) << zlib.error();
    EXPECT_NE(zlib.Find<const char*()>("zlibVersion"), nullptr);
    EXPECT_EQ(zlib.Find<void()>("no_such_function_in_zlib"), nullptr);
    EXPECT_NE(zlib.error().find("no_such_function_in_zlib"), std::string::npos);
}

}  // namespace
