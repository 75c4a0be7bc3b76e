// SVG art to textures: read from assets/, palette substituted, rasterised (see
// svg_raster.h), uploaded and cached once per (file, palette, scale, trim); many at
// once on worker threads through Prefetch.
#include "platform/present/texture_cache.h"

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#include <atomic>
#include <bit>
#include <cctype>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <cerrno>
#include <mutex>
#include <memory>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine/log.h"
#include "platform/present/graphics.h"
#include "platform/present/raster_disk_cache.h"
#include "platform/present/ui/text_disk_cache.h"
#include "platform/present/svg_raster.h"
#include "platform/present/svg_size.h"

namespace present {

namespace {
// Threads of a prefetch, the calling one included. Each holds its own heap and
// rasters: four bring the demo scene's art from 67 to 42 ms for 10 MB more peak
// memory; eight are no faster and take 17 MB (its backdrop alone takes 30 ms).
constexpr size_t kWorkers = 4;
// The stand-in of art shown soft at first: this fraction of its scale, about a
// sixteenth of its pixels (a window-sized backdrop in a tenth of the time).
constexpr float kSoftScale = 0.25f;

struct Entry {
    Sprite sprite;
    bool onDevice = false;  // the texture belongs to the current device
    // Art from SVG, or painted by code, can be made again: its pixels may be dropped
    // between scenes.
    std::optional<ArtRequest> art;
    struct Painted {
        std::string look;
        int width = 0, height = 0;
        TextureCache::Painter paint;
    };
    std::shared_ptr<Painted> painted;
    // Art whose pixels wait in the disk cache: its entry there, so a refill reads it
    // without the SVG.
    std::optional<RasterKey> disk;
    bool remakeable() const { return art || painted; }
    uint32_t epoch = 0;    // the scene load that last asked for it
    bool dropped = false;  // pixels released, the id kept (see ReleaseUnused)
};

struct Job;

// Art shown soft at first (see PrefetchSoftFirst): its full raster made on a thread of
// its own while a quick one at a fraction of the scale stands in.
struct Sharpening {
    ArtRequest request;  // the full one
    std::string softKey;
    std::shared_ptr<Job> job;  // shared: Job is complete only further down
    std::atomic<bool> done{false};  // set by the thread that made it, which then leaves it
};

// Art hidden at first (see PrefetchHidden): its raster made on a thread after the first
// frame, or by Settle at its first draw, whichever comes first.
struct Hidden {
    ArtRequest request;
    std::shared_ptr<Job> job;     // names the request's strings (shared: Job is complete only further down)
    TextureId texture;            // the pending sprite's
    std::atomic<int> state{0};    // kWaiting, kMaking, kMade
    bool settled = false;         // finished here (uploaded or refused): `sprite` holds it
    Sprite sprite;
    static constexpr int kWaiting = 0, kMaking = 1, kMade = 2;
};

struct Cache {
    std::unordered_map<std::string, Entry> entries;
    std::unordered_map<std::string, std::unique_ptr<Sharpening>> sharpening;  // by the full raster's key
    std::vector<std::thread> sharpeners;  // the threads making them
    std::vector<std::function<void()>> sharpenersToStart;  // at the first frame's present
    bool softFirst = false;
    bool laterWorkWaits = false;  // until the first frame is presented
    // Art hidden at first (PrefetchHidden), by its pending texture id; kept until the
    // cache is cleared, since the threads making it hold them.
    std::unordered_map<uint32_t, std::unique_ptr<Hidden>> hidden;
    std::vector<Hidden*> hiddenToMake;  // once the first frame is up
    std::vector<std::thread> hiddenMakers;
    std::mutex hiddenLock;
    std::condition_variable hiddenMade;
    std::atomic<bool> hiddenStop{false};
    ~Cache() {
        hiddenStop = true;
        for (std::thread& t : hiddenMakers)
            if (t.joinable()) t.join();
        for (std::thread& t : sharpeners)
            if (t.joinable()) t.join();
    }
    std::unordered_map<std::string, std::optional<Vector2>> sizes;  // Measure's answers by path
    bool diskWriteFailed = false;  // said once per run
    std::unordered_map<uint32_t, std::string> keyOfTexture;  // dropped textures -> entry key
    uint32_t epoch = 0;
    bool releasePending = false;
    bool handBackPages = true;
    uint32_t nextPlaceholder = TextureCache::kPlaceholderBase;
};

Cache& cache() {
    static Cache c;
    return c;
}

std::string KeyOf(const std::string& file, const Palette& palette, float scale, Trim trim) {
    std::string key = file;
    for (const auto& [from, to] : palette) key += '|' + from + '>' + to;
    key += '@' + std::to_string(scale);
    if (trim == Trim::No) key += "#whole";
    return key;
}

// A placeholder id for a sprite made without a device.
Entry Placeholder(Vector2 size, int width, int height) {
    Entry e;
    e.sprite.size = size;
    e.sprite.texture = {cache().nextPlaceholder++, width, height};
    return e;
}

bool HexEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// An SVG file's text. A file read before is known by its size and modification time:
// art asked for again at another size or palette (the next scene's) costs one look at
// the file instead of a read; a file changed since is read again.
std::optional<std::string> ReadFile(const std::string& path) {
    struct Known {
        off_t size;
        timespec modified;
        std::string text;
    };
    static std::mutex lock;
    static std::unordered_map<std::string, Known> known;
    auto same = [](const Known& k, const struct stat& st) {
        return k.size == st.st_size && k.modified.tv_sec == st.st_mtim.tv_sec &&
               k.modified.tv_nsec == st.st_mtim.tv_nsec;
    };
    std::lock_guard hold(lock);
    const auto it = known.find(path);
    struct stat st {};
    if (it != known.end() && ::stat(path.c_str(), &st) == 0 && same(it->second, st)) return it->second.text;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string text;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok) text.resize(size_t(st.st_size));
    for (size_t got = 0; ok;) {
        if (got == text.size()) text.resize(got + 4096);  // longer than it was: read on
        const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            text.resize(got);
            break;
        }
        got += size_t(n);
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    Known& k = known[path];
    k = {st.st_size, st.st_mtim, std::move(text)};
    return k.text;
}

// Whether art the disk cache holds waits there until it is drawn: the device brings
// dropped textures back (see ReleaseUnused), so it can start one dropped. Art nobody
// draws (a headless run draws only its screenshots, a popup may never open) then
// costs neither the read nor the memory.
bool Deferring() {
    RenderDevice* d = Graphics::device();
    return d && d->refillsTextures() && RasterDiskCache::enabled();
}

// A failed write to the disk cache: one line per run, the game goes on.
void ReportWriteError(const std::string& why) {
    if (cache().diskWriteFailed) return;
    cache().diskWriteFailed = true;
    engine::Log::Warn("Art: cannot keep rasters in {}: {}", RasterDiskCache::folder().string(), why);
}

// One piece of art on its way into the cache.
struct Job {
    const std::string* file = nullptr;
    std::string key;
    std::optional<std::string> text;  // the SVG with its palette applied; empty: not found
    float scale = 1;
    Trim trim = Trim::Yes;
    SvgRaster raster;
    std::string reason;
    bool ok = false;
    std::string damaged;     // why the disk cache's entry could not be used
    std::string writeError;  // why a raster could not be kept on disk
    std::optional<RasterKey> toWrite;  // rasterised here: to be kept in the disk cache
    std::optional<RasterKey> diskKey;  // the disk cache's entry of this text and size
    bool deferred = false;   // the pixels stay on disk until the texture is drawn
    bool diskTried = false;  // FromDisk has looked
    bool keepOnDisk = true;  // false: a stand-in, neither looked for nor kept there

