// The deflate of scanlines inflates (zlib) back to exactly its input: pictures that
// make mostly literals (some far rarer than others), mostly matches to the left or above, or both; pixels of three
// and four bytes; rows too long for matches above; enough symbols for several blocks;
// and a stream cut into bands deflated apart, whose matches reach into the band before.
#include "platform/present/png_deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <bit>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace present {
namespace {

enum class Look { Noise, Skewed, Flat, Stripes, Gradient, Mixed };

struct Case {
    const char* name;
    int width, height, pixelBytes;
    Look look;
    int bands;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Scanlines of filter type 0 with pixels of the look.
std::vector<uint8_t> Scanlines(const Case& c) {
    std::mt19937 random(uint32_t(c.width * 31 + c.height));
    const size_t row = size_t(c.width) * size_t(c.pixelBytes);
    std::vector<uint8_t> s;
    for (int y = 0; y < c.height; ++y) {
        s.push_back(0);
        for (size_t x = 0; x < row; ++x) {
            const int px = int(x) / c.pixelBytes, channel = int(x) % c.pixelBytes;
            uint8_t v = 0;
            switch (c.look) {
                case Look::Noise: v = uint8_t(random()); break;
                // Each value half as common as the one before: Huffman codes past 15 bits.
                case Look::Skewed: v = uint8_t(7 * std::countr_zero(uint32_t(random()) | 0x80000000u)); break;
                case Look::Flat: v = uint8_t(40 + channel); break;
                case Look::Stripes: v = uint8_t((px / 7) * 13 + channel); break;
                case Look::Gradient: v = uint8_t(y + channel * 5); break;
                case Look::Mixed: v = (px / 16 + y / 16) % 3 == 0 ? uint8_t(random()) : uint8_t(px * 3 + y + channel); break;
            }
            s.push_back(v);
        }
    }
    return s;
}

// Raw inflate of the whole output; empty with a failure when it is not one complete stream.
std::vector<uint8_t> Inflate(const std::vector<uint8_t>& deflated, size_t expected) {
    z_stream z{};
    EXPECT_EQ(inflateInit2(&z, -15), Z_OK);
    std::vector<uint8_t> out(expected + 1);
    z.next_in = const_cast<uint8_t*>(deflated.data());
    z.avail_in = uInt(deflated.size());
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    const int rc = inflate(&z, Z_FINISH);
    EXPECT_EQ(rc, Z_STREAM_END) << (z.msg ? z.msg : "");
    EXPECT_EQ(z.avail_in, 0u) << "bytes after the final block";
    out.resize(z.total_out);
    inflateEnd(&z);
    return out;
}

class PngDeflate : public ::testing::TestWithParam<Case> {};

TEST_P(PngDeflate, InflatesToItsInput) {
    const Case c = GetParam();
    const std::vector<uint8_t> lines = Scanlines(c);
    const size_t rowBytes = size_t(c.width) * size_t(c.pixelBytes) + 1;
    std::vector<uint8_t> deflated;
    for (int b = 0; b < c.bands; ++b) {
        // Bands cut inside rows too: matches above reach into the band before.
        const size_t begin = lines.size() * size_t(b) / size_t(c.bands) + (b ? 5 : 0);
        const size_t end = b + 1 == c.bands ? lines.size() : lines.size() * size_t(b + 1) / size_t(c.bands) + 5;
        const std::vector<uint8_t> part =
            DeflateScanlines(lines.data(), begin, end, size_t(c.pixelBytes), rowBytes, b + 1 == c.bands);
        deflated.insert(deflated.end(), part.begin(), part.end());
    }
    EXPECT_EQ(Inflate(deflated, lines.size()), lines);
    if (c.look == Look::Flat || c.look == Look::Gradient) {
        EXPECT_LT(deflated.size(), lines.size() / 20) << "runs left or above not found";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PngDeflate,
    ::testing::Values(Case{"OnePixel", 1, 1, 4, Look::Noise, 1}, Case{"TinyRgb", 3, 2, 3, Look::Mixed, 1},
                      Case{"NoiseRgba", 257, 63, 4, Look::Noise, 1}, Case{"FlatRgb", 640, 90, 3, Look::Flat, 1},
                      Case{"StripesRgba", 333, 40, 4, Look::Stripes, 3},
                      Case{"GradientRgb", 1280, 100, 3, Look::Gradient, 4},
                      Case{"MixedRgba", 1280, 180, 4, Look::Mixed, 4},
                      // 36,001-byte rows: beyond the window, only matches to the left.
                      Case{"RowsPastTheWindow", 9000, 6, 4, Look::Stripes, 2},
                      // Over 65,536 literals: several blocks in one band.
                      Case{"ManyBlocks", 600, 200, 4, Look::Noise, 2},
                      Case{"LongCodes", 600, 200, 4, Look::Skewed, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace present
