// An SVG text read into a small draw tree for the subset our own art uses: shapes
// (path, rect, circle, ellipse, line, polyline, polygon), groups, use, linear and
// radial gradients, clip paths, the fill and stroke properties, opacity and transforms.
// Everything is resolved while reading: inherited properties, references (use, url(#id),
// gradient href), arcs and quadratics turned into cubic curves, the shapes' geometric
// boxes. Anything outside the subset that could change the picture (an element or an
// attribute it does not know, a unit, a value it cannot read, broken XML) declines the
// whole document, with the reason, so the caller can draw it another way.
//
//   SvgDocument doc;
//   std::string why;
//   if (ReadSvgDocument(text, doc, why)) DrawSvgDocument(cairo, cr, doc, width, height);
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace present {

// An affine map as cairo keeps it: x' = xx x + xy y + x0, y' = yx x + yy y + y0.
struct SvgMatrix {
    double xx = 1, yx = 0, xy = 0, yy = 1, x0 = 0, y0 = 0;
    // The map that applies `inner` first, then this one.
    SvgMatrix Then(const SvgMatrix& inner) const;
    bool operator==(const SvgMatrix&) const = default;
};

struct SvgBox {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty = true;
    void Add(double x, double y);
};

// A path in user units, made only of moves, lines, cubic curves and closes.
struct SvgPath {
    enum class Op : uint8_t { Move, Line, Curve, Close };
    std::vector<Op> ops;
    std::vector<double> points;  // x, y pairs: one per Move and Line, three per Curve
    SvgBox box;                  // the geometric box (curves' extremes, not their controls)
};

struct SvgColour {
    float r = 0, g = 0, b = 0;
    bool operator==(const SvgColour&) const = default;
};

struct SvgPaint {
    enum class Kind : uint8_t { None, Colour, Gradient };
    Kind kind = Kind::None;
    SvgColour colour;
    int gradient = -1;  // into SvgDocument::gradients
};

struct SvgGradient {
    struct Stop {
        double offset = 0;
        SvgColour colour;
        float opacity = 1;
    };
    enum class Spread : uint8_t { Pad, Reflect, Repeat };
    bool radial = false;
    bool userSpace = false;  // userSpaceOnUse; else fractions of the shape's box
    SvgMatrix transform;     // gradientTransform
    Spread spread = Spread::Pad;
    double x1 = 0, y1 = 0, x2 = 1, y2 = 0;              // linear
    double cx = 0.5, cy = 0.5, r = 0.5, fx = 0.5, fy = 0.5;  // radial
    std::vector<Stop> stops;
};

// The fill and stroke properties a shape inherits from its groups.
struct SvgStyle {
    SvgPaint fill{SvgPaint::Kind::Colour}, stroke;
    float fillOpacity = 1, strokeOpacity = 1;
    bool evenOdd = false;      // fill-rule
    bool clipEvenOdd = false;  // clip-rule
    double strokeWidth = 1, miterLimit = 4;
    enum class Join : uint8_t { Miter, Round, Bevel } join = Join::Miter;
    enum class Cap : uint8_t { Butt, Round, Square } cap = Cap::Butt;
};

struct SvgShape {
    SvgPath path;
    SvgStyle style;
};

// The region a clip-path names: its shapes' paths, each with its transform within the
// clipPath element (the clipPath's own transform included).
struct SvgClip {
    struct Part {
        SvgMatrix transform;
        SvgPath path;
    };
    std::vector<Part> parts;
    bool evenOdd = false;  // the clip-rule cairo uses for the whole region (the last part's)
};

// A group (children) or a shape, in the coordinates of its parent after `transform`.
struct SvgNode {
    SvgMatrix transform;
    float opacity = 1;  // a group composited with this alpha
    int clip = -1;      // into SvgDocument::clips, applied in this node's coordinates
    bool isShape = false;
    SvgShape shape;
    std::vector<SvgNode> children;
};

struct SvgDocument {
    double width = 0, height = 0;    // the natural size: the viewBox's, else width and height
    double boxX = 0, boxY = 0;       // the viewBox's origin
    SvgNode root;
    std::vector<SvgGradient> gradients;
    std::vector<SvgClip> clips;
};

// Reads `text` into `out`; false, with the reason, when it declines the document.
bool ReadSvgDocument(std::string_view text, SvgDocument& out, std::string& reason);

}  // namespace present
