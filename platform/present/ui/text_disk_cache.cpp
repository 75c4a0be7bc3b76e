/*
 * Packs a text bitmap into an array of 32-bit words and back, and keeps each array as a file named
 * by a 128-bit hash of its look string. The functions ending in Kept share one path: they build
 * the look, try Read, and on a miss make the result and pass it to WriteSoon. WriteSoon encodes on
 * the calling thread and queues the words; the writer then puts them on disk. Read passes over an
 * entry that is still queued and has Decode check a file against the look before the caller's
 * bitmap is filled. Only alpha is stored, and Decode sets the colour to white.
 */
#include "platform/present/ui/text_disk_cache.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/engine/log.h"
#include "platform/present/disk_writer.h"
#include "platform/present/raster_disk_cache.h"

namespace present {

namespace {

// Decode compares these bytes first, so a change to the layout below needs a new value here;
// otherwise older files would be read by the new rules.
constexpr char kMagic[8] = {'M', 'K', 'T', 'E', 'X', 'T', '0', '1'};
// Decode holds a header to these limits before it multiplies its sizes: 16384 x 16384 is 268435456
// pixels, which still fits in size_t.
constexpr int kMaxSide = 16384;
constexpr uint32_t kMaxLook = 1 << 20, kMaxLines = 1 << 16;
constexpr time_t kRefreshUse = 24 * 60 * 60;  // seconds, as the art's entries

// The file: this header, the look (padded to whole words), three words per line
// (first byte, end byte, width) and the coverage, one byte a pixel (padded).
struct Header {
    // The fields leave no gaps: 8 + 16 + 8 + 8 + 16 + 8 = 64 bytes. The checksum runs over the raw
    // bytes, so a new field must not bring in padding of unset content.
    char magic[8];
    uint64_t lookHash[2];
    uint32_t lookBytes, lineCount;
    int32_t width, height;  // of the coverage
    int32_t layoutWidth, layoutHeight, lineSkip, lineHeight;
    uint64_t checksum;  // of the header (this field zero) and every word after it
};
// SumOf and the offset of the body count the header in whole words, 16 at present.
static_assert(sizeof(Header) % 4 == 0);

// Rounds up to whole words: 5 bytes take 2 words, 0 bytes take none.
size_t Words(size_t bytes) { return (bytes + 3) / 4; }

// Takes the header by value, so clearing the checksum leaves the caller's copy as it was. The sum
// of the header goes into the sum of the body, and one number covers both.
uint64_t SumOf(Header h, const uint32_t* body, size_t words) {
    h.checksum = 0;
    uint32_t head[sizeof(Header) / 4];
    std::memcpy(head, &h, sizeof h);
    return RasterDiskCache::Checksum(body, words, RasterDiskCache::Checksum(head, std::size(head), 0x6b43a9b5c1f2e8d7ull));
}

std::filesystem::path PathOf(const uint64_t hash[2]) {
    return RasterDiskCache::folder() / fmt::format("{:016x}{:016x}.text", hash[0], hash[1]);
}

// The whole entry as the file holds it, and its name.
struct Entry {
    // Kept beside the words so that Write can name the file and Read can search the queue without
    // unpacking the header.
    uint64_t hash[2];
    std::vector<uint32_t> words;  // header included
};

Entry Encode(std::string_view look, const TextBitmap& b) {
    Entry e;
    // Read calls KeyOf with the same arguments; if they differed, the entry would lie under a name
    // that is not looked up.
    const RasterKey key = RasterDiskCache::KeyOf(look, 0, 0, Trim::No);
    e.hash[0] = key.textHash[0];
    e.hash[1] = key.textHash[1];
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.lookHash[0] = e.hash[0];
    h.lookHash[1] = e.hash[1];
    h.lookBytes = uint32_t(look.size());
    h.lineCount = uint32_t(b.layout.lines.size());
    h.width = b.width;
    h.height = b.height;
    h.layoutWidth = b.layout.width;
    h.layoutHeight = b.layout.height;
    h.lineSkip = b.layout.lineSkip;
    h.lineHeight = b.layout.lineHeight;
    const size_t pixels = size_t(b.width) * size_t(b.height);
    // A look of 10 bytes, 2 lines and 5 x 3 pixels need 3 + 6 + 4 = 13 words after the 16 of the
    // header, so the file has 116 bytes.
    const size_t head = sizeof h / 4, body = Words(look.size()) + 3 * b.layout.lines.size() + Words(pixels);
    // Zeroed so that the padding after the look and after the coverage is the same each time.
    e.words.assign(head + body, 0);
    auto* bytes = reinterpret_cast<uint8_t*>(e.words.data() + head);
    std::memcpy(bytes, look.data(), look.size());
    uint32_t* lines = e.words.data() + head + Words(look.size());
    for (const TextLine& l : b.layout.lines) {
        *lines++ = uint32_t(l.begin);
        *lines++ = uint32_t(l.end);
        *lines++ = uint32_t(l.width);
    }
    auto* alpha = reinterpret_cast<uint8_t*>(lines);
    // WriteSoon has checked that rgba holds four bytes for each of these pixels, so the index
    // stays inside it.
    for (size_t i = 0; i < pixels; ++i) alpha[i] = b.rgba[i * 4 + 3];
    // Comes after the fields and the body are filled, since it covers both; the header is copied
    // in last, with its sum.
    h.checksum = SumOf(h, e.words.data() + head, body);
    std::memcpy(e.words.data(), &h, sizeof h);
    return e;
}

bool Write(const Entry& e, std::string& why) {
    std::error_code ec;
    // The error is not looked at: without the folder the open below fails and gives the reason.
    std::filesystem::create_directories(RasterDiskCache::folder(), ec);
    static std::atomic<unsigned> serial{0};
    const std::filesystem::path final = PathOf(e.hash);
    const std::filesystem::path temp =
        final.string() + fmt::format(".{}-{}.tmp", ::getpid(), serial.fetch_add(1, std::memory_order_relaxed));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    const auto* p = reinterpret_cast<const char*>(e.words.data());
    // One write may take only part of the bytes, so the loop goes on from where it stopped.
    for (size_t left = e.words.size() * 4; ok && left > 0;) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) p += n, left -= size_t(n);
    }
    // errno is read before close, which may change it.
    if (!ok) why = std::strerror(errno);
    // The descriptor is closed even after a failed write. An error that shows only at close also
    // counts, and it must be known before the rename gives the file its final name.
    if (fd >= 0 && ::close(fd) != 0 && ok) ok = false, why = std::strerror(errno);
    if (ok && std::rename(temp.c_str(), final.c_str()) != 0) ok = false, why = std::strerror(errno);
    if (!ok) std::filesystem::remove(temp, ec);
    return ok;
}

