// An interface label. The font size is in canvas units (reference pixels) and is
// rasterised at the canvas scale, so text stays sharp at every output size. Lines
// wrap inside the rectangle; the block is placed by one of nine anchors. The glyph
// texture is kept until the text, size, weight, wrap width or alignment change; the
// colour is a tint and costs nothing. The optional shadow is a soft, blurred copy
// drawn below (ART: white text on colour with a #00000040 shadow 3 px down).
#pragma once

#include <optional>
#include <string>

#include "platform/present/ui/graphic.h"
#include "platform/present/ui/text_raster.h"

namespace present {

class Text : public Graphic {
public:
    std::string text;
    int fontSize = 36;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;
    bool shadow = false;
    Color shadowColor = Color::Hex("#00000040");
    Vector2 shadowOffset{0, -3};  // canvas units, y up
    float shadowSoftness = 3;     // blur radius, canvas units
    // A caret drawn before this byte of the text (set by an input field).
    std::optional<size_t> caret;

    void SetText(std::string value) { text = std::move(value); }
    // Size of the unwrapped text in canvas units.
    Vector2 preferredSize() const;
    // The text's block (and caret, when set) in local space, from the last layout.
    Rect blockRect() const { return block_; }
    // Local position of the caret's bottom and its height, for the current layout.
    Rect caretRect(size_t byteIndex) const;

    void Draw(RenderDevice& device) override;
    // Number of times the glyphs were rasterised (the cache at work).
    int rasterCount() const { return rasterCount_; }

protected:
    void OnDestroy() override;

private:
    // What the glyph texture was drawn for, beside the text itself (compared in place
    // every frame, so a steady label copies nothing).
    struct Key {
        int pixelSize = 0, wrapWidth = 0;
        bool bold = false, shadow = false;
        TextAnchor alignment = TextAnchor::UpperLeft;
        float lineSpacing = 1, softness = 0;
        bool operator==(const Key&) const = default;
    };
    TextStyle StyleFor(float scale, float rectWidth) const;
    void Refresh(RenderDevice& device, float scale, float rectWidth);
    void Release();

    Key key_;
    std::string keyText_;
    bool cached_ = false;
    RenderDevice* device_ = nullptr;
    TextureId glyphs_, shadowGlyphs_;
    int glyphW_ = 0, glyphH_ = 0, shadowW_ = 0, shadowH_ = 0, shadowPad_ = 0;
    TextLayout layout_;
    float layoutScale_ = 1;
    Rect block_{};
    int rasterCount_ = 0;
    // The width of the text before the caret, kept until that text or its size changes.
    struct CaretWidth {
        std::string before;
        int pixelSize = -1;
        bool bold = false;
        int width = 0;
    };
    mutable CaretWidth caretWidth_;
};

}  // namespace present
