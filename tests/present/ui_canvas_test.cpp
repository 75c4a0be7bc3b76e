// Canvas scaling, rectangle layout through the parent chain, draw order and clipping.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "platform/present/ui/rect_mask_2d.h"
#include "platform/present/ui/scroll_rect.h"
#include "tests/present/ui_test_support.h"

using namespace ui_test;

namespace {

class CanvasTest : public UiFixture {};

TEST_F(CanvasTest, ScaleFactorFollowsAspectAndMatch) {
    struct Case {
        Vector2 screen;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{1024, 768}, 0, 1024.f / 1920},  // 4:3
        {{1024, 768}, 0.5f, std::sqrt(1024.f / 1920 * 768.f / 1080)},
        {{1024, 768}, 1, 768.f / 1080},
        {{1280, 720}, 0, 2.f / 3},  // 16:9: every match agrees
        {{1280, 720}, 0.5f, 2.f / 3},
        {{1280, 720}, 1, 2.f / 3},
        {{2160, 1080}, 0, 1.125f},  // 2:1
        {{2160, 1080}, 0.5f, std::sqrt(1.125f)},
        {{2160, 1080}, 1, 1},
    };
    Canvas* canvas = MakeCanvas();
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    RectTransform* full = CreateRect("Full", &canvas->gameObject());
    full->Stretch();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        Screen::Set(c.screen);
        scaler->matchWidthOrHeight = c.match;
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        // The root rectangle covers the output exactly at every scale.
        ExpectRectNear(full->screenRect(), {0, 0, c.screen.x, c.screen.y}, 1e-2f);
    }
}

TEST_F(CanvasTest, CornerAnchoredControlKeepsItsMarginAtEveryAspect) {
    Canvas* canvas = MakeCanvas();
    RectTransform* next = CreateRect("Next", &canvas->gameObject(),
                                     {.anchorMin = {1, 0}, .anchorMax = {1, 0}, .anchoredPosition = {-160, 120},
                                      .sizeDelta = {240, 120}});
    for (Vector2 screen : {Vector2{1920, 1080}, Vector2{1024, 768}, Vector2{2160, 1080}}) {
        Screen::Set(screen);
        float s = canvas->scaleFactor();
        // Centre 160 units left of and 120 units above the bottom-right corner.
        ExpectRectNear(next->screenRect(), {screen.x - 280 * s, screen.y - 180 * s, 240 * s, 120 * s}, 1e-2f);
    }
}

TEST_F(CanvasTest, ChildRectanglesFollowParentAnchorsPivotScaleAndRotation) {
    Canvas* canvas = MakeCanvas();  // 1920 x 1080 at one pixel per unit
    RectTransform* panel = CreateRect("Panel", &canvas->gameObject(),
                                      {.anchorMin = {0, 0}, .anchorMax = {0.5f, 1}, .sizeDelta = {-100, -100}});
    ExpectRectNear(panel->screenRect(), {50, 50, 860, 980});

    // Stretched along x with margins, 100 high at the top of the panel.
    RectTransform* bar = CreateRect("Bar", &panel->gameObject(),
                                    {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1},
                                     .anchoredPosition = {0, -20}, .sizeDelta = {-40, 100}});
    ExpectRectNear(bar->screenRect(), {70, 70, 820, 100});

    // Scale applies about the pivot (the bar's top centre stays put).
    bar->transform().SetLocalScale({0.5f, 2, 1});
    ExpectRectNear(bar->screenRect(), {275, 70, 410, 200});
    bar->transform().SetLocalScale({1, 1, 1});

    // A quarter turn about a centre pivot swaps the extents.
    RectTransform* icon = CreateRect("Icon", &panel->gameObject(), {.sizeDelta = {200, 100}});
    icon->transform().SetLocalRotation(90);
    ExpectRectNear(icon->screenRect(), {430, 440, 100, 200}, 1e-2f);
    EXPECT_TRUE(icon->ContainsScreenPoint({480, 620}));   // inside the turned box only
    EXPECT_FALSE(icon->ContainsScreenPoint({560, 540}));  // inside the unturned box only
}

