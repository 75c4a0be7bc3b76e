/*
 * Loads the cairo functions at run time and paints a parsed SvgDocument through them.
 * DrawSvgDocument fits the viewBox to the surface and hands the root to a Painter, which walks the
 * node tree recursively: a visible node saves the cairo state, applies its transform and clip,
 * draws its path or its children, and restores. Opacity goes straight into a single paint where
 * that is enough and through a temporary group where it is not. The context and its current path
 * are shared by these steps, so each one starts a new path and leaves none behind.
 */
#include "platform/present/svg_cairo.h"

#include <algorithm>
#include <cmath>

#include "platform/present/shared_library.h"

namespace present {

// The library, the table and the result are function statics: the first call loads, later calls
// return the same outcome, and the returned pointer stays valid while the process runs. `why` is
// written on every failing call and left alone on success.
const CairoApi* LoadCairo(std::string& why) {
    static SharedLibrary library("libcairo.so.2");
    static CairoApi api;
    static const bool ok = [] {
        bool all = true;
// The results are joined with &= and not with &&, so a missing function does not stop the look-ups
// after it. api.move_to, for instance, is filled from "cairo_move_to".
#define MAKEOVER_BIND_CAIRO(name) all &= library.Bind(api.name, "cairo_" #name)
        MAKEOVER_BIND_CAIRO(image_surface_create);
        MAKEOVER_BIND_CAIRO(surface_status);
        MAKEOVER_BIND_CAIRO(surface_flush);
        MAKEOVER_BIND_CAIRO(image_surface_get_data);
        MAKEOVER_BIND_CAIRO(image_surface_get_stride);
        MAKEOVER_BIND_CAIRO(surface_destroy);
        MAKEOVER_BIND_CAIRO(create);
        MAKEOVER_BIND_CAIRO(destroy);
        MAKEOVER_BIND_CAIRO(save);
        MAKEOVER_BIND_CAIRO(restore);
        MAKEOVER_BIND_CAIRO(transform);
        MAKEOVER_BIND_CAIRO(get_matrix);
        MAKEOVER_BIND_CAIRO(set_matrix);
        MAKEOVER_BIND_CAIRO(identity_matrix);
        MAKEOVER_BIND_CAIRO(new_path);
        MAKEOVER_BIND_CAIRO(move_to);
        MAKEOVER_BIND_CAIRO(line_to);
        MAKEOVER_BIND_CAIRO(curve_to);
        MAKEOVER_BIND_CAIRO(close_path);
        MAKEOVER_BIND_CAIRO(rectangle);
        MAKEOVER_BIND_CAIRO(set_fill_rule);
        MAKEOVER_BIND_CAIRO(set_line_width);
        MAKEOVER_BIND_CAIRO(set_line_join);
        MAKEOVER_BIND_CAIRO(set_line_cap);
        MAKEOVER_BIND_CAIRO(set_miter_limit);
        MAKEOVER_BIND_CAIRO(set_source_rgba);
        MAKEOVER_BIND_CAIRO(set_source);
        MAKEOVER_BIND_CAIRO(fill_preserve);
        MAKEOVER_BIND_CAIRO(fill);
        MAKEOVER_BIND_CAIRO(stroke);
        MAKEOVER_BIND_CAIRO(clip);
        MAKEOVER_BIND_CAIRO(push_group);
        MAKEOVER_BIND_CAIRO(pop_group_to_source);
        MAKEOVER_BIND_CAIRO(paint_with_alpha);
        MAKEOVER_BIND_CAIRO(pattern_create_linear);
        MAKEOVER_BIND_CAIRO(pattern_create_radial);
        MAKEOVER_BIND_CAIRO(pattern_add_color_stop_rgba);
        MAKEOVER_BIND_CAIRO(pattern_set_matrix);
        MAKEOVER_BIND_CAIRO(pattern_set_extend);
        MAKEOVER_BIND_CAIRO(pattern_destroy);
        MAKEOVER_BIND_CAIRO(matrix_invert);
#undef MAKEOVER_BIND_CAIRO
        return all;
    }();
    if (!ok) why = "cannot load cairo: " + library.error();
    return ok ? &api : nullptr;
}

namespace {

// The determinant is the factor by which areas grow. A scale of 0.001 both ways gives about 1e-6
// and passes; 1e-7 both ways gives about 1e-14 and counts as flat. NaN and infinity fail the
// finite test.
bool Invertible(const SvgMatrix& m) {
    const double det = m.xx * m.yy - m.xy * m.yx;
    return std::isfinite(det) && std::abs(det) > 1e-12;
}

cairo_matrix_t ToCairo(const SvgMatrix& m) { return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0}; }
SvgMatrix FromCairo(const cairo_matrix_t& m) { return {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0}; }

// The device box of what a shape may paint under `m`: its box widened by its stroke
// (miters and square caps included).
void ShapeBounds(const SvgShape& s, const SvgMatrix& m, SvgBox& out) {
    double pad = 0;
    // Half the stroke lies outside the path, and a miter can reach miterLimit times that half:
    // width 2 with limit 4 pads by 4. The floor of 1.5 covers the corner of a square cap, about
    // 1.41 half widths away.
    if (s.style.stroke.kind != SvgPaint::Kind::None)
        pad = s.style.strokeWidth / 2 * (s.style.join == SvgStyle::Join::Miter ? std::max(s.style.miterLimit, 1.5) : 1.5);
    const SvgBox& b = s.path.box;
    const double xs[2] = {b.x0 - pad, b.x1 + pad}, ys[2] = {b.y0 - pad, b.y1 + pad};
    for (double x : xs)
        for (double y : ys) out.Add(m.xx * x + m.xy * y + m.x0, m.yx * x + m.yy * y + m.y0);
}

// The same for a node under its parent's `parent`.
void Bounds(const SvgNode& node, const SvgMatrix& parent, SvgBox& out) {
    // Clips and opacity are not looked at, so the box can be larger than what finally shows.
    const SvgMatrix m = parent.Then(node.transform);
    if (node.isShape) {
        ShapeBounds(node.shape, m, out);
        return;
    }
    for (const SvgNode& child : node.children) Bounds(child, m, out);
}

class Painter {
public:
    Painter(const CairoApi& api, cairo_t* cr) : c_(api), cr_(cr) {}

