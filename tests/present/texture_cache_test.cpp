// Texture cache: palette swaps, straight alpha, caching, missing and broken files,
// and the sprite it gives without a device.
#include <unistd.h>
#include <gtest/gtest.h>

#include <atomic>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "platform/engine/log.h"
#include "platform/present/graphics.h"
#include "platform/present/raster_disk_cache.h"
#include "platform/present/texture_cache.h"

using namespace present;
namespace fs = std::filesystem;

namespace {

// Keeps what was uploaded.
class UploadDevice : public RenderDevice {
public:
    struct Upload {
        int width, height;
        std::vector<uint8_t> rgba;
    };
    std::vector<Upload> uploads;
    std::vector<uint32_t> destroyed;

    TextureId CreateTexture(int w, int h, const uint8_t* rgba) override {
        uploads.push_back({w, h, {rgba, rgba + size_t(w) * size_t(h) * 4}});
        return {uint32_t(uploads.size()), w, h};
    }
    void DestroyTexture(TextureId t) override { destroyed.push_back(t.id); }
    void BeginFrame(Color) override {}
    void DrawGeometry(TextureId, std::span<const Vertex>, std::span<const int>) override {}
    void SetClip(std::optional<Rect>) override {}
    void EndFrame() override {}
    Vector2 outputSize() const override { return {1280, 720}; }
    bool ReadPixels(std::vector<uint8_t>&, int&, int&) override { return false; }

