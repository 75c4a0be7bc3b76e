// The input phase: per-frame pointer, key and text state, and the routing of the
// pointer: interface controls first, then the topmost world collider (press, drag
// every held frame, release), with "over" for every collider under the pointer.
#include <map>
#include <string>

#include "platform/present/camera.h"
#include "platform/present/physics/box_collider_2d.h"
#include "platform/present/physics/pointer_handler.h"
#include "platform/present/sprite_renderer.h"
#include "tests/present/ui_test_support.h"

using namespace ui_test;

namespace {

// Counts the pointer calls it gets.
class Probe : public engine::Component, public PointerHandler {
public:
    // Reading a name that was never counted inserts it with 0, so the tests can compare calls that
    // never came against 0.
    std::map<std::string, int> n;
    void OnMouseDown() override { ++n["down"]; }
    void OnMouseDrag() override { ++n["drag"]; }
    void OnMouseUp() override { ++n["up"]; }
    void OnMouseUpAsButton() override { ++n["click"]; }
    void OnMouseEnter() override { ++n["enter"]; }
    void OnMouseOver() override { ++n["over"]; }
    void OnMouseExit() override { ++n["exit"]; }
};

// Output 1920 x 1080, camera size 5 at the origin: 108 pixels per world unit.
class InputTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::GameObject::Create("Camera")->AddComponent<Camera>();
    }
    // The size is the full width and height, centred on the position: the default box spans one
    // unit to each side. The collider is not returned; a test that needs it asks the probe's
    // GetComponent.
    Probe* MakeBox(const char* name, Vector2 at, Vector2 size = {2, 2}, float z = 0) {
        auto* go = engine::GameObject::Create(name);
        go->transform().SetPosition({at.x, at.y, z});
        go->AddComponent<BoxCollider2D>(BoxColliderDef{.size = size});
        return go->AddComponent<Probe>();
    }
    // The inverse of the camera's view: 1080 pixels over twice the camera size is 108 per unit,
    // and y flips because world y grows upwards and screen y downwards. World {1.5, 0} gives
    // {1122, 540}.
    static Vector2 Screen(Vector2 world) { return {960 + 108 * world.x, 540 - 108 * world.y}; }
};

TEST_F(InputTest, PointerAndKeyStateLastOneFrame) {
    Input::PointerDown({10, 20});
    Input::KeyPress(Key::Back);
    Input::TextInput("ab");
    Input::TextInput("c");
    // Everything fed in since the last step shows up together in this one frame, which is why the
    // two text inputs join to "abc".
    Step();
    EXPECT_TRUE(Input::pointerDownThisFrame());
    EXPECT_TRUE(Input::pointerHeld());
    EXPECT_TRUE(Input::GetKeyDown(Key::Back));
    EXPECT_FALSE(Input::GetKeyDown(Key::Enter));
    EXPECT_EQ(Input::typedText(), "abc");
    ExpectNear(Input::pointerPosition(), {10, 20});
    // A move carries no press of its own, so the pointer stays held while the down flag, the key
    // and the text are dropped by the next step.
    Input::PointerMove({30, 40});
    Step();
    EXPECT_FALSE(Input::pointerDownThisFrame());
    EXPECT_TRUE(Input::pointerHeld());
    EXPECT_FALSE(Input::GetKeyDown(Key::Back));
    EXPECT_EQ(Input::typedText(), "");
    ExpectNear(Input::pointerPosition(), {30, 40});
    Input::PointerUp({50, 60});
    Step();
    EXPECT_TRUE(Input::pointerUpThisFrame());
    EXPECT_FALSE(Input::pointerHeld());
    Step();
    EXPECT_FALSE(Input::pointerUpThisFrame());
}

TEST_F(InputTest, InstallingTwiceRoutesEachEventOnce) {
    // Events must not reach the button twice after this extra call, or the single tap below would
    // count more than one click.
    Input::Install();
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    MakeButton("Play", &canvas->gameObject(), {960, 540})->onClick.AddListener([&] { ++clicks; });
    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, InterfaceTakesThePressBeforeAColliderUnderIt) {
    // The world origin projects to {960, 540}, the very point given to the button, so one tap hits
    // both.
    Probe* box = MakeBox("Box", {0, 0});
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    Button* button = MakeButton("Play", &canvas->gameObject(), {960, 540});
    button->onClick.AddListener([&] { ++clicks; });
    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(box->n["down"], 0);
    EXPECT_EQ(box->n["up"], 0);
    EXPECT_GT(box->n["over"], 0);  // hovering is not blocked by the interface

    // The listener stays attached, so a click count still at 1 shows that an inactive button takes
    // no press. The box's count of exactly 1 also shows that the first tap left nothing behind for
    // it.
    button->gameObject().SetActive(false);
    Tap({960, 540});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(box->n["down"], 1);
    EXPECT_EQ(box->n["click"], 1);
}

