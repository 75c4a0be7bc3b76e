#include "platform/present/raster_disk_cache.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <utility>
#include <cstring>
#include <ctime>
#include <fmt/core.h>

#include "platform/present/disk_writer.h"

namespace present {

namespace {

constexpr char kMagic[8] = {'M', 'K', 'R', 'A', 'S', 'T', '0', '4'};
// Entries of the versions before: not damage, only not there; they are drawn again and
// replaced. 01 and 02 had other checksums; 03's SVG rasters were drawn by librsvg, a few
// levels off ours at edges, so a cache warmed before would make a run's pixels depend
// on what ran earlier.
constexpr char kOlderMagic[3][8] = {{'M', 'K', 'R', 'A', 'S', 'T', '0', '1'},
                                    {'M', 'K', 'R', 'A', 'S', 'T', '0', '2'},
                                    {'M', 'K', 'R', 'A', 'S', 'T', '0', '3'}};
constexpr int kMaxSide = 16384;
constexpr time_t kRefreshUse = 24 * 60 * 60;  // seconds

struct Header {
    char magic[8];
    uint64_t textHash[2];
    int32_t frameWidth, frameHeight, width, height;
    int32_t trim;
    float sizeX, sizeY;
    float rectX, rectY, rectW, rectH;
    uint32_t reserved = 0;
    uint64_t checksum;  // of the header (this field zero) and the pixels
};
static_assert(sizeof(Header) % 4 == 0);

std::filesystem::path& folderPath() {
    static std::filesystem::path p;
    return p;
}

// FNV-1a over the text, and a second, multiplicative hash with another seed: 128 bits
// between two SVG texts that differ.
void HashText(std::string_view text, uint64_t out[2]) {
    uint64_t a = 0xcbf29ce484222325ull, b = 0x9e3779b97f4a7c15ull ^ text.size();
    for (unsigned char c : text) {
        a = (a ^ c) * 0x100000001b3ull;
        b = (b + c) * 0xff51afd7ed558ccdull;
        b ^= b >> 29;
    }
    out[0] = a;
    out[1] = b;
}

// Eight interleaved sums of 64-bit words, each with the sum of its running sums
// (which weighs every word by its place, so moved words show too), folded by
// multiply-xor at the end. A change of any one word always changes its sum; the
// chains do not wait on each other and add at about memory speed.
uint64_t Checksum(const uint32_t* px, size_t count, uint64_t h = 0x84222325cbf29ce4ull) {
    constexpr uint64_t kPrime = 0x100000001b3ull;
    constexpr int kLanes = 8;
    uint64_t sum[kLanes], weighted[kLanes] = {};
    for (int k = 0; k < kLanes; ++k) sum[k] = (h ^ count) + uint64_t(k) * 0x9e3779b97f4a7c15ull;
    // The eight chains two to a vector register: the same sums, a quarter of the
    // instructions.
    using Pair = uint64_t __attribute__((vector_size(16)));
    static_assert(kLanes == 8);
    Pair s0{sum[0], sum[1]}, s1{sum[2], sum[3]}, s2{sum[4], sum[5]}, s3{sum[6], sum[7]};
    Pair w0{}, w1{}, w2{}, w3{};
    auto at = [px](size_t word) {
        Pair p;
        std::memcpy(&p, px + word, sizeof p);
        return p;
    };
    size_t i = 0;
    for (; i + 2 * kLanes <= count; i += 2 * kLanes) {
        s0 += at(i);
        s1 += at(i + 4);
        s2 += at(i + 8);
        s3 += at(i + 12);
        w0 += s0;
        w1 += s1;
        w2 += s2;
        w3 += s3;
    }
    const Pair sums[] = {s0, s1, s2, s3}, weights[] = {w0, w1, w2, w3};
    for (int k = 0; k < kLanes; ++k) {
        sum[k] = sums[k / 2][k % 2];
        weighted[k] = weights[k / 2][k % 2];
    }
    for (; i < count; ++i) sum[0] = (sum[0] ^ px[i]) * kPrime;
    uint64_t out = h;
    for (int k = 0; k < kLanes; ++k) {
        out = (out ^ sum[k]) * kPrime;
        out ^= out >> 29;
        out = (out ^ weighted[k]) * kPrime;
        out ^= out >> 29;
    }
    return out;
}

uint64_t SumOf(Header h, const uint32_t* argb, size_t count) {
    h.checksum = 0;
    uint32_t words[sizeof(Header) / 4];
    std::memcpy(words, &h, sizeof h);
    return Checksum(argb, count, Checksum(words, std::size(words)));
}

bool ReadAll(int fd, void* data, size_t size) {
    auto* p = static_cast<char*>(data);
    while (size) {
        const ssize_t n = ::read(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

bool WriteAll(int fd, const void* data, size_t size) {
    const auto* p = static_cast<const char*>(data);
    while (size) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        size -= size_t(n);
    }
    return true;
}

struct Fd {
    int fd = -1;
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

namespace {

// Entries handed to WriteSoon, written in order on a thread of the cache's own; until
// an entry is written, reads of its key are answered from here. Never destroyed: the
// program may end with a write under way (its temporary file is what pruning clears).
struct QueuedRaster {
    RasterKey key;
    SvgRaster raster;
};

struct Writer : DiskWriter<QueuedRaster> {
    using Item = QueuedRaster;
    Writer()
        : DiskWriter([](const Item& item, std::string& why) { return RasterDiskCache::Write(item.key, item.raster, why); }) {}

    // Calls `use` with the raster queued under `key`, if any, while it stays queued.
    template <class Use>
    bool CopyOut(const RasterKey& key, Use&& use) {
        return queue.Visit([&](const Item& item) {
            if (item.key.textHash[0] != key.textHash[0] || item.key.textHash[1] != key.textHash[1] ||
                item.key.frameWidth != key.frameWidth || item.key.frameHeight != key.frameHeight ||
                item.key.trim != key.trim)
                return false;
            use(item.raster);
            return true;
        });
    }
    // The raster queued under `key` (all of it, or only its shape), if any.
    bool Find(const RasterKey& key, SvgRaster& out, bool pixels) {
        return CopyOut(key, [&](const SvgRaster& r) { out = pixels ? r : r.Shape(); });
    }
};

Writer& writer() {
    static auto* w = new Writer;
    return *w;
}

}  // namespace

void RasterDiskCache::SetFolder(std::filesystem::path folder) {
    writer().queue.WaitIdle();  // what was queued goes where it was meant to
    folderPath() = std::move(folder);
}

void RasterDiskCache::WriteSoon(const RasterKey& key, SvgRaster raster) {
    if (!enabled() || !raster.hasPixels()) return;
    writer().queue.Add({key, std::move(raster)});
}

void RasterDiskCache::HoldWrites(bool hold) { writer().Hold(hold); }

bool RasterDiskCache::FinishWrites(std::string& why) { return writer().Finish(why); }

bool RasterDiskCache::TakeWriteError(std::string& why) { return writer().TakeError(why); }
const std::filesystem::path& RasterDiskCache::folder() { return folderPath(); }

RasterKey RasterDiskCache::KeyOf(std::string_view svg, int frameWidth, int frameHeight, Trim trim) {
    RasterKey k;
    HashText(svg, k.textHash);
    k.frameWidth = frameWidth;
    k.frameHeight = frameHeight;
    k.trim = trim;
    return k;
}

uint64_t RasterDiskCache::Checksum(const uint32_t* words, size_t count, uint64_t seed) {
    return present::Checksum(words, count, seed);
}

std::filesystem::path RasterDiskCache::PathOf(const RasterKey& key) {
    return folder() / fmt::format("{:016x}{:016x}-{}x{}{}.raster", key.textHash[0], key.textHash[1], key.frameWidth,
                                  key.frameHeight, key.trim == Trim::No ? "-whole" : "");
}

namespace {

// Opens the entry and checks its header against the key and its length against the
// sizes the header gives; `out` gets everything but the pixels.
RasterDiskCache::Found OpenEntry(const RasterKey& key, Fd& f, Header& h, SvgRaster& out, std::string& why) {
    using Found = RasterDiskCache::Found;
    f.fd = ::open(RasterDiskCache::PathOf(key).c_str(), O_RDONLY | O_CLOEXEC);
    if (f.fd < 0) return Found::No;
    struct stat st{};
    if (::fstat(f.fd, &st) != 0 || size_t(st.st_size) < sizeof h || !ReadAll(f.fd, &h, sizeof h)) {
        why = "shorter than its header";
        return Found::Damaged;
    }
    for (const auto& older : kOlderMagic)
        if (std::memcmp(h.magic, older, sizeof older) == 0) return Found::No;
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.textHash[0] != key.textHash[0] ||
        h.textHash[1] != key.textHash[1] || h.frameWidth != key.frameWidth || h.frameHeight != key.frameHeight ||
        h.trim != int32_t(key.trim)) {
        why = "not the entry its name says";
        return Found::Damaged;
    }
    if (h.width < 1 || h.height < 1 || h.width > kMaxSide || h.height > kMaxSide || h.width > h.frameWidth ||
        h.height > h.frameHeight) {
        why = "impossible sizes";
        return Found::Damaged;
    }
    if (size_t(st.st_size) != sizeof h + size_t(h.width) * size_t(h.height) * 4) {
        why = "truncated";
        return Found::Damaged;
    }
    // A use: the pruning (raster_prune.h) keeps what was used lately. Once a day is enough.
    if (std::time(nullptr) - st.st_mtime > kRefreshUse) ::futimens(f.fd, nullptr);
    out.size = {h.sizeX, h.sizeY};
    out.frameWidth = h.frameWidth;
    out.frameHeight = h.frameHeight;
    out.width = h.width;
    out.height = h.height;
    out.textureRect = {h.rectX, h.rectY, h.rectW, h.rectH};
    return Found::Yes;
}

}  // namespace

RasterDiskCache::Found RasterDiskCache::Read(const RasterKey& key, SvgRaster& out, std::string& why) {
    if (!enabled()) return Found::No;
    if (writer().Find(key, out, true)) return Found::Yes;  // on its way to the disk
    Fd f;
    Header h{};
    SvgRaster r;
    if (const Found found = OpenEntry(key, f, h, r, why); found != Found::Yes) return found;
    // The pixels stay in the file's mapping (the page cache) until uploaded: no copy,
    // no zeroed buffer to fill.
    const size_t count = size_t(h.width) * size_t(h.height), length = sizeof h + count * 4;
    void* base = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, f.fd, 0);
    if (base == MAP_FAILED) {
        why = "unreadable";
        return Found::Damaged;
    }
    r.mapping = std::shared_ptr<const void>(base, [length](const void* p) { ::munmap(const_cast<void*>(p), length); });
    r.mapped = reinterpret_cast<const uint32_t*>(static_cast<const char*>(base) + sizeof h);
    if (SumOf(h, r.mapped, count) != h.checksum) {
        why = "pixels fail their checksum";
        return Found::Damaged;
    }
    out = std::move(r);
    return Found::Yes;
}

RasterDiskCache::Found RasterDiskCache::ReadInto(const RasterKey& key, int width, int height, uint32_t* argb,
                                                 std::string& why) {
    if (!enabled()) return Found::No;
    const size_t count = size_t(width) * size_t(height);
    // On its way to the disk: copied from the writer's queue.
    bool sized = true;
    if (writer().CopyOut(key, [&](const SvgRaster& queued) {
            if ((sized = queued.width == width && queued.height == height)) std::memcpy(argb, queued.pixels(), count * 4);
        }))
        return sized ? Found::Yes : Found::No;
    Fd f;
    Header h{};
    SvgRaster r;
    if (const Found found = OpenEntry(key, f, h, r, why); found != Found::Yes) return found;
    if (h.width != width || h.height != height) return Found::No;
    // The header has been read: the pixels follow it.
    if (!ReadAll(f.fd, argb, count * 4)) {
        why = "unreadable";
        return Found::Damaged;
    }
    if (SumOf(h, argb, count) != h.checksum) {
        why = "pixels fail their checksum";
        return Found::Damaged;
    }
    return Found::Yes;
}

RasterDiskCache::Found RasterDiskCache::ReadShape(const RasterKey& key, SvgRaster& out, std::string& why) {
    if (!enabled()) return Found::No;
    if (writer().Find(key, out, false)) return Found::Yes;
    Fd f;
    Header h{};
    SvgRaster r;
    const Found found = OpenEntry(key, f, h, r, why);
    if (found == Found::Yes) out = std::move(r);
    return found;
}

namespace {
std::atomic<uint64_t> tried{0};
}  // namespace

uint64_t RasterDiskCache::writesTried() { return tried.load(std::memory_order_relaxed); }

bool RasterDiskCache::Write(const RasterKey& key, const SvgRaster& r, std::string& why) {
    if (!enabled()) return false;
    tried.fetch_add(1, std::memory_order_relaxed);
    const size_t count = size_t(r.width) * size_t(r.height);
    if (count == 0 || !(r.mapped || r.argb.size() == count)) {
        why = "no pixels";
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder(), ec);
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.textHash[0] = key.textHash[0];
    h.textHash[1] = key.textHash[1];
    h.frameWidth = key.frameWidth;
    h.frameHeight = key.frameHeight;
    h.width = r.width;
    h.height = r.height;
    h.trim = int32_t(key.trim);
    h.sizeX = r.size.x;
    h.sizeY = r.size.y;
    h.rectX = r.textureRect.x;
    h.rectY = r.textureRect.y;
    h.rectW = r.textureRect.width;
    h.rectH = r.textureRect.height;
    h.checksum = SumOf(h, r.pixels(), count);

    // A name no other writer uses: this process, this thread's turn.
    static std::atomic<unsigned> serial{0};
    const std::filesystem::path final = PathOf(key);
    const std::filesystem::path temp =
        final.string() + fmt::format(".{}-{}.tmp", ::getpid(), serial.fetch_add(1, std::memory_order_relaxed));
    bool ok = false;
    {
        Fd f;
        f.fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        ok = f.fd >= 0 && WriteAll(f.fd, &h, sizeof h) && WriteAll(f.fd, r.pixels(), count * 4);
        if (!ok) why = std::strerror(errno);
        if (f.fd >= 0 && ::close(f.fd) != 0 && ok) {
            ok = false;
            why = std::strerror(errno);
        }
        f.fd = -1;
    }
    if (ok && std::rename(temp.c_str(), final.c_str()) != 0) {
        ok = false;
        why = std::strerror(errno);
    }
    if (!ok) std::filesystem::remove(temp, ec);
    return ok;
}

RasterDiskCache::Found RasterDiskCache::ReadDrawn(std::string_view look, int width, int height, SvgRaster& out,
                                                  std::string& why) {
    SvgRaster r;
    const Found found = Read(KeyOf(look, width, height, Trim::No), r, why);
    if (found != Found::Yes) return found;
    if (r.width != width || r.height != height) {
        why = "impossible sizes";
        return Found::Damaged;
    }
    out = std::move(r);
    return Found::Yes;
}

RasterDiskCache::Found RasterDiskCache::ReadDrawn(std::string_view look, int width, int height,
                                                  std::vector<uint8_t>& rgba, std::string& why) {
    SvgRaster r;
    const Found found = ReadDrawn(look, width, height, r, why);
    if (found != Found::Yes) return found;
    const auto* bytes = reinterpret_cast<const uint8_t*>(r.pixels());
    rgba.assign(bytes, bytes + size_t(r.width) * size_t(r.height) * 4);
    return Found::Yes;
}

RasterDiskCache::Found RasterDiskCache::FindDrawn(std::string_view look, int width, int height, std::string& why) {
    SvgRaster r;
    const Found found = ReadShape(KeyOf(look, width, height, Trim::No), r, why);
    if (found == Found::Yes && (r.width != width || r.height != height)) {
        why = "impossible sizes";
        return Found::Damaged;
    }
    return found;
}

namespace {
// Painted pixels as the raster an entry holds (RGBA8 bytes kept as they are).
bool DrawnRaster(int width, int height, const std::vector<uint8_t>& rgba, SvgRaster& r, std::string& why) {
    r.size = {float(width), float(height)};
    r.frameWidth = r.width = width;
    r.frameHeight = r.height = height;
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) {
        why = "no pixels";
        return false;
    }
    r.argb.resize(rgba.size() / 4);
    std::memcpy(r.argb.data(), rgba.data(), rgba.size());
    return true;
}
}  // namespace

bool RasterDiskCache::WriteDrawn(std::string_view look, int width, int height, const std::vector<uint8_t>& rgba,
                                 std::string& why) {
    SvgRaster r;
    return DrawnRaster(width, height, rgba, r, why) && Write(KeyOf(look, width, height, Trim::No), r, why);
}

void RasterDiskCache::WriteDrawnSoon(std::string_view look, SvgRaster rgba) {
    const RasterKey key = KeyOf(look, rgba.width, rgba.height, Trim::No);
    WriteSoon(key, std::move(rgba));
}

}  // namespace present
