/*
 * Turns SVG text into an SvgDocument: a tree of nodes whose shapes carry resolved styles, plus
 * lists of gradients and clips that are named by index. ParseXml first lists the elements in
 * document order; a Reader then classifies them, records their ids, takes the size and builds the
 * tree from the root. Gradients and clips are converted when an element first refers to them and
 * are reused afterwards. Names and values stay views into the input, which must live until the
 * read ends. An unknown drawing element or attribute fails the whole read with a reason.
 */
#include "platform/present/svg_document.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <unordered_map>

namespace present {

// The result applies `b` first and this matrix second. With this as scale 2 and `b` as a shift by
// (5, 0), x0 becomes 2 * 5 = 10, so the shift is scaled too. Swapping the operands changes the
// picture: callers write parent.Then(child).
SvgMatrix SvgMatrix::Then(const SvgMatrix& b) const {
    return {xx * b.xx + xy * b.yx, yx * b.xx + yy * b.yx, xx * b.xy + xy * b.yy,
            yx * b.xy + yy * b.yy, xx * b.x0 + xy * b.y0 + x0, yx * b.x0 + yy * b.y0 + y0};
}

void SvgBox::Add(double x, double y) {
    // The first point sets both corners instead of widening them; otherwise the initial corner
    // values would count as part of the box.
    if (empty) {
        x0 = x1 = x;
        y0 = y1 = y;
        empty = false;
        return;
    }
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
}

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kMaxDepth = 200;        // nesting of groups and uses
constexpr size_t kMaxNodes = 200000;  // what uses may multiply a document into

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// ---- XML: elements with their attributes, nothing else kept -------------------------

struct Attr {
    std::string_view name, value;
};

// Elements refer to each other by index into the one vector that ParseXml fills, because pointers
// would break when it grows. A parent has a lower index than its children, and a parent of -1
// marks the root.
struct Element {
    std::string_view name;
    std::vector<Attr> attrs;
    std::vector<int> children;
    int parent = -1;
    std::optional<std::string_view> Get(std::string_view key) const {
        for (const Attr& a : attrs)
            if (a.name == key) return a.value;
        return std::nullopt;
    }
};

bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == ':' || c == '-' || c == '_' || c == '.';
}

// The elements of `text` (the first is the root), or false with the reason.
bool ParseXml(std::string_view text, std::vector<Element>& out, std::string& reason) {
    // The stack of elements whose end tag has not come yet; its top is the parent of the next
    // element.
    std::vector<int> open;
    size_t i = 0;
    const auto fail = [&](const std::string& what) {
        reason = "broken XML at byte " + std::to_string(i) + ": " + what;
        return false;
    };
    // Each round jumps to the next '<', so text between tags is dropped unread. `i` stays at the
    // tag's start while the tag is read, which is the byte an error message names, and moves on
    // only when the tag is complete.
    while (true) {
        const size_t lt = text.find('<', i);
        if (lt == std::string_view::npos) break;
        i = lt;
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("<?")) {
            const size_t end = text.find("?>", i);
            if (end == std::string_view::npos) return fail("unterminated <?");
            i = end + 2;
            continue;
        }
        if (rest.starts_with("<!--")) {
            const size_t end = text.find("-->", i + 4);
            if (end == std::string_view::npos) return fail("unterminated comment");
            i = end + 3;
            continue;
        }
        if (rest.starts_with("<!")) {
            reason = "a DOCTYPE or CDATA section is not read";
            return false;
        }
        if (rest.starts_with("</")) {
            size_t j = i + 2;
            while (j < text.size() && IsNameChar(text[j])) ++j;
            const std::string_view name = text.substr(i + 2, j - i - 2);
            while (j < text.size() && IsSpace(text[j])) ++j;
            if (j >= text.size() || text[j] != '>') return fail("unterminated </" + std::string(name));
            // An end tag must match the innermost open element by name: closing g while a path
            // inside it is still open fails here.
            if (open.empty() || out[size_t(open.back())].name != name)
                return fail("</" + std::string(name) + "> closes nothing open");
            open.pop_back();
            i = j + 1;
            continue;
        }
        // Once `out` holds something and `open` is empty again, the root has ended, and another
        // element would have no parent.
        if (!open.empty() || out.empty()) {
            // an element: its name, its attributes, then > or />
        } else {
            return fail("a second root element");
        }
        size_t j = i + 1;
        while (j < text.size() && IsNameChar(text[j])) ++j;
        if (j == i + 1) return fail("'<' without an element name");
        Element e;
        e.name = text.substr(i + 1, j - i - 1);
        e.parent = open.empty() ? -1 : open.back();
        bool closed = false;
        while (true) {
            // Marks where the last name or value ended, so that an attribute following without a
            // space is noticed: a="1"b="2" is refused.
            const size_t before = j;
            while (j < text.size() && IsSpace(text[j])) ++j;
            if (j >= text.size()) return fail("unterminated <" + std::string(e.name));
            if (text[j] == '>') {
                ++j;
                break;
            }
            if (text.substr(j, 2) == "/>") {
                j += 2;
                closed = true;
                break;
            }
            if (j == before) return fail("no space before an attribute of <" + std::string(e.name) + ">");
            const size_t nameStart = j;
            while (j < text.size() && IsNameChar(text[j])) ++j;
            const std::string_view name = text.substr(nameStart, j - nameStart);
            while (j < text.size() && IsSpace(text[j])) ++j;
            if (name.empty() || j >= text.size() || text[j] != '=')
                return fail("an attribute without a value in <" + std::string(e.name) + ">");
            ++j;
            while (j < text.size() && IsSpace(text[j])) ++j;
            if (j >= text.size() || (text[j] != '"' && text[j] != '\'')) return fail("an unquoted attribute value");
            // The value ends at the same kind of quote that opened it, so the other kind may
            // appear inside.
            const char quote = text[j++];
            const size_t end = text.find(quote, j);
            if (end == std::string_view::npos) return fail("an unterminated attribute value");
            const std::string_view value = text.substr(j, end - j);
            // Values are kept as views into the text, which leaves no place for a decoded entity,
            // so the document is refused instead.
            if (value.find('&') != std::string_view::npos || value.find('<') != std::string_view::npos) {
                reason = "a character reference in an attribute is not read";
                return false;
            }
            e.attrs.push_back({name, value});
            j = end + 1;
        }
        // The element's index is its place after the push below, so the parent can be told of it
        // first. A self-closed element does not go on the stack and so gets no children.
        const int index = int(out.size());
        if (e.parent >= 0) out[size_t(e.parent)].children.push_back(index);
        out.push_back(std::move(e));
        if (!closed) open.push_back(index);
        i = j;
    }
    if (out.empty()) {
        reason = "no element: not an SVG";
        return false;
    }
    if (!open.empty()) {
        reason = "broken XML: <" + std::string(out[size_t(open.back())].name) + "> is not closed";
        return false;
    }
    return true;
}

// ---- values --------------------------------------------------------------------------