    std::vector<int> Pixel(size_t upload, int x, int y) const {
        const Upload& u = uploads.at(upload);
        const uint8_t* p = u.rgba.data() + (size_t(y) * size_t(u.width) + size_t(x)) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

// Left half opaque red, right half half-transparent blue.
constexpr const char* kTwoSquares =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4" viewBox="0 0 8 4">)"
    R"(<rect x="0" y="0" width="4" height="4" fill="#ff0000"/>)"
    R"(<rect x="4" y="0" width="4" height="4" fill="#0000FF" fill-opacity="0.5"/></svg>)";

// Lettering, which goes through the text stack.
constexpr const char* kWord =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" viewBox="0 0 40 20">)"
    R"(<text x="2" y="16" font-size="16" font-family="DejaVu Sans" fill="#000000">Ab</text></svg>)";

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("makeover_texture_cache_test-" + std::to_string(::getpid()));
        fs::create_directories(dir / "fx");
        std::ofstream(dir / "fx" / "squares.svg") << kTwoSquares;
        std::ofstream(dir / "broken.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect";
        std::ofstream(dir / "fx" / "word.svg") << kWord;
        setenv("MAKEOVER_ASSETS", dir.c_str(), 1);
        TextureCache::Clear();
        engine::Log::ClearHistory();
    }
    void TearDown() override {
        TextureCache::SetSoftFirst(false);
        TextureCache::SetLaterWorkAfterFirstFrame(false);
        TextureCache::SetDiskCache({});
        Graphics::SetDevice(nullptr);
        TextureCache::Clear();
        unsetenv("MAKEOVER_ASSETS");
        fs::remove_all(dir);
    }
    // Large art shown soft first, with the work left for later waiting for the first frame.
    ArtRequest StartSoftWithLaterWork() {
        Graphics::SetDevice(&device);
        TextureCache::SetDiskCache(dir / "raster");
        TextureCache::SetSoftFirst(true);
        TextureCache::SetLaterWorkAfterFirstFrame(true);
        const ArtRequest big{.file = "fx/squares.svg", .scale = 64};
        const ArtRequest requests[] = {big};
        TextureCache::PrefetchSoftFirst(requests);
        return big;
    }
    fs::path dir;
    UploadDevice device;
};

size_t CountLines(std::string_view text) {
    size_t n = 0;
    for (const std::string& line : engine::Log::History()) n += line.find(text) != std::string::npos;
    return n;
}

}  // namespace

TEST_F(TextureCacheTest, PaletteSwapRasterisesToStraightAlpha) {
    Graphics::SetDevice(&device);
    // Both colours swap in one pass, matched whatever their case.
    Sprite s = TextureCache::Load("fx/squares.svg", {{"#FF0000", "#0000ff"}, {"#0000ff", "#00FF00"}});
    ASSERT_TRUE(s);
    ASSERT_EQ(device.uploads.size(), 1u);
    EXPECT_EQ(s.size, (Vector2{8, 4}));
    EXPECT_EQ(device.Pixel(0, 1, 1), (std::vector<int>{0, 0, 255, 255}));
    // Half-covered colour stays full strength with alpha 128, not premultiplied.
    const std::vector<int> right = device.Pixel(0, 6, 2);
    EXPECT_EQ(right[0], 0);
    EXPECT_EQ(right[1], 255);
    EXPECT_NEAR(right[3], 128, 1);
}

TEST_F(TextureCacheTest, CachesByFilePaletteAndScale) {
    Graphics::SetDevice(&device);
    Sprite plain = TextureCache::Load("fx/squares.svg");
    EXPECT_EQ(TextureCache::Load("fx/squares.svg").texture, plain.texture);
    Sprite big = TextureCache::Load("fx/squares.svg", {}, 2);
    Sprite green = TextureCache::Load("fx/squares.svg", {{"#ff0000", "#00ff00"}});
    EXPECT_EQ(device.uploads.size(), 3u);
    EXPECT_EQ(big.size, plain.size);  // scale sharpens, it does not grow the sprite
    EXPECT_EQ(big.texture.width, 16);
    EXPECT_EQ(big.texture.height, 8);
    EXPECT_EQ(device.Pixel(0, 1, 1), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(device.Pixel(2, 1, 1), (std::vector<int>{0, 255, 0, 255}));
    EXPECT_NE(green.texture, plain.texture);

    TextureCache::Clear();
    EXPECT_EQ(device.destroyed.size(), 3u);
}

// A file is read once per run unless it changed: the next piece made of it reads the
// new text.
TEST_F(TextureCacheTest, AnSvgChangedOnDiskIsReadAgain) {
    Graphics::SetDevice(&device);
    TextureCache::Load("fx/squares.svg");
    EXPECT_EQ(device.Pixel(0, 1, 1), (std::vector<int>{255, 0, 0, 255}));
    std::string yellow = kTwoSquares;
    yellow.replace(yellow.find("#ff0000"), 7, "yellow");
    std::ofstream(dir / "fx" / "squares.svg", std::ios::trunc) << yellow;
    TextureCache::Load("fx/squares.svg", {}, 2);
    ASSERT_EQ(device.uploads.size(), 2u);
    EXPECT_EQ(device.Pixel(1, 1, 1), (std::vector<int>{255, 255, 0, 255}));
    fs::remove(dir / "fx" / "squares.svg");
    EXPECT_FALSE(TextureCache::Load("fx/squares.svg", {}, 3));
}

TEST_F(TextureCacheTest, MissingOrBrokenFileGivesAnEmptySpriteAndOneLogLine) {
    Graphics::SetDevice(&device);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(TextureCache::Load("nope.svg"));
        EXPECT_FALSE(TextureCache::Load("broken.svg"));
    }
    EXPECT_EQ(CountLines("Art: cannot load nope.svg: file not found"), 1u);
    EXPECT_EQ(CountLines("Art: cannot load broken.svg: "), 1u);
    EXPECT_TRUE(device.uploads.empty());
}

TEST_F(TextureCacheTest, WithoutADeviceSpritesHaveTheirSizeAndAPlaceholder) {
    Sprite s = TextureCache::Load("fx/squares.svg", {}, 2);
    ASSERT_TRUE(s);
    EXPECT_TRUE(TextureCache::IsPlaceholder(s.texture));
    EXPECT_EQ(s.size, (Vector2{8, 4}));
    EXPECT_EQ(s.texture.width, 16);
    EXPECT_FALSE(TextureCache::Load("nope.svg"));
    // A device arriving later starts a fresh cache with real textures.
    Graphics::SetDevice(&device);
    EXPECT_FALSE(TextureCache::IsPlaceholder(TextureCache::Load("fx/squares.svg", {}, 2).texture));
}

TEST_F(TextureCacheTest, PrefetchMakesWhatLoadWouldAndLoadThenHitsTheCache) {
    Graphics::SetDevice(&device);
    const Palette green{{"#ff0000", "#00ff00"}};
    std::vector<ArtRequest> requests;
    for (int i = 0; i < 12; ++i) requests.push_back({.file = "fx/squares.svg", .scale = float(1 + i)});
    requests.push_back({.file = "fx/squares.svg", .palette = green, .trim = Trim::No});
    requests.push_back({.file = "fx/squares.svg", .scale = 3});  // already asked for
    requests.push_back({.file = "nope.svg"});
    requests.push_back({.file = "broken.svg"});
    requests.push_back({.file = "fx/squares.svg", .palette = green, .scale = 150});
    TextureCache::Prefetch(requests);
    ASSERT_EQ(device.uploads.size(), 14u);  // the failures are cached without a texture
    const size_t cached = TextureCache::cachedCount();

    for (const ArtRequest& r : requests) TextureCache::Load(r.file, r.palette, r.scale, r.trim);
    EXPECT_EQ(device.uploads.size(), 14u);
    EXPECT_EQ(TextureCache::cachedCount(), cached);
    EXPECT_EQ(CountLines("Art: cannot load nope.svg: file not found"), 1u);
    EXPECT_EQ(CountLines("Art: cannot load broken.svg: "), 1u);

    // The same pixels as a plain Load of a fresh cache.
    const std::pair<float, Trim> looks[] = {{1.f, Trim::No}, {150.f, Trim::Yes}};
    std::vector<std::vector<uint8_t>> fetched;
    for (auto [scale, trim] : looks)
        fetched.push_back(device.uploads[TextureCache::Load("fx/squares.svg", green, scale, trim).texture.id - 1].rgba);
    TextureCache::Clear();
    for (size_t i = 0; i < std::size(looks); ++i) {
        const Sprite loaded = TextureCache::Load("fx/squares.svg", green, looks[i].first, looks[i].second);
        EXPECT_EQ(loaded.size, (Vector2{8, 4}));
        EXPECT_TRUE(device.uploads[loaded.texture.id - 1].rgba == fetched[i]) << looks[i].first;
        EXPECT_EQ(device.Pixel(loaded.texture.id - 1, 1, 1), (std::vector<int>{0, 255, 0, 255}));
    }
}

TEST_F(TextureCacheTest, PrefetchWithLetteringMakesEveryPiece) {
    Graphics::SetDevice(&device);
    // Art with text is drawn on the calling thread while the rest goes to workers: one
    // piece of each, and lettering among many.
    for (int others : {1, 6}) {
        TextureCache::Clear();
        device.uploads.clear();
        std::vector<ArtRequest> requests{{.file = "fx/word.svg"}};
        for (int i = 0; i < others; ++i) requests.push_back({.file = "fx/squares.svg", .scale = float(1 + i)});
        TextureCache::Prefetch(requests);
        ASSERT_EQ(device.uploads.size(), requests.size()) << others;
        for (const ArtRequest& r : requests) EXPECT_TRUE(TextureCache::Load(r.file, r.palette, r.scale, r.trim));
        EXPECT_EQ(device.uploads.size(), requests.size()) << others;
    }
}

TEST(TextureCachePalette, SubstitutesWholeColoursCaseInsensitively) {
    struct Case {
        const char* in;
        Palette palette;
        const char* out;
    };
    const Case cases[] = {
        {"fill=\"#AbCdEf\"", {{"#abcdef", "#112233"}}, "fill=\"#112233\""},
        {"#aaaaaa #bbbbbb", {{"#AAAAAA", "#BBBBBB"}, {"#BBBBBB", "#AAAAAA"}}, "#BBBBBB #AAAAAA"},
        {"#ffc93c80", {{"#FFC93C", "#7C5CFF"}}, "#7C5CFF80"},  // alpha kept
        {"#123456", {}, "#123456"},
        {"stop-color:#00ff00;", {{"#ff0000", "#0000ff"}}, "stop-color:#00ff00;"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextureCache::ApplyPalette(c.in, c.palette), c.out) << c.in;
}

namespace {
// The disk cache's key of fx/squares.svg (no palette) at `scale`.
RasterKey SquaresKey(float scale, Trim trim = Trim::Yes) {
    return RasterDiskCache::KeyOf(kTwoSquares, SvgFramePixels(8, scale), SvgFramePixels(4, scale), trim);
}
}  // namespace

TEST_F(TextureCacheTest, DiskCacheKeepsRastersForALaterRun) {
    Graphics::SetDevice(&device);
    TextureCache::SetDiskCache(dir / "raster");
    const Sprite first = TextureCache::Load("fx/squares.svg", {}, 2);
    ASSERT_TRUE(first);
    TextureCache::FinishDiskWrites();  // written on a thread of their own
    ASSERT_TRUE(fs::exists(RasterDiskCache::PathOf(SquaresKey(2))));
    // Another palette is other text, and the whole frame another entry.
    TextureCache::Load("fx/squares.svg", {{"#ff0000", "#00ff00"}}, 2);
    TextureCache::Load("fx/squares.svg", {}, 2, Trim::No);
    TextureCache::FinishDiskWrites();
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "raster"), fs::directory_iterator()), 3);

    // A later run takes what the entry holds: an entry written by hand shows.
    SvgRaster marked;
    marked.size = {8, 4};
    marked.frameWidth = 16, marked.frameHeight = 8;
    marked.width = 2, marked.height = 1;
    marked.textureRect = {0.25f, 0.5f, 0.125f, 0.125f};
    marked.argb = {0xFF112233u, 0x80445566u};
    std::string why;
    ASSERT_TRUE(RasterDiskCache::Write(SquaresKey(2), marked, why)) << why;
    TextureCache::Clear();
    const Sprite later = TextureCache::Load("fx/squares.svg", {}, 2);
    EXPECT_EQ(later.size, (Vector2{8, 4}));
    EXPECT_EQ(later.texture.width, 2);
    EXPECT_EQ(later.textureRect.x, 0.25f);
    EXPECT_EQ(device.Pixel(later.texture.id - 1, 0, 0), (std::vector<int>{0x11, 0x22, 0x33, 0xFF}));
    EXPECT_EQ(CountLines("damaged"), 0u);
}