    const Palette* palette = nullptr;

    Job(const std::string& f, const Palette& p, float s, Trim t) : Job(f, p, s, t, ReadFile(TextureCache::AssetPath(f))) {
        if (text && !p.empty()) *text = TextureCache::ApplyPalette(*text, p);
    }
    // With the SVG's text (palette applied) read already.
    Job(const std::string& f, const Palette& p, float s, Trim t, std::optional<std::string> svg)
        : file(&f), key(KeyOf(f, p, s, t)), text(std::move(svg)), scale(s), trim(t), palette(&p) {}
    // The disk cache's entry of this text at this size; the key needs the frame's size,
    // read from the SVG's own attributes.
    std::optional<RasterKey> DiskEntry() const {
        if (!text || !RasterDiskCache::enabled()) return std::nullopt;
        const std::optional<Vector2> size = SvgSizeFromText(*text);
        if (!size) return std::nullopt;
        return RasterDiskCache::KeyOf(*text, SvgFramePixels(size->x, scale), SvgFramePixels(size->y, scale), trim);
    }
    // Rasterise's first step, once: the pixels from the disk cache when it holds this
    // text at this size (with `defer` only its header, see Rasterise). Whether they came.
    bool FromDisk(bool pixels, bool defer) {
        if (diskTried) return ok;
        diskTried = true;
        if (!text || !pixels || !keepOnDisk || !(diskKey = DiskEntry())) return false;
        const auto found = defer ? RasterDiskCache::ReadShape(*diskKey, raster, damaged)
                                 : RasterDiskCache::Read(*diskKey, raster, damaged);
        if (found != RasterDiskCache::Found::Yes) return false;
        ok = true;
        deferred = defer;
        return true;
    }
    // The part that may run on any thread. With `defer` (a device that refills), art
    // the disk cache holds is only measured there: its pixels are read at its first draw.
    void Rasterise(bool pixels, bool defer = false) {
        if (!text) {
            reason = "file not found";
            return;
        }
        if (FromDisk(pixels, defer)) return;
        ok = RasteriseSvg(*text, scale, trim, pixels, raster, reason);
        // Kept on disk by the cache's writer thread; with `defer` it waits there (or in
        // the writer's queue) until drawn, like art found on disk.
        if (ok && diskKey) {
            toWrite = diskKey;
            deferred = defer;
        }
    }
    // Whether the disk cache (or its writer's queue) holds this raster, by its header.
    bool OnDisk() const {
        const std::optional<RasterKey> disk = DiskEntry();
        SvgRaster shape;
        std::string why;
        return disk && RasterDiskCache::ReadShape(*disk, shape, why) == RasterDiskCache::Found::Yes;
    }
    // The raster, once on the device, to the disk cache's writer (its pixels go with it).
    void KeepOnDisk() {
        if (toWrite && raster.hasPixels()) RasterDiskCache::WriteSoon(*toWrite, std::move(raster));
        toWrite.reset();
        if (!cache().diskWriteFailed && RasterDiskCache::TakeWriteError(writeError)) ReportWriteError(writeError);
    }
    // Back on the main thread: the texture, or an empty sprite and one log line.
    // With `reserved` (a pending sprite's id), the texture keeps that id at the raster's size.
    const Sprite& Finish(TextureId reserved = {}) {
        if (!damaged.empty()) engine::Log::Warn("Art: the cached raster of {} is damaged ({}); drawn again", *file, damaged);

        Entry e;
        if (ok) {
            if (RenderDevice* d = Graphics::device()) {
                e.sprite.size = raster.size;
                e.sprite.textureRect = raster.textureRect;
                if (reserved) {
                    if (d->ResizeReserved(reserved, raster.width, raster.height) &&
                        (deferred || d->RefillTexture({reserved.id, raster.width, raster.height}, raster.pixels())))
                        e.sprite.texture = {reserved.id, raster.width, raster.height};
                } else {
                    e.sprite.texture = deferred ? d->ReserveTexture(raster.width, raster.height)
                                                : d->CreateTextureArgb(raster.width, raster.height, raster.pixels());
                }
                e.onDevice = bool(e.sprite.texture);
                e.art = ArtRequest{*file, *palette, scale, trim};
                e.epoch = cache().epoch;
                if (deferred && e.onDevice) {
                    e.dropped = true;
                    e.disk = diskKey;
                    cache().keyOfTexture[e.sprite.texture.id] = key;
                }
                if (!e.onDevice) {
                    ok = false;
                    reason = "the device refused the texture";
                }
            } else {
                e = Placeholder(raster.size, raster.frameWidth, raster.frameHeight);
            }
        }
        if (!ok) {
            engine::Log::Warn("Art: cannot load {}: {}", *file, reason);
            e = Entry{};  // cached too, so a broken file logs once
        }
        if (ok) KeepOnDisk();
        raster.FreePixels();  // on the device now
        return cache().entries.insert_or_assign(key, e).first->second.sprite;
    }
};
// Whether every one of `count` 0xAARRGGBB words has alpha 255. In runs of pixels, so
// art with a transparent edge (most of it) stops early.
bool AllOpaque(const uint32_t* argb, size_t count) {
    using Lanes = uint32_t __attribute__((vector_size(16)));
    constexpr size_t kRun = 1024;
    size_t i = 0;
    while (i < count) {
        Lanes all4 = {~0u, ~0u, ~0u, ~0u};
        for (const size_t end = std::min(count, i + kRun) & ~size_t(3); i < end; i += 4) {
            Lanes p;
            std::memcpy(&p, argb + i, sizeof p);
            all4 &= p;
        }
        uint32_t all = all4[0] & all4[1] & all4[2] & all4[3];
        if (i + 4 > count)
            for (; i < count; ++i) all &= argb[i];
        if ((all >> 24) != 0xFF) return false;
    }
    return true;
}

// `count` pixels from `from` to `to`, four at a time, as 0xAARRGGBB words: straight
// RGBA8 bytes (`rgba`) have red and blue trade places on the way. The AND of them all.
uint32_t CopyPixels(const uint8_t* from, uint32_t* to, size_t count, bool rgba) {
    static_assert(std::endian::native == std::endian::little, "RGBA8 bytes read as words");
    using Lanes = uint32_t __attribute__((vector_size(16)));
    auto swap = [](auto p) { return (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16; };
    Lanes all4 = {~0u, ~0u, ~0u, ~0u};
    size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        Lanes p;
        std::memcpy(&p, from + i * 4, sizeof p);
        if (rgba) p = swap(p);
        std::memcpy(to + i, &p, sizeof p);
        all4 &= p;
    }
    uint32_t all = all4[0] & all4[1] & all4[2] & all4[3];
    for (; i < count; ++i) {
        uint32_t p;
        std::memcpy(&p, from + i * 4, 4);
        all &= to[i] = rgba ? swap(p) : p;
    }
    return all;
}

// Rows of 0xAARRGGBB words into a texture's rows (`pitch` words apart), as
// RenderDevice::PixelFill: whether every alpha is 255.
bool CopyRows(const uint32_t* argb, int width, int height, uint32_t* rows, size_t pitch) {
    uint32_t all = 0xFFFFFFFFu;
    for (int y = 0; y < height; ++y)
        all &= CopyPixels(reinterpret_cast<const uint8_t*>(argb + size_t(y) * size_t(width)), rows + size_t(y) * pitch,
                          size_t(width), false);
    return (all >> 24) == 0xFF;
}

// The same from straight RGBA8 bytes.
bool ArgbRows(const uint8_t* rgba, int width, int height, uint32_t* rows, size_t pitch) {
    uint32_t all = 0xFFFFFFFFu;
    for (int y = 0; y < height; ++y)
        all &= CopyPixels(rgba + size_t(y) * size_t(width) * 4, rows + size_t(y) * pitch, size_t(width), true);
    return (all >> 24) == 0xFF;
}

// Paints a panel's rows into `rgba` and, when `rows` is given, writes them into a
// texture's rows (`pitch` words apart) as RenderDevice::PixelFill does: whether every
// alpha is 255. A large panel goes in bands taken by up to kWorkers threads (a card
// half the window's size took about 11 ms on one, most of it touching fresh pages),
// more bands than threads since the rows at its edges cost the most.
bool Paint(const Entry::Painted& p, uint8_t* rgba, uint32_t* rows = nullptr, size_t pitch = 0) {
    constexpr size_t kPixelsPerThread = 64 * 1024;
    constexpr int kBandsPerThread = 4;
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    size_t threads = std::min({kWorkers, cores, size_t(p.width) * size_t(p.height) / kPixelsPerThread});
    if (p.height < int(threads) * kBandsPerThread) threads = 1;
    const int bands = int(std::max<size_t>(1, threads)) * kBandsPerThread;
    std::atomic<int> next{0};
    std::atomic<uint32_t> all{0xFFFFFFFFu};
    auto work = [&] {
        uint32_t mine = 0xFFFFFFFFu;
        for (int b; (b = next.fetch_add(1)) < bands;) {
            const int first = p.height * b / bands, end = p.height * (b + 1) / bands;
            p.paint(rgba, first, end);
            if (!rows) continue;
            for (int y = first; y < end; ++y)
                mine &= CopyPixels(rgba + size_t(y) * size_t(p.width) * 4, rows + size_t(y) * pitch, size_t(p.width), true);
        }
        all.fetch_and(mine);
    };
    std::vector<std::thread> helpers;
    for (size_t k = 1; k < threads; ++k) helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers) t.join();
    return (all.load() >> 24) == 0xFF;
}

