// The SVG reader's own decisions: what it declines and why (librsvg then draws those
// it can), broken text read without a crash and with a clear reason, and the pieces of
// the tree that drawing relies on (inherited style through use, the geometric box).
#include "platform/present/svg_document.h"

#include <gtest/gtest.h>

#include "platform/present/svg_raster.h"

namespace present {
namespace {

// Puts the body inside a root whose viewBox is 20 by 20. The body is pasted as it is, so broken
// markup in it stays broken; cases about the root element itself write out their whole text
// instead.
std::string Svg(const std::string& body) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 20 20">)" + body + "</svg>";
}

// One refused document. The reason is matched as a substring, so a case may give just the telling
// part of it, and the flag keeps "our reader refuses it" apart from "nobody can draw it".
struct Declined {
    std::string text;
    const char* reason;     // a part of the reason
    bool librsvgDraws;      // whether the fallback draws it
};

TEST(SvgDocument, DeclinesWhatItDoesNotReadWithTheReason) {
    // Byte offsets in the reasons count from 0, from two different starts. In 'M0 0 L 5' byte 5 is
    // the L, counted within the path data, because its second coordinate is missing; in the
    // unclosed <g> case byte 26 counts from the start of the document, 23 for the svg tag and 3
    // for <g>.
    const Declined cases[] = {
        {Svg("<text x='2' y='10'>hi</text>"), "the element <text> is not read", true},
        {Svg("<rect width='5' height='5' filter='url(#f)'/>"), "<rect> has filter, which is not read", true},
        {Svg("<path d='M0 0H9' stroke='#000' stroke-dasharray='2 1'/>"), "has stroke-dasharray", true},
        {Svg("<rect width='5' height='5' fill='currentColor'/>"), "the paint 'currentColor' of <rect>", true},
        {Svg("<rect width='5' height='5' style='fill:#f00;display:none'/>"), "has display", true},
        {Svg("<rect width='50%' height='5'/>"), "the width '50%' of <rect> is not read", true},
        {Svg("<g opacity='50%'/>"), "the opacity '50%' of <g>", true},
        {Svg("<rect width='5' height='5' transform='rotate(1,2)'/>"), "the transform 'rotate(1,2)'", true},
        {Svg("<use id='u' href='#u'/>"), "the <use> <use> 'u' refers to itself", true},
        {Svg("<linearGradient id='a' href='#b'/><linearGradient id='b' href='#a'/><rect width='5' height='5' fill='url(#a)'/>"),
         "refers to itself", true},
        {Svg("<svg width='4' height='4'/>"), "an <svg> inside the document is not read", true},
        {Svg("<path d='M0 0 L 5'/>"), "unreadable path data at byte 5 in <path>", true},
        {Svg("<path d='L 5 5'/>"), "unreadable path data at byte 0", true},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="10mm" height="10mm"/>)", "the width '10mm' of <svg>", true},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4" preserveAspectRatio="none"/>)",
         "preserveAspectRatio 'none'", true},
        {R"(<svg xmlns="http://www.w3.org/2000/svg"/>)", "the SVG has no size", false},
        {"<!DOCTYPE svg><svg viewBox='0 0 4 4'/>", "a DOCTYPE or CDATA section is not read", true},
        {Svg("<rect width='5' height='5' fill='#f00' id='a&amp;b'/>"), "a character reference", true},
        // Broken text: a clear reason, nothing drawn by either.
        {"", "no element: not an SVG", false},
        {"not an svg at all", "no element: not an SVG", false},
        {"<html/>", "the root element is <html>, not <svg>", false},
        {"<svg viewBox='0 0 4 4'><g></svg>", "broken XML at byte 26: </svg> closes nothing open", false},
        {"<svg viewBox='0 0 4 4'><g>", "broken XML: <g> is not closed", false},
        {"<svg viewBox='0 0 4 4'><rect x=1/></svg>", "an unquoted attribute value", false},
        {"<svg viewBox='0 0 4 4'/><svg/>", "a second root element", false},
        {"<svg viewBox='0 0 4 4'><!-- never closed", "unterminated comment", false},
        {"<svg viewBox='0 0 4 4'><rect width='2", "an unterminated attribute value", false},
    };
    for (const Declined& c : cases) {
        SvgDocument doc;
        std::string why;
        // A fresh document and reason for each case, so nothing left by the case before can
        // satisfy the check.
        EXPECT_FALSE(ReadSvgDocument(c.text, doc, why)) << c.text;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.text << "\n  reason: " << why;
        SvgRaster raster;
        std::string librsvgWhy;
        // No drawer is named here, so the fallback may step in. Our reader has just refused this
        // text, which makes success the work of librsvg.
        EXPECT_EQ(RasteriseSvg(c.text, 1, Trim::No, true, raster, librsvgWhy), c.librsvgDraws) << c.text;
        // A reason is asked for only when both fail; after a successful fallback the text of
        // librsvgWhy is left unchecked.
        if (!c.librsvgDraws) {
            EXPECT_FALSE(librsvgWhy.empty()) << c.text;
        }
    }
}

