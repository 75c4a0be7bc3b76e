// Text rasters kept on disk: a kept text reads back exactly as it was drawn (layout and
// coverage, shadows too), and a kept width as measured; every text and style has an
// entry of its own, and a damaged entry is said once, drawn again and replaced.
#include "platform/present/ui/text_disk_cache.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/present/raster_disk_cache.h"

using namespace present;
namespace fs = std::filesystem;

namespace {

// Compares pixels and layout down to each line's range and width. The pixels are compared inside
// EXPECT_TRUE so that a mismatch does not print the whole buffer, and the line counts are asserted
// first because the loop indexes both lists.
void ExpectSame(const TextBitmap& a, const TextBitmap& b) {
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_TRUE(a.rgba == b.rgba);
    EXPECT_EQ(a.layout.width, b.layout.width);
    EXPECT_EQ(a.layout.height, b.layout.height);
    EXPECT_EQ(a.layout.lineSkip, b.layout.lineSkip);
    EXPECT_EQ(a.layout.lineHeight, b.layout.lineHeight);
    ASSERT_EQ(a.layout.lines.size(), b.layout.lines.size());
    for (size_t i = 0; i < a.layout.lines.size(); ++i) {
        EXPECT_EQ(a.layout.lines[i].begin, b.layout.lines[i].begin);
        EXPECT_EQ(a.layout.lines[i].end, b.layout.lines[i].end);
        EXPECT_EQ(a.layout.lines[i].width, b.layout.lines[i].width);
    }
}

// Gives each test an empty cache folder of its own. The folder is a static setting of
// RasterDiskCache and the log history is shared as well, so both are set anew for each test.
class TextDiskCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip leaves SetUp here, before the folder is chosen or the cache is pointed at it.
        if (!FontsAvailable()) GTEST_SKIP() << "DejaVu fonts are not installed";
        // The process id keeps test runs going on at the same time out of each other's folder; the
        // removal after it clears what an earlier process with the same id may have left.
        dir = fs::temp_directory_path() / ("makeover_text_disk_cache_test-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        RasterDiskCache::SetFolder(dir);
        engine::Log::ClearHistory();
    }
    // The cache is taken off the folder before the folder is removed, so later tests do not
    // inherit the path.
    void TearDown() override {
        RasterDiskCache::SetFolder({});
        fs::remove_all(dir);
    }
    // Entries are queued and written later, so a test calls this before it looks at the disk. A
    // failure is recorded, but the ASSERT returns from this helper alone.
    static void Landed() {
        std::string why;
        ASSERT_TRUE(TextDiskCache::FinishWrites(why)) << why;
    }
    // The order is whatever the file system gives, so callers rely on the count or on there being
    // a single entry. Iterating throws if the folder does not exist, which is why a write is
    // landed first.
    std::vector<fs::path> Entries() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".text") out.push_back(e.path());
        return out;
    }
    fs::path dir;
};