// A zeroed buffer for a panel's RGBA8 bytes, kept as the pixels of a raster (its
// pages are fresh, touched first by the threads that paint them) that goes to the
// disk cache's writer as it is.
SvgRaster PanelBuffer(int width, int height) {
    SvgRaster r;
    r.size = {float(width), float(height)};
    r.frameWidth = r.width = width;
    r.frameHeight = r.height = height;
    void* bytes = std::calloc(size_t(width) * size_t(height), 4);
    if (!bytes) throw std::bad_alloc();
    r.mapping = std::shared_ptr<const void>(bytes, [](const void* q) { std::free(const_cast<void*>(q)); });
    r.mapped = static_cast<const uint32_t*>(bytes);
    return r;
}

uint8_t* BytesOf(const SvgRaster& r) { return reinterpret_cast<uint8_t*>(const_cast<uint32_t*>(r.mapped)); }

// Keeps a painted panel on disk (on the writer's thread); a failure is said once, as
// for SVG art.
void KeepPainted(const Entry::Painted& p, SvgRaster&& painted) {
    RasterDiskCache::WriteDrawnSoon(p.look, std::move(painted));
    std::string why;
    if (!cache().diskWriteFailed && RasterDiskCache::TakeWriteError(why)) ReportWriteError(why);
}

