// Rasterising one SVG document into a cairo surface, the visible box found,
// premultiplied ARGB turned into straight ARGB. Our own art is read by ReadSvgDocument
// and drawn with cairo alone; a document that reader declines is drawn by librsvg
// (with pango, GLib and the rest it brings), opened only then. cairo is opened at the
// first SVG that has to be drawn: a start whose art all comes from the disk cache
// never loads either.
#include "platform/present/svg_raster.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <mutex>
#include <optional>

#include "platform/present/shared_library.h"
#include "platform/present/svg_cairo.h"
#include "platform/present/svg_document.h"

namespace present {

namespace {

// The functions of librsvg and GLib used for the documents our reader declines.
struct SvgApi {
    decltype(&rsvg_handle_new_from_data) new_from_data = nullptr;
    decltype(&rsvg_handle_get_intrinsic_dimensions) get_intrinsic_dimensions = nullptr;
    decltype(&rsvg_handle_get_intrinsic_size_in_pixels) get_intrinsic_size_in_pixels = nullptr;
    decltype(&rsvg_handle_render_document) render_document = nullptr;
    decltype(&g_object_unref) object_unref = nullptr;
    decltype(&g_error_free) error_free = nullptr;
};

// Nothing, with the reason, when librsvg or one of its functions is missing.
const SvgApi* LoadSvgLibrary(std::string& why) {
    static SharedLibrary library("librsvg-2.so.2");
    static SvgApi api;
    static const bool ok = [] {
        bool all = true;
        all &= library.Bind(api.new_from_data, "rsvg_handle_new_from_data");
        all &= library.Bind(api.get_intrinsic_dimensions, "rsvg_handle_get_intrinsic_dimensions");
        all &= library.Bind(api.get_intrinsic_size_in_pixels, "rsvg_handle_get_intrinsic_size_in_pixels");
        all &= library.Bind(api.render_document, "rsvg_handle_render_document");
        all &= library.Bind(api.object_unref, "g_object_unref");
        all &= library.Bind(api.error_free, "g_error_free");
        return all;
    }();
    if (!ok) why = "cannot load the SVG library: " + library.error();
    return ok ? &api : nullptr;
}

struct Handle {
    const SvgApi& svg;
    RsvgHandle* handle = nullptr;
    ~Handle() {
        if (handle) svg.object_unref(handle);
    }
};

// A frame of `width` x `height` premultiplied pixels, cleared.
struct Surface {
    const CairoApi& cairo;
    cairo_surface_t* surface = nullptr;
    Surface(const CairoApi& c, int width, int height)
        : cairo(c), surface(c.image_surface_create(CAIRO_FORMAT_ARGB32, width, height)) {}
    ~Surface() {
        if (surface) cairo.surface_destroy(surface);
    }
    bool ok() const { return cairo.surface_status(surface) == CAIRO_STATUS_SUCCESS; }
    void Extract(int width, int height, Trim trim, SvgRaster& out) const;
};

std::string TakeError(const SvgApi& svg, GError* error, const char* fallback) {
    std::string reason = error && error->message ? error->message : fallback;
    if (error) svg.error_free(error);
    while (!reason.empty() && std::isspace(static_cast<unsigned char>(reason.back()))) reason.pop_back();
    return reason;
}

std::optional<Vector2> NaturalSize(const SvgApi& svg, RsvgHandle* handle) {
    gboolean hasW = false, hasH = false, hasBox = false;
    RsvgLength w{}, h{};
    RsvgRectangle box{};
    svg.get_intrinsic_dimensions(handle, &hasW, &w, &hasH, &h, &hasBox, &box);
    if (hasBox && box.width > 0 && box.height > 0) return Vector2{float(box.width), float(box.height)};
    gdouble pw = 0, ph = 0;
    if (svg.get_intrinsic_size_in_pixels(handle, &pw, &ph) && pw > 0 && ph > 0) return Vector2{float(pw), float(ph)};
    return std::nullopt;
}

// The box around the pixels with any alpha, one pixel wider on each side (inside the
// image), as x0, y0, x1, y1 (exclusive ends); a fully transparent image keeps one pixel.
std::array<int, 4> VisibleBox(const unsigned char* data, int stride, int width, int height) {
    int x0 = width, y0 = height, x1 = 0, y1 = 0;
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        int first = 0;
        while (first < width && (row[first] >> 24) == 0) ++first;
        if (first == width) continue;
        int last = width - 1;
        while ((row[last] >> 24) == 0) --last;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last + 1);
        y0 = std::min(y0, y);
        y1 = y + 1;
    }
    if (x1 == 0) return {0, 0, 1, 1};
    return {std::max(0, x0 - 1), std::max(0, y0 - 1), std::min(width, x1 + 1), std::min(height, y1 + 1)};
}

uint32_t Straight(uint32_t p) {
    const uint32_t a = p >> 24;
    if (a == 255) return p;  // most pixels of most art: nothing to divide
    if (a == 0) return 0;
    auto un = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    return a << 24 | un(p >> 16 & 0xFF) << 16 | un(p >> 8 & 0xFF) << 8 | un(p & 0xFF);
}

