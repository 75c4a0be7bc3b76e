// Text to pixels with SDL2_ttf and the DejaVu fonts: line breaking inside a width,
// per-line alignment, and white glyphs whose coverage is the alpha, so a text's
// colour is a tint and changing it costs no new texture. Also the soft shadow blur.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace present {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
inline int HorizontalOf(TextAnchor a) { return int(a) % 3; }  // 0 left, 1 centre, 2 right
inline int VerticalOf(TextAnchor a) { return int(a) / 3; }    // 0 upper, 1 middle, 2 lower

struct TextStyle {
    int pixelSize = 36;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    int wrapWidth = 0;  // pixels; 0 keeps each paragraph on one line
    float lineSpacing = 1;
};

struct TextLine {
    size_t begin = 0, end = 0;  // byte range of the source text
    int width = 0;              // pixels
};

struct TextLayout {
    std::vector<TextLine> lines;  // at least one, even for empty text
    int lineSkip = 0;             // pixels from one line's top to the next
    int lineHeight = 0;           // height of one line of glyphs
    int width = 0, height = 0;    // the block
    // Left edge of a line inside the block, from the alignment.
    int LineOffset(size_t line, TextAnchor alignment) const;
};

struct TextBitmap {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // white, coverage in alpha; empty for empty text
    TextLayout layout;
};

// False (with one log line) when the fonts cannot be opened.
bool FontsAvailable();
// Opens the font library on a thread of its own, for a start that will lay out text (a
// fresh cache folder); the first text waits for it. Once per run.
void PreloadFontLibrary();
// What text pixels depend on besides the text and its style: the font files' sizes and
// modification times and the font library's version (read once; opens nothing).
const std::string& FontsVersion();
int MeasureTextWidth(std::string_view utf8, int pixelSize, bool bold);
TextLayout LayoutText(std::string_view utf8, const TextStyle& style);
TextBitmap RasterizeText(std::string_view utf8, const TextStyle& style);
// A blurred copy for soft shadows, grown by `radius` pixels on every side.
TextBitmap BlurredCopy(const TextBitmap& source, int radius);
// Number of characters (code points) in UTF-8 text, and the byte length of the last one.
size_t Utf8Length(std::string_view utf8);
size_t Utf8LastCharBytes(std::string_view utf8);
// Byte offset of the character boundary before/after `at`.
size_t Utf8Prev(std::string_view utf8, size_t at);
size_t Utf8Next(std::string_view utf8, size_t at);
// The text with every byte that is not part of a well-formed UTF-8 character (stray
// continuation bytes, cut or overlong sequences, surrogates, values past U+10FFFF)
// replaced by U+FFFD, so each character counts once and draws as one glyph.
std::string Utf8Valid(std::string_view utf8);

}  // namespace present
