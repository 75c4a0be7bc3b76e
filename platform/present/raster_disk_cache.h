// Rasterised art kept on disk between runs, so a later start uploads pixels instead
// of drawing SVG. An entry is keyed by the SVG text (palette applied), the frame's
// size in pixels and the trim; it holds the raster as the texture cache makes it.
//
// Writes go to a temporary file renamed into place, so a reader sees a whole entry or
// none. A damaged entry (truncated, wrong sizes, pixels that fail their checksum) is
// reported to the caller, which rasterises again and overwrites it. Off until a
// folder is set. Read and Write may run on several threads at once. A read that finds
// an entry marks it used (its modification time); raster_prune.h removes what went
// unused.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/present/svg_raster.h"

namespace present {

struct RasterKey {
    uint64_t textHash[2] = {0, 0};
    int frameWidth = 0, frameHeight = 0;
    Trim trim = Trim::Yes;
};

class RasterDiskCache {
public:
    static void SetFolder(std::filesystem::path folder);  // empty: off
    static const std::filesystem::path& folder();
    static bool enabled() { return !folder().empty(); }

    static RasterKey KeyOf(std::string_view svg, int frameWidth, int frameHeight, Trim trim);
    // The checksum entries keep of their words (other caches in this folder use it too).
    static uint64_t Checksum(const uint32_t* words, size_t count, uint64_t seed);
    // The entry's file under the folder.
    static std::filesystem::path PathOf(const RasterKey& key);

    enum class Found { Yes, No, Damaged };
    // Fills `out` from the entry; Damaged with the reason in `why` when one exists but
    // cannot be used.
    static Found Read(const RasterKey& key, SvgRaster& out, std::string& why);
    // Read's pixels straight into `argb` (width x height words, the entry's sizes), checked
    // there: no mapping and no copy between. No for an entry of other sizes.
    static Found ReadInto(const RasterKey& key, int width, int height, uint32_t* argb, std::string& why);
    // Everything Read gives but the pixels (sizes and the trimmed part of the frame),
    // from the header alone: the pixels are checked when Read brings them.
    static Found ReadShape(const RasterKey& key, SvgRaster& out, std::string& why);
    // False, with the reason, when the entry cannot be written (the game goes on).
    static bool Write(const RasterKey& key, const SvgRaster& raster, std::string& why);
    // The same on a thread of the cache's own, so a first start does not wait for its
    // writes; the raster is kept until written, and reads of its key are answered from
    // it meanwhile. A change of folder waits for the queued writes.
    static void WriteSoon(const RasterKey& key, SvgRaster raster);
    // Writes tried since the start (counted before they are done): what raster_prune.h
    // asks at exit.
    static uint64_t writesTried();
    // Held, queued writes wait (reads still find them in the queue) until let go, or
    // until FinishWrites or a change of folder.
    static void HoldWrites(bool hold);
    // Waits for the queued writes; false, with the first failure since the last ask.
    static bool FinishWrites(std::string& why);
    // The first failure of a queued write since the last ask, without waiting.
    static bool TakeWriteError(std::string& why);

    // Pixels drawn by code rather than from SVG (rounded panels), keyed by a text that
    // names everything they depend on: `width` x `height` RGBA8, kept as they are.
    static Found ReadDrawn(std::string_view look, int width, int height, std::vector<uint8_t>& rgba, std::string& why);
    // The same without a copy: the RGBA8 bytes stay in the file's mapping (`out.pixels()`).
    static Found ReadDrawn(std::string_view look, int width, int height, SvgRaster& out, std::string& why);
    // Whether an entry of that look and size is there, by its header alone.
    static Found FindDrawn(std::string_view look, int width, int height, std::string& why);
    static bool WriteDrawn(std::string_view look, int width, int height, const std::vector<uint8_t>& rgba,
                           std::string& why);
    // The same on the writer's thread (see WriteSoon), the bytes as the pixels of
    // `rgba` (its width and height), taken as they are.
    static void WriteDrawnSoon(std::string_view look, SvgRaster rgba);
};

}  // namespace present