// Whether the disk cache holds a painted entry (its bytes left in `disk`, the file's
// mapping); a damaged one is said, and painted again.
bool OnDiskPainted(const Entry::Painted& p, SvgRaster& disk) {
    std::string why;
    if (RasterDiskCache::ReadDrawn(p.look, p.width, p.height, disk, why) == RasterDiskCache::Found::Yes) return true;
    if (!why.empty()) engine::Log::Warn("Art: the cached raster of {} is damaged ({}); drawn again", p.look, why);
    return false;
}

// A painted entry's RGBA8 bytes: from the disk cache when it holds them, else painted
// (and kept on disk for the next time), held by `disk` either way.
const uint8_t* PaintedPixels(const Entry::Painted& p, SvgRaster& disk) {
    if (OnDiskPainted(p, disk)) return reinterpret_cast<const uint8_t*>(disk.pixels());
    disk = PanelBuffer(p.width, p.height);
    Paint(p, BytesOf(disk));
    SvgRaster kept = disk;  // shares the pixels
    KeepPainted(p, std::move(kept));
    return BytesOf(disk);
}

// A deferred entry's pixels straight from its disk cache entry into the texture; false
// when that entry is gone, damaged or of another size (the caller goes the long way).
bool RefillFromDisk(RenderDevice& d, TextureId texture, const RasterKey& key) {
    return d.RefillTextureWith(texture, [&](uint32_t* rows, size_t pitch) -> std::optional<bool> {
        const int w = texture.width, h = texture.height;
        std::string why;
        if (pitch == size_t(w)) {
            if (RasterDiskCache::ReadInto(key, w, h, rows, why) != RasterDiskCache::Found::Yes) return std::nullopt;
            return AllOpaque(rows, size_t(w) * size_t(h));
        }
        SvgRaster r;
        if (RasterDiskCache::Read(key, r, why) != RasterDiskCache::Found::Yes || r.width != w || r.height != h)
            return std::nullopt;
        return CopyRows(r.pixels(), w, h, rows, pitch);
    });
}