    void Node(const SvgNode& node, const SvgDocument& doc) {
        // A transform that flattens the node shows nothing (and would leave cairo in an
        // error state that stops the rest of the document).
        if (node.opacity <= 0 || !Invertible(node.transform)) return;
        c_.save(cr_);
        const cairo_matrix_t m = ToCairo(node.transform);
        c_.transform(cr_, &m);
        const bool fills = node.isShape && node.shape.style.fill.kind != SvgPaint::Kind::None;
        const bool strokes = node.isShape && Strokes(node.shape.style);
        // A shape with one paint takes the opacity into that paint; anything else is
        // drawn as a group and composited with it.
        const bool group = node.opacity < 1 && (!node.isShape || (fills && strokes));
        // A group's content is drawn unclipped and its composite clipped: cairo would
        // clip both, and an edge pixel would take its coverage twice.
        if (group) {
            LimitTo(node);
            c_.push_group(cr_);
        } else if (node.clip >= 0) {
            Clip(doc.clips[size_t(node.clip)]);
        }
        // Inside a group the content is painted at full strength and the opacity is applied once,
        // at the composite. Two overlapping children of a node at 0.5 therefore do not show
        // through each other.
        const float alpha = group ? 1.f : node.opacity;
        if (node.isShape) {
            Shape(node.shape, doc, alpha);
        } else {
            for (const SvgNode& child : node.children) Node(child, doc);
        }
        if (group) {
            // The pop comes before the clip because it also brings back the state saved by
            // push_group: a clip set earlier would act inside the group and be gone afterwards.
            c_.pop_group_to_source(cr_);
            if (node.clip >= 0) Clip(doc.clips[size_t(node.clip)]);
            c_.paint_with_alpha(cr_, node.opacity);
        }
        c_.restore(cr_);
    }

private:
    const CairoApi& c_;
    cairo_t* cr_;

    static bool Strokes(const SvgStyle& s) { return s.stroke.kind != SvgPaint::Kind::None && s.strokeWidth > 0; }