TEST_F(CanvasTest, CanvasesDrawBySortingOrderAndChildrenAfterParents) {
    Canvas* front = MakeCanvas("Front", 5);
    Canvas* back = MakeCanvas("Back", 0);
    auto add = [](Canvas* c, const char* name, Color col, engine::GameObject* parent = nullptr) {
        RectTransform* r = CreateRect(name, parent ? parent : &c->gameObject(), {.sizeDelta = {10, 10}});
        r->gameObject().AddComponent<Image>()->color = col;
        return &r->gameObject();
    };
    Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, grey{0.5f, 0.5f, 0.5f, 1};
    engine::GameObject* frontPanel = add(front, "FrontPanel", red);
    engine::GameObject* frontChild = add(front, "FrontChild", green, frontPanel);
    add(back, "BackPanel", blue);
    engine::GameObject* hidden = add(back, "Hidden", grey);
    hidden->SetActive(false);

    Graphics::DrawFrame();
    ASSERT_EQ(device.draws.size(), 3u);
    EXPECT_EQ(device.draws[0].vertices[0].color, blue);
    EXPECT_EQ(device.draws[1].vertices[0].color, red);
    EXPECT_EQ(device.draws[2].vertices[0].color, green);
    // The top of the drawing is what the pointer hits first.
    EXPECT_EQ(&EventSystem::RaycastTop({960, 540})->gameObject(), frontChild);
}

TEST_F(CanvasTest, ScrollViewClipsItsContentToTheViewport) {
    Canvas* canvas = MakeCanvas();
    RectTransform* view = CreateRect("View", &canvas->gameObject(), {.sizeDelta = {400, 200}});
    view->gameObject().AddComponent<Image>();
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    RectTransform* content = CreateRect("Content", &view->gameObject(), {.sizeDelta = {1200, 200}});
    scroll->content = content;
    content->gameObject().AddComponent<Image>();

    canvas->Draw(device);
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_FALSE(device.draws[0].clip.has_value());  // the view's own background
    ASSERT_TRUE(device.draws[1].clip.has_value());
    ExpectRectNear(*device.draws[1].clip, {760, 440, 400, 200});
    EXPECT_FALSE(device.clip.has_value());  // cleared after the canvas

    // Content outside the viewport is not under the pointer either.
    EXPECT_EQ(EventSystem::RaycastTop({1300, 540}), nullptr);
    EXPECT_EQ(&EventSystem::RaycastTop({1000, 540})->gameObject(), &content->gameObject());
}

// Canvases keep their hierarchy flattened between frames: every kind of change must
// show in the very next frame and decide the very next tap.
TEST_F(CanvasTest, HierarchyChangesReachTheNextFrameAndTheNextTap) {
    Canvas* main = MakeCanvas("Main", 0);
    Canvas* top = MakeCanvas("Top", 3);
    const Vector2 centre{960, 540};
    // Square buttons on one centre, told apart by their drawn width.
    std::map<std::string, int> clicks;
    std::map<int, std::string> bySize;
    auto make = [&](const char* name, engine::GameObject* parent, int size) {
        Button* b = MakeButton(name, parent, centre, {float(size), float(size)});
        b->pressedScale = 1;
        b->onClick.AddListener([&clicks, name] { ++clicks[name]; });
        bySize[size] = name;
        return &b->gameObject();
    };
    engine::GameObject* a = make("A", &main->gameObject(), 400);
    engine::GameObject* b = make("B", &main->gameObject(), 300);
    auto drawn = [&] {
        Graphics::DrawFrame();
        std::vector<std::string> names;
        for (const auto& d : device.draws) {
            auto [lo, hi] = std::minmax_element(d.vertices.begin(), d.vertices.end(),
                                                [](const Vertex& p, const Vertex& q) { return p.pos.x < q.pos.x; });
            names.push_back(bySize[int(std::lround(hi->pos.x - lo->pos.x))]);
        }
        return names;
    };
    auto tapped = [&] {
        const std::map<std::string, int> before = clicks;
        Tap(centre);
        for (const auto& [name, n] : clicks)
            if (before.count(name) == 0 || before.at(name) != n) return name;
        return std::string("nothing");
    };
    using Names = std::vector<std::string>;
    auto expect = [&](const char* step, Names order, const std::string& hit) {
        SCOPED_TRACE(step);
        EXPECT_EQ(drawn(), order);
        EXPECT_EQ(tapped(), hit);
    };

    expect("as built", {"A", "B"}, "B");
    a->transform().SetAsLastSibling();
    expect("reordered", {"B", "A"}, "A");
    b->transform().SetParent(&a->transform(), false);
    expect("reparented below A", {"A", "B"}, "B");
    b->GetComponent<Image>()->SetEnabled(false);
    expect("B's image disabled", {"A"}, "A");
    b->GetComponent<Image>()->SetEnabled(true);
    a->SetActive(false);
    expect("A inactive", {}, "nothing");
    a->SetActive(true);
    expect("A active again", {"A", "B"}, "B");
    a->SetActive(false);
    b->GetComponent<Image>()->SetEnabled(false);  // while nothing of it is shown
    a->SetActive(true);
    expect("B's image disabled while A was inactive", {"A"}, "A");
    b->GetComponent<Image>()->SetEnabled(true);
    expect("B's image enabled again", {"A", "B"}, "B");

    // From the top canvas into the main one, first among A's children.
    engine::GameObject* c = make("C", &top->gameObject(), 200);
    expect("C on the top canvas", {"A", "B", "C"}, "C");
    c->transform().SetParent(&a->transform(), false);
    c->transform().SetAsFirstSibling();
    expect("C moved below A, first", {"A", "C", "B"}, "B");

    // A canvas of its own lifts A's group over the top canvas; disabled, it gives it back.
    make("D", &top->gameObject(), 500);
    expect("D on the top canvas", {"A", "C", "B", "D"}, "D");
    RectTransform* group = CreateRect("Group", &main->gameObject());
    group->Stretch();
    a->transform().SetParent(&group->transform(), false);
    expect("A in a group", {"A", "C", "B", "D"}, "D");
    auto* own = group->gameObject().AddComponent<Canvas>();
    own->SetSortingOrder(5);
    expect("A on its own canvas", {"D", "A", "C", "B"}, "B");
    own->SetEnabled(false);
    expect("A's canvas disabled", {"A", "C", "B", "D"}, "D");

    // A mask as small as C cuts B to C's square (B draws clipped, C's square still hits B).
    RectTransform* maskRect = CreateRect("Mask", a, {.sizeDelta = {200, 200}});
    maskRect->gameObject().AddComponent<RectMask2D>();
    b->transform().SetParent(&maskRect->transform(), false);
    expect("B under a mask", {"A", "C", "B", "D"}, "D");
    Graphics::DrawFrame();
    ASSERT_EQ(device.draws.size(), 4u);
    ASSERT_TRUE(device.draws[2].clip.has_value());
    ExpectRectNear(*device.draws[2].clip, {860, 440, 200, 200});
    maskRect->gameObject().GetComponent<RectMask2D>()->SetEnabled(false);
    Graphics::DrawFrame();
    ASSERT_EQ(device.draws.size(), 4u);
    EXPECT_FALSE(device.draws[2].clip.has_value());

    engine::GameObject::Destroy(b);
    Step();
    expect("B destroyed", {"A", "C", "D"}, "D");
    engine::GameObject::Destroy(own);
    engine::GameObject::Destroy(top->GetComponent<Canvas>());
    Step();
    expect("the top canvas gone", {"A", "C"}, "C");
}

