// Every piece of the game's art is read by our own SVG reader (none is left to librsvg)
// and draws as librsvg draws it: per pixel within antialiasing noise, and on average
// well under what a missing shape, a wrong colour, transform or gradient would cost.
// Small documents for each part of the reader (path commands, arcs, transforms,
// gradients, use, clips, opacity) are held to the same bounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/present/svg_document.h"
#include "platform/present/svg_raster.h"
#include "platform/present/texture_cache.h"

namespace present {
namespace {

// Reads the bytes unchanged, with no line-end conversion. A file that cannot be opened gives an
// empty text, which the reader then refuses, so the asset test fails instead of passing over it.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A straight ARGB pixel's channels premultiplied (what the eye sees over black), so a
// nearly transparent edge pixel's colour counts as little as it shows.
std::array<int, 4> Shown(uint32_t p) {
    const int a = int(p >> 24);
    // Whole-number scaling that rounds down: alpha 255 leaves a channel as it is, and alpha 10
    // turns white into 10. A white and a black pixel of alpha 10 thus differ by 10, not 255.
    const auto pre = [a](uint32_t c) { return int(c) * a / 255; };
    // Alpha comes first and is compared like a colour, so black on transparent still differs from
    // nothing at all.
    return {a, pre(p >> 16 & 0xFF), pre(p >> 8 & 0xFF), pre(p & 0xFF)};
}

// Both values are in channel steps from 0 to 255. The largest finds a small but strong fault, the
// mean a faint one spread over the picture.
struct Difference {
    int largest = 0;       // the largest channel difference of any pixel
    double mean = 0;       // channel differences averaged over all pixels
};

// Pairs pixels by index and takes the count from a, so b must have at least as many and the same
// row length; the caller asserts equal sizes first.
Difference Compare(const SvgRaster& a, const SvgRaster& b) {
    Difference d;
    const size_t n = a.argb.size();
    double sum = 0;
    for (size_t i = 0; i < n; ++i) {
        const auto x = Shown(a.argb[i]), y = Shown(b.argb[i]);
        int worst = 0;
        for (int c = 0; c < 4; ++c) {
            const int diff = std::abs(x[size_t(c)] - y[size_t(c)]);
            worst = std::max(worst, diff);
            sum += diff;
        }
        d.largest = std::max(d.largest, worst);
    }
    // Four channels per pixel: a 40 by 40 raster has 6400 values, so a mean of 0.3 allows a summed
    // difference of 1920. The lower bound of 1 gives an empty raster a mean of 0 and avoids
    // dividing by zero.
    d.mean = sum / double(4 * std::max<size_t>(1, n));
    return d;
}

// Ours against librsvg for one document at one scale.
void ExpectSameAsLibrsvg(const std::string& text, float scale, const std::string& where) {
    SvgRaster ours, theirs;
    std::string why;
    // Each side names its drawer. With the choice left open, a document that ours refuses could be
    // drawn by librsvg twice and compared with itself.
    ASSERT_TRUE(RasteriseSvg(text, scale, Trim::No, true, ours, why, SvgDrawer::Ours)) << where << ": " << why;
    ASSERT_TRUE(RasteriseSvg(text, scale, Trim::No, true, theirs, why, SvgDrawer::Librsvg)) << where << ": " << why;
    // Rasters of different shape would have unrelated pixels compared, so the sizes must agree
    // before Compare runs.
    ASSERT_EQ(ours.size, theirs.size) << where;
    ASSERT_EQ(ours.argb.size(), theirs.argb.size()) << where;
    const Difference d = Compare(ours, theirs);
    // Measured on the art: at most 6 and 0.17; a small missing dot alone is over 100.
    EXPECT_LE(d.largest, 12) << where;
    // Catches what the largest difference lets through: all channels off by 1 stay far below 12
    // but give a mean of 1. The reverse holds too, as one channel off by 200 among 6400 adds just
    // 0.03 to the mean.
    EXPECT_LE(d.mean, 0.3) << where;
}

// Declares the xlink namespace as well, which the xlink:href case needs. The box can be replaced,
// to test a viewBox that does not start at 0,0.
std::string Svg(const std::string& body, const char* box = "0 0 40 40") {
    return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" viewBox=")") +
           box + "\">" + body + "</svg>";
}

TEST(SvgFidelity, EachPartOfTheReaderDrawsAsLibrsvgDoes) {
    // The raw strings need the svg delimiter because the bodies contain a bracket followed by a
    // quote, as in skewX(10)", which would end a plain raw string.
    const std::pair<const char*, std::string> cases[] = {
        {"relative and implicit commands",
         Svg(R"svg(<path d="m5 5 l10 0 0 10 h-5 v-5 z M20 20 30 20 30 30 m2-15 10 0" fill="#f00" stroke="#00f" stroke-width="2"/>)svg")},
        {"smooth and quadratic curves",
         Svg(R"svg(<path d="M5 20 q5 -15 10 0 t10 0 T35 20 M5 35 c5-10 10-10 15 0 s10 10 15 0 S35 25 38 38" fill="none" stroke="#080" stroke-width="1.5"/>)svg")},
        {"arcs, compact flags, radii too small",
         Svg(R"svg(<path d="M10 20 a10 5 30 1 1 20 0 A8 8 0 0 0 10 20 z m15 10 a3 3 0 016 0 M2 2 A1 1 0 0 1 38 38" fill="#fa0" stroke="#000"/>)svg")},
        {"transforms",
         Svg(R"svg(<g transform="translate(20,20) rotate(30) scale(1.5,0.7) skewX(10)"><rect x="-8" y="-8" width="16" height="16" rx="3" fill="#0af"/></g><ellipse cx="10" cy="30" rx="6" ry="3" transform="matrix(1 0.2 -0.3 1 2 1) rotate(45 10 30)" fill="#a0f" stroke="#333"/>)svg")},
        {"gradients: units, href, transform, spread, focus",
         Svg(R"svg(<defs><linearGradient id="a" x2="100%"><stop offset="0" stop-color="#f00"/><stop offset="50%" stop-color="#0f0" stop-opacity="0.5"/><stop offset="0.3" stop-color="#00f"/></linearGradient><linearGradient id="b" href="#a" x1="0" x2="0" y2="1" gradientTransform="rotate(20)"/><radialGradient id="c" gradientUnits="userSpaceOnUse" cx="30" cy="30" r="6" fx="27" fy="28" spreadMethod="reflect"><stop offset="0" stop-color="#fff"/><stop offset="1" stop-color="#609"/></radialGradient></defs><rect x="2" y="2" width="16" height="16" fill="url(#a)"/><circle cx="30" cy="10" r="8" fill="url(#b)" stroke="url(#a)" stroke-width="2"/><rect x="20" y="20" width="18" height="18" fill="url(#c)"/><rect x="2" y="22" width="16" height="8" fill="url(#missing) #0a0"/>)svg")},
        {"use: inherited style, x and y, xlink:href",
         Svg(R"svg(<defs><path id="p" d="M0 0h10v10z"/><g id="q" stroke="#000"><circle r="4"/></g></defs><use href="#p" x="5" y="5" fill="#f0f"/><use xlink:href="#p" x="20" y="20" fill="#0f0" transform="scale(1.2)" opacity="0.6"/><use href="#q" x="30" y="8" fill="#fc0"/>)svg")},
        {"clip paths: several shapes, transformed, even-odd, on a group with opacity",
         Svg(R"svg(<defs><clipPath id="k" transform="translate(2,2)"><circle cx="12" cy="12" r="10"/><rect x="18" y="18" width="16" height="16" rx="4"/></clipPath><clipPath id="e" clip-rule="evenodd"><path d="M5 5h30v30h-30z M12 12h16v16h-16z"/></clipPath></defs><rect width="40" height="40" fill="#39f" clip-path="url(#k)"/><g clip-path="url(#e)" opacity="0.5"><rect width="40" height="40" fill="#f60"/><circle cx="20" cy="20" r="12" fill="#06f" stroke="#000"/></g><circle cx="34" cy="6" r="5" fill="#0c0" stroke="#060" stroke-width="2" opacity="0.6" clip-path="url(#k)"/>)svg")},
        {"opacity: groups, shapes with both paints, style",
         Svg(R"svg(<g opacity="0.5"><rect x="4" y="4" width="20" height="20" fill="#f00"/><rect x="14" y="14" width="20" height="20" fill="#00f"/></g><circle cx="30" cy="10" r="7" fill="#0f0" stroke="#000" stroke-width="3" opacity="0.7"/><rect x="4" y="28" width="10" height="8" style="fill:#123; stroke:#f80 ;stroke-width:3;fill-opacity:0.5" stroke-opacity=".9"/>)svg")},
        {"strokes: joins, caps, miter limit, lines",
         Svg(R"svg(<polyline points="4,4 20,10 4,16" fill="none" stroke="#000" stroke-width="3" stroke-miterlimit="2"/><polyline points="22,4 38,10 22,16" fill="none" stroke="#a00" stroke-width="3" stroke-linejoin="bevel" stroke-linecap="square"/><line x1="4" y1="24" x2="36" y2="30" stroke="#00a" stroke-width="4" stroke-linecap="round"/><polygon points="4 32 12 38 20 32" fill="#0a0" stroke="#050" stroke-linejoin="round"/>)svg")},
        {"fill rules and colour forms",
         Svg(R"svg(<path d="M2 2h36v36h-36z M8 8h24v24h-24z" fill-rule="evenodd" fill="rgb(200, 20, 120)"/><path d="M12 12h16v16h-16z M16 16h8v8h-8z" fill="#0AF"/><circle cx="20" cy="20" r="2" fill="white"/>)svg")},
        {"a viewBox away from the origin, another shape",
         Svg(R"svg(<rect x="-8" y="-8" width="20" height="10" fill="#f0a" rx="12" ry="2"/><circle cx="20" cy="10" r="6" fill="black"/>)svg", "-10 -10 40 30")},
        {"a transform that flattens a group, the rest still drawn",
         Svg(R"svg(<g transform="scale(0,1)"><rect width="10" height="10"/></g><rect x="5" y="5" width="20" height="20" fill="#c30" transform="matrix(1 0 0 1 2 2)"/>)svg")},
        {"no viewBox", R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="30px" height="20"><rect x="5" y="5" width="20" height="10" rx="3" fill="#963"/></svg>)svg"},
    };
    for (const auto& [what, text] : cases)
        for (const float scale : {1.f, 2.5f}) ExpectSameAsLibrsvg(text, scale, std::string(what) + " at " + std::to_string(scale));
}

// Two checks per asset: our reader must accept it, and its drawing must match. A refused asset
// ends the test at once, while a pixel difference is reported and the walk goes on.
TEST(SvgFidelity, EveryAssetIsOursAndDrawsAsLibrsvgDoes) {
    const std::filesystem::path root = TextureCache::AssetPath("");
    int checked = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        // Folders and other files are passed over; the match is exact, so ".SVG" would be skipped
        // too.
        if (entry.path().extension() != ".svg") continue;
        const std::string text = ReadText(entry.path());
        SvgDocument doc;
        std::string why;
        // Asked of the reader directly, so that a refusal is reported with the file and the
        // reader's own reason.
        ASSERT_TRUE(ReadSvgDocument(text, doc, why)) << entry.path() << ": " << why;
        // The small scale pushes thin strokes and gaps below one pixel, where coverage alone
        // decides the result.
        for (const float scale : {0.37f, 1.0f}) ExpectSameAsLibrsvg(text, scale, entry.path().string() + " at " + std::to_string(scale));
        ++checked;
    }
    // A wrong or nearly empty asset folder would otherwise pass, as the loop would have little or
    // nothing to check.
    EXPECT_GT(checked, 100);
}

}  // namespace
}  // namespace present