// Rasterises the jobs on up to kWorkers threads and finishes them here (see Prefetch).
void MakeSideBySide(std::vector<Job>& jobs) {
    if (jobs.empty()) return;
    const bool pixels = Graphics::device() != nullptr, defer = Deferring();
    // Art whose pixels wait on disk costs one header read: those are done here first,
    // so a scene whose art the disk holds (any start after the first) starts no thread
    // and waits for none.
    // Text in an SVG goes through pango and fontconfig, which are not to be trusted on
    // several threads at once: such art is drawn here. The rest goes to the workers,
    // the biggest first so the longest job does not start last.
    std::vector<Job*> shared, here;
    for (Job& j : jobs) {
        if (defer && j.FromDisk(pixels, defer)) {
            j.Finish();
            continue;
        }
        (j.text && j.text->find("<text") != std::string::npos ? here : shared).push_back(&j);
    }
    if (shared.empty() && here.empty()) return;
    // Cost: the text's length for its paths, times the pixels at this scale plus a part
    // that does not shrink with them (wide strokes of many segments cost the same at a
    // quarter scale: the logo's stand-in is the slowest job of the menu's batch).
    auto cost = [](const Job* j) { return double(j->text ? j->text->size() : 0) * (j->scale * j->scale + 0.25); };
    std::stable_sort(shared.begin(), shared.end(), [&](const Job* a, const Job* b) { return cost(a) > cost(b); });
    // Each job is finished (uploaded, its pixels freed) on this thread as soon as it
    // is rasterised, so only a few rasters are held at once.
    std::atomic<size_t> next{0};
    std::mutex doneLock;
    std::condition_variable doneSignal;
    std::vector<Job*> done;
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < shared.size();) {
            shared[i]->Rasterise(pixels, defer);
            std::lock_guard lock(doneLock);
            done.push_back(shared[i]);
            doneSignal.notify_one();
        }
    };
    size_t finished = 0;
    auto finishDone = [&](bool wait) {
        std::vector<Job*> ready;
        {
            std::unique_lock lock(doneLock);
            if (wait) doneSignal.wait(lock, [&] { return !done.empty(); });
            ready.swap(done);
        }
        for (Job* j : ready) j->Finish();
        finished += ready.size();
    };
    // While this thread draws the art with text, the rest starts on workers at once
    // (a backdrop beside a logo); otherwise this thread is one of the workers.
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t threadsWanted = here.empty() ? std::min<size_t>({shared.size(), cores, kWorkers}) - 1
                                              : std::min<size_t>({shared.size(), std::max<size_t>(1, cores - 1),
                                                                  kWorkers - 1});
    std::vector<std::thread> threads;
    for (size_t k = 0; k < threadsWanted; ++k) threads.emplace_back(work);
    for (Job* j : here) {
        j->Rasterise(pixels, defer);
        j->Finish();
        finishDone(false);
    }
    for (size_t i; (i = next.fetch_add(1)) < shared.size();) {
        shared[i]->Rasterise(pixels, defer);
        shared[i]->Finish();
        ++finished;
        finishDone(false);
    }
    while (finished < shared.size()) finishDone(true);
    for (std::thread& t : threads) t.join();
}

}  // namespace

Sprite TextureCache::Drawn(const std::string& look, int width, int height, Painter paint) {
    auto& entries = cache().entries;
    const std::string key = "drawn:" + look + "@" + std::to_string(width) + "x" + std::to_string(height);
    if (auto it = entries.find(key); it != entries.end()) {
        it->second.epoch = cache().epoch;
        return it->second.sprite;
    }
    if (width <= 0 || height <= 0) return {};
    RenderDevice* d = Graphics::device();
    if (!d) return entries.emplace(key, Placeholder({float(width), float(height)}, width, height)).first->second.sprite;
    Entry e;
    e.sprite.size = {float(width), float(height)};
    e.painted = std::make_shared<Entry::Painted>(Entry::Painted{look, width, height, std::move(paint)});
    e.epoch = cache().epoch;
    // Nothing is read or painted until it is drawn (a closed panel costs nothing at
    // its scene's build), on a device that refills textures.
    if (d->refillsTextures()) e.sprite.texture = d->ReserveTexture(width, height);
    if (e.sprite.texture) {
        e.dropped = true;
        cache().keyOfTexture[e.sprite.texture.id] = key;
    } else {
        SvgRaster disk;
        e.sprite.texture = d->CreateTexture(width, height, PaintedPixels(*e.painted, disk));
    }
    e.onDevice = bool(e.sprite.texture);
    return entries.insert_or_assign(key, std::move(e)).first->second.sprite;
}

Sprite TextureCache::Load(const std::string& file, const Palette& palette, float scale, Trim trim) {
    auto& entries = cache().entries;
    const std::string key = KeyOf(file, palette, scale, trim);
    if (auto it = entries.find(key); it != entries.end()) {
        it->second.epoch = cache().epoch;
        return it->second.sprite;
    }
    // Being made at full size: its stand-in meanwhile.
    if (auto it = cache().sharpening.find(key); it != cache().sharpening.end())
        if (auto soft = entries.find(it->second->softKey); soft != entries.end()) {
            soft->second.epoch = cache().epoch;
            return soft->second.sprite;
        }
    Job job(file, palette, scale, trim);
    job.Rasterise(Graphics::device() != nullptr, Deferring());
    return job.Finish();
}

namespace {
// Whether a prefetch has to make `r`: not when the cache holds it (it is kept for this
// scene), when its full raster is being made, or when the batch has it already.
bool ToMake(const ArtRequest& r, std::unordered_set<std::string>& queued) {
    Cache& c = cache();
    std::string key = KeyOf(r.file, r.palette, r.scale, r.trim);
    if (auto it = c.entries.find(key); it != c.entries.end()) {
        it->second.epoch = c.epoch;
        return false;
    }
    return !c.sharpening.contains(key) && queued.insert(std::move(key)).second;
}
}  // namespace

void TextureCache::Prefetch(std::span<const ArtRequest> requests) {
    std::vector<Job> jobs;
    std::unordered_set<std::string> queued;
    jobs.reserve(requests.size());
    for (const ArtRequest& r : requests)
        if (ToMake(r, queued)) jobs.emplace_back(r.file, r.palette, r.scale, r.trim);
    MakeSideBySide(jobs);
}

void TextureCache::SetSoftFirst(bool allowed) { cache().softFirst = allowed; }