TEST_F(TextureCacheTest, DamagedDiskEntryIsOneLogLineAndDrawnAgain) {
    Graphics::SetDevice(&device);
    TextureCache::SetDiskCache(dir / "raster");
    const Sprite fresh = TextureCache::Load("fx/squares.svg", {}, 2);
    const std::vector<uint8_t> good = device.uploads[fresh.texture.id - 1].rgba;
    TextureCache::FinishDiskWrites();
    const fs::path entry = RasterDiskCache::PathOf(SquaresKey(2));
    const uintmax_t size = fs::file_size(entry);

    struct Damage {
        const char* name;
        std::function<void()> apply;
    };
    auto flipByte = [&](uintmax_t at) {
        std::fstream f(entry, std::ios::in | std::ios::out | std::ios::binary);
        f.seekg(std::streamoff(at));
        const char c = char(f.get());
        f.seekp(std::streamoff(at));
        f.put(char(c ^ 0x5A));
    };
    const Damage damages[] = {
        {"empty", [&] { fs::resize_file(entry, 0); }},
        {"truncated pixels", [&] { fs::resize_file(entry, size - 3); }},
        {"longer", [&] { fs::resize_file(entry, size + 8); }},
        {"a pixel changed", [&] { flipByte(size - 2); }},
        {"a foreign header", [&] { flipByte(1); }},
        {"a size changed", [&] { flipByte(48); }},
    };
    for (const Damage& d : damages) {
        d.apply();
        TextureCache::Clear();
        engine::Log::ClearHistory();
        const Sprite again = TextureCache::Load("fx/squares.svg", {}, 2);
        ASSERT_TRUE(again) << d.name;
        EXPECT_TRUE(device.uploads[again.texture.id - 1].rgba == good) << d.name;
        EXPECT_EQ(CountLines("Art: the cached raster of fx/squares.svg is damaged"), 1u) << d.name;
        // Written anew, whole.
        TextureCache::FinishDiskWrites();
        SvgRaster back;
        std::string why;
        EXPECT_EQ(RasterDiskCache::Read(SquaresKey(2), back, why), RasterDiskCache::Found::Yes) << d.name << why;
        EXPECT_EQ(fs::file_size(entry), size) << d.name;
    }
}