// Entries written in order on a thread of their own, like the art's.
DiskWriter<Entry>& writer() {
    // Not deleted, so code that runs during static destruction can still reach the queue.
    static auto* w = new DiskWriter<Entry>(&Write);
    return *w;
}

// Reads the entry's file whole; the reason when it is there but unusable.
bool ReadEntry(const std::filesystem::path& path, std::vector<uint32_t>& words, std::string& why) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // Leaves why empty, which Read takes as a plain miss and does not log.
    if (fd < 0) return false;
    struct stat st{};
    bool ok = ::fstat(fd, &st) == 0;
    // Decode copies a whole header out of the words, so a shorter file must stop here.
    if (ok && (size_t(st.st_size) < sizeof(Header) || st.st_size % 4 != 0)) ok = false, why = "truncated";
    if (ok) {
        words.resize(size_t(st.st_size) / 4);
        auto* p = reinterpret_cast<char*>(words.data());
        for (size_t left = size_t(st.st_size); ok && left > 0;) {
            const ssize_t n = ::read(fd, p, left);
            if (n < 0 && errno == EINTR) continue;
            // Zero bytes before the expected end means the file has shrunk since fstat; it counts
            // as a failure, or the loop would not end.
            ok = n > 0;
            if (ok) p += n, left -= size_t(n);
            else why = "unreadable";
        }
    }
    // A use: the pruning keeps what was used lately. Once a day is enough.
    if (ok && std::time(nullptr) - st.st_mtime > kRefreshUse) ::futimens(fd, nullptr);
    ::close(fd);
    return ok;
}

// The entry's bitmap, when the words are the whole of the entry of that look.
bool Decode(std::string_view look, const uint64_t hash[2], const std::vector<uint32_t>& words, TextBitmap& out,
            std::string& why) {
    Header h;
    std::memcpy(&h, words.data(), sizeof h);
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.lookHash[0] != hash[0] || h.lookHash[1] != hash[1]) {
        why = "not the entry its name says";
        return false;
    }
    // A line count of zero is refused because WriteSoon queues no entry without lines.
    if (h.lookBytes > kMaxLook || h.lineCount > kMaxLines || h.width < 0 || h.height < 0 || h.width > kMaxSide ||
        h.height > kMaxSide || h.lineCount == 0) {
        why = "impossible sizes";
        return false;
    }
    const size_t head = sizeof h / 4, pixels = size_t(h.width) * size_t(h.height);
    const size_t body = Words(h.lookBytes) + 3 * size_t(h.lineCount) + Words(pixels);
    // The exact match keeps the checksum and the reads below inside the words.
    if (words.size() != head + body) {
        why = "truncated";
        return false;
    }
    if (SumOf(h, words.data() + head, body) != h.checksum) {
        why = "fails its checksum";
        return false;
    }
    // Another text of the same hash: not this one's entry, and no damage either.
    if (std::string_view(reinterpret_cast<const char*>(words.data() + head), h.lookBytes) != look) return false;
    TextBitmap b;
    b.width = h.width;
    b.height = h.height;
    b.layout.width = h.layoutWidth;
    b.layout.height = h.layoutHeight;
    b.layout.lineSkip = h.lineSkip;
    b.layout.lineHeight = h.lineHeight;
    const uint32_t* lines = words.data() + head + Words(h.lookBytes);
    // Leaves the pointer just past the last line, where the coverage starts.
    for (uint32_t i = 0; i < h.lineCount; ++i, lines += 3) b.layout.lines.push_back({lines[0], lines[1], int(lines[2])});
    const auto* alpha = reinterpret_cast<const uint8_t*>(lines);
    b.rgba.resize(pixels * 4);
    for (size_t i = 0; i < pixels; ++i) {
        uint8_t* px = &b.rgba[i * 4];
        px[0] = px[1] = px[2] = 255;
        px[3] = alpha[i];
    }
    out = std::move(b);
    return true;
}

}  // namespace