void TextureCache::PrefetchSoftFirst(std::span<const ArtRequest> soft, std::span<const ArtRequest> rest) {
    Cache& c = cache();
    if (!c.softFirst || !Graphics::device()) {
        Prefetch(soft);
        return Prefetch(rest);
    }
    // One batch, side by side: what the disk holds is read as always (it costs no
    // rasterising), soft art that it does not hold gets its stand-in.
    std::vector<Job> jobs;
    std::vector<std::unique_ptr<Sharpening>> sharpening;
    std::unordered_set<std::string> queued;
    jobs.reserve(soft.size() + rest.size());
    for (const auto& [requests, mayBeSoft] : {std::pair{soft, true}, std::pair{rest, false}})
        for (const ArtRequest& r : requests) {
            if (!ToMake(r, queued)) continue;
            Job full(r.file, r.palette, r.scale, r.trim);
            if (!mayBeSoft || full.OnDisk() || !full.text) {
                jobs.push_back(std::move(full));
                continue;
            }
            // Both jobs name the request's copy, which lives as long as they do.
            auto s = std::make_unique<Sharpening>();
            s->request = r;
            const ArtRequest& own = s->request;
            s->softKey = KeyOf(own.file, own.palette, own.scale * kSoftScale, own.trim);
            jobs.emplace_back(own.file, own.palette, own.scale * kSoftScale, own.trim, full.text).keepOnDisk = false;
            s->job = std::make_shared<Job>(own.file, own.palette, own.scale, own.trim, std::move(full.text));
            sharpening.push_back(std::move(s));
        }
    MakeSideBySide(jobs);
    // The full rasters start once the stand-ins are up, on threads of their own (the
    // first ones in the order asked for: a backdrop and a logo before a figure's parts).
    if (sharpening.empty()) return;
    auto list = std::make_shared<std::vector<Sharpening*>>();
    auto next = std::make_shared<std::atomic<size_t>>(0);
    for (std::unique_ptr<Sharpening>& s : sharpening) {
        const ArtRequest& r = s->request;
        list->push_back(s.get());
        c.sharpening.emplace(KeyOf(r.file, r.palette, r.scale, r.trim), std::move(s));
    }
    // One core short of a batch: the frame that shows the stand-ins is made meanwhile.
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t threads = std::min<size_t>({list->size(), std::max<size_t>(1, cores - 1), kWorkers - 1});
    for (size_t k = 0; k < threads; ++k) {
        auto sharpen = [list, next] {
            for (size_t i; (i = next->fetch_add(1)) < list->size();) {
                Sharpening* s = (*list)[i];
                s->job->Rasterise(true);
                s->done.store(true, std::memory_order_release);
            }
        };
        if (c.laterWorkWaits) c.sharpenersToStart.emplace_back(std::move(sharpen));
        else c.sharpeners.emplace_back(std::move(sharpen));
    }
}

void TextureCache::SetLaterWorkAfterFirstFrame(bool on) {
    cache().laterWorkWaits = on;
    RasterDiskCache::HoldWrites(on);
    TextDiskCache::HoldWrites(on);
    if (!on) FramePresented();
}

namespace {
// Threads that make the hidden art waiting, in the order asked for; Settle may take
// one first.
void StartHiddenMakers() {
    Cache& c = cache();
    if (c.hiddenToMake.empty()) return;
    auto list = std::make_shared<std::vector<Hidden*>>(std::move(c.hiddenToMake));
    c.hiddenToMake.clear();
    auto next = std::make_shared<std::atomic<size_t>>(0);
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t threads = std::min<size_t>({list->size(), std::max<size_t>(1, cores - 1), kWorkers - 1});
    for (size_t k = 0; k < threads; ++k)
        c.hiddenMakers.emplace_back([list, next] {
            Cache& c = cache();
            for (size_t i; !c.hiddenStop && (i = next->fetch_add(1)) < list->size();) {
                Hidden* h = (*list)[i];
                int waiting = Hidden::kWaiting;
                if (!h->state.compare_exchange_strong(waiting, Hidden::kMaking)) continue;  // Settle has it
                h->job->Rasterise(true, true);
                {
                    std::lock_guard lock(c.hiddenLock);
                    h->state = Hidden::kMade;
                }
                c.hiddenMade.notify_all();
            }
        });
}

// Waits for the threads making hidden art; with `keep`, what was made and never drawn
// goes to the disk cache (the next start reads it), and what waits is made first.
void EndHidden(bool keep) {
    Cache& c = cache();
    if (keep) StartHiddenMakers();
    c.hiddenStop = !keep;
    for (std::thread& t : c.hiddenMakers) t.join();
    c.hiddenMakers.clear();
    c.hiddenStop = false;
    c.hiddenToMake.clear();
    for (auto& [id, h] : c.hidden)
        if (keep && !h->settled && h->state == Hidden::kMade && h->job->ok) h->job->KeepOnDisk();
    c.hidden.clear();
}
}  // namespace

void TextureCache::FramePresented() {
    Cache& c = cache();
    if (!c.laterWorkWaits && c.sharpenersToStart.empty() && c.hiddenToMake.empty()) return;
    if (c.laterWorkWaits) {
        RasterDiskCache::HoldWrites(false);
        TextDiskCache::HoldWrites(false);
    }
    c.laterWorkWaits = false;
    for (std::function<void()>& start : c.sharpenersToStart) c.sharpeners.emplace_back(std::move(start));
    c.sharpenersToStart.clear();
    StartHiddenMakers();
}