// One number at the front of `s` (after spaces and one comma), moving past it.
std::optional<double> Number(std::string_view& s) {
    // Numbers may run together, as path data allows: "10-5" reads as 10 and leaves "-5", and
    // "1.5.5" reads as 1.5 and leaves ".5". Only one comma is skipped, so "1,,2" gives no second
    // number. `s` moves only on success.
    size_t i = 0;
    while (i < s.size() && IsSpace(s[i])) ++i;
    if (i < s.size() && s[i] == ',') ++i;
    while (i < s.size() && IsSpace(s[i])) ++i;
    // from_chars does not take a leading plus sign, so it is stepped over here.
    if (i < s.size() && s[i] == '+') ++i;
    double v = 0;
    const char* first = s.data() + i;
    const auto [end, ec] = std::from_chars(first, s.data() + s.size(), v);
    // An overflowing number comes back with an error code, while the words inf and nan parse as
    // values, hence the finite test.
    if (ec != std::errc{} || end == first || !std::isfinite(v)) return std::nullopt;
    s.remove_prefix(size_t(end - s.data()));
    return v;
}

std::optional<double> WholeNumber(std::string_view s) {
    // "Whole" means that the text is one number and nothing more: 0.5 is accepted, "0.5 1" and
    // "50%" are not.
    std::optional<double> v = Number(s);
    if (!v || !Trimmed(s).empty()) return std::nullopt;
    return v;
}

// A length in user units: a number, alone or in "px".
std::optional<double> Length(std::string_view s) {
    std::optional<double> v = Number(s);
    if (!v) return std::nullopt;
    // "12px" and "12 px" both give 12; other units and percentages, such as "12pt" or "50%", give
    // nothing.
    s = Trimmed(s);
    if (s == "px") s = {};
    if (!s.empty()) return std::nullopt;
    return v;
}

// A number or a percentage (as a fraction), for gradient coordinates and stop offsets.
std::optional<double> Fraction(std::string_view s, bool& percent) {
    std::optional<double> v = Number(s);
    if (!v) return std::nullopt;
    s = Trimmed(s);
    // `percent` is written once a number has been read, so a caller can refuse percentages where
    // they do not fit. "25%" gives 0.25, while a bare "25" gives 25.
    percent = s == "%";
    if (percent) return *v / 100;
    if (!s.empty()) return std::nullopt;
    return v;
}

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<SvgColour> Colour(std::string_view s) {
    s = Trimmed(s);
    if (s.starts_with('#') && (s.size() == 4 || s.size() == 7)) {
        int v[6];
        for (size_t k = 1; k < s.size(); ++k)
            if ((v[k - 1] = Hex(s[k])) < 0) return std::nullopt;
        // A short digit is doubled by the factor 17: a is 10, and 10 * 17 = 170 is 0xAA. The long
        // form joins two digits, so 80 gives 8 * 16 + 0 = 128.
        const auto channel = [&](int k) {
            return float(s.size() == 4 ? v[k] * 17 : v[2 * k] * 16 + v[2 * k + 1]) / 255.f;
        };
        return SvgColour{channel(0), channel(1), channel(2)};
    }
    if (s.starts_with("rgb(") && s.ends_with(')')) {
        std::string_view in = s.substr(4, s.size() - 5);
        float c[3];
        for (float& ch : c) {
            std::optional<double> n = Number(in);
            // Channels must be integers, and values outside 0 to 255 are clamped, so 300 becomes
            // 1.0. Percentages fail, because the sign is left over after the number.
            if (!n || *n != std::floor(*n)) return std::nullopt;
            ch = float(std::clamp(*n, 0.0, 255.0) / 255);
        }
        if (!Trimmed(in).empty()) return std::nullopt;
        return SvgColour{c[0], c[1], c[2]};
    }
    static constexpr std::pair<std::string_view, uint32_t> kNamed[] = {
        {"black", 0x000000}, {"white", 0xFFFFFF}, {"red", 0xFF0000},  {"lime", 0x00FF00},
        {"green", 0x008000}, {"blue", 0x0000FF},  {"yellow", 0xFFFF00}, {"gray", 0x808080},
        {"grey", 0x808080},
    };
    // The match is exact and lower case; another colour word gives nothing, and the callers then
    // decline the document.
    for (const auto& [name, rgb] : kNamed)
        if (s == name)
            return SvgColour{float(rgb >> 16) / 255.f, float(rgb >> 8 & 0xFF) / 255.f, float(rgb & 0xFF) / 255.f};
    return std::nullopt;
}

// The id of "url(#id)" (with what follows it in `rest`), or nothing.
std::optional<std::string_view> UrlId(std::string_view s, std::string_view& rest) {
    s = Trimmed(s);
    if (!s.starts_with("url(")) return std::nullopt;
    // For "url(#a) red" the id is "a" and `rest` is "red". A quoted target or a link to another
    // file does not start with '#', so it gives nothing and leaves `rest` untouched.
    const size_t close = s.find(')');
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view inside = Trimmed(s.substr(4, close - 4));
    if (!inside.starts_with('#')) return std::nullopt;
    rest = Trimmed(s.substr(close + 1));
    return inside.substr(1);
}

std::optional<SvgMatrix> Transform(std::string_view s) {
    SvgMatrix m;
    s = Trimmed(s);
    // The functions are joined from left to right, so the rightmost acts on a point first:
    // "translate(10) scale(2)" takes x = 1 to 2 and then to 12.
    while (!s.empty()) {
        const size_t open = s.find('(');
        const size_t close = s.find(')');
        if (open == std::string_view::npos || close == std::string_view::npos || close < open) return std::nullopt;
        const std::string_view name = Trimmed(s.substr(0, open));
        std::string_view args = s.substr(open + 1, close - open - 1);
        double a[6];
        int n = 0;
        // Stops at six numbers or at the first thing that is not a number; whatever is left over,
        // a seventh number included, fails the check below.
        while (n < 6) {
            std::optional<double> v = Number(args);
            if (!v) break;
            a[n++] = *v;
        }
        if (!Trimmed(args).empty()) return std::nullopt;
        SvgMatrix t;
        if (name == "matrix" && n == 6) {
            t = {a[0], a[1], a[2], a[3], a[4], a[5]};
        } else if (name == "translate" && (n == 1 || n == 2)) {
            t.x0 = a[0];
            t.y0 = n == 2 ? a[1] : 0;
        } else if (name == "scale" && (n == 1 || n == 2)) {
            t.xx = a[0];
            t.yy = n == 2 ? a[1] : a[0];
        } else if (name == "rotate" && (n == 1 || n == 3)) {
            const double r = a[0] * kPi / 180, c = std::cos(r), sn = std::sin(r);
            // With y running down the screen a positive angle turns clockwise: 90 degrees takes
            // (1, 0) to (0, 1).
            t = {c, sn, -sn, c, 0, 0};
            if (n == 3) {
                // To turn about a point, the point is moved to the origin, the rotation is done,
                // and the move is undone. In the product `back` acts first.
                const SvgMatrix to{1, 0, 0, 1, a[1], a[2]}, back{1, 0, 0, 1, -a[1], -a[2]};
                t = to.Then(t).Then(back);
            }
        } else if (name == "skewX" && n == 1) {
            t.xy = std::tan(a[0] * kPi / 180);
        } else if (name == "skewY" && n == 1) {
            t.yx = std::tan(a[0] * kPi / 180);
        } else {
            return std::nullopt;
        }
        m = m.Then(t);
        s = s.substr(close + 1);
        while (!s.empty() && (IsSpace(s.front()) || s.front() == ',')) s.remove_prefix(1);
    }
    return m;
}