// Controls remember where their layout comes from; a new parent, a canvas or a
// rectangle added or removed above them must move them at once.
TEST_F(CanvasTest, LayoutFollowsANewParentAndTheComponentsAbove) {
    Canvas* canvas = MakeCanvas();
    RectTransform* left = CreateRect("Left", &canvas->gameObject(), {.anchoredPosition = {-300, 0}});
    RectTransform* right = CreateRect("Right", &canvas->gameObject(), {.anchoredPosition = {300, 0}});
    RectTransform* icon = CreateRect("Icon", &left->gameObject(), {.sizeDelta = {50, 50}});
    auto* image = icon->gameObject().AddComponent<Image>();
    ExpectRectNear(icon->screenRect(), {635, 515, 50, 50});
    EXPECT_EQ(image->canvas(), canvas);

    icon->transform().SetParent(&right->transform(), false);
    ExpectRectNear(icon->screenRect(), {1235, 515, 50, 50});

    // A plain object between them passes the layout through; a rectangle added to it takes over.
    engine::GameObject* holder = engine::GameObject::Create("Holder", &right->transform());
    icon->transform().SetParent(&holder->transform(), false);
    ExpectRectNear(icon->screenRect(), {1235, 515, 50, 50});
    holder->AddComponent<RectTransform>()->anchoredPosition = {0, 100};
    ExpectRectNear(icon->screenRect(), {1235, 415, 50, 50});

    // A canvas on the holder makes the icon's layout start there, over the whole screen.
    auto* inner = holder->AddComponent<Canvas>();
    ExpectRectNear(icon->screenRect(), {935, 515, 50, 50});
    EXPECT_EQ(image->canvas(), inner);
    Graphics::DrawFrame();
    ASSERT_EQ(device.draws.size(), 1u);
    EXPECT_NEAR(device.draws[0].vertices[0].pos.x, 935, 1e-3f);
    engine::GameObject::Destroy(inner);
    Step();
    ExpectRectNear(icon->screenRect(), {1235, 415, 50, 50});
    EXPECT_EQ(image->canvas(), canvas);
}

}  // namespace
