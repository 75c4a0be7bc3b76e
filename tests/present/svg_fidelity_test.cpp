// Every piece of the game's art is read by our own SVG reader (none is left to librsvg)
// and draws as librsvg draws it: per pixel within antialiasing noise, and on average
// well under what a missing shape, a wrong colour, transform or gradient would cost.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/present/svg_document.h"
#include "platform/present/svg_raster.h"
#include "platform/present/texture_cache.h"

namespace present {
namespace {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A straight ARGB pixel's channels premultiplied (what the eye sees over black), so a
// nearly transparent edge pixel's colour counts as little as it shows.
std::array<int, 4> Shown(uint32_t p) {
    const int a = int(p >> 24);
    const auto pre = [a](uint32_t c) { return int(c) * a / 255; };
    return {a, pre(p >> 16 & 0xFF), pre(p >> 8 & 0xFF), pre(p & 0xFF)};
}

struct Difference {
    int largest = 0;       // the largest channel difference of any pixel
    double mean = 0;       // channel differences averaged over all pixels
};

Difference Compare(const SvgRaster& a, const SvgRaster& b) {
    Difference d;
    const size_t n = a.argb.size();
    double sum = 0;
    for (size_t i = 0; i < n; ++i) {
        const auto x = Shown(a.argb[i]), y = Shown(b.argb[i]);
        int worst = 0;
        for (int c = 0; c < 4; ++c) {
            const int diff = std::abs(x[size_t(c)] - y[size_t(c)]);
            worst = std::max(worst, diff);
            sum += diff;
        }
        d.largest = std::max(d.largest, worst);
    }
    d.mean = sum / double(4 * std::max<size_t>(1, n));
    return d;
}

TEST(SvgFidelity, EveryAssetIsOursAndDrawsAsLibrsvgDoes) {
    const std::filesystem::path root = TextureCache::AssetPath("");
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".svg") continue;
        const std::string text = ReadText(entry.path());
        SvgDocument doc;
        std::string why;
        ASSERT_TRUE(ReadSvgDocument(text, doc, why)) << entry.path() << ": " << why;
        for (const float scale : {0.37f, 1.0f}) {
            SvgRaster ours, theirs;
            ASSERT_TRUE(RasteriseSvg(text, scale, Trim::No, true, ours, why, SvgDrawer::Ours)) << why;
            ASSERT_TRUE(RasteriseSvg(text, scale, Trim::No, true, theirs, why, SvgDrawer::Librsvg)) << why;
            ASSERT_EQ(ours.size, theirs.size) << entry.path();
            ASSERT_EQ(ours.argb.size(), theirs.argb.size()) << entry.path();
            const Difference d = Compare(ours, theirs);
            const std::string where = entry.path().string() + " at " + std::to_string(scale);
            // Measured: at most 6 and 0.17; a small missing dot alone is over 100.
            EXPECT_LE(d.largest, 12) << where;
            EXPECT_LE(d.mean, 0.3) << where;
        }
        ++checked;
    }
    EXPECT_GT(checked, 100);
}

}  // namespace
}  // namespace present