// ---- paths ---------------------------------------------------------------------------

struct PathBuilder {
    // Filled in place. A move or a line adds two doubles to the points, a curve six and a close
    // none; whoever replays the operations steps through the points by these counts.
    SvgPath& path;
    double x = 0, y = 0;            // the current point
    double startX = 0, startY = 0;  // the subpath's start
    // `moved` says that some subpath has been started, `boxedMove` that the start of the current
    // one is already in the box.
    bool moved = false, boxedMove = false;

    void Move(double px, double py) {
        path.ops.push_back(SvgPath::Op::Move);
        path.points.insert(path.points.end(), {px, py});
        x = startX = px;
        y = startY = py;
        moved = true;
        boxedMove = false;
    }
    void Segment() {
        // A move alone paints nothing, so its point joins the box only once a segment leaves it.
        // In "M0 0 M50 50 L60 60" the box starts at 50, not at 0.
        if (!boxedMove) path.box.Add(x, y);
        boxedMove = true;
    }
    void Line(double px, double py) {
        Segment();
        path.ops.push_back(SvgPath::Op::Line);
        path.points.insert(path.points.end(), {px, py});
        path.box.Add(px, py);
        x = px;
        y = py;
    }
    static void Extremes(double p0, double p1, double p2, double p3, double* ts, int& n) {
        // The derivative of one coordinate is, up to a factor of 3, A*t*t + B*t + C, built from
        // the differences between neighbouring control values. Its roots between 0 and 1 are where
        // the curve turns. There are at most two for each axis, which is why Curve reserves four.
        const double c = p1 - p0, d = p2 - p1, e = p3 - p2;
        const double A = c - 2 * d + e, B = 2 * (d - c), C = c;
        const auto take = [&](double t) {
            if (t > 0 && t < 1) ts[n++] = t;
        };
        if (std::abs(A) < 1e-12) {
            // Without a square term one root is left. The values 0, 1, 1, 0 have differences 1, 0,
            // -1, so A = 0, B = -2, C = 1 and the turn is at t = 0.5. With B near zero as well,
            // the coordinate changes evenly and has no turn.
            if (std::abs(B) > 1e-12) take(-C / B);
            return;
        }
        const double disc = B * B - 4 * A * C;
        if (disc < 0) return;
        const double q = std::sqrt(disc);
        take((-B + q) / (2 * A));
        take((-B - q) / (2 * A));
    }
    void Curve(double x1, double y1, double x2, double y2, double px, double py) {
        Segment();
        path.ops.push_back(SvgPath::Op::Curve);
        path.points.insert(path.points.end(), {x1, y1, x2, y2, px, py});
        double ts[4];
        int n = 0;
        // Both calls take x and y as the curve's start, so the current point may move only at the
        // end. The control points stay out of the box: the values 0, 1, 1, 0 peak at 0.75, and the
        // box ends there, not at 1.
        Extremes(x, x1, x2, px, ts, n);
        Extremes(y, y1, y2, py, ts, n);
        for (int k = 0; k < n; ++k) {
            const double t = ts[k], u = 1 - t;
            const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
            path.box.Add(a * x + b * x1 + c * x2 + d * px, a * y + b * y1 + c * y2 + d * py);
        }
        path.box.Add(px, py);
        x = px;
        y = py;
    }
    void Close() {
        path.ops.push_back(SvgPath::Op::Close);
        // The current point returns to the subpath's start, so a relative command after a close
        // counts from there.
        x = startX;
        y = startY;
    }
    // The elliptical arc from the current point to (px, py), as curves of at most a
    // quarter turn each.
    void Arc(double rx, double ry, double angle, bool large, bool sweep, double px, double py) {
        // With equal end points the ellipse's position is undetermined, and nothing is drawn.
        if (x == px && y == py) return;
        rx = std::abs(rx);
        ry = std::abs(ry);
        if (rx == 0 || ry == 0) {
            Line(px, py);
            return;
        }
        const double phi = angle * kPi / 180, cp = std::cos(phi), sp = std::sin(phi);
        // Half the chord, turned into the ellipse's own axes. Measured from the chord's midpoint,
        // the arc then starts at (x1, y1) and ends at (-x1, -y1).
        const double dx = (x - px) / 2, dy = (y - py) / 2;
        const double x1 = cp * dx + sp * dy, y1 = -sp * dx + cp * dy;
        const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
        // Radii too small to span the chord are enlarged evenly until they just do. Points 10
        // apart with both radii 1 give lambda = 25, so the radii become 5.
        if (lambda > 1) {
            rx *= std::sqrt(lambda);
            ry *= std::sqrt(lambda);
        }
        const double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
        const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
        // `k` scales the way from the chord's midpoint to the centre. After the radii were
        // enlarged, `num` should be zero but can round to just below it; the max keeps the square
        // root real.
        double k = den > 0 ? std::sqrt(std::max(0.0, num / den)) : 0;
        // Two ellipses of this size pass through both points; the sign picks the one whose arc
        // fits the two flags.
        if (large == sweep) k = -k;
        const double cx1 = k * rx * y1 / ry, cy1 = -k * ry * x1 / rx;
        const double cx = cp * cx1 - sp * cy1 + (x + px) / 2, cy = sp * cx1 + cp * cy1 + (y + py) / 2;
        const double theta1 = std::atan2((y1 - cy1) / ry, (x1 - cx1) / rx);
        double delta = std::atan2((-y1 - cy1) / ry, (-x1 - cx1) / rx) - theta1;
        // The difference of two atan2 angles leaves the direction open, so a full turn is added or
        // taken off: sweep needs a positive angle, no sweep a negative one.
        if (sweep && delta < 0) delta += 2 * kPi;
        if (!sweep && delta > 0) delta -= 2 * kPi;
        // The extra 0.001 keeps a quarter turn that rounds slightly high in one piece; a half turn
        // gives 2. `t` is the control distance on the unit circle, about 0.5523 for a quarter, and
        // it carries the sign of the step.
        const int segments = std::max(1, int(std::ceil(std::abs(delta) / (kPi / 2 + 0.001))));
        const double step = delta / segments, t = 4.0 / 3.0 * std::tan(step / 4);
        const auto at = [&](double ux, double uy, double& ox, double& oy) {
            ox = cx + rx * cp * ux - ry * sp * uy;
            oy = cy + rx * sp * ux + ry * cp * uy;
        };
        double a0 = theta1;
        for (int s = 0; s < segments; ++s) {
            const double a1 = a0 + step;
            double c1x, c1y, c2x, c2y, ex, ey;
            at(std::cos(a0) - t * std::sin(a0), std::sin(a0) + t * std::cos(a0), c1x, c1y);
            at(std::cos(a1) + t * std::sin(a1), std::sin(a1) - t * std::cos(a1), c2x, c2y);
            // The last piece ends on the given point itself, so rounding cannot leave a gap before
            // the next segment.
            if (s == segments - 1) {
                ex = px;
                ey = py;
            } else {
                at(std::cos(a1), std::sin(a1), ex, ey);
            }
            Curve(c1x, c1y, c2x, c2y, ex, ey);
            a0 = a1;
        }
    }
};