    void Path(const SvgPath& path) {
        // `p` moves on by as many doubles as the operation owns (2, 2, 6 or 0), so the points must
        // match the operations exactly, in the same order.
        const double* p = path.points.data();
        for (SvgPath::Op op : path.ops) {
            switch (op) {
                case SvgPath::Op::Move:
                    c_.move_to(cr_, p[0], p[1]);
                    p += 2;
                    break;
                case SvgPath::Op::Line:
                    c_.line_to(cr_, p[0], p[1]);
                    p += 2;
                    break;
                case SvgPath::Op::Curve:
                    c_.curve_to(cr_, p[0], p[1], p[2], p[3], p[4], p[5]);
                    p += 6;
                    break;
                case SvgPath::Op::Close:
                    c_.close_path(cr_);
                    break;
            }
        }
    }

    void Clip(const SvgClip& clip) {
        // The parts are gathered into one path and clipped once; a clip call for each part would
        // leave only their intersection. With no usable part the path is empty and the clip hides
        // everything.
        c_.new_path(cr_);
        for (const SvgClip::Part& part : clip.parts) {
            if (!Invertible(part.transform)) continue;
            c_.save(cr_);
            const cairo_matrix_t m = ToCairo(part.transform);
            c_.transform(cr_, &m);
            Path(part.path);
            c_.restore(cr_);  // the path stays: cairo keeps it in device space
        }
        c_.set_fill_rule(cr_, clip.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
        c_.clip(cr_);
    }

    // Clips to the whole pixels `node` may paint, so the group cairo makes for it is no
    // larger than that (a group is as large as the clip).
    void LimitTo(const SvgNode& node) {
        cairo_matrix_t ctm;  // `node`'s own transform included
        c_.get_matrix(cr_, &ctm);
        const SvgMatrix at = FromCairo(ctm);
        SvgBox box;
        if (node.isShape) {
            ShapeBounds(node.shape, at, box);
        } else {
            for (const SvgNode& child : node.children) Bounds(child, at, box);
        }
        if (box.empty) return;
        // Beyond the rounding to whole pixels there is one more pixel on each side for soft edges:
        // 10.3 to 20.2 becomes 9 to 22.
        const double x0 = std::floor(box.x0) - 1, y0 = std::floor(box.y0) - 1;
        const double x1 = std::ceil(box.x1) + 1, y1 = std::ceil(box.y1) + 1;
        // The box is in device pixels, so the rectangle is laid down under the identity matrix.
        // The node's matrix is put back afterwards for the drawing that follows.
        c_.identity_matrix(cr_);
        c_.new_path(cr_);
        c_.rectangle(cr_, x0, y0, x1 - x0, y1 - y0);
        c_.clip(cr_);
        c_.set_matrix(cr_, &ctm);
    }

    // Sets the source to `paint` at `alpha`; false when it paints nothing.
    bool Source(const SvgPaint& paint, const SvgBox& box, float alpha, const SvgDocument& doc) {
        if (paint.kind == SvgPaint::Kind::Colour) {
            c_.set_source_rgba(cr_, paint.colour.r, paint.colour.g, paint.colour.b, alpha);
            return true;
        }
        if (paint.kind != SvgPaint::Kind::Gradient) return false;
        const SvgGradient& g = doc.gradients[size_t(paint.gradient)];
        if (g.stops.empty()) return false;
        const auto solid = [&](const SvgGradient::Stop& s) {
            c_.set_source_rgba(cr_, s.colour.r, s.colour.g, s.colour.b, s.opacity * alpha);
            return true;
        };
        if (g.stops.size() == 1 || (g.radial && g.r <= 0)) return solid(g.stops.back());
        SvgMatrix m = g.transform;
        if (!g.userSpace) {
            // The gradient's coordinates are fractions of the shape's box, so the box becomes the
            // unit square. For a box from (10, 20) to (110, 70) the point (0.5, 0.5) lands on (60,
            // 45). A flat box, such as that of a horizontal line, gives no paint.
            const double w = box.x1 - box.x0, h = box.y1 - box.y0;
            if (box.empty || w <= 0 || h <= 0) return false;
            m = SvgMatrix{w, 0, 0, h, box.x0, box.y0}.Then(g.transform);
        }
        cairo_matrix_t pm = ToCairo(m);
        // cairo wants the map from user space to the gradient's space, the reverse of what `m`
        // holds.
        if (c_.matrix_invert(&pm) != CAIRO_STATUS_SUCCESS) return false;
        cairo_pattern_t* pattern;
        if (g.radial) {
            // A focus outside the circle is moved onto it.
            double fx = g.fx, fy = g.fy;
            const double dx = fx - g.cx, dy = fy - g.cy, d = std::sqrt(dx * dx + dy * dy);
            // The radius is above zero here, so `d` is too and the division is defined. With
            // centre (0, 0), radius 5 and focus (10, 0), the focus becomes (5, 0).
            if (d > g.r) {
                fx = g.cx + dx * g.r / d;
                fy = g.cy + dy * g.r / d;
            }
            pattern = c_.pattern_create_radial(fx, fy, 0, g.cx, g.cy, g.r);
        } else {
            pattern = c_.pattern_create_linear(g.x1, g.y1, g.x2, g.y2);
        }
        for (const SvgGradient::Stop& s : g.stops)
            c_.pattern_add_color_stop_rgba(pattern, s.offset, s.colour.r, s.colour.g, s.colour.b, s.opacity * alpha);
        c_.pattern_set_extend(pattern, g.spread == SvgGradient::Spread::Reflect  ? CAIRO_EXTEND_REFLECT
                                       : g.spread == SvgGradient::Spread::Repeat ? CAIRO_EXTEND_REPEAT
                                                                                 : CAIRO_EXTEND_PAD);
        c_.pattern_set_matrix(pattern, &pm);
        c_.set_source(cr_, pattern);
        c_.pattern_destroy(pattern);
        return true;
    }

    void Shape(const SvgShape& shape, const SvgDocument& doc, float alpha) {
        const SvgStyle& s = shape.style;
        const bool strokes = Strokes(s);
        c_.new_path(cr_);
        Path(shape.path);
        if (Source(s.fill, shape.path.box, s.fillOpacity * alpha, doc)) {
            c_.set_fill_rule(cr_, s.evenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
            // The stroke still needs the path, and a plain fill would consume it.
            if (strokes) {
                c_.fill_preserve(cr_);
            } else {
                c_.fill(cr_);
            }
        }
        if (!strokes || !Source(s.stroke, shape.path.box, s.strokeOpacity * alpha, doc)) {
            // Drops the path in case no fill has consumed it, so the next drawing starts without
            // it.
            c_.new_path(cr_);
            return;
        }
        c_.set_line_width(cr_, s.strokeWidth);
        c_.set_miter_limit(cr_, s.miterLimit);
        c_.set_line_join(cr_, s.join == SvgStyle::Join::Round   ? CAIRO_LINE_JOIN_ROUND
                              : s.join == SvgStyle::Join::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                                : CAIRO_LINE_JOIN_MITER);
        c_.set_line_cap(cr_, s.cap == SvgStyle::Cap::Round    ? CAIRO_LINE_CAP_ROUND
                             : s.cap == SvgStyle::Cap::Square ? CAIRO_LINE_CAP_SQUARE
                                                              : CAIRO_LINE_CAP_BUTT);
        c_.stroke(cr_);
    }
};

}  // namespace

void DrawSvgDocument(const CairoApi& cairo, cairo_t* cr, const SvgDocument& doc, int width, int height) {
    // The smaller scale wins and the spare room is split. A 50 x 50 viewBox at origin 0 on a 200 x
    // 100 surface takes scale 2 and shifts right by (200 - 100) / 2 = 50. The document's width and
    // height must be above zero. `cr` keeps this transform after the call.
    const double s = std::min(double(width) / doc.width, double(height) / doc.height);
    const SvgMatrix fit{s, 0, 0, s, (width - doc.width * s) / 2 - doc.boxX * s, (height - doc.height * s) / 2 - doc.boxY * s};
    const cairo_matrix_t m = ToCairo(fit);
    cairo.transform(cr, &m);
    Painter(cairo, cr).Node(doc.root, doc);
}

}  // namespace present
