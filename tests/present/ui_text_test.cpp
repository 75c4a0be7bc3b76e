// Text: glyph textures made once per text and size (colour is a tint), block
// placement by alignment, wrapping inside the rectangle, canvas scale, the shadow.
#include <algorithm>

#include "platform/present/ui/text.h"
#include "tests/present/ui_test_support.h"

using namespace ui_test;

namespace {

// Draws one label on the recording device and judges size and place from the bounds of the
// recorded vertices, and texture reuse from the label's raster count and the device's destroy
// count. DrawOnce clears the record, draws the label directly and expects a single draw, so the
// shadow test, which gets two, does its own drawing.
class TextTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The skip comes after the base SetUp, since gtest leaves out the test body but still runs
        // TearDown.
        if (!FontsAvailable()) GTEST_SKIP() << "DejaVu fonts are not installed";
        canvas = MakeCanvas();
        rect = CreateRect("Label", &canvas->gameObject(), {.sizeDelta = {600, 200}});
        label = rect->gameObject().AddComponent<Text>();
        label->text = "Hello";
        label->fontSize = 40;
    }
    // Screen bounds of one recorded draw.
    static Rect BoundsOf(const RecordingDevice::Draw& d) {
        // The bounds start inside out, so the first vertex replaces all four values.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Vertex& v : d.vertices) {
            x0 = std::min(x0, v.pos.x), x1 = std::max(x1, v.pos.x);
            y0 = std::min(y0, v.pos.y), y1 = std::max(y1, v.pos.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    Rect DrawOnce() {
        device.draws.clear();
        label->Draw(device);
        EXPECT_EQ(device.draws.size(), 1u);
        // A failed EXPECT does not end the function, so an empty record must not reach back().
        return device.draws.empty() ? Rect{} : BoundsOf(device.draws.back());
    }

    Canvas* canvas = nullptr;
    RectTransform* rect = nullptr;
    Text* label = nullptr;
};

TEST_F(TextTest, GlyphsAreRasterisedOncePerTextAndColourIsATint) {
    DrawOnce();
    DrawOnce();
    EXPECT_EQ(label->rasterCount(), 1);
    label->color = Color::Hex("#3A2A4D");
    DrawOnce();
    EXPECT_EQ(label->rasterCount(), 1);
    // DrawOnce cleared the list, so draws[0] belongs to the latest draw, the one with the new
    // colour.
    EXPECT_EQ(device.draws[0].vertices[0].color, Color::Hex("#3A2A4D"));
    label->text = "Hello!";
    DrawOnce();
    EXPECT_EQ(label->rasterCount(), 2);
    EXPECT_EQ(device.destroyed, 1);  // the old texture went back to the device
    label->fontSize = 60;
    DrawOnce();
    EXPECT_EQ(label->rasterCount(), 3);
}

TEST_F(TextTest, AlignmentPlacesTheBlockInsideTheRectangle) {
    // The rectangle spans x 660..1260, y 440..640 on screen.
    struct Case {
        TextAnchor anchor;
        float fx, fy;  // where the block sits: 0 left/top, 0.5 centre, 1 right/bottom
    };
    const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},     {TextAnchor::MiddleCenter, 0.5f, 0.5f},
                          {TextAnchor::LowerRight, 1, 1},    {TextAnchor::UpperCenter, 0.5f, 0},
                          {TextAnchor::MiddleRight, 1, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.anchor));
        label->alignment = c.anchor;
        Rect b = DrawOnce();
        // A block 100 px wide with fx 0.5 has 500 px to spare and starts at 660 + 250 = 910. The
        // tolerance leaves room for rounding by half a pixel.
        EXPECT_NEAR(b.x, 660 + (600 - b.width) * c.fx, 0.51f);
        EXPECT_NEAR(b.y, 440 + (200 - b.height) * c.fy, 0.51f);
    }
}

TEST_F(TextTest, LongTextWrapsInsideTheRectangle) {
    label->text = "A long line of body text that cannot fit on one line of this label";
    Rect wrapped = DrawOnce();
    EXPECT_LE(wrapped.width, 600);
    int lineHeight = LayoutText("A", {.pixelSize = 40}).lineHeight;
    // Width alone would also pass for text cut off at the edge; two line heights show that it went
    // on below.
    EXPECT_GE(wrapped.height, 2.f * float(lineHeight));
    label->wrap = false;
    Rect single = DrawOnce();
    EXPECT_GT(single.width, 600);
    EXPECT_LT(single.height, 1.5f * float(lineHeight));
}

TEST_F(TextTest, FontSizeScalesWithTheCanvas) {
    DrawOnce();
    int full = device.created.back().height;
    // Both axes halve, so the scale is 0.5 whatever the scaler's match value, and the 40-unit font
    // is rasterised at about 20 px.
    Screen::Set({960, 540});  // half the reference: half the pixels
    Rect half = DrawOnce();
    EXPECT_NEAR(float(device.created.back().height), float(full) / 2, 2);
    EXPECT_NEAR(half.height, float(device.created.back().height), 1e-3f);  // drawn one texel per pixel
}

TEST_F(TextTest, ShadowIsASoftCopyDrawnBelowAndOffset) {
    label->shadow = true;
    label->alignment = TextAnchor::MiddleCenter;
    device.draws.clear();
    label->Draw(device);
    ASSERT_EQ(device.draws.size(), 2u);
    const auto& shadow = device.draws[0];
    const auto& glyphs = device.draws[1];
    // The shadow is recorded first, so the glyphs cover it. Alpha 0x40 is 64 of 255, about a
    // quarter.
    EXPECT_EQ(shadow.vertices[0].color, Color::Hex("#00000040"));
    Rect s = BoundsOf(shadow), g = BoundsOf(glyphs);
    // Grown by the blur on every side, 3 px lower.
    EXPECT_NEAR(s.x + s.width / 2, g.x + g.width / 2, 0.51f);
    // Centres are compared because the blur moves the shadow's edges outwards; screen y runs down,
    // so + 3 is lower.
    EXPECT_NEAR(s.y + s.height / 2, g.y + g.height / 2 + 3, 0.51f);
    EXPECT_GT(s.width, g.width);
}

}  // namespace