TEST_F(InputTest, PressGoesToTheTopmostCollider) {
    struct Case {
        const char* what;
        std::optional<int> orderA, orderB;
        int rendererA;  // sorting order of a sprite on A; -1: none
        float zA, zB;
        const char* top;
    };
    // B is made after A, so B wins when nothing else differs. A collider without an order takes
    // that of a sprite on its object, as in the fifth row; where the orders match, the smaller z
    // is nearer and wins. In the fourth row A is nearer at z -5, yet B's order of 1 decides.
    const Case cases[] = {
        {"later in the hierarchy", {}, {}, -1, 0, 0, "B"},
        {"higher collider order", 5, {}, -1, 0, 0, "A"},
        {"nearer", {}, {}, -1, -1, 0, "A"},
        {"order before nearness", {}, 1, -1, -5, 0, "B"},
        {"sprite sorting order on the object", {}, {}, 10, 0, 0, "A"},
        {"collider order over a sprite's", {}, 20, 10, 0, 0, "B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Probe* a = MakeBox("A", {0, 0}, {2, 2}, c.zA);
        Probe* b = MakeBox("B", {0.5f, 0}, {2, 2}, c.zB);
        a->GetComponent<BoxCollider2D>()->order = c.orderA;
        b->GetComponent<BoxCollider2D>()->order = c.orderB;
        if (c.rendererA >= 0) a->gameObject().AddComponent<SpriteRenderer>()->sortingOrder = c.rendererA;
        // A covers x from -1 to 1 and B from -0.5 to 1.5, so 0.25 lies inside both and only the
        // ranking can choose.
        Tap(Screen({0.25f, 0}));
        // The text is compared, not the pointers, since equal string literals need not share an
        // address.
        Probe* top = std::string(c.top) == "A" ? a : b;
        Probe* other = top == a ? b : a;
        EXPECT_EQ(top->n["down"], 1);
        EXPECT_EQ(other->n["down"], 0);
        // Both boxes must be gone before the next case, whose boxes stand in the same place and
        // would otherwise compete with these.
        engine::GameObject::Destroy(&a->gameObject());
        engine::GameObject::Destroy(&b->gameObject());
        Step();
    }
}

TEST_F(InputTest, OverReachesEveryColliderUnderThePointer) {
    Probe* back = MakeBox("Back", {0, 0}, {4, 4});
    Probe* front = MakeBox("Front", {0, 0}, {2, 2});
    Input::PointerMove(Screen({0, 0}));
    Step(10);
    for (Probe* p : {back, front}) {
        EXPECT_EQ(p->n["enter"], 1);
        // The frame of the enter also counts as an over, hence 10 for 10 steps.
        EXPECT_EQ(p->n["over"], 10);
    }
    // 1.5 is outside the front box's reach of 1 and inside the back box's reach of 2. The front
    // one gets no over in the frame of its exit and stays at 10, while the back one goes on to 10
    // + 5 = 15.
    Input::PointerMove(Screen({1.5f, 0}));  // off the small one only
    Step(5);
    EXPECT_EQ(front->n["exit"], 1);
    EXPECT_EQ(front->n["over"], 10);
    EXPECT_EQ(back->n["over"], 15);
    EXPECT_EQ(back->n["exit"], 0);
}

TEST_F(InputTest, DragEveryHeldFrameEvenOffTheColliderThenRelease) {
    Probe* box = MakeBox("Box", {0, 0});
    Probe* other = MakeBox("Other", {5, 0});
    Input::PointerDown(Screen({0, 0}));
    Step();
    EXPECT_EQ(box->n["down"], 1);
    EXPECT_EQ(box->n["drag"], 0);  // not in the press frame
    Step(4);
    Input::PointerMove(Screen({5, 0}));  // over another collider
    Step(5);
    // Four held frames on the box and five away from it make 9. The count is still 9 after the
    // release, so the release frame sends no drag.
    EXPECT_EQ(box->n["drag"], 9);
    EXPECT_EQ(other->n["down"] + other->n["drag"], 0);
    Input::PointerUp(Screen({5, 0}));
    Step(3);
    EXPECT_EQ(box->n["drag"], 9);
    EXPECT_EQ(box->n["up"], 1);
    EXPECT_EQ(box->n["click"], 0);  // released elsewhere
    EXPECT_EQ(other->n["up"], 0);
}

TEST_F(InputTest, PressedColliderDestroyedWhileHeldGetsNothingMore) {
    Probe* box = MakeBox("Box", {0, 0});
    Input::PointerDown(Screen({0, 0}));
    Step(3);
    // The probe goes with its object, so its counts can't be read from here on. What is left to
    // check is that the held frames and the release run without it and that the held state still
    // ends.
    engine::GameObject::Destroy(&box->gameObject());
    Step(3);
    Input::PointerUp(Screen({0, 0}));
    Step();
    EXPECT_FALSE(Input::pointerHeld());
}

TEST_F(InputTest, ASecondPressWithoutReleaseEndsTheFirst) {
    Probe* a = MakeBox("A", {-3, 0});
    Probe* b = MakeBox("B", {3, 0});
    Input::PointerDown(Screen({-3, 0}));
    Step();
    Input::PointerDown(Screen({3, 0}));
    // The first of the two frames brings A its up and B its down, the second brings B its one
    // drag. A was held only for its press frame, so it has no drag.
    Step(2);
    EXPECT_EQ(a->n["up"], 1);
    EXPECT_EQ(b->n["down"], 1);
    EXPECT_EQ(b->n["drag"], 1);
    EXPECT_EQ(a->n["drag"], 0);
}

}  // namespace