// Reads each prefix, from the empty text (n = 0) to the whole (n = size). A cut may read or be
// refused, but a refusal without a reason fails.
TEST(SvgDocument, EveryCutOfADocumentReadsOrSaysWhy) {
    // Dense on purpose: cuts land inside tags, quoted values, a comment, url references and
    // run-together path numbers such as "4-5".
    const std::string whole = Svg(
        "<defs><linearGradient id='g' x2='0' y2='1'><stop offset='0' stop-color='#fff'/></linearGradient>"
        "<clipPath id='c'><circle cx='10' cy='10' r='8'/></clipPath></defs><!-- art -->"
        "<g clip-path='url(#c)' opacity='0.5'><path d='M1 1c2 3 4-5 6 0a3 3 0 1 1 2 2z' fill='url(#g)'/></g>"
        "<use href='#c' x='1'/>");
    for (size_t n = 0; n <= whole.size(); ++n) {
        SvgDocument doc;
        std::string why;
        // The view ends by length and not by a null: the byte after a cut is still the rest of the
        // document, so the reader has to stop at the view's end.
        if (!ReadSvgDocument(std::string_view(whole).substr(0, n), doc, why)) {
            EXPECT_FALSE(why.empty()) << n;
        }
    }
    // Without this last read, a reader that refused everything with some reason would pass the
    // loop above.
    SvgDocument doc;
    std::string why;
    EXPECT_TRUE(ReadSvgDocument(whole, doc, why)) << why;
}

TEST(SvgDocument, UseInheritsItsStyleAndShapesKeepTheirGeometricBox) {
    SvgDocument doc;
    std::string why;
    // The path sets no paint itself: its fill and stroke width must come from the use, its stroke
    // from the g around it.
    ASSERT_TRUE(ReadSvgDocument(Svg("<defs><path id='p' d='M0 0C0 10 10 10 10 0'/></defs>"
                                    "<g stroke='#00f'><use href='#p' x='3' y='4' fill='#f00' stroke-width='2'/></g>"),
                                doc, why))
        << why;
    // The defs leave no node among the root's children. The sizes are asserted before each index,
    // since a missing child would otherwise be read out of bounds.
    ASSERT_EQ(doc.root.children.size(), 1u);  // the g
    ASSERT_EQ(doc.root.children[0].children.size(), 1u);  // the use
    const SvgNode& use = doc.root.children[0].children[0];
    // The x and y of the use become a translation, held in the last two of the six matrix values.
    EXPECT_EQ(use.transform, (SvgMatrix{1, 0, 0, 1, 3, 4}));
    ASSERT_EQ(use.children.size(), 1u);
    const SvgShape& shape = use.children[0].shape;
    EXPECT_EQ(shape.style.fill.colour, (SvgColour{1, 0, 0}));
    EXPECT_EQ(shape.style.stroke.colour, (SvgColour{0, 0, 1}));
    EXPECT_EQ(shape.style.strokeWidth, 2);
    // The curve's lowest point (7.5), not its control points (10).
    EXPECT_DOUBLE_EQ(shape.path.box.y1, 7.5);
    // The curve's x is 30t² - 20t³, which reaches 10 at its end point, while y is 30t(1 - t),
    // highest at t = 0.5 with 7.5. The box stays in the path's own coordinates: the use's shift
    // would have made these 13 and 11.5.
    EXPECT_DOUBLE_EQ(shape.path.box.x1, 10);
    // The root has no width attribute, so 20 comes from the viewBox.
    EXPECT_EQ(doc.width, 20);
}

}  // namespace
}  // namespace present
