// Image meshes: simple, horizontal/vertical fills (quad and uv clipped), the radial
// fan, the 0 and 1 limits, aspect fitting and drawing through a canvas.
#include <cmath>

#include "platform/present/ui/image_fill.h"
#include "platform/present/ui/raw_image.h"
#include "tests/present/ui_test_support.h"

using namespace ui_test;

namespace {

const Color kWhite = Color::white();

// Every vertex's uv is where its position falls in the rectangle, over `uv`
// (texture v runs downward while local y runs upward).
void ExpectUvFollowsPosition(const UiMesh& m, Rect r, Rect uv) {
    for (const Vertex& v : m.vertices) {
        float fx = (v.pos.x - r.x) / r.width, fy = (v.pos.y - r.y) / r.height;
        EXPECT_NEAR(v.uv.x, uv.x + fx * uv.width, 1e-4f);
        EXPECT_NEAR(v.uv.y, uv.y + (1 - fy) * uv.height, 1e-4f);
    }
}

Rect Bounds(const UiMesh& m) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vertex& v : m.vertices) {
        x0 = std::min(x0, v.pos.x), x1 = std::max(x1, v.pos.x);
        y0 = std::min(y0, v.pos.y), y1 = std::max(y1, v.pos.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

TEST(ImageFill, LinearFillsClipTheQuadAndItsUv) {
    struct Case {
        const char* what;
        FillMethod method;
        int origin;
        float amount;
        Rect part;   // of the 200 x 100 rectangle, y up
        Rect uv;     // of the texture, v down
    };
    const Case cases[] = {
        {"horizontal from left", FillMethod::Horizontal, FillOrigin::Left, 0.5f, {0, 0, 100, 100}, {0, 0, 0.5f, 1}},
        {"horizontal from right", FillMethod::Horizontal, FillOrigin::Right, 0.5f, {100, 0, 100, 100}, {0.5f, 0, 0.5f, 1}},
        {"vertical from bottom", FillMethod::Vertical, FillOrigin::Bottom, 0.25f, {0, 0, 200, 25}, {0, 0.75f, 1, 0.25f}},
        {"vertical from top", FillMethod::Vertical, FillOrigin::Top, 0.25f, {0, 75, 200, 25}, {0, 0, 1, 0.25f}},
    };
    const Rect r{0, 0, 200, 100};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiMesh m;
        AddFilledRect(m, r, {0, 0, 1, 1}, kWhite, c.method, c.amount, c.origin, true);
        ASSERT_EQ(m.vertices.size(), 4u);
        ASSERT_EQ(m.indices.size(), 6u);
        ExpectRectNear(Bounds(m), c.part);
        EXPECT_NEAR(m.Area(), c.part.width * c.part.height, 1e-2f);
        ExpectUvFollowsPosition(m, r, {0, 0, 1, 1});
        // The clipped part keeps the texture where it was: its own uv range is c.uv.
        ExpectUvFollowsPosition(m, c.part, c.uv);
    }
}

TEST(ImageFill, RadialQuarterFromBottomClockwiseIsATwoTriangleFan) {
    UiMesh m;
    const Rect r{0, 0, 200, 200};
    AddFilledRect(m, r, {0, 0, 1, 1}, kWhite, FillMethod::Radial360, 0.25f, FillOrigin::Radial::Bottom, true);
    // Centre, bottom middle, bottom-left corner, left middle: 6 o'clock to 9 o'clock.
    ASSERT_EQ(m.vertices.size(), 4u);
    ExpectNear(m.vertices[0].pos, {100, 100});
    ExpectNear(m.vertices[1].pos, {100, 0});
    ExpectNear(m.vertices[2].pos, {0, 0});
    ExpectNear(m.vertices[3].pos, {0, 100});
    EXPECT_EQ(m.indices.size(), 6u);
    EXPECT_NEAR(m.Area(), 10000, 1e-1f);
    ExpectUvFollowsPosition(m, r, {0, 0, 1, 1});
}

TEST(ImageFill, RadialQuarterCoversTheQuadrantAfterItsOrigin) {
    struct Case {
        int origin;
        bool clockwise;
        Vector2 side;  // quadrant of the 200 x 100 rectangle: -1 left/bottom, +1 right/top
    };
    using namespace FillOrigin::Radial;
    const Case cases[] = {{Bottom, true, {-1, -1}}, {Bottom, false, {1, -1}}, {Right, true, {1, -1}},
                          {Right, false, {1, 1}},   {Top, true, {1, 1}},      {Top, false, {-1, 1}},
                          {Left, true, {-1, 1}},    {Left, false, {-1, -1}}};
    const Rect r{0, 0, 200, 100};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "origin " << c.origin << (c.clockwise ? " clockwise" : " counter"));
        UiMesh m;
        AddFilledRect(m, r, {0, 0, 1, 1}, kWhite, FillMethod::Radial360, 0.25f, c.origin, c.clockwise);
        EXPECT_NEAR(m.Area(), 5000, 1e-1f);
        for (const Vertex& v : m.vertices) {
            EXPECT_GE((v.pos.x - 100) * c.side.x, -1e-3f);
            EXPECT_GE((v.pos.y - 50) * c.side.y, -1e-3f);
        }
    }
}