std::optional<bool> Flag(std::string_view& s) {
    // A flag is a single digit and may stand without a separator: in "0110" the flags are 0 and 1,
    // and the number 10 follows. Number would take the four digits as one value.
    size_t i = 0;
    while (i < s.size() && (IsSpace(s[i]) || s[i] == ',')) ++i;
    if (i >= s.size() || (s[i] != '0' && s[i] != '1')) return std::nullopt;
    const bool f = s[i] == '1';
    s.remove_prefix(i + 1);
    return f;
}

bool ReadPathData(std::string_view d, SvgPath& path, std::string& reason) {
    PathBuilder b{path};
    char command = 0;
    double lastCx = 0, lastCy = 0;  // the last curve's second control, for S and T
    char lastKind = 0;              // 'C' or 'Q' when the last segment was one
    const size_t length = d.size();
    size_t at = 0;  // where the segment being read starts
    const auto fail = [&] {
        reason = "unreadable path data at byte " + std::to_string(at);
        return false;
    };
    while (true) {
        while (!d.empty() && (IsSpace(d.front()) || d.front() == ',')) d.remove_prefix(1);
        if (d.empty()) break;
        at = length - d.size();
        const char c = d.front();
        if (std::isalpha(static_cast<unsigned char>(c))) {
            if (std::string_view("MmLlHhVvCcSsQqTtAaZz").find(c) == std::string_view::npos) return fail();
            command = c;
            d.remove_prefix(1);
            // The first command has to be a move; the others need a current point to start from.
            if (!b.moved && c != 'M' && c != 'm') return fail();
        } else if (command == 0 || command == 'Z' || command == 'z') {
            // Numbers without a letter repeat the previous command, which cannot be done before
            // the first command or after a close.
            return fail();
        }
        const bool rel = std::islower(static_cast<unsigned char>(command));
        // A relative command counts from the point where its segment starts. That point is copied
        // here, before the builder moves on, so the controls and the end of a curve share one
        // base.
        const double ox = rel ? b.x : 0, oy = rel ? b.y : 0;
        const char upper = char(std::toupper(static_cast<unsigned char>(command)));
        std::optional<double> v[7];
        const auto read = [&](int n) {
            for (int k = 0; k < n; ++k)
                if (!(v[k] = Number(d))) return false;
            return true;
        };
        char kind = 0;
        switch (upper) {
            case 'Z':
                b.Close();
                break;
            case 'M':
                if (!read(2)) return fail();
                b.Move(ox + *v[0], oy + *v[1]);
                command = rel ? 'l' : 'L';  // further pairs are lines
                break;
            case 'L':
                if (!read(2)) return fail();
                b.Line(ox + *v[0], oy + *v[1]);
                break;
            case 'H':
                if (!read(1)) return fail();
                b.Line(ox + *v[0], b.y);
                break;
            case 'V':
                if (!read(1)) return fail();
                b.Line(b.x, oy + *v[0]);
                break;
            case 'C':
            case 'S': {
                double x1, y1;
                if (upper == 'C') {
                    if (!read(6)) return fail();
                    x1 = ox + *v[0];
                    y1 = oy + *v[1];
                    // Moves the second control and the end to the front, where S has them too, so
                    // both commands share the code below.
                    v[0] = v[2], v[1] = v[3], v[2] = v[4], v[3] = v[5];
                } else {
                    if (!read(4)) return fail();
                    // S mirrors the previous second control about the current point: at x = 10
                    // with the last control at 8, the new one is at 12. When the last segment was
                    // no cubic, the current point itself serves.
                    x1 = lastKind == 'C' ? 2 * b.x - lastCx : b.x;
                    y1 = lastKind == 'C' ? 2 * b.y - lastCy : b.y;
                }
                lastCx = ox + *v[0];
                lastCy = oy + *v[1];
                b.Curve(x1, y1, lastCx, lastCy, ox + *v[2], oy + *v[3]);
                kind = 'C';
                break;
            }
            case 'Q':
            case 'T': {
                double qx, qy;
                if (upper == 'Q') {
                    if (!read(4)) return fail();
                    qx = ox + *v[0];
                    qy = oy + *v[1];
                    v[0] = v[2], v[1] = v[3];
                } else {
                    if (!read(2)) return fail();
                    // T mirrors the previous quadratic control in the same way. The mirrored point
                    // is remembered in turn, so a run of T commands chains.
                    qx = lastKind == 'Q' ? 2 * b.x - lastCx : b.x;
                    qy = lastKind == 'Q' ? 2 * b.y - lastCy : b.y;
                }
                const double px = ox + *v[0], py = oy + *v[1];
                // A quadratic is written as a cubic whose controls lie two thirds of the way from
                // each end to the quadratic's control: start 0, control 3 and end 6 give the
                // controls 2 and 4.
                b.Curve(b.x + 2.0 / 3 * (qx - b.x), b.y + 2.0 / 3 * (qy - b.y), px + 2.0 / 3 * (qx - px),
                        py + 2.0 / 3 * (qy - py), px, py);
                lastCx = qx;
                lastCy = qy;
                kind = 'Q';
                break;
            }
            case 'A': {
                if (!read(3)) return fail();
                const double rx = *v[0], ry = *v[1], angle = *v[2];
                // The two initialisers run from left to right, so the large flag is taken before
                // the sweep flag.
                const std::optional<bool> large = Flag(d), sweep = Flag(d);
                if (!large || !sweep || !read(2)) return fail();
                b.Arc(rx, ry, angle, *large, *sweep, ox + *v[0], oy + *v[1]);
                break;
            }
        }
        // `kind` is zero for a segment that is no curve, so a line or a move in between stops the
        // mirroring.
        lastKind = kind;
    }
    return true;
}

// ---- the draw tree -------------------------------------------------------------------

enum class Kind : uint8_t {
    // The order matters: IsShape tests the range from Path to Polygon, so a new shape belongs
    // inside that range and any other kind outside it.
    Svg, G, Defs, Path, Rect, Circle, Ellipse, Line, Polyline, Polygon, Use,
    LinearGradient, RadialGradient, Stop, ClipPath, Ignored
};

std::optional<Kind> KindOf(std::string_view name) {
    static constexpr std::pair<std::string_view, Kind> kKinds[] = {
        {"svg", Kind::Svg},         {"g", Kind::G},
        {"defs", Kind::Defs},       {"path", Kind::Path},
        {"rect", Kind::Rect},       {"circle", Kind::Circle},
        {"ellipse", Kind::Ellipse}, {"line", Kind::Line},
        {"polyline", Kind::Polyline}, {"polygon", Kind::Polygon},
        {"use", Kind::Use},         {"linearGradient", Kind::LinearGradient},
        {"radialGradient", Kind::RadialGradient}, {"stop", Kind::Stop},
        {"clipPath", Kind::ClipPath}, {"title", Kind::Ignored},
        {"desc", Kind::Ignored},    {"metadata", Kind::Ignored},
    };
    for (const auto& [n, k] : kKinds)
        if (n == name) return k;
    return std::nullopt;
}

bool IsShape(Kind k) { return k >= Kind::Path && k <= Kind::Polygon; }