TEST_F(TextureCacheTest, SoftFirstArtIsReplacedByItsFullRasterAndALaterStartReadsThatOne) {
    Graphics::SetDevice(&device);
    TextureCache::SetDiskCache(dir / "raster");
    const ArtRequest big{.file = "fx/squares.svg", .scale = 64};  // 512 x 256
    const ArtRequest requests[] = {big};
    // Off (tests, headless runs): the full raster at once.
    TextureCache::PrefetchSoftFirst(requests);
    EXPECT_FALSE(TextureCache::IsSoft(big));
    EXPECT_EQ(TextureCache::Load(big.file, {}, big.scale).texture.width, 512);

    TextureCache::SetSoftFirst(true);
    TextureCache::FinishDiskWrites();
    TextureCache::Clear();
    fs::remove_all(dir / "raster");
    TextureCache::PrefetchSoftFirst(requests);
    ASSERT_TRUE(TextureCache::IsSoft(big));
    const Sprite soft = TextureCache::Load(big.file, {}, big.scale);
    EXPECT_EQ(soft.texture.width, 128);
    EXPECT_EQ(soft.size, (Vector2{8, 4}));
    std::optional<Sprite> sharp;
    for (int i = 0; i < 5000 && !(sharp = TextureCache::Sharp(big)); ++i) usleep(1000);
    ASSERT_TRUE(sharp);
    EXPECT_EQ(sharp->texture.width, 512);
    EXPECT_EQ(device.Pixel(sharp->texture.id - 1, 1, 1), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_FALSE(TextureCache::IsSoft(big));
    EXPECT_EQ(TextureCache::Load(big.file, {}, big.scale).texture, sharp->texture);

    // Exit while a full raster is still being made: it is kept on disk all the same,
    // and the next start takes it from there, never soft.
    TextureCache::FinishDiskWrites();
    TextureCache::Clear();
    fs::remove_all(dir / "raster");
    TextureCache::PrefetchSoftFirst(requests);
    TextureCache::FinishDiskWrites();
    EXPECT_TRUE(fs::exists(RasterDiskCache::PathOf(SquaresKey(64))));
    TextureCache::Clear();
    TextureCache::PrefetchSoftFirst(requests);
    EXPECT_FALSE(TextureCache::IsSoft(big));
    EXPECT_EQ(TextureCache::Load(big.file, {}, big.scale).texture.width, 512);
    TextureCache::SetSoftFirst(false);
}

// With the work left for later waiting for the first frame, neither the full raster
// of soft art nor a disk write starts before that frame is presented.
TEST_F(TextureCacheTest, LaterWorkWaitsForTheFirstPresentedFrame) {
    const ArtRequest big = StartSoftWithLaterWork();
    ASSERT_TRUE(TextureCache::IsSoft(big));
    EXPECT_TRUE(TextureCache::Load("fx/squares.svg", {}, 2));  // rasterised here, to be kept on disk
    usleep(50000);
    EXPECT_FALSE(TextureCache::Sharp(big)) << "the full raster waits for the first frame";
    EXPECT_FALSE(fs::exists(RasterDiskCache::PathOf(SquaresKey(2)))) << "so does the write";

    TextureCache::FramePresented();
    std::optional<Sprite> sharp;
    for (int i = 0; i < 5000 && !(sharp = TextureCache::Sharp(big)); ++i) usleep(1000);
    ASSERT_TRUE(sharp);
    EXPECT_EQ(sharp->texture.width, 512);
    TextureCache::FinishDiskWrites();
    EXPECT_TRUE(fs::exists(RasterDiskCache::PathOf(SquaresKey(2))));
    TextureCache::SetSoftFirst(false);
}

// An exit before the first frame makes the full rasters still waiting and keeps them.
TEST_F(TextureCacheTest, AnExitBeforeTheFirstFrameKeepsTheWaitingWork) {
    const ArtRequest big = StartSoftWithLaterWork();
    ASSERT_TRUE(TextureCache::IsSoft(big));
    TextureCache::FinishDiskWrites();
    EXPECT_TRUE(fs::exists(RasterDiskCache::PathOf(SquaresKey(64))));
    TextureCache::SetSoftFirst(false);
}

TEST_F(TextureCacheTest, UnwritableDiskCacheIsOneLogLine) {
    Graphics::SetDevice(&device);
    std::ofstream(dir / "not-a-folder") << "x";
    TextureCache::SetDiskCache(dir / "not-a-folder");
    EXPECT_TRUE(TextureCache::Load("fx/squares.svg"));
    EXPECT_TRUE(TextureCache::Load("fx/squares.svg", {}, 3));
    TextureCache::FinishDiskWrites();  // the writes go on a thread of their own
    EXPECT_EQ(CountLines("Art: cannot keep rasters in"), 1u);
}

TEST_F(TextureCacheTest, MeasureReadsSizeWithoutRasterising) {
    Graphics::SetDevice(&device);
    EXPECT_EQ(TextureCache::Measure("fx/squares.svg"), (Vector2{8, 4}));
    EXPECT_FALSE(TextureCache::Measure("nope.svg"));
    EXPECT_FALSE(TextureCache::Measure("broken.svg"));
    EXPECT_TRUE(device.uploads.empty());
}

TEST_F(TextureCacheTest, DrawnPixelsKeptByTheirLookAndSize) {
    TextureCache::SetDiskCache(dir / "raster");
    const std::vector<uint8_t> rgba{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    std::string why;
    ASSERT_TRUE(RasterDiskCache::WriteDrawn("panel/3x1/#fff", 3, 1, rgba, why)) << why;
    std::vector<uint8_t> back;
    EXPECT_EQ(RasterDiskCache::ReadDrawn("panel/3x1/#fff", 3, 1, back, why), RasterDiskCache::Found::Yes);
    EXPECT_EQ(back, rgba);
    // Another look or another size is another entry.
    EXPECT_EQ(RasterDiskCache::ReadDrawn("panel/3x1/#000", 3, 1, back, why), RasterDiskCache::Found::No);
    EXPECT_EQ(RasterDiskCache::ReadDrawn("panel/3x1/#fff", 1, 3, back, why), RasterDiskCache::Found::No);
    EXPECT_FALSE(RasterDiskCache::WriteDrawn("short", 2, 2, rgba, why));
}

namespace {
// A device that can start a texture without pixels and bring it back when it is drawn,
// as the SDL device does.
class RefillDevice : public UploadDevice {
public:
    std::function<void(TextureId)> refill;
    std::vector<TextureId> reserved;
    std::map<uint32_t, std::vector<uint32_t>> refilled;  // by id: the pixels it got

    TextureId ReserveTexture(int w, int h) override {
        uploads.push_back({w, h, {}});  // keeps ids apart from uploaded ones
        reserved.push_back({uint32_t(uploads.size()), w, h});
        return reserved.back();
    }
    bool refillsTextures() const override { return true; }
    bool RefillTexture(TextureId t, const uint32_t* argb) override {
        refilled[t.id].assign(argb, argb + size_t(t.width) * size_t(t.height));
        return true;
    }
    void SetRefillHandler(std::function<void(TextureId)> h) override { refill = std::move(h); }
    bool ResizeReserved(TextureId t, int w, int h) override {
        if (t.id == 0 || t.id > uploads.size() || refilled.count(t.id)) return false;
        uploads[t.id - 1].width = w;
        uploads[t.id - 1].height = h;
        return true;
    }
    bool resizesReserved() const override { return true; }
    void Draw(TextureId t) {
        if (!refilled.count(t.id) && refill) refill(t);
    }
};
}  // namespace

TEST_F(TextureCacheTest, ArtOnDiskIsReadOnlyWhenDrawn) {
    RefillDevice refilling;
    Graphics::SetDevice(&refilling);
    TextureCache::SetDiskCache(dir / "raster");
    // A first run rasterises and keeps the raster on disk; what it uploads waits too.
    const Sprite first = TextureCache::Load("fx/squares.svg", {}, 2);
    ASSERT_TRUE(first);
    EXPECT_EQ(refilling.reserved.size(), 1u);
    refilling.Draw(first.texture);
    ASSERT_EQ(refilling.refilled.count(first.texture.id), 1u);
    const std::vector<uint32_t> good = refilling.refilled[first.texture.id];

    // A later run: the sprite has its size and trim from the entry, its pixels come at
    // the first draw, and a sprite nobody draws never reads them.
    TextureCache::Clear();
    const Sprite later = TextureCache::Load("fx/squares.svg", {}, 2);
    EXPECT_EQ(later.size, first.size);
    EXPECT_EQ(later.textureRect.width, first.textureRect.width);
    EXPECT_EQ(later.texture.width, first.texture.width);
    EXPECT_EQ(refilling.refilled.count(later.texture.id), 0u);
    refilling.Draw(later.texture);
    EXPECT_EQ(refilling.refilled[later.texture.id], good);

    // Pixels damaged on disk show at that draw: one log line, drawn again, right.
    TextureCache::Clear();
    TextureCache::FinishDiskWrites();
    const fs::path entry = RasterDiskCache::PathOf(SquaresKey(2));
    {
        std::fstream f(entry, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(std::streamoff(fs::file_size(entry) - 2));
        f.put('\x5A');
    }
    engine::Log::ClearHistory();
    const Sprite damaged = TextureCache::Load("fx/squares.svg", {}, 2);
    EXPECT_EQ(CountLines("damaged"), 0u);
    refilling.Draw(damaged.texture);
    EXPECT_EQ(refilling.refilled[damaged.texture.id], good);
    EXPECT_EQ(CountLines("Art: the cached raster of fx/squares.svg is damaged"), 1u);
    Graphics::SetDevice(nullptr);
}

// A large panel is painted in bands (on several threads): every row once, the texture
// and the disk entry as one painting would make them; a later run reads it back.
TEST_F(TextureCacheTest, ALargePanelIsPaintedInBandsEachRowOnce) {
    RefillDevice refilling;
    Graphics::SetDevice(&refilling);
    TextureCache::SetDiskCache(dir / "raster");
    constexpr int kW = 640, kH = 400;
    std::vector<std::atomic<int>> painted(kH);
    auto byte = [](int x, int y, int c) { return uint8_t((x * 7 + y * 13 + c * 61) & 0xFF); };
    auto paint = [&](uint8_t* rgba, int first, int end) {
        for (int y = first; y < end; ++y) {
            ++painted[size_t(y)];
            for (int x = 0; x < kW; ++x)
                for (int c = 0; c < 4; ++c) rgba[(size_t(y) * kW + size_t(x)) * 4 + size_t(c)] = byte(x, y, c);
        }
    };
    const Sprite panel = TextureCache::Drawn("test/bands", kW, kH, paint);
    ASSERT_TRUE(panel);
    refilling.Draw(panel.texture);
    for (int y = 0; y < kH; ++y) ASSERT_EQ(painted[size_t(y)].load(), 1) << "row " << y;
    const std::vector<uint32_t>& argb = refilling.refilled[panel.texture.id];
    ASSERT_EQ(argb.size(), size_t(kW) * kH);
    for (int y = 0; y < kH; y += 37)
        for (int x = 0; x < kW; x += 11) {
            const uint32_t want = uint32_t(byte(x, y, 3)) << 24 | uint32_t(byte(x, y, 0)) << 16 |
                                  uint32_t(byte(x, y, 1)) << 8 | byte(x, y, 2);
            ASSERT_EQ(argb[size_t(y) * kW + size_t(x)], want) << x << "," << y;
        }
    TextureCache::FinishDiskWrites();
    std::vector<uint8_t> kept;
    std::string why;
    ASSERT_EQ(RasterDiskCache::ReadDrawn("test/bands", kW, kH, kept, why), RasterDiskCache::Found::Yes) << why;
    EXPECT_EQ(kept[(size_t(123) * kW + 45) * 4 + 2], byte(45, 123, 2));

    TextureCache::Clear();
    const Sprite later = TextureCache::Drawn("test/bands", kW, kH, paint);
    refilling.Draw(later.texture);
    EXPECT_EQ(painted[0].load(), 1) << "read from disk, not painted again";
    EXPECT_EQ(refilling.refilled[later.texture.id], argb);
    Graphics::SetDevice(nullptr);
}

// Art hidden at first, in a window before the first frame: pending sprites with the
// SVG's size, made whole by Settle (before the threads got to it) or by the threads
// after the first frame, the same sprite and pixels a plain Load makes; what is never
// drawn is kept on disk at the exit.
TEST_F(TextureCacheTest, HiddenArtIsMadeAfterTheFirstFrameOrWhenFirstDrawn) {
    RefillDevice refilling;
    Graphics::SetDevice(&refilling);
    TextureCache::SetDiskCache(dir / "raster");
    const ArtRequest early{.file = "fx/squares.svg", .scale = 2}, late{.file = "fx/squares.svg", .scale = 3},
        never{.file = "fx/squares.svg", .scale = 5};
    // What a plain load makes, to compare with.
    const Sprite plain = TextureCache::Load(early.file, {}, early.scale);
    refilling.Draw(plain.texture);
    const std::vector<uint32_t> plainPixels = refilling.refilled[plain.texture.id];
    TextureCache::FinishDiskWrites();
    TextureCache::Clear();
    fs::remove_all(dir / "raster");

    TextureCache::SetLaterWorkAfterFirstFrame(true);
    const ArtRequest hidden[] = {early, late, never};
    TextureCache::PrefetchHidden(hidden);
    Sprite a = TextureCache::Load(early.file, {}, early.scale);
    Sprite b = TextureCache::Load(late.file, {}, late.scale);
    ASSERT_TRUE(a.pending && b.pending);
    EXPECT_EQ(a.size, (Vector2{8, 4}));
    EXPECT_EQ(TextureCache::Load(early.file, {}, early.scale).texture, a.texture) << "one pending entry";

    // Drawn before the first frame is up: made there, as a plain load makes it.
    TextureCache::Settle(a);
    EXPECT_FALSE(a.pending);
    EXPECT_EQ(a.texture.width, plain.texture.width);
    EXPECT_EQ(a.texture.height, plain.texture.height);
    EXPECT_EQ(a.textureRect.x, plain.textureRect.x);
    EXPECT_EQ(a.textureRect.width, plain.textureRect.width);
    refilling.Draw(a.texture);
    EXPECT_EQ(refilling.refilled[a.texture.id], plainPixels);
    EXPECT_FALSE(TextureCache::Load(early.file, {}, early.scale).pending);

    // After the first frame the threads make the rest; Settle then only uploads.
    TextureCache::FramePresented();
    TextureCache::Settle(b);
    EXPECT_FALSE(b.pending);
    EXPECT_EQ(b.texture.width, 3 * plain.texture.width / 2);
    refilling.Draw(b.texture);
    EXPECT_EQ(refilling.refilled[b.texture.id].size(), size_t(b.texture.width) * size_t(b.texture.height));

    // Never drawn: on disk after the exit, for the next start.
    TextureCache::FinishDiskWrites();
    EXPECT_TRUE(fs::exists(RasterDiskCache::PathOf(SquaresKey(5))));
    Graphics::SetDevice(nullptr);
}

// Headless runs and later starts: a plain prefetch, nothing pending.
TEST_F(TextureCacheTest, HiddenArtIsPlainArtOutsideAWindowsFirstFrame) {
    RefillDevice refilling;
    Graphics::SetDevice(&refilling);
    TextureCache::SetDiskCache(dir / "raster");
    const ArtRequest hidden[] = {{.file = "fx/squares.svg", .scale = 2}};
    TextureCache::PrefetchHidden(hidden);
    EXPECT_FALSE(TextureCache::Load("fx/squares.svg", {}, 2).pending);
    TextureCache::FinishDiskWrites();
    TextureCache::Clear();
    TextureCache::SetLaterWorkAfterFirstFrame(true);  // a window, but the disk has it
    TextureCache::PrefetchHidden(hidden);
    EXPECT_FALSE(TextureCache::Load("fx/squares.svg", {}, 2).pending);
    Graphics::SetDevice(nullptr);
}

TEST_F(TextureCacheTest, DiskEntryOfTheVersionsBeforeIsReplacedWithoutAWord) {
    Graphics::SetDevice(&device);
    TextureCache::SetDiskCache(dir / "raster");
    const Sprite fresh = TextureCache::Load("fx/squares.svg", {}, 2);
    const std::vector<uint8_t> good = device.uploads[fresh.texture.id - 1].rgba;
    const fs::path entry = RasterDiskCache::PathOf(SquaresKey(2));
    for (const char version : {'1', '2', '3'}) {  // "MKRAST01" to "MKRAST03": the entry formats before this one
        TextureCache::FinishDiskWrites();
        {
            std::fstream f(entry, std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(7);
            f.put(version);
        }
        TextureCache::Clear();
        engine::Log::ClearHistory();
        const Sprite again = TextureCache::Load("fx/squares.svg", {}, 2);
        EXPECT_TRUE(device.uploads[again.texture.id - 1].rgba == good) << version;
        EXPECT_EQ(CountLines("damaged"), 0u) << version;
        TextureCache::FinishDiskWrites();
        SvgRaster back;
        std::string why;
        EXPECT_EQ(RasterDiskCache::Read(SquaresKey(2), back, why), RasterDiskCache::Found::Yes) << version << why;
    }
    Graphics::SetDevice(nullptr);
}
