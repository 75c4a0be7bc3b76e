// Toasts: the text is kept and logged, shows about 3.5 s of real time at the bottom
// centre and draws above every canvas.
#include "platform/engine/log.h"
#include "platform/engine/time.h"
#include "platform/present/ui/text_raster.h"
#include "tests/present/ui_test_support.h"

using namespace ui_test;

namespace {

class ToastTest : public UiFixture {};

TEST_F(ToastTest, KeepsAndLogsTheLastText) {
    Toast::Show("Saved!");
    Toast::Show("Not available yet");
    EXPECT_EQ(Toast::lastText(), "Not available yet");
    EXPECT_TRUE(engine::Log::Contains("Toast: Saved!"));
    EXPECT_TRUE(engine::Log::Contains("Toast: Not available yet"));
}

TEST_F(ToastTest, ShowsForALongToastInRealTime) {
    engine::Time::timeScale = 0;  // a paused game still lets the toast go
    Toast::Show("Paused");
    engine.StepSeconds(3.4f);
    EXPECT_TRUE(Toast::visible());
    engine.StepSeconds(0.2f);
    EXPECT_FALSE(Toast::visible());
    EXPECT_EQ(Toast::lastText(), "Paused");  // still readable afterwards
    engine::Time::timeScale = 1;
}

TEST_F(ToastTest, DrawsADarkPillAtTheBottomCentreAboveCanvases) {
    if (!FontsAvailable()) GTEST_SKIP() << "DejaVu fonts are not installed";
    Canvas* canvas = MakeCanvas("Top", 500);
    CreateRect("Panel", &canvas->gameObject(), {.sizeDelta = {3000, 3000}})->gameObject().AddComponent<Image>();
    Toast::Show("Well done!");
    Step();
    Graphics::DrawFrame();
    ASSERT_GE(device.draws.size(), 3u);
    const auto& pill = device.draws[device.draws.size() - 2];
    const auto& glyphs = device.draws.back();
    EXPECT_FALSE(pill.texture);
    EXPECT_TRUE(glyphs.texture);
    EXPECT_LT(pill.vertices[0].color.r, 0.3f);  // dark
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const Vertex& v : pill.vertices) {
        x0 = std::min(x0, v.pos.x), x1 = std::max(x1, v.pos.x);
        y0 = std::min(y0, v.pos.y), y1 = std::max(y1, v.pos.y);
    }
    EXPECT_NEAR((x0 + x1) / 2, 960, 1);
    EXPECT_GT(y0, 800);
    EXPECT_LT(y1, 1080);
    engine.StepSeconds(4);
    device.draws.clear();
    Graphics::DrawFrame();
    EXPECT_EQ(device.draws.size(), 1u);  // only the canvas is left
}

}  // namespace
