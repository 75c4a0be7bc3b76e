// Text: cached glyph textures, block placement by alignment, shadow and caret.
#include "platform/present/ui/text.h"

#include <algorithm>
#include <cmath>

#include "platform/present/graphics.h"
#include "platform/present/ui/canvas.h"
#include "platform/present/ui/text_disk_cache.h"

namespace present {

namespace {
float CanvasScale(const Graphic& g) {
    Canvas* c = g.canvas();
    float s = c ? c->scaleFactor() : 1.f;
    // Callers divide by the result, so a scale that isn't positive counts as 1.
    return s > 0 ? s : 1.f;
}
}  // namespace

TextStyle Text::StyleFor(float scale, float rectWidth) const {
    TextStyle st;
    // Glyphs are rastered at screen resolution: size 20 at scale 1.5 becomes 30 pixels.
    st.pixelSize = std::max(1, int(std::lround(float(fontSize) * scale)));
    st.bold = bold;
    st.alignment = alignment;
    // 0 stands for no wrapping, so wrapped text gets at least 1. The added 0.01 keeps a width of
    // 199.999 from being floored to 199.
    st.wrapWidth = wrap ? std::max(1, int(std::floor(rectWidth * scale + 0.01f))) : 0;
    st.lineSpacing = lineSpacing;
    return st;
}

Vector2 Text::preferredSize() const {
    float scale = CanvasScale(*this);
    TextStyle st = StyleFor(scale, 0);
    // For wrapping text, StyleFor turned the width 0 into a 1-pixel wrap; clearing it measures the
    // lines unbroken.
    st.wrapWidth = 0;
    TextLayout l = LayoutText(text, st);
    return {float(l.width) / scale, float(l.height) / scale};
}

void Text::Release() {
    // Textures are destroyed only through the device still in use; handles from a former one are
    // just dropped.
    if (device_ && device_ == Graphics::device()) {
        if (glyphs_) device_->DestroyTexture(glyphs_);
        if (shadowGlyphs_) device_->DestroyTexture(shadowGlyphs_);
    }
    glyphs_ = shadowGlyphs_ = {};
    cached_ = false;
}

void Text::OnDestroy() { Release(); }

void Text::Refresh(RenderDevice& device, float scale, float rectWidth) {
    TextStyle st = StyleFor(scale, rectWidth);
    // Colours and shadowOffset stay out of the key because Draw applies them to the quads, so a
    // fade or tint needs no new raster. Softness counts only while there is a shadow.
    Key key{st.pixelSize, st.wrapWidth, bold, shadow, alignment, lineSpacing, shadow ? shadowSoftness : 0};
    if (&device != device_) {
        // Textures of another device are not ours to free any more.
        glyphs_ = shadowGlyphs_ = {};
        cached_ = false;
        device_ = &device;
    }
    if (cached_ && key == key_ && text == keyText_) return;
    // Has to come before the assignments below, since it also clears cached_.
    Release();
    device_ = &device;
    key_ = key;
    keyText_ = text;
    cached_ = true;
    layoutScale_ = scale;
    TextBitmap bmp = RasterizeTextKept(text, st);
    ++rasterCount_;
    layout_ = bmp.layout;
    glyphW_ = bmp.width;
    glyphH_ = bmp.height;
    // A bitmap without width leaves the handles empty and Draw skips them, while cached_ still
    // spares the next frame a raster.
    if (bmp.width > 0) glyphs_ = device.CreateTexture(bmp.width, bmp.height, bmp.rgba.data());
    if (shadow && bmp.width > 0) {
        shadowPad_ = std::max(0, int(std::lround(shadowSoftness * scale)));
        TextBitmap blurred = BlurredTextKept(text, st, shadowPad_, bmp);
        shadowW_ = blurred.width;
        shadowH_ = blurred.height;
        shadowGlyphs_ = device.CreateTexture(blurred.width, blurred.height, blurred.rgba.data());
    }
}

// The result is in canvas units and relies on block_, layout_ and layoutScale_, which drawing
// sets. Its width is 0; Draw widens it.
Rect Text::caretRect(size_t byteIndex) const {
    const float s = layoutScale_;
    if (layout_.lines.empty()) return {block_.x, block_.y, 0, block_.height};
    size_t li = 0;
    for (size_t i = 0; i < layout_.lines.size(); ++i)
        if (layout_.lines[i].begin <= byteIndex) li = i;
    const TextLine& line = layout_.lines[li];
    // An index past the end of its line puts the caret at that line's end.
    size_t end = std::clamp(byteIndex, line.begin, std::max(line.begin, line.end));
    const std::string_view before = std::string_view(text).substr(line.begin, end - line.begin);
    CaretWidth& w = caretWidth_;
    // Draw asks for this each time it shows the caret, so the prefix is measured again only when
    // it, the pixel size or the weight changed.
    if (w.before != before || w.pixelSize != key_.pixelSize || w.bold != bold)
        w = {std::string(before), key_.pixelSize, bold, MeasureTextWidthKept(before, key_.pixelSize, bold)};
    int px = layout_.LineOffset(li, alignment) + w.width;
    float top = block_.y + block_.height - float(int(li) * layout_.lineSkip) / s;
    float h = float(layout_.lineHeight) / s;
    return {block_.x + float(px) / s, top - h, 0, h};
}

void Text::Draw(RenderDevice& device) {
    auto* rt = rectTransform();
    if (!rt || (text.empty() && !caret)) return;
    float scale = CanvasScale(*this);
    RectSpace sp = rt->space();
    // Has to run before the placement below, which takes the block's size from the layout_ it
    // fills.
    Refresh(device, scale, sp.rect.width);

    // Place the block (its size from the glyph raster, or one empty line).
    const Rect& r = sp.rect;
    float bw = float(layout_.width) / scale, bh = float(layout_.height) / scale;
    // Starts at the top left. With y up, a block 30 high in a rectangle from -50 to 50 gets y =
    // 20.
    float x = r.x, y = r.y + r.height - bh;
    if (HorizontalOf(alignment) == 1) x = r.x + (r.width - bw) / 2;
    else if (HorizontalOf(alignment) == 2) x = r.x + r.width - bw;
    if (VerticalOf(alignment) == 1) y = r.y + (r.height - bh) / 2;
    else if (VerticalOf(alignment) == 2) y = r.y;
    block_ = {x, y, bw, bh};

    UiMesh& mesh = scratchMesh();
    mesh.Clear();
    if (shadowGlyphs_) {
        float pad = float(shadowPad_) / scale;
        // Shifts out by the padding given to the blur, so the shadow lines up with the glyphs
        // before shadowOffset moves it. Softness 4 at scale 1.5 is 6 pixels, or 4 units here.
        Rect sr{x - pad + shadowOffset.x, y - pad + shadowOffset.y, float(shadowW_) / scale, float(shadowH_) / scale};
        Color sc = shadowColor;
        // Lets the shadow fade together with the text.
        sc.a *= drawColor().a;
        mesh.AddQuad(sr, sc);
        mesh.Apply(sp.toScreen);
        device.DrawGeometry(shadowGlyphs_, mesh.vertices, mesh.indices);
        mesh.Clear();
    }
    if (glyphs_) {
        mesh.AddQuad({x, y, float(glyphW_) / scale, float(glyphH_) / scale}, drawColor());
        mesh.Apply(sp.toScreen);
        device.DrawGeometry(glyphs_, mesh.vertices, mesh.indices);
        mesh.Clear();
    }
    if (caret) {
        Rect c = caretRect(*caret);
        // Size 48 gives a caret 3 units wide, and sizes up to 32 get the minimum of 2, centred on
        // the character boundary.
        float w = std::max(2.f, float(fontSize) / 16.f);
        mesh.AddQuad({c.x - w / 2, c.y, w, c.height}, drawColor());
        mesh.Apply(sp.toScreen);
        device.DrawGeometry({}, mesh.vertices, mesh.indices);
    }
}

}  // namespace present
