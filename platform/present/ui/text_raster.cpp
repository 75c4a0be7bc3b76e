// Font cache, line breaking and glyph rasterising over SDL2_ttf, which is opened at
// the first text that is laid out: a later start finds its text on disk
// (text_disk_cache.h) and needs neither it nor FreeType and HarfBuzz before its first
// frame.
#include "platform/present/ui/text_raster.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/engine/log.h"
#include "platform/present/shared_library.h"

namespace present {

namespace {

constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// A font file mapped once for all its sizes: SDL_ttf reads a font opened by name with
// a seek and a read for every piece FreeType asks for, at every size again.
struct FontFile {
    // Stays null when the file could not be mapped; Font then opens it by name.
    void* data = nullptr;
    size_t size = 0;
    bool tried = false;
    void Map(const char* path) {
        tried = true;
        const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
        if (fd < 0) return;
        struct stat st{};
        // An empty file is left out, as a mapping of length zero fails.
        if (::fstat(fd, &st) == 0 && st.st_size > 0) {
            void* p = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            // mmap reports failure by MAP_FAILED, which is not null, so it must not reach data.
            // The mapping stays valid after the descriptor is closed.
            if (p != MAP_FAILED) data = p, size = size_t(st.st_size);
        }
        ::close(fd);
    }
    ~FontFile() {
        if (data) ::munmap(data, size);
    }
};

// The SDL_ttf functions used here; null when the library cannot be opened.
struct TtfApi {
    // decltype takes the signatures from the library's header without calling the functions, so
    // this table adds no link-time need for the library.
    decltype(&TTF_Init) Init = nullptr;
    decltype(&TTF_Quit) Quit = nullptr;
    decltype(&TTF_OpenFontRW) OpenFontRW = nullptr;
    decltype(&TTF_OpenFont) OpenFont = nullptr;
    decltype(&TTF_CloseFont) CloseFont = nullptr;
    decltype(&TTF_SizeUTF8) SizeUTF8 = nullptr;
    decltype(&TTF_FontHeight) FontHeight = nullptr;
    decltype(&TTF_FontLineSkip) FontLineSkip = nullptr;
    decltype(&TTF_RenderUTF8_Blended) RenderUTF8_Blended = nullptr;
};

// The static initialiser binds the functions once, and a caller on another thread waits for it.
// One missing function makes the whole result null, so a non-null table has all its pointers set.
// The reason is given on each failing call, not just the first.
const TtfApi* LoadTtf(std::string& why) {
    static SharedLibrary library("libSDL2_ttf-2.0.so.0");
    static TtfApi api;
    static const bool ok = [] {
        bool all = true;
        all &= library.Bind(api.Init, "TTF_Init");
        all &= library.Bind(api.Quit, "TTF_Quit");
        all &= library.Bind(api.OpenFontRW, "TTF_OpenFontRW");
        all &= library.Bind(api.OpenFont, "TTF_OpenFont");
        all &= library.Bind(api.CloseFont, "TTF_CloseFont");
        all &= library.Bind(api.SizeUTF8, "TTF_SizeUTF8");
        all &= library.Bind(api.FontHeight, "TTF_FontHeight");
        all &= library.Bind(api.FontLineSkip, "TTF_FontLineSkip");
        all &= library.Bind(api.RenderUTF8_Blended, "TTF_RenderUTF8_Blended");
        return all;
    }();
    if (!ok) why = library.error();
    return ok ? &api : nullptr;
}

}  // namespace

// Binds the functions ahead of need; TTF_Init and the opening of fonts stay with Font. The reason
// for a failure can be dropped here because LoadTtf gives it again to the next caller.
void PreloadFontLibrary() {
    static std::once_flag once;
    std::call_once(once, [] {
        OpenBeside([] {
            std::string why;
            LoadTtf(why);  // a failure is said by the first text
        });
    });
}

namespace {

// Set once fonts are first asked for (FontCache opens the library).
const TtfApi* ttf = nullptr;

struct FontCache {
    // initTried is set even if the start fails, so it is tried and logged once. When ok is true,
    // ttf is not null and TTF_Init has succeeded.
    bool initTried = false, ok = false;
    FontFile regular, bold;  // outlive the fonts opened from them
    // Keyed by weight and clamped pixel size; a null value marks an open that failed.
    std::map<std::pair<bool, int>, TTF_Font*> fonts;
    // Fonts are closed before the library quits. The members are destroyed after this body, so the
    // mappings are still there while the fonts close.
    ~FontCache() {
        for (auto& [key, f] : fonts)
            if (f) ttf->CloseFont(f);
        if (ok) ttf->Quit();
    }
};

FontCache& cache() {
    static FontCache c;
    return c;
}

// Gives a font that the cache owns, or null; callers must not close it. Nothing here takes a lock,
// so calls that lead here must not overlap on different threads.
TTF_Font* Font(int pixelSize, bool bold) {
    FontCache& c = cache();
    if (!c.initTried) {
        c.initTried = true;
        std::string why;
        ttf = LoadTtf(why);
        if (!ttf) engine::Log::Error("Text: cannot open the font library: {}", why);
        c.ok = ttf && ttf->Init() == 0;
        if (ttf && !c.ok) engine::Log::Error("Text: TTF_Init failed: {}", SDL_GetError());
    }
    if (!c.ok) return nullptr;
    // Clamped before the key is made, so sizes 600 and 512 share one font.
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_pair(bold, pixelSize);
    if (auto it = c.fonts.find(key); it != c.fonts.end()) return it->second;
    const char* path = bold ? kBold : kRegular;
    FontFile& file = bold ? c.bold : c.regular;
    // Each file gets one attempt at mapping. The 1 passed to OpenFontRW lets the font free its
    // reader object when it closes; the mapped bytes still belong to FontFile.
    if (!file.tried) file.Map(path);
    // From the mapping when there is one; else by name, which says why it fails.
    TTF_Font* f = file.data ? ttf->OpenFontRW(SDL_RWFromConstMem(file.data, int(file.size)), 1, pixelSize)
                            : ttf->OpenFont(path, pixelSize);
    if (!f) engine::Log::Error("Text: cannot open {}: {}", path, SDL_GetError());
    c.fonts[key] = f;  // a failed open is remembered, so it logs once
    return f;
}

int Width(TTF_Font* f, std::string_view s) {
    if (s.empty() || !f) return 0;
    // The library needs a terminating zero, which a view into a longer text does not have.
    std::string z(s);
    int w = 0, h = 0;
    ttf->SizeUTF8(f, z.c_str(), &w, &h);
    return w;
}

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Greedy breaking of one paragraph [begin, end) into lines no wider than `wrap`.
void BreakParagraph(TTF_Font* f, std::string_view text, size_t begin, size_t end, int wrap,
                    std::vector<TextLine>& out) {
    // Without wrapping the paragraph is one line with its spaces kept, and an empty one still
    // gives a line.
    if (wrap <= 0) {
        out.push_back({begin, end, Width(f, text.substr(begin, end - begin))});
        return;
    }
    // The words accepted so far are [lineBegin, lineEnd), and any says whether there are some.
    size_t lineBegin = begin, lineEnd = begin;
    size_t i = begin;
    bool any = false;
    while (i < end) {
        size_t wordBegin = i;
        while (wordBegin < end && IsSpace(text[wordBegin])) ++wordBegin;
        // Spaces at the end belong to no line. A paragraph of spaces alone adds nothing here, and
        // LayoutText gives it an empty line.
        if (wordBegin >= end) break;
        size_t wordEnd = wordBegin;
        while (wordEnd < end && !IsSpace(text[wordEnd])) ++wordEnd;
        if (!any) lineBegin = wordBegin;
        // Measures the line from its start, so the spaces between words count. With words of 40,
        // spaces of 10 and a wrap of 100, two words make 90 and fit; the third would make 140, so
        // it starts the next line.
        int w = Width(f, text.substr(lineBegin, wordEnd - lineBegin));
        if (w <= wrap) {
            lineEnd = wordEnd;
            any = true;
        } else if (any) {
            out.push_back({lineBegin, lineEnd, Width(f, text.substr(lineBegin, lineEnd - lineBegin))});
            // i still points before the word that did not fit, so the next turn measures it alone.
            any = false;
            continue;  // the word starts the next line
        } else {
            // A single word wider than the line: break it between characters.
            size_t cut = Utf8Next(text, wordBegin);
            // The cut starts after the first character, so a line takes at least one even when
            // that is wider than the wrap. Without this the outer loop would not move on.
            while (cut < wordEnd) {
                size_t next = Utf8Next(text, cut);
                if (Width(f, text.substr(wordBegin, next - wordBegin)) > wrap) break;
                cut = next;
            }
            out.push_back({wordBegin, cut, Width(f, text.substr(wordBegin, cut - wordBegin))});
            // The rest of the word is treated as a new word and may share its line with those
            // after it.
            i = cut;
            continue;
        }
        i = wordEnd;
    }
    if (any) out.push_back({lineBegin, lineEnd, Width(f, text.substr(lineBegin, lineEnd - lineBegin))});
}

}  // namespace

// Opens both faces if they are not yet in the cache, and with them the library, so the first call
// can be slow.
bool FontsAvailable() { return Font(16, false) && Font(16, true); }

const std::string& FontsVersion() {
    static const std::string version = [] {
        std::string v = std::to_string(SDL_TTF_MAJOR_VERSION) + "." + std::to_string(SDL_TTF_MINOR_VERSION) + "." +
                        std::to_string(SDL_TTF_PATCHLEVEL);
        for (const char* path : {kRegular, kBold}) {
            struct stat st{};
            if (::stat(path, &st) != 0) v += " -";
            else v += " " + std::to_string(st.st_size) + "@" + std::to_string(st.st_mtim.tv_sec) + "." +
                      std::to_string(st.st_mtim.tv_nsec);
        }
        return v;
    }();
    return version;
}

int MeasureTextWidth(std::string_view utf8, int pixelSize, bool bold) {
    return utf8.empty() ? 0 : Width(Font(pixelSize, bold), utf8);  // no font opened for nothing
}

int TextLayout::LineOffset(size_t line, TextAnchor alignment) const {
    // The width is that of the widest line, so the slack is not negative. A line of 60 in a block
    // of 101 moves by 20 when centred and by 41 when set right.
    int slack = width - lines.at(line).width;
    switch (HorizontalOf(alignment)) {
        case 1: return slack / 2;
        case 2: return slack;
        default: return 0;
    }
}

TextLayout LayoutText(std::string_view text, const TextStyle& style) {
    TextLayout out;
    TTF_Font* f = Font(style.pixelSize, style.bold);
    if (!f) {
        // Even without a font there is one line, so callers can rely on lines not being empty.
        out.lines.push_back({});
        return out;
    }
    out.lineHeight = ttf->FontHeight(f);
    // Rounds to the nearest pixel: 22 at a spacing of 1.25 is 27.5 and becomes 28. The minimum of
    // 1 keeps lines from landing on one row or running upwards.
    out.lineSkip = std::max(1, int(float(ttf->FontLineSkip(f)) * style.lineSpacing + 0.5f));
    size_t begin = 0;
    for (;;) {
        size_t nl = text.find('\n', begin);
        size_t end = nl == std::string_view::npos ? text.size() : nl;
        size_t before = out.lines.size();
        BreakParagraph(f, text, begin, end, style.wrapWidth, out.lines);
        // A blank paragraph still takes up a row, so "a\n\nb" has three lines.
        if (out.lines.size() == before) out.lines.push_back({begin, begin, 0});
        if (nl == std::string_view::npos) break;
        // After a newline at the very end this equals the text's size, and the next turn adds an
        // empty last line.
        begin = nl + 1;
    }
    for (const TextLine& l : out.lines) out.width = std::max(out.width, l.width);
    // The last line counts with its full height, not its skip: three lines with a skip of 20 and a
    // height of 24 take 64.
    out.height = int(out.lines.size() - 1) * out.lineSkip + out.lineHeight;
    return out;
}

TextBitmap RasterizeText(std::string_view text, const TextStyle& style) {
    TextBitmap bmp;
    bmp.layout = LayoutText(text, style);
    TTF_Font* f = Font(style.pixelSize, style.bold);
    // The bitmap stays empty, but the layout is still returned for placing a caret or a block.
    if (!f || bmp.layout.width <= 0) return bmp;
    bmp.width = bmp.layout.width;
    bmp.height = bmp.layout.height;
    bmp.rgba.assign(size_t(bmp.width) * size_t(bmp.height) * 4, 0);
    // Empty pixels are transparent white, so filtering at a glyph's edge mixes in no dark colour.
    // Decode fills in the same white, and a cached bitmap matches a fresh one.
    for (size_t i = 0; i + 3 < bmp.rgba.size(); i += 4) bmp.rgba[i] = bmp.rgba[i + 1] = bmp.rgba[i + 2] = 255;
    const SDL_Color white{255, 255, 255, 255};
    for (size_t li = 0; li < bmp.layout.lines.size(); ++li) {
        const TextLine& line = bmp.layout.lines[li];
        if (line.end <= line.begin) continue;
        std::string s(text.substr(line.begin, line.end - line.begin));
        SDL_Surface* raw = ttf->RenderUTF8_Blended(f, s.c_str(), white);
        if (!raw) continue;
        // RGBA32 puts the bytes in the order R, G, B, A on every machine, which is why alpha is
        // read at offset 3 below.
        SDL_Surface* surf = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        if (!surf) continue;
        int ox = bmp.layout.LineOffset(li, style.alignment);
        int oy = int(li) * bmp.layout.lineSkip;
        SDL_LockSurface(surf);
        const auto* px = static_cast<const uint8_t*>(surf->pixels);
        for (int y = 0; y < surf->h; ++y) {
            int ty = oy + y;
            // The rendered surface may reach past the measured block, so both axes are clipped.
            if (ty < 0 || ty >= bmp.height) continue;
            for (int x = 0; x < surf->w; ++x) {
                int tx = ox + x;
                if (tx < 0 || tx >= bmp.width) continue;
                // Rows are stepped by pitch, since a surface may pad them beyond four bytes a
                // pixel.
                uint8_t a = px[size_t(y) * size_t(surf->pitch) + size_t(x) * 4 + 3];
                uint8_t& dst = bmp.rgba[(size_t(ty) * size_t(bmp.width) + size_t(tx)) * 4 + 3];
                // With a small line spacing the rows overlap; taking the larger value keeps the
                // empty pixels of one line from erasing the strokes of the line above.
                dst = std::max(dst, a);
            }
        }
        SDL_UnlockSurface(surf);
        SDL_FreeSurface(surf);
    }
    return bmp;
}

TextBitmap BlurredCopy(const TextBitmap& src, int radius) {
    TextBitmap out;
    out.layout = src.layout;
    if (src.width <= 0 || src.height <= 0) return out;
    radius = std::max(0, radius);
    // Adds room for the blur on each side: 100 x 30 with a radius of 6 becomes 112 x 42. The
    // layout is copied unchanged and does not count this margin.
    int w = src.width + 2 * radius, h = src.height + 2 * radius;
    std::vector<float> a(size_t(w) * size_t(h), 0.f), tmp(a.size(), 0.f);
    for (int y = 0; y < src.height; ++y)
        for (int x = 0; x < src.width; ++x)
            a[size_t(y + radius) * size_t(w) + size_t(x + radius)] =
                src.rgba[(size_t(y) * size_t(src.width) + size_t(x)) * 4 + 3];
    // Two box passes per axis approximate a gaussian.
    auto box = [&](std::vector<float>& from, std::vector<float>& to, bool horizontal, int r) {
        int n = horizontal ? w : h, lanes = horizontal ? h : w;
        for (int lane = 0; lane < lanes; ++lane) {
            auto at = [&](int i) -> float& {
                return horizontal ? from[size_t(lane) * size_t(w) + size_t(i)] : from[size_t(i) * size_t(w) + size_t(lane)];
            };
            float sum = 0;
            // Starts with the window around pixel 0. Places outside the image count as 0 while the
            // divisor stays 2r + 1, so the coverage fades towards the border.
            for (int i = -r; i <= r; ++i) sum += (i >= 0 && i < n) ? at(i) : 0.f;
            for (int i = 0; i < n; ++i) {
                (horizontal ? to[size_t(lane) * size_t(w) + size_t(i)] : to[size_t(i) * size_t(w) + size_t(lane)]) =
                    sum / float(2 * r + 1);
                // Slides the window by one pixel, so the cost does not grow with r. With r = 3,
                // going from pixel 5 to 6 drops pixel 2 and adds pixel 9.
                int out = i - r, in = i + r + 1;
                if (out >= 0) sum -= at(out);
                if (in < n) sum += at(in);
            }
        }
    };
    // Two passes reach 2r pixels: a radius of 6 gives r = 3 and fills the margin of 6. The minimum
    // of 1 keeps a radius of 1 from blurring nothing.
    int r = std::max(1, radius / 2);
    if (radius > 0)
        for (int pass = 0; pass < 2; ++pass) {
            // Each direction needs a separate target, as the sliding sum still reads pixels
            // already passed. The second call brings the result back into a.
            box(a, tmp, true, r);
            box(tmp, a, false, r);
        }
    out.width = w;
    out.height = h;
    out.rgba.assign(size_t(w) * size_t(h) * 4, 255);
    // The running sums can drift slightly outside the range, and a float that does not fit must
    // not be converted to a byte.
    for (size_t i = 0; i < a.size(); ++i) out.rgba[i * 4 + 3] = uint8_t(std::clamp(a[i], 0.f, 255.f));
    return out;
}

// Steps back over continuation bytes to the start of the character before at. In "aé", where the
// second letter has two bytes, 3 gives 1 and 1 gives 0.
size_t Utf8Prev(std::string_view s, size_t at) {
    if (at == 0) return 0;
    size_t i = std::min(at, s.size()) - 1;
    while (i > 0 && (uint8_t(s[i]) & 0xC0) == 0x80) --i;
    return i;
}

// Moves on by at least one byte until the end, even in malformed text; the word cutting in
// BreakParagraph relies on that. In "aé", 0 gives 1 and 1 gives 3.
size_t Utf8Next(std::string_view s, size_t at) {
    if (at >= s.size()) return s.size();
    size_t i = at + 1;
    while (i < s.size() && (uint8_t(s[i]) & 0xC0) == 0x80) ++i;
    return i;
}

std::string Utf8Valid(std::string_view s) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto b0 = uint8_t(s[i]);
        // A length of 0 marks a byte that cannot start a character: a continuation byte, C0 and C1
        // (overlong forms only), or F5 and above.
        size_t len = b0 < 0x80 ? 1 : b0 >= 0xC2 && b0 <= 0xDF ? 2 : b0 >= 0xE0 && b0 <= 0xEF ? 3
                                                              : b0 >= 0xF0 && b0 <= 0xF4 ? 4 : 0;
        bool ok = len > 0 && i + len <= s.size();
        for (size_t k = 1; ok && k < len; ++k) ok = (uint8_t(s[i + k]) & 0xC0) == 0x80;
        // The range of the second byte is enough to tell these cases: ED A0 80 would be the
        // surrogate U+D800 and is refused.
        if (ok && len >= 3) {
            const auto b1 = uint8_t(s[i + 1]);
            // No overlong forms, no surrogates, nothing past U+10FFFF.
            if ((b0 == 0xE0 && b1 < 0xA0) || (b0 == 0xED && b1 > 0x9F) || (b0 == 0xF0 && b1 < 0x90) ||
                (b0 == 0xF4 && b1 > 0x8F))
                ok = false;
        }
        if (!ok) {
            out += kReplacement;
            // Skips one byte only, so that a good character right after it is kept. E2 82 followed
            // by A gives two replacement characters and then A.
            ++i;
            continue;
        }
        out.append(s.substr(i, len));
        i += len;
    }
    return out;
}

// Counts the bytes that are not continuation bytes, which equals the number of characters when the
// text is valid: 2 for the three bytes of "aé".
size_t Utf8Length(std::string_view s) {
    size_t n = 0;
    for (char c : s)
        if ((uint8_t(c) & 0xC0) != 0x80) ++n;
    return n;
}

// How many bytes to drop to delete the last character: 2 for "aé", 0 for an empty text.
size_t Utf8LastCharBytes(std::string_view s) { return s.size() - Utf8Prev(s, s.size()); }

}  // namespace present
