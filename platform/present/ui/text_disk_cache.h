// Laid-out text rasters kept on disk between runs, beside the art's rasters (in
// RasterDiskCache's folder, off while it is off), so a later start shows its text
// without opening the font library: an entry holds the layout and the coverage of one
// text in one style, as RasterizeText made it (and, for soft shadows, its blurred copy).
//
//   TextBitmap glyphs = RasterizeTextKept(text, style);         // read, or made and kept
//   TextBitmap shadow = BlurredTextKept(text, style, 6, glyphs);
//
// An entry is named by a hash of everything the pixels depend on (the text, the style,
// the font files' sizes and times, the font library's version) and holds that text
// too, so two texts never share one. Writes go on a thread of their own, to a temporary
// file renamed into place; a damaged entry gets one log line and is made again.
// raster_prune.h keeps the folder to its cap with the art's entries.
#pragma once

#include <string>
#include <string_view>

#include "platform/present/ui/text_raster.h"

namespace present {

class TextDiskCache {
public:
    // What the entry's name is made from: the text in that style (`blur` > 0: the
    // blurred copy of that radius; kWidthOnly: its width) with the fonts it is drawn with.
    static constexpr int kWidthOnly = -1;
    static std::string LookOf(std::string_view text, const TextStyle& style, int blur);
    // Fills `out` from the entry of that look; false when there is none (or it is damaged).
    static bool Read(std::string_view look, TextBitmap& out);
    // Queues the bitmap's entry for writing.
    static void WriteSoon(std::string look, const TextBitmap& bitmap);
    // Held writes are queued but wait (a window's first frame takes every core).
    static void HoldWrites(bool hold);
    // Waits for the queued writes; false, with the first failure since the last ask.
    static bool FinishWrites(std::string& why);
};

// RasterizeText, from the disk when an earlier run kept it (else made, and kept).
TextBitmap RasterizeTextKept(std::string_view text, const TextStyle& style);
// MeasureTextWidth the same way (an entry of the text's width alone): a scene that
// fits a title to its room on a later start opens no font for it.
int MeasureTextWidthKept(std::string_view text, int pixelSize, bool bold);
// BlurredCopy(raster, radius) of that text the same way.
TextBitmap BlurredTextKept(std::string_view text, const TextStyle& style, int radius, const TextBitmap& raster);

}  // namespace present
