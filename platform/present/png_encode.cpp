// PNG encoding through zlib. Each band of rows is a raw deflate stream of its own that
// ends on a byte boundary (a sync flush), so the bands concatenate into one valid
// stream; their Adler-32 sums combine into the stream's.
#include "platform/present/png_encode.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <thread>

namespace present {

namespace {

// Rows per band below which a thread costs more than it saves.
constexpr int kMinBandRows = 64;
constexpr size_t kMaxBands = 4;

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    const std::array<uint8_t, 4> b{uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    out.insert(out.end(), b.begin(), b.end());
}

// One chunk: length, type, data, CRC of type and data.
void PutChunk(std::vector<uint8_t>& out, const char (&type)[5], const uint8_t* data, size_t size) {
    Put32(out, uint32_t(size));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    Put32(out, uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

struct Band {
    int firstRow = 0, rows = 0;
    bool last = false;
    std::vector<uint8_t> deflated;
    uLong adler = 1;
    size_t rawSize = 0;
    bool ok = false;
};

// More room at the end of the output for deflate.
void Grow(z_stream& z, std::vector<uint8_t>& out) {
    const size_t used = size_t(z.next_out - out.data());
    out.resize(std::max<size_t>(out.size() * 2, 1 << 16));
    z.next_out = out.data() + used;
    z.avail_out = uInt(out.size() - used);
}

// Hands `size` bytes to deflate with `flush`, growing the output as it fills.
bool Feed(z_stream& z, std::vector<uint8_t>& out, const uint8_t* data, size_t size, int flush) {
    z.next_in = const_cast<uint8_t*>(data);  // zlib only reads its input
    z.avail_in = uInt(size);
    for (;;) {
        if (z.avail_out == 0) Grow(z, out);
        const int rc = deflate(&z, flush);
        if (rc == Z_STREAM_END) return true;
        if (rc != Z_OK && rc != Z_BUF_ERROR) return false;
        if (flush != Z_FINISH && z.avail_in == 0 && z.avail_out != 0) return true;
    }
}

// Rows prefixed with filter type 0 (none), deflated at level 1 straight from the
// image: no copy of the rows is made. The output starts at an eighth of the rows'
// size (a frame of art compresses to well under that) and grows when it must.
void Compress(Band& band, const uint8_t* pixels, int width, size_t stride, bool argbWords) {
    const size_t rowBytes = size_t(width) * 4;
    band.rawSize = (rowBytes + 1) * size_t(band.rows);
    z_stream z{};
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    band.deflated.resize(band.rawSize / 8 + 1024);
    z.next_out = band.deflated.data();
    z.avail_out = uInt(band.deflated.size());
    static const uint8_t kNoFilter = 0;
    bool ok = true;
    uLong adler = 1;
    std::vector<uint8_t> turned(argbWords ? rowBytes : 0);
    for (int y = 0; y < band.rows && ok; ++y) {
        const uint8_t* row = pixels + size_t(band.firstRow + y) * stride;
        if (argbWords) {
            ArgbWordsToRgba(row, turned.data(), width);
            row = turned.data();
        }
        adler = adler32(adler, &kNoFilter, 1);
        adler = adler32(adler, row, uInt(rowBytes));
        ok = Feed(z, band.deflated, &kNoFilter, 1, Z_NO_FLUSH) && Feed(z, band.deflated, row, rowBytes, Z_NO_FLUSH);
    }
    band.ok = ok && Feed(z, band.deflated, nullptr, 0, band.last ? Z_FINISH : Z_SYNC_FLUSH);
    band.adler = adler;
    band.deflated.resize(z.total_out);
    deflateEnd(&z);
}

}  // namespace

void ArgbWordsToRgba(const uint8_t* from, uint8_t* to, int count) {
    // Red and blue trade places, four pixels at a time where the words are bytes B, G,
    // R, A (what SDL's generic conversion does one channel at a time).
    using Lanes = uint32_t __attribute__((vector_size(16)));
    auto swap = [](auto p) { return (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16; };
    int x = 0;
    if constexpr (std::endian::native == std::endian::little)
        for (; x + 4 <= count; x += 4) {
            Lanes p;
            std::memcpy(&p, from + size_t(x) * 4, sizeof p);
            const Lanes q = swap(p);
            std::memcpy(to + size_t(x) * 4, &q, sizeof q);
        }
    for (; x < count; ++x) {
        uint32_t p;
        std::memcpy(&p, from + size_t(x) * 4, 4);
        const uint8_t rgba[4] = {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)};
        std::memcpy(to + size_t(x) * 4, rgba, 4);
    }
}

std::vector<uint8_t> EncodePng(const uint8_t* pixels, int width, int height, size_t stride, bool argbWords) {
    if (!pixels || width <= 0 || height <= 0) return {};
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t count = std::clamp<size_t>(size_t(height / kMinBandRows), 1, std::min(kMaxBands, cores));
    std::vector<Band> bands(count);
    for (size_t i = 0; i < count; ++i) {
        bands[i].firstRow = int(size_t(height) * i / count);
        bands[i].rows = int(size_t(height) * (i + 1) / count) - bands[i].firstRow;
        bands[i].last = i + 1 == count;
    }
    std::vector<std::thread> threads;
    for (size_t i = 1; i < count; ++i) threads.emplace_back(Compress, std::ref(bands[i]), pixels, width, stride, argbWords);
    Compress(bands[0], pixels, width, stride, argbWords);
    for (std::thread& t : threads) t.join();

    std::vector<uint8_t> idat{0x78, 0x01};  // zlib header: deflate, 32 KiB window, fastest
    uLong adler = 1;
    for (const Band& b : bands) {
        if (!b.ok) return {};
        idat.insert(idat.end(), b.deflated.begin(), b.deflated.end());
        adler = adler32_combine(adler, b.adler, z_off_t(b.rawSize));
    }
    Put32(idat, uint32_t(adler));

    std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    png.reserve(idat.size() + 64);
    std::vector<uint8_t> header;
    Put32(header, uint32_t(width));
    Put32(header, uint32_t(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter choice, no interlace
    PutChunk(png, "IHDR", header.data(), header.size());
    PutChunk(png, "IDAT", idat.data(), idat.size());
    PutChunk(png, "IEND", nullptr, 0);
    return png;
}

}  // namespace present