void TextureCache::PrefetchHidden(std::span<const ArtRequest> requests) {
    Cache& c = cache();
    RenderDevice* d = Graphics::device();
    if (!c.laterWorkWaits || !Deferring() || !d->resizesReserved()) return Prefetch(requests);
    std::vector<Job> now;  // what the disk holds: its shape is read at once
    std::unordered_set<std::string> queued;
    for (const ArtRequest& r : requests) {
        if (!ToMake(r, queued)) continue;
        auto h = std::make_unique<Hidden>();
        h->request = r;
        const ArtRequest& own = h->request;
        h->job = std::make_shared<Job>(own.file, own.palette, own.scale, own.trim);
        const std::optional<Vector2> size = h->job->text ? SvgSizeFromText(*h->job->text) : std::nullopt;
        if (!size || h->job->OnDisk() || !(h->texture = d->ReserveTexture(1, 1))) {
            now.emplace_back(r.file, r.palette, r.scale, r.trim, std::move(h->job->text));
            continue;
        }
        Entry e;
        e.sprite.size = *size;
        e.sprite.texture = h->texture;
        e.sprite.pending = true;
        e.onDevice = true;
        e.dropped = true;  // nothing to release until it is made
        e.art = r;
        e.epoch = c.epoch;
        c.entries.insert_or_assign(h->job->key, std::move(e));
        c.hiddenToMake.push_back(h.get());
        c.hidden.emplace(h->texture.id, std::move(h));
    }
    MakeSideBySide(now);
}

void TextureCache::Settle(Sprite& sprite) {
    if (!sprite.pending) return;
    Cache& c = cache();
    auto it = c.hidden.find(sprite.texture.id);
    if (it == c.hidden.end()) {  // the cache was cleared meanwhile: nothing to draw
        sprite = {};
        return;
    }
    Hidden& h = *it->second;
    if (!h.settled) {
        int waiting = Hidden::kWaiting;
        if (h.state.compare_exchange_strong(waiting, Hidden::kMaking)) {
            h.job->Rasterise(true, true);
            h.state = Hidden::kMade;
        } else {
            std::unique_lock lock(c.hiddenLock);
            c.hiddenMade.wait(lock, [&] { return h.state == Hidden::kMade; });
        }
        h.sprite = h.job->Finish(h.texture);
        h.settled = true;
    }
    sprite = h.sprite;
}

bool TextureCache::IsSoft(const ArtRequest& r) {
    return cache().sharpening.contains(KeyOf(r.file, r.palette, r.scale, r.trim));
}

std::optional<Sprite> TextureCache::Sharp(const ArtRequest& r) {
    auto& sharpening = cache().sharpening;
    auto it = sharpening.find(KeyOf(r.file, r.palette, r.scale, r.trim));
    if (it == sharpening.end()) return Load(r.file, r.palette, r.scale, r.trim);
    if (!it->second->done.load(std::memory_order_acquire)) return std::nullopt;
    std::unique_ptr<Sharpening> s = std::move(it->second);
    sharpening.erase(it);
    return s->job->Finish();  // uploaded here, and kept on disk for the next start
}

namespace {
// Waits for the full rasters still being made (those not started yet are made now,
// or with `keep` off dropped); with `keep` they go to the disk cache.
void EndSharpening(bool keep) {
    if (keep) TextureCache::FramePresented();
    cache().sharpenersToStart.clear();
    for (std::thread& t : cache().sharpeners) t.join();
    cache().sharpeners.clear();
    for (auto& [key, s] : cache().sharpening)
        if (keep && s->job->ok) s->job->KeepOnDisk();
    cache().sharpening.clear();
}
}  // namespace

std::optional<Vector2> TextureCache::Measure(const std::string& file) {
    // By path: the asset folder may change (tests point it at folders of their own).
    const std::string path = AssetPath(file);
    auto& sizes = cache().sizes;
    if (auto it = sizes.find(path); it != sizes.end()) return it->second;
    std::optional<Vector2> size;
    if (std::optional<std::string> text = ReadFile(path)) {
        size = SvgSizeFromText(*text);
        if (!size) {  // a form of size only librsvg reads
            SvgRaster measured;
            std::string reason;
            if (RasteriseSvg(*text, 1, Trim::No, false, measured, reason)) size = measured.size;
        }
    }
    return sizes.emplace(path, size).first->second;
}

void TextureCache::FinishDiskWrites() {
    EndSharpening(true);
    EndHidden(true);
    std::string why;
    if (!RasterDiskCache::FinishWrites(why)) ReportWriteError(why);
}

void TextureCache::SetDiskCache(std::filesystem::path folder) {
    RasterDiskCache::SetFolder(std::move(folder));
    cache().diskWriteFailed = false;
}

Sprite TextureCache::FromPixels(const std::string& key, int width, int height, const uint8_t* rgba) {
    auto& entries = cache().entries;
    const std::string k = "pixels:" + key;
    if (auto it = entries.find(k); it != entries.end()) {
        if (it->second.onDevice && Graphics::device()) Graphics::device()->DestroyTexture(it->second.sprite.texture);
        entries.erase(it);
    }
    if (width <= 0 || height <= 0 || !rgba) return {};
    Entry e;
    if (RenderDevice* d = Graphics::device()) {
        e.sprite.size = {float(width), float(height)};
        e.sprite.texture = d->CreateTexture(width, height, rgba);
        e.onDevice = bool(e.sprite.texture);
    } else {
        e = Placeholder({float(width), float(height)}, width, height);
    }
    return entries.emplace(k, e).first->second.sprite;
}

void TextureCache::Clear() {
    EndSharpening(false);
    EndHidden(false);
    RenderDevice* d = Graphics::device();
    for (auto& [key, e] : cache().entries)
        if (e.onDevice && d) d->DestroyTexture(e.sprite.texture);
    cache().entries.clear();
    cache().sizes.clear();
    cache().keyOfTexture.clear();
    cache().releasePending = false;
}

void TextureCache::BeginSceneLoad() {
    ++cache().epoch;
    cache().releasePending = true;
}