TEST(ImageFill, RadialEndsWhereItsRayMeetsTheEdge) {
    // 0.1 of a turn clockwise from the bottom: the ray at 36 degrees past 6 o'clock
    // leaves through the bottom edge, left of the middle.
    UiMesh m;
    AddFilledRect(m, {0, 0, 200, 200}, {0, 0, 1, 1}, kWhite, FillMethod::Radial360, 0.1f,
                  FillOrigin::Radial::Bottom, true);
    ASSERT_EQ(m.vertices.size(), 3u);
    float x = 100 - 100 * std::tan(36 * engine::Mathf::Deg2Rad);
    ExpectNear(m.vertices[2].pos, {x, 0});
    EXPECT_NEAR(m.Area(), (100 - x) * 100 / 2, 1e-1f);
}

TEST(ImageFill, NothingAtZeroAndTheWholeQuadAtOne) {
    const Rect r{0, 0, 200, 100};
    for (FillMethod method : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
        SCOPED_TRACE(int(method));
        for (float none : {0.f, -0.5f}) {
            UiMesh m;
            AddFilledRect(m, r, {0, 0, 1, 1}, kWhite, method, none, 0, true);
            EXPECT_TRUE(m.empty());
        }
        for (float all : {1.f, 1.5f}) {
            UiMesh m;
            AddFilledRect(m, r, {0, 0, 1, 1}, kWhite, method, all, 0, true);
            EXPECT_NEAR(m.Area(), 20000, 1e-2f);
            ExpectRectNear(Bounds(m), r);
            ExpectUvFollowsPosition(m, r, {0, 0, 1, 1});
        }
    }
}

class ImageTest : public UiFixture {};

TEST_F(ImageTest, FilledImageDrawsItsSpriteClippedOnScreen) {
    Canvas* canvas = MakeCanvas();
    auto* image = CreateRect("Bar", &canvas->gameObject(), {.sizeDelta = {200, 100}})->gameObject().AddComponent<Image>();
    image->sprite.texture = TextureId{77, 64, 32};
    image->sprite.size = {64, 32};
    image->type = ImageType::Filled;
    image->fillAmount = 0.5f;
    image->color = {1, 1, 1, 0.5f};

    canvas->Draw(device);
    ASSERT_EQ(device.draws.size(), 1u);
    const auto& d = device.draws[0];
    EXPECT_EQ(d.texture.id, 77u);
    UiMesh screen;
    screen.vertices = d.vertices;
    screen.indices = d.indices;
    // The left half of the rectangle centred on a 1920 x 1080 screen (y down).
    ExpectRectNear(Bounds(screen), {860, 490, 100, 100});
    for (const Vertex& v : d.vertices) {
        EXPECT_FLOAT_EQ(v.color.a, 0.5f);
        EXPECT_LE(v.uv.x, 0.5f + 1e-4f);
        // Screen top is texture top.
        EXPECT_NEAR(v.uv.y, (v.pos.y - 490) / 100, 1e-4f);
    }
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteAroundThePivot) {
    Canvas* canvas = MakeCanvas();
    RectTransform* r = CreateRect("Icon", &canvas->gameObject(), {.sizeDelta = {300, 100}});
    auto* image = r->gameObject().AddComponent<Image>();
    image->sprite.texture = TextureId{5, 50, 50};
    image->sprite.size = {50, 50};
    EXPECT_NEAR(image->drawRect().width, 300, 1e-4f);
    image->preserveAspect = true;
    ExpectRectNear(image->drawRect(), {-50, -50, 100, 100});
    r->pivot = {0, 0.5f};  // fitted against the pivot's side
    ExpectRectNear(image->drawRect(), {0, -50, 100, 100});
    image->SetNativeSize();
    EXPECT_NEAR(r->size().x, 50, 1e-4f);
}

TEST_F(ImageTest, RawImageSamplesItsUvRectangle) {
    Canvas* canvas = MakeCanvas();
    auto* raw = CreateRect("Photo", &canvas->gameObject(), {.sizeDelta = {200, 100}})->gameObject().AddComponent<RawImage>();
    raw->texture = TextureId{9, 256, 256};
    raw->uvRect = {0.25f, 0.5f, 0.5f, 0.25f};
    canvas->Draw(device);
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_EQ(device.draws[0].texture.id, 9u);
    for (const Vertex& v : device.draws[0].vertices) {
        // Screen x 860..1060 spans u 0.25..0.75; screen y 490..590 spans v 0.5..0.75.
        EXPECT_NEAR(v.uv.x, 0.25f + (v.pos.x - 860) / 200 * 0.5f, 1e-4f);
        EXPECT_NEAR(v.uv.y, 0.5f + (v.pos.y - 490) / 100 * 0.25f, 1e-4f);
    }
}

}  // namespace