// The attributes of an element's own geometry, read where the element is built.
bool IsGeometry(Kind k, std::string_view a) {
    const auto any = [&](std::initializer_list<std::string_view> names) {
        return std::find(names.begin(), names.end(), a) != names.end();
    };
    switch (k) {
        case Kind::Svg: return any({"x", "y", "width", "height", "viewBox", "preserveAspectRatio"});
        case Kind::Path: return a == "d";
        case Kind::Rect: return any({"x", "y", "width", "height", "rx", "ry"});
        case Kind::Circle: return any({"cx", "cy", "r"});
        case Kind::Ellipse: return any({"cx", "cy", "rx", "ry"});
        case Kind::Line: return any({"x1", "y1", "x2", "y2"});
        case Kind::Polyline:
        case Kind::Polygon: return a == "points";
        // The width and height of a use are accepted but not applied; they would matter only for a
        // symbol or a nested svg, and both are refused.
        case Kind::Use: return any({"x", "y", "width", "height", "href", "xlink:href"});
        case Kind::ClipPath: return a == "clipPathUnits";
        default: return false;
    }
}

// Attributes that never change the picture.
bool IsInert(std::string_view a) {
    // `class` can be passed over because a style element, which would give it a meaning, is not
    // among the known kinds.
    return a == "id" || a == "xmlns" || a.starts_with("xmlns:") || a == "version" || a == "baseProfile" ||
           a == "class" || a == "xml:space" || a.starts_with("data-");
}

class Reader {
public:
    Reader(const std::vector<Element>& elements, SvgDocument& doc, std::string& reason)
        : els_(elements), doc_(doc), reason_(reason) {}

    bool Read() {
        if (els_[0].name != "svg") return Decline("the root element is <" + std::string(els_[0].name) + ">, not <svg>");
        kinds_.reserve(els_.size());
        // The kinds and ids of the whole list are gathered before anything is built, since a
        // reference may point forward. Parents precede their children in the list, so Inside finds
        // the parents' kinds already recorded.
        for (size_t i = 0; i < els_.size(); ++i) {
            const Element& e = els_[i];
            const std::optional<Kind> k = KindOf(e.name);
            // Unknown elements are let through inside title, desc or metadata, and are recorded as
            // Ignored themselves.
            if (!k && !Inside(int(i), Kind::Ignored)) return Decline("the element <" + std::string(e.name) + "> is not read");
            kinds_.push_back(k.value_or(Kind::Ignored));
            // emplace keeps the first element when an id occurs twice.
            if (std::optional<std::string_view> id = e.Get("id")) ids_.emplace(*id, int(i));
        }
        if (!Size()) return false;
        std::vector<SvgNode> root;
        if (!Build(0, SvgStyle{}, root, 0)) return false;
        if (!root.empty()) doc_.root = std::move(root.front());
        return true;
    }

private:
    const std::vector<Element>& els_;
    SvgDocument& doc_;
    std::string& reason_;
    std::vector<Kind> kinds_;
    std::unordered_map<std::string_view, int> ids_;
    // These lead from an element to its index in the document's gradients or clips, so a
    // definition used by several elements is converted once.
    std::unordered_map<int, int> gradientOf_, clipOf_;
    std::vector<int> uses_;  // the uses being expanded, against cycles
    std::vector<int> gradientChain_;
    // Counts the calls of Build over the whole document, those made through uses included, for the
    // test against kMaxNodes.
    size_t nodes_ = 0;

    bool Decline(std::string why) {
        reason_ = std::move(why);
        return false;
    }
    std::string Where(int el) const {
        std::string w = "<" + std::string(els_[size_t(el)].name) + ">";
        if (std::optional<std::string_view> id = els_[size_t(el)].Get("id")) w += " '" + std::string(*id) + "'";
        return w;
    }
    bool Inside(int el, Kind k) const {
        for (int p = els_[size_t(el)].parent; p >= 0; p = els_[size_t(p)].parent)
            if (size_t(p) < kinds_.size() && kinds_[size_t(p)] == k) return true;
        return false;
    }
    std::optional<int> Target(std::string_view href) const {
        if (!href.starts_with('#')) return std::nullopt;
        const auto it = ids_.find(href.substr(1));
        if (it == ids_.end()) return std::nullopt;
        return it->second;
    }
    std::optional<std::string_view> Href(int el) const {
        const Element& e = els_[size_t(el)];
        // The plain href wins when both forms are present.
        std::optional<std::string_view> h = e.Get("href");
        return h ? h : e.Get("xlink:href");
    }

    // Calls fn(name, value, fromStyle) for each attribute, then for each declaration of
    // the style attribute (which wins, coming later).
    template <class F>
    bool Properties(int el, F&& fn) {
        // Held back until the other attributes are done, wherever it stands in the tag.
        std::optional<std::string_view> style;
        for (const Attr& a : els_[size_t(el)].attrs) {
            if (a.name == "style") {
                style = a.value;
            } else if (!fn(a.name, a.value, false)) {
                return false;
            }
        }
        if (!style) return true;
        std::string_view rest = *style;
        while (!rest.empty()) {
            const size_t end = std::min(rest.find(';'), rest.size());
            const std::string_view decl = Trimmed(rest.substr(0, end));
            rest.remove_prefix(std::min(rest.size(), end + 1));
            if (decl.empty()) continue;
            const size_t colon = decl.find(':');
            // An exclamation mark would be an "!important", which changes the precedence, so such
            // a style declines.
            if (colon == std::string_view::npos || decl.find('!') != std::string_view::npos)
                return Decline("the style of " + Where(el) + " is not read");
            if (!fn(Trimmed(decl.substr(0, colon)), Trimmed(decl.substr(colon + 1)), true)) return false;
        }
        return true;
    }

    bool Paint(int el, std::string_view value, SvgPaint& out) {
        value = Trimmed(value);
        if (value == "none") {
            out = {};
            return true;
        }
        std::string_view fallback;
        if (std::optional<std::string_view> id = UrlId(value, fallback)) {
            const auto it = ids_.find(*id);
            // Only gradients are supported as the target of a paint; an id that is missing or
            // names something else goes on to the fallback.
            if (it != ids_.end() &&
                (kinds_[size_t(it->second)] == Kind::LinearGradient || kinds_[size_t(it->second)] == Kind::RadialGradient)) {
                int index = -1;
                if (!Gradient(it->second, index)) return false;
                out = {SvgPaint::Kind::Gradient, {}, index};
                return true;
            }
            if (fallback.empty()) {  // a missing paint server paints nothing
                out = {};
                return true;
            }
            // For "url(#gone) red" this paints red. The text gets shorter with each step, so the
            // recursion ends.
            return Paint(el, fallback, out);
        }
        if (std::optional<SvgColour> c = Colour(value)) {
            out = {SvgPaint::Kind::Colour, *c, -1};
            return true;
        }
        return Decline("the paint '" + std::string(value) + "' of " + Where(el) + " is not read");
    }

