// PNG encoding. Each band of rows is deflated on a thread of its own (png_deflate.h)
// and ends on a byte boundary, so the bands concatenate into one valid stream; their
// Adler-32 sums (zlib's) combine into the stream's.
#include "platform/present/png_encode.h"

#include "platform/present/png_deflate.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <thread>

#include <sys/mman.h>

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

// Bytes mapped for one band's rows and unmapped after it. A heap block of this size,
// made on a band's own thread, would stay in that thread's heap: every screenshot's
// bands left a few MB behind in the writer threads' heaps.
class BandPages {
public:
    explicit BandPages(size_t size) : size_(size) {
        void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        bytes_ = p == MAP_FAILED ? nullptr : static_cast<uint8_t*>(p);
    }
    ~BandPages() {
        if (bytes_) ::munmap(bytes_, size_);
    }
    BandPages(const BandPages&) = delete;
    BandPages& operator=(const BandPages&) = delete;
    uint8_t* get() const { return bytes_; }

private:
    size_t size_;
    uint8_t* bytes_ = nullptr;
};

// The band's scanlines (filter type 0, none, before each row) as deflate blocks. The
// row above the band goes first into the buffer they are laid out in, since the band's
// first row may refer to it (the previous band ends with it in the stream).
void Compress(Band& band, const uint8_t* pixels, int width, size_t stride, bool argbWords) {
    const size_t rowBytes = size_t(width) * 4, line = rowBytes + 1;
    const int first = std::max(0, band.firstRow - 1);
    const size_t before = size_t(band.firstRow - first) * line;
    band.rawSize = line * size_t(band.rows);
    const size_t size = before + band.rawSize;
    const BandPages lines(size);  // every byte written below
    if (!lines.get()) return;  // band.ok stays false: the image is not written
    for (int y = first; y < band.firstRow + band.rows; ++y) {
        uint8_t* to = lines.get() + size_t(y - first) * line;
        to[0] = 0;
        const uint8_t* row = pixels + size_t(y) * stride;
        if (argbWords) ArgbWordsToRgba(row, to + 1, width);
        else std::memcpy(to + 1, row, rowBytes);
    }
    band.adler = adler32(1, lines.get() + before, uInt(band.rawSize));
    band.deflated = DeflateScanlines(lines.get(), before, size, 4, line, band.last);
    band.ok = true;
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
