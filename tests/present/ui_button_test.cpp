// Buttons: a click needs press and release on the same button; listeners can be
// removed, even during a click; interactable false blocks; the look follows the state;
// the pressed button becomes the selected control.
#include <string>
#include <vector>

#include "tests/present/ui_test_support.h"

using namespace ui_test;

namespace {

// Drives two buttons on one canvas with simulated pointer input and checks what their listeners
// record. SetUp puts Play at (500, 500) and Quit at (900, 500), and their listeners append a name
// to the shared clicks vector, so a test reads from it which button fired, how often and in what
// order. A test feeds Input and then calls Step before it looks at the result, or uses Tap for a
// whole click. The vector is not emptied between taps, so later expectations include earlier
// clicks unless a test clears it.
class ButtonTest : public UiFixture {
protected:
    void SetUp() override {
        // This override replaces the base SetUp, so the base one runs only because it is called
        // here, before anything is created.
        UiFixture::SetUp();
        canvas = MakeCanvas();
        play = MakeButton("Play", &canvas->gameObject(), {500, 500});
        quit = MakeButton("Quit", &canvas->gameObject(), {900, 500});
        // Discarding the returned connection does not detach the listener; it stays for the whole
        // test.
        play->onClick.AddListener([this] { clicks.push_back("Play"); });
        quit->onClick.AddListener([this] { clicks.push_back("Quit"); });
    }
    Canvas* canvas = nullptr;
    Button* play = nullptr;
    Button* quit = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(ButtonTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    struct Case {
        const char* what;
        // The pointer moves to the up point before it is released there.
        Vector2 down, up;
        std::vector<std::string> clicks;
    };
    // The second row drags 100 across and 40 down without leaving Play and still clicks, so
    // movement alone does not cancel a press.
    const Case cases[] = {
        {"tap", {500, 500}, {500, 500}, {"Play"}},
        {"moved but stayed on it", {460, 480}, {560, 520}, {"Play"}},
        {"released on another button", {500, 500}, {900, 500}, {}},
        {"released off every button", {500, 500}, {500, 800}, {}},
        {"pressed off, released on", {500, 800}, {500, 500}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one vector; without this, the "Play" of the first row would fail the rows
        // that expect nothing.
        clicks.clear();
        Input::PointerDown(c.down);
        Step();
        Input::PointerMove(c.up);
        Step();
        Input::PointerUp(c.up);
        Step();
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(ButtonTest, AButtonScaledToNothingLetsTapsThrough) {
    // Hidden by a scale tween to zero, lying over another button in the top-left
    // corner, where a degenerate screen-to-local map would still find the point.
    auto* corner = MakeButton("Corner", &canvas->gameObject(), {100, 50});
    corner->onClick.AddListener([this] { clicks.push_back("Corner"); });
    // Created after Corner at the same place, so as the later sibling it lies on top and would
    // take the tap if its scale were not zero.
    auto* hidden = MakeButton("Hidden", &canvas->gameObject(), {100, 50});
    hidden->onClick.AddListener([this] { clicks.push_back("Hidden"); });
    hidden->transform().SetLocalScale({0, 0, 0});
    Input::PointerDown({20, 20});
    Input::PointerUp({20, 20});
    Step();
    EXPECT_EQ(clicks, std::vector<std::string>{"Corner"});
}

TEST_F(ButtonTest, PressAndReleaseInOneFrameIsAClick) {
    Input::PointerDown({900, 500});
    // No Step separates press and release, so the click must come although the pointer is already
    // up when the frame runs.
    Input::PointerUp({900, 500});
    Step();
    EXPECT_EQ(clicks, std::vector<std::string>{"Quit"});
}

TEST_F(ButtonTest, ListenersCanBeRemovedIncludingDuringTheClick) {
    std::vector<int> order;
    // Declared before the listener that captures it by reference and assigned further down; it is
    // read only once a tap runs that listener.
    Connection second;
    Connection first = play->onClick.AddListener([&] {
        order.push_back(1);
        second.Disconnect();  // not yet run in this click: skipped
    });
    second = play->onClick.AddListener([&] { order.push_back(2); });
    Connection self;
    self = play->onClick.AddListener([&] {
        order.push_back(3);
        self.Disconnect();  // removing itself while running is safe
    });
    Tap({500, 500});
    // Listener 1 disconnects 2 before its turn, and 3 still runs, which gives {1, 3}.
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    EXPECT_FALSE(second.connected());
    // Disconnect reports whether it removed something, so a second removal returns false.
    EXPECT_FALSE(second.Disconnect());
    EXPECT_TRUE(first.connected());
    EXPECT_TRUE(first.Disconnect());
    order.clear();
    Tap({500, 500});
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play", "Play"}));  // the original listener stays
}

TEST_F(ButtonTest, AScopedConnectionLeavesWithItsScopeAndOutlivesItsButton) {
    int heard = 0;
    {
        ScopedConnection scoped = play->onClick.AddListener([&] { ++heard; });
        Tap({500, 500});
        EXPECT_EQ(heard, 1);
    }
    Tap({500, 500});
    EXPECT_EQ(heard, 1);  // gone with its scope

    // A plain Connection may outlive its button: once the button is destroyed it has to answer
    // false to both calls.
    Connection late = play->onClick.AddListener([&] { ++heard; });
    engine::GameObject::Destroy(&play->gameObject());
    Step();
    EXPECT_FALSE(late.connected());  // the button went: nothing left to reach
    EXPECT_FALSE(late.Disconnect());
}

TEST_F(ButtonTest, NotInteractableBlocksClicksAndLooksGreyed) {
    auto* image = play->GetComponent<Image>();
    play->interactable = false;
    Step();
    EXPECT_EQ(image->tint, play->colors.disabledColor);
    Tap({500, 500});
    EXPECT_TRUE(clicks.empty());
    // A blocked tap must not select the button either.
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
    // Turned off between press and release: still no click.
    play->interactable = true;
    // This press is accepted while the button is still interactable, so the flag has to be checked
    // again on release.
    Input::PointerDown({500, 500});
    Step();
    play->interactable = false;
    Input::PointerUp({500, 500});
    Step();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonTest, PressedLookAndScaleLastUntilRelease) {
    auto* image = play->GetComponent<Image>();
    auto* rect = play->GetComponent<RectTransform>();
    Input::PointerDown({500, 500});
    // Ten steps leave the look time to settle, because the tint is compared exactly.
    Step(10);
    EXPECT_TRUE(play->pressed());
    EXPECT_EQ(image->tint, play->colors.pressedColor);
    EXPECT_NEAR(rect->feedbackScale, 0.95f, 1e-4f);
    EXPECT_FLOAT_EQ(rect->transform().localScale().x, 1);  // the transform's scale is left alone
    Input::PointerUp({500, 500});
    Step(10);
    EXPECT_FALSE(play->pressed());
    EXPECT_EQ(image->tint, play->colors.normalColor);
    EXPECT_NEAR(rect->feedbackScale, 1, 1e-4f);
}

TEST_F(ButtonTest, PressedButtonIsTheSelectedControlDuringItsClick) {
    std::string seen;
    // Read inside the listener, since the selection has to be in place already while the click is
    // being delivered.
    quit->onClick.AddListener([&] { seen = EventSystem::currentSelectedGameObject()->name(); });
    Tap({900, 500});
    EXPECT_EQ(seen, "Quit");
    Tap({1500, 900});  // empty space clears the selection
    EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
}

TEST_F(ButtonTest, TopmostControlTakesThePressEvenIfItIsNotAButton) {
    // Centred on the screen and larger than it, and created after the buttons, so it lies over
    // both of them.
    RectTransform* cover = CreateRect("Cover", &canvas->gameObject(), {.sizeDelta = {3000, 3000}});
    auto* image = cover->gameObject().AddComponent<Image>();
    Tap({500, 500});
    EXPECT_TRUE(clicks.empty());
    image->raycastTarget = false;  // a decoration lets the pointer through
    Tap({500, 500});
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
    // Hidden before raycastTarget is turned back on, so only being inactive can let the third tap
    // through to Play.
    cover->gameObject().SetActive(false);
    image->raycastTarget = true;
    Tap({500, 500});
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(ButtonTest, ChildGraphicRoutesToTheButtonAbove) {
    // The label lies on Play's centre and has no Button of its own, so the press has to find the
    // one on its parent.
    RectTransform* label = CreateRect("Label", &play->gameObject(), {.sizeDelta = {100, 40}});
    label->gameObject().AddComponent<Image>();
    Tap({500, 500});
    EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

TEST_F(ButtonTest, HigherCanvasWinsOverlappingButtons) {
    Canvas* popup = MakeCanvas("Popup", 10);
    Button* ok = MakeButton("Ok", &popup->gameObject(), {500, 500});
    ok->onClick.AddListener([this] { clicks.push_back("Ok"); });
    Tap({500, 500});
    EXPECT_EQ(clicks, std::vector<std::string>{"Ok"});
    popup->gameObject().SetActive(false);
    Tap({500, 500});
    // The first tap reached Ok alone; with the popup hidden the same point reaches Play, which is
    // appended after it.
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok", "Play"}));
}

}  // namespace