    // An inherited property into `style`; `known` says whether `name` is one.
    bool Property(int el, SvgStyle& style, std::string_view name, std::string_view value, bool& known) {
        // Set first and cleared only when no name matched, so a bad value of a known property
        // returns false with the reason already written.
        known = true;
        value = Trimmed(value);
        // `style` began as a copy of the parent's, so leaving the field alone keeps the inherited
        // value.
        if (value == "inherit") return true;
        const auto bad = [&] {
            return Decline("the value '" + std::string(value) + "' of " + std::string(name) + " in " + Where(el) +
                           " is not read");
        };
        const auto opacity = [&](float& into) {
            std::optional<double> v = WholeNumber(value);
            if (!v) return bad();
            into = float(std::clamp(*v, 0.0, 1.0));
            return true;
        };
        const auto rule = [&](bool& evenOdd) {
            if (value != "nonzero" && value != "evenodd") return bad();
            evenOdd = value == "evenodd";
            return true;
        };
        if (name == "fill") return Paint(el, value, style.fill);
        if (name == "stroke") return Paint(el, value, style.stroke);
        if (name == "fill-opacity") return opacity(style.fillOpacity);
        if (name == "stroke-opacity") return opacity(style.strokeOpacity);
        if (name == "fill-rule") return rule(style.evenOdd);
        if (name == "clip-rule") return rule(style.clipEvenOdd);
        if (name == "stroke-width") {
            std::optional<double> v = Length(value);
            if (!v || *v < 0) return bad();
            style.strokeWidth = *v;
            return true;
        }
        if (name == "stroke-miterlimit") {
            std::optional<double> v = WholeNumber(value);
            if (!v || *v < 1) return bad();
            style.miterLimit = *v;
            return true;
        }
        if (name == "stroke-linejoin") {
            if (value == "miter") style.join = SvgStyle::Join::Miter;
            else if (value == "round") style.join = SvgStyle::Join::Round;
            else if (value == "bevel") style.join = SvgStyle::Join::Bevel;
            else return bad();
            return true;
        }
        if (name == "stroke-linecap") {
            if (value == "butt") style.cap = SvgStyle::Cap::Butt;
            else if (value == "round") style.cap = SvgStyle::Cap::Round;
            else if (value == "square") style.cap = SvgStyle::Cap::Square;
            else return bad();
            return true;
        }
        known = false;
        return true;
    }

    // The attributes every drawn element shares: style, opacity, transform, clip-path,
    // and the element's own geometry (read elsewhere); anything else declines.
    bool Common(int el, SvgStyle& style, SvgNode& node) {
        const Kind kind = kinds_[size_t(el)];
        return Properties(el, [&](std::string_view name, std::string_view value, bool fromStyle) {
            bool known = false;
            // Inherited properties are tried first. Opacity, transform and clip go to the node and
            // not into `style`, so the children do not inherit them; they take effect once, when
            // the node as a whole is drawn.
            if (!Property(el, style, name, value, known)) return false;
            if (known) return true;
            if (name == "opacity") {
                std::optional<double> v = WholeNumber(value);
                if (!v) return Decline("the opacity '" + std::string(value) + "' of " + Where(el) + " is not read");
                node.opacity = float(std::clamp(*v, 0.0, 1.0));
            } else if (name == "transform" && !fromStyle && kind != Kind::Svg) {
                // Read only as an attribute, and not on the root; in those other places the name
                // reaches the decline further down.
                std::optional<SvgMatrix> m = Transform(value);
                if (!m) return Decline("the transform '" + std::string(value) + "' of " + Where(el) + " is not read");
                node.transform = *m;
            } else if (name == "clip-path") {
                if (Trimmed(value) == "none") return true;
                std::string_view rest;
                std::optional<std::string_view> id = UrlId(value, rest);
                if (!id || !rest.empty())
                    return Decline("the clip-path '" + std::string(value) + "' of " + Where(el) + " is not read");
                const auto it = ids_.find(*id);
                // A reference to a missing id, or to something other than a clipPath, is passed
                // over and the element is drawn unclipped.
                if (it != ids_.end() && kinds_[size_t(it->second)] == Kind::ClipPath)
                    return Clip(it->second, node.clip);
            } else if (fromStyle || (!IsGeometry(kind, name) && !IsInert(name))) {
                // A geometry name inside the style attribute ends here too, since geometry is read
                // from plain attributes only and the setting would be lost.
                return Decline(Where(el) + " has " + std::string(name) + ", which is not read");
            }
            return true;
        });
    }

    // A geometry attribute as a length (`fallback` when absent).
    bool Geometry(int el, std::string_view name, double fallback, double& out) {
        out = fallback;
        std::optional<std::string_view> v = els_[size_t(el)].Get(name);
        if (!v) return true;
        std::optional<double> n = Length(*v);
        if (!n) return Decline("the " + std::string(name) + " '" + std::string(*v) + "' of " + Where(el) + " is not read");
        out = *n;
        return true;
    }

    bool Size() {
        const Element& root = els_[0];
        if (std::optional<std::string_view> par = root.Get("preserveAspectRatio");
            par && Trimmed(*par) != "xMidYMid" && Trimmed(*par) != "xMidYMid meet")
            return Decline("preserveAspectRatio '" + std::string(*par) + "' is not read");
        // A viewBox decides alone: the root's width and height are then not read, so a value like
        // "100%" there does not decline. Without a viewBox both must be positive lengths.
        if (std::optional<std::string_view> box = root.Get("viewBox")) {
            std::string_view rest = *box;
            std::optional<double> v[4];
            for (auto& n : v)
                if (!(n = Number(rest))) return Decline("the viewBox '" + std::string(*box) + "' is not read");
            // Drawing divides by both sizes, so neither may be zero.
            if (!Trimmed(rest).empty() || *v[2] <= 0 || *v[3] <= 0)
                return Decline("the viewBox '" + std::string(*box) + "' is not read");
            doc_.boxX = *v[0];
            doc_.boxY = *v[1];
            doc_.width = *v[2];
            doc_.height = *v[3];
            return true;
        }
        double w = 0, h = 0;
        if (!Geometry(0, "width", 0, w) || !Geometry(0, "height", 0, h)) return false;
        if (w <= 0 || h <= 0) return Decline("the SVG has no size (no viewBox, width or height)");
        doc_.width = w;
        doc_.height = h;
        return true;
    }

