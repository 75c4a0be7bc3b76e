// Colliders: world boxes through the transform (scale, rotation), and overlap
// events: one enter per new pair, stay while it lasts, exit when it ends or a side is
// disabled, enter again on re-entry; only pairs with a watching side count.
#include <string>
#include <vector>

#include "platform/present/physics/box_collider_2d.h"
#include "platform/present/physics/collision_handler.h"
#include "platform/present/physics/overlap.h"
#include "tests/present/ui_test_support.h"

using namespace ui_test;

namespace {

// Records overlap callbacks as strings, so that a test can compare an object's whole history, in
// order, with a literal. Make() puts a collider and this recorder on one object, and the tests
// move, disable or destroy objects between calls to Step() and then read the events. Trigger pairs
// arrive as enter and exit, solid pairs as hit and unhit. Stays are counted instead of listed,
// since they repeat while the overlap lasts.
class Log2D : public engine::Component, public CollisionHandler {
public:
    std::vector<std::string> events;
    int stays = 0;
    void OnTriggerEnter2D(BoxCollider2D& o) override { events.push_back("enter " + o.name()); }
    void OnTriggerStay2D(BoxCollider2D&) override { ++stays; }
    void OnTriggerExit2D(BoxCollider2D& o) override { events.push_back("exit " + o.name()); }
    void OnCollisionEnter2D(BoxCollider2D& o) override { events.push_back("hit " + o.name()); }
    void OnCollisionExit2D(BoxCollider2D& o) override { events.push_back("unhit " + o.name()); }
};

using Events = std::vector<std::string>;

class ColliderTest : public UiFixture {
protected:
    // Returns the recorder, through which a test reads the events and reaches the object and its
    // collider.
    Log2D* Make(const char* name, Vector2 at, BoxColliderDef def = {}) {
        auto* go = engine::GameObject::Create(name);
        go->transform().SetPosition({at.x, at.y, 0});
        go->AddComponent<BoxCollider2D>(def);
        return go->AddComponent<Log2D>();
    }
    static void MoveTo(Log2D* l, Vector2 at) { l->transform().SetPosition({at.x, at.y, 0}); }
};

TEST_F(ColliderTest, WorldBoxFollowsScaleRotationAndOffset) {
    auto* go = engine::GameObject::Create("Brush");
    auto* box = go->AddComponent<BoxCollider2D>(BoxColliderDef{.size = {2, 1}, .offset = {1, 0}});
    struct Case {
        Vector2 point;
        bool inside;
    };
    go->transform().SetPosition({10, 0, 0});
    // Size (2, 1) and offset (1, 0) at x = 10 give a box from 10 to 12 in x and from -0.5 to 0.5
    // in y. The object's own position is on its left edge.
    for (Case c : {Case{{10.1f, 0}, true}, {{11.9f, 0.4f}, true}, {{9.9f, 0}, false}, {{11, 0.6f}, false}})
        EXPECT_EQ(box->OverlapPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
    go->transform().SetLocalRotation(90);  // the box now points up from the object
    // The offset turns with the object, so the box now covers x from 9.5 to 10.5 and y from 0 to
    // 2. That puts (11, 0), on the bottom edge before the turn's new span, outside.
    for (Case c : {Case{{10, 1.9f}, true}, {{10.4f, 1}, true}, {{11, 0}, false}, {{10.6f, 1}, false}})
        EXPECT_EQ(box->OverlapPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
    go->transform().SetLocalScale({2, 1, 1});  // scaled along its own x, now world y
    EXPECT_TRUE(box->OverlapPoint({10, 3.9f}));
    // Both the length and the offset doubled, so y runs from 0 to 4. The rectangle is given as x,
    // y, width and height.
    ExpectRectNear(box->worldBounds(), {9.5f, 0, 1, 4}, 1e-4f);
}

TEST_F(ColliderTest, RotatedBoxesOverlapOnlyWhenTheyTouch) {
    auto* a = Make("A", {0, 0}, {.size = {4, 0.5f}, .isTrigger = true, .detectOverlaps = true});
    auto* b = Make("B", {2, 2}, {.size = {1, 1}});
    // Axis-aligned bounds would meet once A turns 45 degrees; the boxes themselves don't.
    a->transform().SetLocalRotation(45);
    Step();
    // The turned bar reaches 2 units along the diagonal, while the nearest corner of B, (1.5,
    // 1.5), is about 2.12 away. Their upright bounds do meet, at about 1.59 against 1.5, so a test
    // of bounds alone would report an enter here.
    EXPECT_TRUE(b->events.empty());
    // The nearest corner is now (0.7, 0.7), about 0.99 along the diagonal and well inside the bar.
    MoveTo(b, {1.2f, 1.2f});
    Step();
    EXPECT_EQ(b->events, Events{"enter A"});
}

TEST_F(ColliderTest, EnterOncePerPairThenStayThenExitAndEnterAgain) {
    Log2D* tool = Make("Tool", {0, 0}, {.isTrigger = true, .detectOverlaps = true});
    Log2D* lips = Make("Lips", {0.5f, 0});
    Log2D* eyes = Make("Eyes", {0, 0.5f});
    Step();
    // The comparison fixes the order as well: Lips was made before Eyes and is entered first.
    EXPECT_EQ(tool->events, (Events{"enter Lips", "enter Eyes"}));
    EXPECT_EQ(lips->events, Events{"enter Tool"});
    EXPECT_EQ(eyes->events, Events{"enter Tool"});
    Step(5);
    EXPECT_EQ(tool->events.size(), 2u);  // staying does not repeat the enter
    // The step that brings the enter brings no stay, so six steps give five.
    EXPECT_EQ(lips->stays, 5);

    MoveTo(tool, {0.8f, -2});  // off both
    Step();
    EXPECT_EQ(lips->events, (Events{"enter Tool", "exit Tool"}));
    MoveTo(tool, {1.2f, 0});  // back onto the lips only
    Step(3);
    EXPECT_EQ(lips->events, (Events{"enter Tool", "exit Tool", "enter Tool"}));
    EXPECT_EQ(eyes->events, (Events{"enter Tool", "exit Tool"}));
}

TEST_F(ColliderTest, DisablingASideEndsThePair) {
    Log2D* tool = Make("Tool", {0, 0}, {.isTrigger = true, .detectOverlaps = true});
    Log2D* lips = Make("Lips", {0.5f, 0});
    Step();
    // Just the collider is switched off; the object stays active. The exit is delivered by the
    // next step, not by this call.
    lips->GetComponent<BoxCollider2D>()->SetEnabled(false);
    Step();
    EXPECT_EQ(tool->events, (Events{"enter Lips", "exit Lips"}));
    lips->GetComponent<BoxCollider2D>()->SetEnabled(true);
    Step();
    EXPECT_EQ(tool->events, (Events{"enter Lips", "exit Lips", "enter Lips"}));
}

TEST_F(ColliderTest, WhichPairsAreWatched) {
    struct Case {
        const char* what;
        BoxColliderDef a, b;
        // The events expected on A. One watching side is enough, whichever it is, and one trigger
        // makes the pair a trigger pair.
        Events got;
    };
    const Case cases[] = {
        {"trigger and a watcher", {.isTrigger = true}, {.detectOverlaps = true}, {"enter B"}},
        {"two triggers, nobody watching", {.isTrigger = true}, {.isTrigger = true}, {}},
        {"solid pair with a watcher", {.detectOverlaps = true}, {}, {"hit B"}},
        {"nothing flagged", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Log2D* a = Make("A", {0, 0}, c.a);
        Log2D* b = Make("B", {0.5f, 0}, c.b);
        // Three steps, so that an enter repeated on a later frame would show.
        Step(3);
        EXPECT_EQ(a->events, c.got);
        engine::GameObject::Destroy(&a->gameObject());
        engine::GameObject::Destroy(&b->gameObject());
        // This step lets the destroyed pair go before the next row puts new objects in the same
        // place.
        Step();
    }
}

TEST_F(ColliderTest, CollidersOfOneObjectDoNotMeetEachOther) {
    Log2D* a = Make("A", {0, 0}, {.isTrigger = true, .detectOverlaps = true});
    // The second box lies over the first, which is a watching trigger, so the shared object is the
    // one reason that no event comes.
    a->gameObject().AddComponent<BoxCollider2D>(BoxColliderDef{.size = {3, 3}});
    Step();
    EXPECT_TRUE(a->events.empty());
}

TEST_F(ColliderTest, PointQueryFindsEveryColliderThere) {
    Make("A", {0, 0});
    Make("B", {0.5f, 0});
    Make("C", {5, 0});
    // The point lies between A and B and inside both, while C is far off. No trigger or watching
    // flag is set and no step is taken, so the query needs neither.
    EXPECT_EQ(Physics2D::OverlapPointAll({0.25f, 0}).size(), 2u);
    EXPECT_TRUE(Physics2D::OverlapPointAll({-5, 0}).empty());
}

}  // namespace