// The kept box of a premultiplied frame, as straight ARGB.
void Extract(const unsigned char* data, int stride, int width, int height, Trim trim, SvgRaster& out) {
    const std::array<int, 4> box =
        trim == Trim::Yes ? VisibleBox(data, stride, width, height) : std::array<int, 4>{0, 0, width, height};
    out.width = box[2] - box[0];
    out.height = box[3] - box[1];
    out.textureRect = {float(box[0]) / float(width), float(box[1]) / float(height), float(out.width) / float(width),
                       float(out.height) / float(height)};
    out.argb.resize(size_t(out.width) * size_t(out.height));
    uint32_t* px = out.argb.data();
    for (int y = box[1]; y < box[3]; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
        for (int x = box[0]; x < box[2]; ++x) *px++ = Straight(row[x]);
    }
}

void Surface::Extract(int width, int height, Trim trim, SvgRaster& out) const {
    cairo.surface_flush(surface);
    present::Extract(cairo.image_surface_get_data(surface), cairo.image_surface_get_stride(surface), width, height,
                     trim, out);
}

void SetFrame(Vector2 size, float scale, SvgRaster& out) {
    out.size = size;
    out.frameWidth = SvgFramePixels(size.x, scale);
    out.frameHeight = SvgFramePixels(size.y, scale);
    out.width = out.frameWidth;
    out.height = out.frameHeight;
    out.textureRect = {0, 0, 1, 1};
    out.argb.clear();
}

// Sets `out`'s frame from the natural `size`; with `pixels`, draws it into a clear
// frame with draw(cairo, cr, width, height) (false, with the reason, on a failure) and
// keeps its box as straight ARGB.
template <class Draw>
bool Rasterise(Vector2 size, float scale, Trim trim, bool pixels, SvgRaster& out, std::string& reason, Draw&& draw) {
    SetFrame(size, scale, out);
    if (!pixels) return true;
    const CairoApi* cairo = LoadCairo(reason);
    if (!cairo) return false;
    const int width = out.frameWidth, height = out.frameHeight;
    Surface surface(*cairo, width, height);
    if (!surface.ok()) {
        reason = "cannot make a raster surface";
        return false;
    }
    cairo_t* cr = cairo->create(surface.surface);
    const bool ok = draw(*cairo, cr, width, height);
    cairo->destroy(cr);
    if (!ok) return false;
    surface.Extract(width, height, trim, out);
    return true;
}

bool DrawnByLibrsvg(std::string_view svg, float scale, Trim trim, bool pixels, SvgRaster& out, std::string& reason) {
    const SvgApi* api = LoadSvgLibrary(reason);
    if (!api) return false;
    const SvgApi& lib = *api;
    Handle svgHandle{lib};
    GError* error = nullptr;
    svgHandle.handle = lib.new_from_data(reinterpret_cast<const guint8*>(svg.data()), gsize(svg.size()), &error);
    if (!svgHandle.handle) {
        reason = TakeError(lib, error, "not an SVG");
        return false;
    }
    std::optional<Vector2> size = NaturalSize(lib, svgHandle.handle);
    if (!size) {
        reason = "the SVG has no size (no viewBox, width or height)";
        return false;
    }
    return Rasterise(*size, scale, trim, pixels, out, reason, [&](const CairoApi&, cairo_t* cr, int width, int height) {
        const RsvgRectangle viewport{0, 0, double(width), double(height)};
        if (lib.render_document(svgHandle.handle, cr, &viewport, &error)) return true;
        reason = TakeError(lib, error, "render failed");
        return false;
    });
}

bool DrawnByUs(const SvgDocument& doc, float scale, Trim trim, bool pixels, SvgRaster& out, std::string& reason) {
    return Rasterise({float(doc.width), float(doc.height)}, scale, trim, pixels, out, reason,
                     [&](const CairoApi& cairo, cairo_t* cr, int width, int height) {
                         DrawSvgDocument(cairo, cr, doc, width, height);
                         return true;
                     });
}

}  // namespace

void PreloadSvgLibrary() {
    static std::once_flag once;
    std::call_once(once, [] {
        OpenBeside([] {
            std::string why;
            LoadCairo(why);  // a failure is said again by the first RasteriseSvg
        });
    });
}

int SvgFramePixels(float natural, float scale) {
    return std::max(1, int(std::lround(natural * (scale > 0 ? scale : 1.f))));
}

bool RasteriseSvg(std::string_view svg, float scale, Trim trim, bool pixels, SvgRaster& out, std::string& reason,
                  SvgDrawer drawer) {
    if (drawer != SvgDrawer::Librsvg) {
        SvgDocument doc;
        std::string declined;
        if (ReadSvgDocument(svg, doc, declined)) return DrawnByUs(doc, scale, trim, pixels, out, reason);
        if (drawer == SvgDrawer::Ours) {
            reason = declined;
            return false;
        }
    }
    return DrawnByLibrsvg(svg, scale, trim, pixels, out, reason);
}

}  // namespace present