    bool ShapePath(int el, Kind k, SvgPath& path) {
        PathBuilder b{path};
        double v[6];
        const auto read = [&](std::initializer_list<std::string_view> names) {
            int i = 0;
            for (std::string_view n : names)
                if (!Geometry(el, n, 0, v[i++])) return false;
            return true;
        };
        switch (k) {
            case Kind::Path: {
                // Without a d attribute the path stays empty, and Build then drops the shape.
                std::optional<std::string_view> d = els_[size_t(el)].Get("d");
                std::string why;
                if (d && !ReadPathData(*d, path, why)) return Decline(why + " in " + Where(el));
                return true;
            }
            case Kind::Rect: {
                if (!read({"x", "y", "width", "height"})) return false;
                const double x = v[0], y = v[1], w = v[2], h = v[3];
                const Element& e = els_[size_t(el)];
                double rx = 0, ry = 0;
                if (!Geometry(el, "rx", 0, rx) || !Geometry(el, "ry", 0, ry)) return false;
                // A missing radius copies the other, so an rx of 5 alone rounds by 5 both ways.
                // With neither given both stay 0 and the corners are square.
                if (!e.Get("rx")) rx = ry;
                if (!e.Get("ry")) ry = rx;
                if (w <= 0 || h <= 0) return true;
                // A radius ends at half its side: a 10 x 4 rect with both radii 3 gets 3 and 2.
                // Negative values become 0, which selects the square corners.
                rx = std::clamp(rx, 0.0, w / 2);
                ry = std::clamp(ry, 0.0, h / 2);
                if (rx == 0 || ry == 0) {
                    b.Move(x, y);
                    b.Line(x + w, y);
                    b.Line(x + w, y + h);
                    b.Line(x, y + h);
                    b.Line(x, y);
                } else {
                    b.Move(x + rx, y);
                    // The outline runs clockwise on the screen from the end of the top left
                    // corner. Each corner is a quarter turn, hence large off and sweep on.
                    b.Line(x + w - rx, y);
                    b.Arc(rx, ry, 0, false, true, x + w, y + ry);
                    b.Line(x + w, y + h - ry);
                    b.Arc(rx, ry, 0, false, true, x + w - rx, y + h);
                    b.Line(x + rx, y + h);
                    b.Arc(rx, ry, 0, false, true, x, y + h - ry);
                    b.Line(x, y + ry);
                    b.Arc(rx, ry, 0, false, true, x + rx, y);
                }
                b.Close();
                return true;
            }
            case Kind::Circle:
            case Kind::Ellipse: {
                if (k == Kind::Circle ? !read({"cx", "cy", "r"}) : !read({"cx", "cy", "rx", "ry"})) return false;
                const double cx = v[0], cy = v[1], rx = v[2], ry = k == Kind::Circle ? v[2] : v[3];
                if (rx <= 0 || ry <= 0) return true;
                constexpr double m = 0.5522847498;  // a quarter circle's control distance
                // Four quarter curves, starting at the rightmost point and going down first; the
                // controls lie `m` times the radius away from the ends.
                b.Move(cx + rx, cy);
                b.Curve(cx + rx, cy + m * ry, cx + m * rx, cy + ry, cx, cy + ry);
                b.Curve(cx - m * rx, cy + ry, cx - rx, cy + m * ry, cx - rx, cy);
                b.Curve(cx - rx, cy - m * ry, cx - m * rx, cy - ry, cx, cy - ry);
                b.Curve(cx + m * rx, cy - ry, cx + rx, cy - m * ry, cx + rx, cy);
                b.Close();
                return true;
            }
            case Kind::Line:
                if (!read({"x1", "y1", "x2", "y2"})) return false;
                b.Move(v[0], v[1]);
                b.Line(v[2], v[3]);
                return true;
            case Kind::Polyline:
            case Kind::Polygon: {
                std::optional<std::string_view> points = els_[size_t(el)].Get("points");
                if (!points) return true;
                std::string_view rest = *points;
                bool first = true;
                // Coordinates come in pairs: with an odd count the last y cannot be read and the
                // document declines.
                while (!Trimmed(rest).empty()) {
                    std::optional<double> x = Number(rest), y = Number(rest);
                    if (!x || !y) return Decline("the points of " + Where(el) + " are not read");
                    if (first) b.Move(*x, *y);
                    else b.Line(*x, *y);
                    first = false;
                }
                // Without a point there is no subpath to close; the path stays empty and Build
                // drops the element.
                if (k == Kind::Polygon && !first) b.Close();
                return true;
            }
            default:
                return true;
        }
    }

    // Appends what element `el` draws (nothing, or one node) to `into`.
    bool Build(int el, const SvgStyle& inherited, std::vector<SvgNode>& into, int depth) {
        // Depth alone does not bound the work: ten levels of groups, each with ten uses of the
        // level below, would make 10^10 nodes. The count stops that early.
        if (depth > kMaxDepth || ++nodes_ > kMaxNodes) return Decline("the document nests or repeats too deeply");
        const Kind kind = kinds_[size_t(el)];
        if (kind == Kind::Svg && el != 0) return Decline("an <svg> inside the document is not read");
        // Defs, gradients and clip paths draw nothing where they stand; their content is reached
        // through references.
        if (kind != Kind::Svg && kind != Kind::G && kind != Kind::Use && !IsShape(kind)) return true;
        SvgNode node;
        SvgStyle style = inherited;
        if (!Common(el, style, node)) return false;
        if (kind == Kind::Use) {
            const std::optional<std::string_view> href = Href(el);
            const std::optional<int> target = href ? Target(*href) : std::nullopt;
            if (!target) return true;  // nothing to show
            if (std::find(uses_.begin(), uses_.end(), el) != uses_.end())
                return Decline("the <use> " + Where(el) + " refers to itself");
            double x = 0, y = 0;
            if (!Geometry(el, "x", 0, x) || !Geometry(el, "y", 0, y)) return false;
            // x and y act inside the use's own transform: with scale(2) an x of 5 moves the
            // content by 10 of the parent's units.
            node.transform = node.transform.Then({1, 0, 0, 1, x, y});
            // This is a stack and not a list of uses seen so far: the same use may be expanded
            // again elsewhere, and only one nested within itself is a cycle.
            uses_.push_back(el);
            // The target inherits its style from the use and not from the place where it is
            // defined.
            const bool ok = Build(*target, style, node.children, depth + 1);
            uses_.pop_back();
            if (!ok) return false;
        } else if (IsShape(kind)) {
            node.isShape = true;
            // Shapes are the only nodes that keep a style; groups and uses have merely passed
            // theirs down.
            node.shape.style = style;
            if (!ShapePath(el, kind, node.shape.path)) return false;
            if (node.shape.path.ops.empty()) return true;
        } else {
            for (int child : els_[size_t(el)].children)
                if (!Build(child, style, node.children, depth + 1)) return false;
        }
        into.push_back(std::move(node));
        return true;
    }

