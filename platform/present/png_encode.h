// Straight RGBA8 pixels to PNG bytes, fast: the frames of screenshots are for looking
// at, so the rows go unfiltered through deflate's fastest level, in bands compressed
// on several threads and joined into one stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace present {

// The PNG file (8-bit RGBA, not interlaced) of `width` x `height` pixels, rows top to
// bottom, `stride` bytes apart. Empty when the size is not positive or zlib fails.
std::vector<uint8_t> EncodePng(const uint8_t* rgba, int width, int height, size_t stride);

}  // namespace present
