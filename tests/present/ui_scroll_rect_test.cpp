// Scroll views: dragging moves the content, a drag from a button scrolls instead of
// clicking, the ends pull elastically and spring back, a fling glides and slows.
#include "platform/present/ui/scroll_rect.h"
#include "tests/present/ui_test_support.h"

using namespace ui_test;

namespace {

class ScrollRectTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Canvas* canvas = MakeCanvas();
        // A 400 x 200 view in the middle of the screen (x 760..1160, y 440..640) over a
        // 1200 wide strip whose left edge starts at the view's left edge.
        RectTransform* view = CreateRect("View", &canvas->gameObject(), {.sizeDelta = {400, 200}});
        view->gameObject().AddComponent<Image>();
        scroll = view->gameObject().AddComponent<ScrollRect>();
        scroll->vertical = false;
        content = CreateRect("Content", &view->gameObject(),
                             {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f},
                              .sizeDelta = {1200, 200}});
        scroll->content = content;
        RectTransform* card = CreateRect("Card", &content->gameObject(),
                                         {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f},
                                          .anchoredPosition = {100, 0}, .sizeDelta = {150, 150}});
        card->gameObject().AddComponent<Image>();
        button = card->gameObject().AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
    }
    float x() const { return content->anchoredPosition.x; }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Button* button = nullptr;
    int clicks = 0;
    const Vector2 onCard{860, 540};
};

TEST_F(ScrollRectTest, DragFromAButtonScrollsAndCancelsItsClick) {
    Drag(onCard, onCard + Vector2{-300, 0}, 10, false);
    // The drag began at the first move (30 px, past the threshold) and the content
    // followed the pointer from there, without a jump.
    EXPECT_NEAR(x(), -270, 1e-3f);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
    EXPECT_FALSE(button->pressed());
    Input::PointerUp(onCard + Vector2{-300, 0});
    Step();
    EXPECT_EQ(clicks, 0);
}

TEST_F(ScrollRectTest, MovementUnderTheThresholdStillClicks) {
    struct Case {
        float move;
        int clicks;
    };
    for (Case c : {Case{9, 1}, Case{12, 0}}) {
        SCOPED_TRACE(c.move);
        clicks = 0;
        scroll->SetNormalizedPosition({0, 0});
        Drag(onCard, onCard + Vector2{-c.move, 0}, 3);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(ScrollRectTest, PullingPastTheStartStretchesThenSpringsBack) {
    Drag({900, 540}, {1100, 540}, 10, false);
    // Elastic: the content follows less than the pointer but does move.
    EXPECT_GT(x(), 20);
    EXPECT_LT(x(), 200);
    Input::PointerUp({1100, 540});
    Step();
    engine.StepSeconds(2);
    EXPECT_NEAR(x(), 0, 0.5f);
}

TEST_F(ScrollRectTest, ClampedContentStopsAtTheEnds) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag({1100, 540}, {100, 540}, 10, false);
    EXPECT_NEAR(x(), -800, 1e-3f);  // the strip's right edge on the view's right edge
    Input::PointerUp({100, 540});
    engine.StepSeconds(1);
    EXPECT_NEAR(x(), -800, 1e-3f);
}

TEST_F(ScrollRectTest, FlingGlidesSlowerAndSlowerAndStaysInside) {
    Drag({1100, 540}, {900, 540}, 4);
    float released = x();
    std::vector<float> steps;
    float prev = released;
    for (int i = 0; i < 20; ++i) {
        Step();
        steps.push_back(prev - x());
        prev = x();
    }
    EXPECT_LT(x(), released - 50);  // kept going after the release
    for (size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i], steps[i - 1] + 1e-3f);
    engine.StepSeconds(5);
    EXPECT_FLOAT_EQ(scroll->velocity.x, 0);
    EXPECT_GE(x(), -800.5f);
    EXPECT_LE(x(), 0.5f);
}

TEST_F(ScrollRectTest, NormalizedPositionSpansTheHiddenLength) {
    EXPECT_NEAR(scroll->normalizedPosition().x, 0, 1e-4f);
    scroll->SetNormalizedPosition({1, 0});
    EXPECT_NEAR(x(), -800, 1e-3f);
    scroll->SetNormalizedPosition({0.25f, 0});
    EXPECT_NEAR(x(), -200, 1e-3f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.25f, 1e-4f);
}

TEST_F(ScrollRectTest, LockedAxisDoesNotMove) {
    Drag({1000, 500}, {1000, 600}, 5);
    EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
    EXPECT_NEAR(x(), 0, 1e-3f);
}

}  // namespace