TEST_F(TextDiskCacheTest, AKeptTextReadsBackAsItWasDrawn) {
    struct Case {
        std::string text;
        TextStyle style;
    };
    const Case cases[] = {
        {"Play", {.pixelSize = 40, .bold = true}},
        {"A long line that wraps\ninto several lines here", {.pixelSize = 28, .alignment = TextAnchor::MiddleCenter, .wrapWidth = 180}},
        {"Caf\xC3\xA9 \xE2\x98\x85", {.pixelSize = 33, .alignment = TextAnchor::UpperRight, .lineSpacing = 1.3f}},
        {"", {.pixelSize = 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Drawn without the cache, as the reference for all that follows.
        const TextBitmap drawn = RasterizeText(c.text, c.style);
        ExpectSame(RasterizeTextKept(c.text, c.style), drawn);  // made, and queued
        Landed();
        TextBitmap read;
        // Read straight from the cache: a second RasterizeTextKept could match by simply drawing
        // again, so it alone would not prove that an entry exists.
        ASSERT_TRUE(TextDiskCache::Read(TextDiskCache::LookOf(c.text, c.style, 0), read));
        ExpectSame(read, drawn);
        ExpectSame(RasterizeTextKept(c.text, c.style), drawn);
        // The empty text has no pixels to blur, so it adds no shadow entry.
        if (drawn.width == 0) continue;
        const TextBitmap blurred = BlurredCopy(drawn, 6);
        ExpectSame(BlurredTextKept(c.text, c.style, 6, drawn), blurred);
        Landed();
        // The source is empty this time: a blur made anew from it could not match, so a match
        // means the shadow came from the disk.
        ExpectSame(BlurredTextKept(c.text, c.style, 6, TextBitmap{}), blurred);  // from the disk
    }
    // Four texts and the three shadows of those that have pixels.
    EXPECT_EQ(Entries().size(), 7u);
    EXPECT_TRUE(engine::Log::History().empty());
}

TEST_F(TextDiskCacheTest, EachTextAndStyleHasItsOwnEntry) {
    const TextStyle base{.pixelSize = 30};
    // Each look after the first changes one thing: the text, size, weight, alignment, wrap width,
    // line spacing or blur. A property left out of the look would make two of them equal.
    const std::string looks[] = {
        TextDiskCache::LookOf("Play", base, 0),
        TextDiskCache::LookOf("Play!", base, 0),
        TextDiskCache::LookOf("Play", {.pixelSize = 31}, 0),
        TextDiskCache::LookOf("Play", {.pixelSize = 30, .bold = true}, 0),
        TextDiskCache::LookOf("Play", {.pixelSize = 30, .alignment = TextAnchor::LowerRight}, 0),
        TextDiskCache::LookOf("Play", {.pixelSize = 30, .wrapWidth = 50}, 0),
        TextDiskCache::LookOf("Play", {.pixelSize = 30, .lineSpacing = 1.01f}, 0),
        TextDiskCache::LookOf("Play", base, 4),
    };
    // Starting at i + 1 compares each pair once, 28 pairs for the 8 looks.
    for (size_t i = 0; i < std::size(looks); ++i)
        for (size_t j = i + 1; j < std::size(looks); ++j) EXPECT_NE(looks[i], looks[j]) << i << " " << j;
    RasterizeTextKept("Play", base);
    Landed();
    TextBitmap read;
    EXPECT_TRUE(TextDiskCache::Read(looks[0], read));
    // Just the base was drawn, so the other seven must miss; a hit would hand out the raster of
    // another style.
    for (size_t i = 1; i < std::size(looks); ++i) EXPECT_FALSE(TextDiskCache::Read(looks[i], read)) << i;
}

TEST_F(TextDiskCacheTest, AKeptWidthReadsBackAsMeasuredBesideItsRaster) {
    const struct {
        std::string text;
        int size;
        bool bold;
    } cases[] = {{"More fun games soon!", 56, true}, {"Ava", 36, false}, {"", 36, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const int measured = MeasureTextWidth(c.text, c.size, c.bold);
        EXPECT_EQ(MeasureTextWidthKept(c.text, c.size, c.bold), measured);  // measured, and queued
        Landed();
        // This would pass by measuring again too; the direct Read below is what shows that the
        // width was kept.
        EXPECT_EQ(MeasureTextWidthKept(c.text, c.size, c.bold), measured);  // from the disk
        // The text's raster in the same style is an entry of its own.
        const TextStyle style{.pixelSize = c.size, .bold = c.bold};
        ExpectSame(RasterizeTextKept(c.text, style), RasterizeText(c.text, style));
        Landed();
        TextBitmap read;
        // kWidthOnly goes where the blur otherwise does, which gives the width a look apart from
        // the raster's. The width itself comes back in the entry's layout.
        ASSERT_TRUE(TextDiskCache::Read(TextDiskCache::LookOf(c.text, style, TextDiskCache::kWidthOnly), read));
        EXPECT_EQ(read.layout.width, measured);
    }
    // Three texts with a width and a raster each; the empty text keeps both as well.
    EXPECT_EQ(Entries().size(), 6u);
}

TEST_F(TextDiskCacheTest, ADamagedEntryIsSaidDrawnAgainAndReplaced) {
    const TextStyle style{.pixelSize = 36};
    const TextBitmap drawn = RasterizeText("Settings", style);
    const std::string look = TextDiskCache::LookOf("Settings", style, 0);
    // Makes sure one whole entry is on disk and then spoils it. In the second round the entry is
    // the one the first round had repaired, and a count of 1 shows that the repair reused its
    // file.
    auto damage = [&](bool truncate) {
        RasterizeTextKept("Settings", style);
        Landed();
        ASSERT_EQ(Entries().size(), 1u);
        const fs::path file = Entries()[0];
        if (truncate) {
            fs::resize_file(file, fs::file_size(file) - 8);
        } else {
            // Opened for reading and writing so the rest of the file is kept; opening for output
            // alone would empty it. The block closes the stream, so the byte is in the file before
            // it is read.
            std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
            // Overwrites the third byte from the end and leaves the length as it was, so a check
            // of the file size alone would not notice.
            f.seekp(-3, std::ios::end);
            f.put('\x5A');
        }
    };
    for (bool truncate : {false, true}) {
        SCOPED_TRACE(truncate ? "truncated" : "a changed pixel");
        damage(truncate);
        // Cleared after the damage is done, so the line found below belongs to this round's Read
        // and not to the round before.
        engine::Log::ClearHistory();
        TextBitmap read;
        EXPECT_FALSE(TextDiskCache::Read(look, read));
        EXPECT_TRUE(engine::Log::Contains("Text: the cached raster of"));
        ExpectSame(RasterizeTextKept("Settings", style), drawn);  // drawn again, and written again
        Landed();
        // Shows that the fresh drawing also replaced the bad entry; otherwise each later run would
        // meet the same damage again.
        ASSERT_TRUE(TextDiskCache::Read(look, read));
        ExpectSame(read, drawn);
    }
}

}  // namespace
