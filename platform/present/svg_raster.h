// SVG text to straight-alpha pixels through cairo (our own reader, librsvg for what it
// declines): the part of the texture
// cache that is plain computation (no device, no cache, no log), so it may run on
// worker threads, one document per call.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/present/texture_cache.h"

namespace present {

struct SvgRaster {
    Vector2 size;                  // natural size: the viewBox, else width and height
    int frameWidth = 0, frameHeight = 0;  // the whole frame at the raster scale
    // Straight-alpha 0xAARRGGBB words (native endian, the layout cairo and SDL's fast
    // formats share) of the box the texture keeps, rows top to bottom.
    std::vector<uint32_t> argb;
    // Or, read from the disk cache, the same words left in the file's mapping until
    // they are uploaded (no copy): `mapping` keeps it open.
    std::shared_ptr<const void> mapping;
    const uint32_t* mapped = nullptr;
    const uint32_t* pixels() const { return mapped ? mapped : argb.data(); }
    bool hasPixels() const { return mapped || !argb.empty(); }
    void FreePixels() {
        std::vector<uint32_t>().swap(argb);
        mapping.reset();
        mapped = nullptr;
    }
    int width = 0, height = 0;     // of that box
    Rect textureRect{0, 0, 1, 1};  // the box in fractions of the frame (see Sprite)

    // Everything but the pixels, without copying them.
    SvgRaster Shape() const {
        SvgRaster s;
        s.size = size;
        s.frameWidth = frameWidth;
        s.frameHeight = frameHeight;
        s.width = width;
        s.height = height;
        s.textureRect = textureRect;
        return s;
    }
};

// Who draws a document: our reader and cairo when it reads the document, else librsvg
// (Any); one of them only, to compare them (Ours fails with the reader's reason).
enum class SvgDrawer { Any, Ours, Librsvg };

// Parses `svg` and measures it; with `pixels` also rasterises it at `scale` (the frame
// at round(size x scale) pixels), trimmed to the visible box plus one pixel with
// Trim::Yes. False, with the reason, for text that is no SVG or has no size.
bool RasteriseSvg(std::string_view svg, float scale, Trim trim, bool pixels, SvgRaster& out, std::string& reason,
                  SvgDrawer drawer = SvgDrawer::Any);

// Opens cairo (what our own art is drawn with) on a thread of its own, so a start that
// will rasterise (a fresh cache folder) maps and relocates it beside its other start-up
// work; the first RasteriseSvg waits for it. Once per run; the thread is joined at exit.
void PreloadSvgLibrary();

// Pixels of a frame side of `natural` size at `scale` (at least one).
int SvgFramePixels(float natural, float scale);

}  // namespace present
