// Straight RGBA8 pixels to PNG bytes, fast: the frames of screenshots are for looking
// at, so the rows go unfiltered through a deflate that looks only left and up
// (png_deflate.h), in bands compressed on several threads and joined into one stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace present {

// The PNG file (8-bit RGBA, not interlaced) of `width` x `height` pixels, rows top to
// bottom, `stride` bytes apart: RGBA8 bytes, or with `argbWords` 0xAARRGGBB words (a
// software frame as it is), turned into RGBA row by row on the compressing threads.
// Empty when the size is not positive.
std::vector<uint8_t> EncodePng(const uint8_t* pixels, int width, int height, size_t stride, bool argbWords = false);

// `count` 0xAARRGGBB words to RGBA8 bytes.
void ArgbWordsToRgba(const uint8_t* from, uint8_t* to, int count);

}  // namespace present
