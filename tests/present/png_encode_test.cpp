// PNG encoding: what the encoder writes reads back, pixel for pixel, through SDL_image
// (libpng), for sizes that make one band or several and rows with padding between them;
// pixels given as 0xAARRGGBB words make the same file.
#include "platform/present/png_encode.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

namespace present {
namespace {

struct Shape {
    int width, height;
    size_t padding;  // bytes after each row
};

// Googletest finds this by argument-dependent lookup, so it has to stay in the namespace of Shape.
void PrintTo(const Shape& s, std::ostream* os) { *os << s.width << "x" << s.height << " pad " << s.padding; }

class PngEncode : public ::testing::TestWithParam<Shape> {};

TEST_P(PngEncode, ReadsBackPixelForPixel) {
    const Shape s = GetParam();
    const size_t stride = size_t(s.width) * 4 + s.padding;
    // Padding keeps the fill value 0xEE, which would show up in the picture if the encoder took
    // padding for pixels. Shape{3, 2, 4} has a stride of 3 * 4 + 4 = 16 bytes.
    std::vector<uint8_t> rgba(stride * size_t(s.height), 0xEE);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            uint8_t* p = rgba.data() + size_t(y) * stride + size_t(x) * 4;
            // Each channel follows its own formula, so swapped channels or shifted rows change the
            // picture. Values wrap at 256, and alpha runs down to 0, where the colour has to
            // survive too.
            p[0] = uint8_t(x * 7), p[1] = uint8_t(y * 3), p[2] = uint8_t(x ^ y), p[3] = uint8_t(255 - (x + y) % 256);
        }
    const std::vector<uint8_t> png = EncodePng(rgba.data(), s.width, s.height, stride);
    ASSERT_FALSE(png.empty());
    // The same pixels as 0xAARRGGBB words (a software frame) make the same file.
    std::vector<uint8_t> words(rgba.size(), 0xEE);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const uint8_t* p = rgba.data() + size_t(y) * stride + size_t(x) * 4;
            // Pixel (1, 2) has the bytes 7, 6, 3, 252 and becomes 0xFC070603. It is copied
            // bytewise because the buffer holds bytes, not uint32_t objects.
            const uint32_t w = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
            std::memcpy(words.data() + size_t(y) * stride + size_t(x) * 4, &w, 4);
        }
    EXPECT_EQ(EncodePng(words.data(), s.width, s.height, stride, true), png);

    // The stream only borrows the bytes of png, which must stay alive until it is closed. The
    // loader leaves it open, and closing it before the assertion means that a failure does not
    // leak it.
    SDL_RWops* io = SDL_RWFromConstMem(png.data(), int(png.size()));
    SDL_Surface* loaded = IMG_LoadPNG_RW(io);
    SDL_RWclose(io);
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loader picks the surface format by the file; RGBA32 means the byte order R, G, B, A on
    // every platform, the layout of the input.
    SDL_Surface* back = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(back->w, s.width);
    ASSERT_EQ(back->h, s.height);
    int wrong = 0;
    for (int y = 0; y < s.height; ++y) {
        // The surface has its own pitch, which may differ from the stride, so rows are located
        // separately and only their width * 4 pixel bytes are compared.
        const auto* row = static_cast<const uint8_t*>(back->pixels) + size_t(y) * size_t(back->pitch);
        wrong += std::memcmp(row, rgba.data() + size_t(y) * stride, size_t(s.width) * 4) != 0;
    }
    SDL_FreeSurface(back);
    EXPECT_EQ(wrong, 0) << "rows that differ";
}

INSTANTIATE_TEST_SUITE_P(Shapes, PngEncode,
                         ::testing::Values(Shape{1, 1, 0}, Shape{3, 2, 4}, Shape{257, 63, 0}, Shape{160, 300, 12},
                                           Shape{1280, 720, 0}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so this
                             // spells "3x2pad4" rather than using the spaced form of PrintTo.
                             const Shape& s = info.param;
                             return std::to_string(s.width) + "x" + std::to_string(s.height) + "pad" +
                                    std::to_string(s.padding);
                         });

TEST(PngEncodeEmpty, NoPixelsNoFile) {
    const uint8_t one[4] = {1, 2, 3, 4};
    // No pixels, no width and a negative height each give an empty result; a negative height
    // turned into size_t would be an enormous row count.
    EXPECT_TRUE(EncodePng(nullptr, 4, 4, 16).empty());
    EXPECT_TRUE(EncodePng(one, 0, 1, 4).empty());
    EXPECT_TRUE(EncodePng(one, 1, -1, 4).empty());
}

}  // namespace
}  // namespace present