// The bits of the spacing go in as hex (1 becomes 3f800000), so two close values are not rounded
// to one look. The text comes last, so a bar inside it cannot be taken for the end of a field.
std::string TextDiskCache::LookOf(std::string_view text, const TextStyle& style, int blur) {
    uint32_t spacing;
    std::memcpy(&spacing, &style.lineSpacing, 4);
    return fmt::format("text 1|{}|{}|{}|{}|{}|{:08x}|{}|", FontsVersion(), style.pixelSize, style.bold ? 1 : 0,
                       int(style.alignment), style.wrapWidth, spacing, blur) +
           std::string(text);
}

bool TextDiskCache::Read(std::string_view look, TextBitmap& out) {
    if (!RasterDiskCache::enabled()) return false;
    const RasterKey key = RasterDiskCache::KeyOf(look, 0, 0, Trim::No);
    bool queued = false;  // still on its way to the disk: made in this run
    writer().queue.Visit([&](const Entry& e) {
        return queued = queued || (e.hash[0] == key.textHash[0] && e.hash[1] == key.textHash[1]);
    });
    // Counts as a miss: the caller makes the bitmap again and does not wait for the writer.
    if (queued) return false;
    std::vector<uint32_t> words;
    std::string why;
    if (ReadEntry(PathOf(key.textHash), words, why) && Decode(look, key.textHash, words, out, why)) return true;
    if (!why.empty()) engine::Log::Warn("Text: the cached raster of \"{}\" is damaged ({}); drawn again", look, why);
    return false;
}

void TextDiskCache::WriteSoon(std::string look, const TextBitmap& bitmap) {
    if (!RasterDiskCache::enabled() || bitmap.layout.lines.empty() ||
        bitmap.rgba.size() != size_t(bitmap.width) * size_t(bitmap.height) * 4)
        return;
    writer().queue.Add(Encode(look, bitmap));
}

void TextDiskCache::HoldWrites(bool hold) { writer().Hold(hold); }

bool TextDiskCache::FinishWrites(std::string& why) { return writer().Finish(why); }

TextBitmap RasterizeTextKept(std::string_view text, const TextStyle& style) {
    TextBitmap b;
    if (!RasterDiskCache::enabled()) return RasterizeText(text, style);
    std::string look = TextDiskCache::LookOf(text, style, 0);
    if (TextDiskCache::Read(look, b)) return b;
    b = RasterizeText(text, style);
    TextDiskCache::WriteSoon(std::move(look), b);
    return b;
}

int MeasureTextWidthKept(std::string_view text, int pixelSize, bool bold) {
    if (!RasterDiskCache::enabled()) return MeasureTextWidth(text, pixelSize, bold);
    // kWidthOnly is -1 and sits in the blur field, apart from the 0 of a sharp raster and the
    // positive radius of a shadow.
    std::string look = TextDiskCache::LookOf(text, {.pixelSize = pixelSize, .bold = bold}, TextDiskCache::kWidthOnly);
    TextBitmap b;
    if (TextDiskCache::Read(look, b)) return b.layout.width;
    const int width = MeasureTextWidth(text, pixelSize, bold);
    // Without fonts the width is no measure: nothing kept.
    if (!FontsAvailable()) return width;
    b.layout.width = width;
    // One line stands for the whole text, as an entry without lines is refused. The bitmap's own
    // width and height stay 0, so no coverage is stored.
    b.layout.lines.push_back({0, text.size(), width});
    TextDiskCache::WriteSoon(std::move(look), b);
    return width;
}

TextBitmap BlurredTextKept(std::string_view text, const TextStyle& style, int radius, const TextBitmap& raster) {
    TextBitmap b;
    // A radius of 0 must not reach the cache: its look would be that of the sharp raster. The
    // entry is named by text, style and radius alone, so the raster passed in must be the one made
    // from them.
    if (!RasterDiskCache::enabled() || radius <= 0) return BlurredCopy(raster, radius);
    std::string look = TextDiskCache::LookOf(text, style, radius);
    if (TextDiskCache::Read(look, b)) return b;
    b = BlurredCopy(raster, radius);
    TextDiskCache::WriteSoon(std::move(look), b);
    return b;
}

}  // namespace present