    bool Gradient(int el, int& index) {
        if (const auto it = gradientOf_.find(el); it != gradientOf_.end()) {
            index = it->second;
            return true;
        }
        // The element and those its href names, nearest first: each attribute and the
        // stops come from the first that has them.
        std::vector<int> chain{el};
        while (std::optional<std::string_view> href = Href(chain.back())) {
            const std::optional<int> next = Target(*href);
            if (!next || (kinds_[size_t(*next)] != Kind::LinearGradient && kinds_[size_t(*next)] != Kind::RadialGradient))
                break;
            // Two gradients naming each other would otherwise keep this loop running forever.
            if (std::find(chain.begin(), chain.end(), *next) != chain.end())
                return Decline("the gradient " + Where(el) + " refers to itself");
            chain.push_back(*next);
        }
        const Kind kind = kinds_[size_t(el)];
        SvgGradient g;
        g.radial = kind == Kind::RadialGradient;
        for (int e : chain)
            for (const Attr& a : els_[size_t(e)].attrs) {
                static constexpr std::string_view kRead[] = {
                    "x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy",
                    "gradientUnits", "gradientTransform", "spreadMethod", "href", "xlink:href",
                };
                // An unknown attribute anywhere in the chain declines. The focal radius fr passes
                // only as 0, which is the same as leaving it out.
                if (!IsInert(a.name) && std::find(std::begin(kRead), std::end(kRead), a.name) == std::end(kRead) &&
                    !(a.name == "fr" && WholeNumber(a.value) == 0.0))
                    return Decline(Where(e) + " has " + std::string(a.name) + ", which is not read");
            }
        const auto get = [&](std::string_view name, bool sameKind) -> std::optional<std::string_view> {
            for (int e : chain) {
                // Coordinates come only from gradients of the same kind. A radial gradient that
                // refers to a linear one still takes its units, transform, spread and stops from
                // there.
                if (sameKind && kinds_[size_t(e)] != kind) continue;
                if (std::optional<std::string_view> v = els_[size_t(e)].Get(name)) return v;
            }
            return std::nullopt;
        };
        if (std::optional<std::string_view> u = get("gradientUnits", false)) {
            if (*u != "userSpaceOnUse" && *u != "objectBoundingBox")
                return Decline("the gradientUnits '" + std::string(*u) + "' are not read");
            g.userSpace = *u == "userSpaceOnUse";
        }
        if (std::optional<std::string_view> t = get("gradientTransform", false)) {
            std::optional<SvgMatrix> m = Transform(*t);
            if (!m) return Decline("the gradientTransform '" + std::string(*t) + "' is not read");
            g.transform = *m;
        }
        if (std::optional<std::string_view> s = get("spreadMethod", false)) {
            if (*s == "pad") g.spread = SvgGradient::Spread::Pad;
            else if (*s == "reflect") g.spread = SvgGradient::Spread::Reflect;
            else if (*s == "repeat") g.spread = SvgGradient::Spread::Repeat;
            else return Decline("the spreadMethod '" + std::string(*s) + "' is not read");
        }
        const auto coordinate = [&](std::string_view name, double& out) {
            std::optional<std::string_view> v = get(name, true);
            if (!v) return true;
            bool percent = false;
            std::optional<double> n = Fraction(*v, percent);
            // In user space a percentage would refer to the viewport and not to the shape's box,
            // so it declines. With box units 50% becomes 0.5. This needs gradientUnits to be
            // settled first.
            if (!n || (percent && g.userSpace))
                return Decline("the " + std::string(name) + " '" + std::string(*v) + "' of " + Where(el) + " is not read");
            out = *n;
            return true;
        };
        if (g.radial) {
            if (!coordinate("cx", g.cx) || !coordinate("cy", g.cy) || !coordinate("r", g.r)) return false;
            // The focus defaults to the centre, so this has to follow cx and cy and come before fx
            // and fy.
            g.fx = g.cx;
            g.fy = g.cy;
            if (!coordinate("fx", g.fx) || !coordinate("fy", g.fy)) return false;
        } else if (!coordinate("x1", g.x1) || !coordinate("y1", g.y1) || !coordinate("x2", g.x2) ||
                   !coordinate("y2", g.y2)) {
            return false;
        }
        for (int e : chain) {
            bool any = false;
            for (int child : els_[size_t(e)].children) {
                const Kind k = kinds_[size_t(child)];
                if (k == Kind::Ignored) continue;
                if (k != Kind::Stop) return Decline(Where(child) + " inside a gradient is not read");
                any = true;
                if (!Stop(child, g)) return false;
            }
            // Stops are not merged along the chain: the nearest gradient that has at least one
            // supplies the whole set.
            if (any) break;
        }
        index = int(doc_.gradients.size());
        doc_.gradients.push_back(std::move(g));
        gradientOf_.emplace(el, index);
        return true;
    }

    bool Stop(int el, SvgGradient& g) {
        SvgGradient::Stop stop;
        const bool ok = Properties(el, [&](std::string_view name, std::string_view value, bool) {
            const auto bad = [&] {
                return Decline("the " + std::string(name) + " '" + std::string(value) + "' of a <stop> is not read");
            };
            if (name == "offset") {
                bool percent = false;
                std::optional<double> v = Fraction(value, percent);
                if (!v) return bad();
                stop.offset = std::clamp(*v, 0.0, 1.0);
            } else if (name == "stop-color") {
                std::optional<SvgColour> c = Colour(value);
                if (!c) return bad();
                stop.colour = *c;
            } else if (name == "stop-opacity") {
                std::optional<double> v = WholeNumber(value);
                if (!v) return bad();
                stop.opacity = float(std::clamp(*v, 0.0, 1.0));
            } else if (!IsInert(name)) {
                return Decline("a <stop> has " + std::string(name) + ", which is not read");
            }
            return true;
        });
        if (!ok) return false;
        // Offsets may not fall: after a stop at 0.5, one at 0.3 is moved up to 0.5, which makes a
        // hard edge there.
        if (!g.stops.empty()) stop.offset = std::max(stop.offset, g.stops.back().offset);
        g.stops.push_back(stop);
        return true;
    }

    bool Clip(int el, int& index) {
        if (const auto it = clipOf_.find(el); it != clipOf_.end()) {
            index = it->second;
            return true;
        }
        SvgClip clip;
        // Starts from the default style and not from that of the element being clipped, because
        // the converted clip is shared by whatever refers to it.
        SvgStyle style;
        SvgNode self;
        if (!Common(el, style, self)) return false;
        if (std::optional<std::string_view> units = els_[size_t(el)].Get("clipPathUnits");
            units && Trimmed(*units) != "userSpaceOnUse")
            return Decline("the clipPathUnits '" + std::string(*units) + "' are not read");
        if (self.clip >= 0 || self.opacity != 1) return Decline("a clip-path or opacity on a <clipPath> is not read");
        clip.evenOdd = style.clipEvenOdd;
        for (int child : els_[size_t(el)].children) {
            if (kinds_[size_t(child)] == Kind::Ignored) continue;
            std::vector<SvgNode> built;
            if (!Build(child, style, built, 1)) return false;
            // A child that draws nothing, such as a use of a missing id, adds no part.
            if (built.empty()) continue;
            // A shape, or a use of one: one level of transforms each.
            SvgMatrix m = self.transform.Then(built[0].transform);
            const SvgNode* shape = &built[0];
            // For a use the product has three matrices, outermost first: the clipPath's, the use's
            // (its x and y included) and the target shape's.
            if (kinds_[size_t(child)] == Kind::Use && shape->children.size() == 1) {
                shape = &shape->children[0];
                m = m.Then(shape->transform);
            }
            // A group, a use of a group, or a clipped child ends here. Of an accepted shape only
            // the path and the clip rule are kept; its fill and stroke play no part.
            if (!shape->isShape || built[0].clip >= 0 || shape->clip >= 0)
                return Decline(Where(child) + " inside a <clipPath> is not read");
            clip.parts.push_back({m, shape->shape.path});
            clip.evenOdd = shape->shape.style.clipEvenOdd;
        }
        index = int(doc_.clips.size());
        doc_.clips.push_back(std::move(clip));
        clipOf_.emplace(el, index);
        return true;
    }
};

}  // namespace

bool ReadSvgDocument(std::string_view text, SvgDocument& out, std::string& reason) {
    // Starts from a new document, so nothing of an earlier read remains. After a failure `out` may
    // be partly filled, and only `reason` is of use.
    out = SvgDocument{};
    std::vector<Element> elements;
    if (!ParseXml(text, elements, reason)) return false;
    return Reader(elements, out, reason).Read();
}

}  // namespace present