bool TextureCache::releasePending() { return cache().releasePending; }

void TextureCache::SetHandBackPages(bool on) { cache().handBackPages = on; }

size_t TextureCache::ReleaseUnused() {
    Cache& c = cache();
    c.releasePending = false;
    RenderDevice* d = Graphics::device();
    if (!d) return 0;
    size_t released = 0;
    for (auto& [key, e] : c.entries) {
        if (!e.onDevice || e.dropped || !e.remakeable() || e.epoch == c.epoch) continue;
        if (!d->DropPixels(e.sprite.texture)) return released;  // a device that keeps everything
        e.dropped = true;
        c.keyOfTexture[e.sprite.texture.id] = key;
        ++released;
    }
#ifdef __GLIBC__
    // The freed pixels sit between live blocks of the heap: hand their pages back.
    if (released && c.handBackPages) malloc_trim(0);
#endif
    return released;
}

void TextureCache::Refill(TextureId texture) {
    Cache& c = cache();
    // A pending sprite drawn by a holder that did not settle it: made now, so the
    // texture has its pixels (at the size it takes).
    if (auto h = c.hidden.find(texture.id); h != c.hidden.end() && !h->second->settled) {
        Sprite pending{.texture = texture, .pending = true};
        Settle(pending);
    }
    auto key = c.keyOfTexture.find(texture.id);
    if (key == c.keyOfTexture.end()) return;
    auto it = c.entries.find(key->second);
    c.keyOfTexture.erase(key);
    RenderDevice* d = Graphics::device();
    if (it == c.entries.end() || !it->second.dropped || !d) return;
    Entry& e = it->second;
    if (e.painted) {
        // Read from the disk, or painted straight into the texture's rows beside the
        // bytes kept on disk.
        const Entry::Painted& p = *e.painted;
        SvgRaster pixels;
        const bool onDisk = OnDiskPainted(p, pixels);
        if (!onDisk) pixels = PanelBuffer(p.width, p.height);
        const bool filled = d->RefillTextureWith(e.sprite.texture, [&](uint32_t* rows, size_t pitch) {
            return onDisk ? ArgbRows(reinterpret_cast<const uint8_t*>(pixels.pixels()), p.width, p.height, rows, pitch)
                          : Paint(p, BytesOf(pixels), rows, pitch);
        });
        if (!onDisk) KeepPainted(p, std::move(pixels));
        if (filled) {
            e.dropped = false;
            e.epoch = c.epoch;
        }
        return;
    }
    if (e.disk && RefillFromDisk(*d, e.sprite.texture, *e.disk)) {
        e.dropped = false;
        e.epoch = c.epoch;
        return;
    }
    // Not on disk (any more) as it was: from the SVG.
    const ArtRequest& art = *e.art;
    Job job(art.file, art.palette, art.scale, art.trim);
    job.Rasterise(true);
    if (!job.damaged.empty())
        engine::Log::Warn("Art: the cached raster of {} is damaged ({}); drawn again", art.file, job.damaged);
    const bool same = job.ok && job.raster.width == e.sprite.texture.width &&
                      job.raster.height == e.sprite.texture.height;
    const SvgRaster& r = job.raster;
    if (same && d->RefillTextureWith(e.sprite.texture, [&r](uint32_t* rows, size_t pitch) {
            return CopyRows(r.pixels(), r.width, r.height, rows, pitch);
        })) {
        e.dropped = false;
        e.epoch = c.epoch;
        job.KeepOnDisk();
        return;
    }
    // The file changed under the running game (or cannot be read): it stays blank.
    engine::Log::Warn("Art: cannot bring back {}: {}", art.file, job.ok ? "its size changed" : job.reason);
}

std::optional<bool> TextureCache::PixelsOf(TextureId texture, uint32_t* rows, size_t pitch) {
    Cache& c = cache();
    auto key = c.keyOfTexture.find(texture.id);
    if (key == c.keyOfTexture.end()) return std::nullopt;
    auto it = c.entries.find(key->second);
    if (it == c.entries.end() || !it->second.dropped || !it->second.disk || pitch != size_t(texture.width))
        return std::nullopt;
    std::string why;
    if (RasterDiskCache::ReadInto(*it->second.disk, texture.width, texture.height, rows, why) !=
        RasterDiskCache::Found::Yes)
        return std::nullopt;  // a damaged entry is said and drawn again at the refill
    return AllOpaque(rows, size_t(texture.width) * size_t(texture.height));
}

size_t TextureCache::droppedCount() {
    size_t n = 0;
    for (const auto& [key, e] : cache().entries) n += e.dropped;
    return n;
}

std::string TextureCache::AssetPath(const std::string& file) {
    const char* env = std::getenv("MAKEOVER_ASSETS");
    std::string root = env && *env ? env : MAKEOVER_SOURCE_DIR "/assets";
    if (!root.empty() && root.back() != '/') root += '/';
    return root + file;
}

std::string TextureCache::ApplyPalette(std::string_view svg, const Palette& palette) {
    std::string out;
    out.reserve(svg.size());
    for (size_t i = 0; i < svg.size();) {
        bool replaced = false;
        if (svg[i] == '#')
            for (const auto& [from, to] : palette)
                if (!from.empty() && HexEqual(svg.substr(i, from.size()), from)) {
                    out += to;
                    i += from.size();
                    replaced = true;
                    break;
                }
        if (!replaced) out += svg[i++];
    }
    return out;
}

size_t TextureCache::cachedCount() { return cache().entries.size(); }

}  // namespace present
