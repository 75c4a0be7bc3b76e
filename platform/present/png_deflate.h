// Deflate for PNG scanlines, several times faster than zlib's fastest level on frames
// of game art: the only matches looked for are the pixel to the left and the pixel
// above (flat fills, vertical and horizontal runs, repeated rows), each found by one
// comparison, and the symbols go out in blocks with Huffman codes of their own. Any
// inflater reads the result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace present {

// Bytes [begin, end) of `stream` (PNG scanlines: a filter byte, then `rowBytes` - 1
// bytes of pixels `pixelBytes` wide, row after row) as raw deflate blocks. Matches may
// reach back before `begin` into `stream`, so the bytes there must be what the
// inflater has written just before (the end of the previous band; `begin` 0 for the
// first). With `last` the final block ends the stream; otherwise an empty stored
// block follows, ending the output on a byte boundary, so another band's blocks can
// follow it in the same stream.
std::vector<uint8_t> DeflateScanlines(const uint8_t* stream, size_t begin, size_t end, size_t pixelBytes,
                                      size_t rowBytes, bool last);

}  // namespace present
