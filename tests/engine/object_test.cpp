// Handles, transforms and deferred destroy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

using namespace engine;

namespace {
// Builds small object trees in a live Engine and checks what handles, placement and sibling order
// read before and after a change. Moves and reparenting show at once, while a destroy only takes
// effect when a frame is stepped, so tests about destroyed objects call StepFrames before they
// look. Several of them rely on that gap, holding a Ref across it or moving siblings inside it.
struct Objects : ::testing::Test {
    Engine engine;
};
struct Tag : Component {};

// Compares each axis with a small tolerance, since rotation and scale leave rounding errors in the
// floats.
void expectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}
}  // namespace

TEST_F(Objects, RefReadsEmptyAfterDestroyEvenWhenTheSlotIsReused) {
    auto* g = GameObject::Create("G");
    auto* tag = g->AddComponent<Tag>();
    Ref<GameObject> rg(g);
    Ref<Tag> rt(tag);
    Ref<Transform> rtr(&g->transform());
    GameObject::Destroy(g);
    EXPECT_TRUE(rg);  // deferred: still there during this frame
    engine.StepFrames(1);
    EXPECT_FALSE(rg);
    EXPECT_FALSE(rt);
    EXPECT_FALSE(rtr);
    auto* fresh = GameObject::Create("Fresh");  // may take the freed slot
    // Even if Fresh now occupies the old slot, the earlier handle must not come back to life
    // pointing at it.
    EXPECT_FALSE(rg);
    EXPECT_EQ(Ref<GameObject>(fresh).Get(), fresh);
}

TEST_F(Objects, DestroyTakesChildrenAndComponentDestroyKeepsObject) {
    auto* p = GameObject::Create("P");
    auto* c = GameObject::Create("C", &p->transform());
    Ref<GameObject> rc(c);
    auto* tag = p->AddComponent<Tag>();
    Ref<Tag> rt(tag);
    // Destroying a component removes it alone; its object stays and can be destroyed separately
    // below.
    GameObject::Destroy(tag);
    engine.StepFrames(1);
    EXPECT_FALSE(rt);
    EXPECT_EQ(p->GetComponent<Tag>(), nullptr);
    GameObject::Destroy(p);
    engine.StepFrames(1);
    EXPECT_FALSE(rc);
}

TEST_F(Objects, WorldPlacementFollowsParents) {
    auto* p = GameObject::Create("P");
    p->transform().SetLocalPosition({10, 0});
    p->transform().SetLocalRotation(90);
    p->transform().SetLocalScale({2, 2, 1});
    auto* c = GameObject::Create("C", &p->transform());
    c->transform().SetLocalPosition({1, 0});
    // The local (1, 0) is scaled by 2 to (2, 0), turned 90 degrees to (0, 2), then moved by (10,
    // 0) to (10, 2).
    expectNear(c->transform().position(), {10, 2, 0});
    EXPECT_NEAR(c->transform().rotation(), 90, 1e-4);
    // The way back: the offset from the parent is (0, 4), turned by -90 degrees it is (4, 0), and
    // divided by the scale of 2 it gives (2, 0).
    c->transform().SetPosition({10, 4});
    expectNear(c->transform().localPosition(), {2, 0, 0});
}

TEST_F(Objects, ReparentingKeepsOrResetsWorldPlacement) {
    auto* a = GameObject::Create("A");
    a->transform().SetLocalPosition({5, 5});
    a->transform().SetLocalScale({2, 2, 1});
    auto* b = GameObject::Create("B");
    b->transform().SetLocalPosition({1, 1});

    // Passing true keeps the world placement, so the local position is recomputed as (1 - 5) / 2 =
    // -2 on both axes.
    b->transform().SetParent(&a->transform(), true);
    expectNear(b->transform().position(), {1, 1, 0});
    expectNear(b->transform().lossyScale(), {1, 1, 1});
    expectNear(b->transform().localPosition(), {-2, -2, 0});

    b->transform().SetParent(nullptr, true);
    // Passing false keeps the local (1, 1) instead, and the world position jumps to 5 + 2 * 1 = 7.
    b->transform().SetParent(&a->transform(), false);
    expectNear(b->transform().localPosition(), {1, 1, 0});
    expectNear(b->transform().position(), {7, 7, 0});
    EXPECT_EQ(a->transform().childCount(), 1);

    // A parent cannot become a child of its own descendant.
    a->transform().SetParent(&b->transform());
    // The request is ignored without an error and both links stay as they were; a cycle would
    // leave the tree without a root.
    EXPECT_EQ(b->transform().parent(), &a->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
}

TEST_F(Objects, SiblingOrderAndChildLookup) {
    auto* p = GameObject::Create("P");
    for (const char* n : {"one", "two", "three"}) GameObject::Create(n, &p->transform());
    p->transform().Find("three")->SetAsFirstSibling();
    EXPECT_EQ(p->transform().GetChild(0)->gameObject().name(), "three");
    // The order is now three, one, two, so the index of an untouched sibling has shifted as well.
    EXPECT_EQ(p->transform().Find("two")->GetSiblingIndex(), 2);
    EXPECT_EQ(p->transform().Find("nope"), nullptr);
}

// Sibling order is draw order: whatever leaves in one frame, the rest keep theirs, and
// every index stays true for later moves.
TEST_F(Objects, DestroyingManySiblingsAtOnceKeepsTheOrderOfTheRest) {
    auto names = [](const std::vector<Transform*>& list) {
        std::string out;
        for (Transform* t : list) out += t->gameObject().name() + " ";
        return out;
    };
    // Each object's own idea of its index must match its place in the list, or later moves would
    // act on the wrong entry.
    auto indicesAreTrue = [](const std::vector<Transform*>& list) {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i]->GetSiblingIndex() != int(i)) return false;
        return true;
    };
    auto* p = GameObject::Create("P");
    std::vector<GameObject*> kids;
    for (int i = 0; i < 12; ++i) kids.push_back(GameObject::Create("k" + std::to_string(i), &p->transform()));
    auto* grandchild = GameObject::Create("g", &kids[4]->transform());
    Ref<GameObject> rg(grandchild);
    auto* rootA = GameObject::Create("A");
    auto* rootB = GameObject::Create("B");
    GameObject::Create("C");
    kids[7]->transform().SetAsFirstSibling();
    // The index is the final place: k1 is taken out first, then put in at 5, right after k4.
    kids[1]->transform().SetSiblingIndex(5);
    ASSERT_EQ(names(p->transform().children()), "k7 k0 k2 k3 k4 k1 k5 k6 k8 k9 k10 k11 ");
    ASSERT_TRUE(indicesAreTrue(p->transform().children()));

    for (int i : {0, 3, 4, 6, 11}) GameObject::Destroy(kids[size_t(i)]);
    GameObject::Destroy(grandchild);  // its parent goes too: destroyed once
    GameObject::Destroy(rootA);
    // k9 leaves the list at once, while the five doomed siblings stay in it until the flush, which
    // has to cope with the shifted indices.
    kids[9]->transform().SetParent(&rootB->transform());  // a move in the same frame
    // Read after the move, so that the change seen below can only come from the destroys.
    const uint32_t revision = p->transform().treeRevision();
    engine.StepFrames(1);

    EXPECT_FALSE(rg);
    EXPECT_NE(p->transform().treeRevision(), revision);  // flattened copies of the tree see it
    EXPECT_EQ(names(p->transform().children()), "k7 k2 k1 k5 k8 k10 ");
    EXPECT_TRUE(indicesAreTrue(p->transform().children()));
    EXPECT_TRUE(indicesAreTrue(rootB->scene()->roots()));
    EXPECT_EQ(names(rootB->transform().children()), "k9 ");
    // Moves made after the flush show that the renumbered indices can be used, not merely read.
    kids[10]->transform().SetAsFirstSibling();
    kids[7]->transform().SetParent(nullptr);
    EXPECT_EQ(names(p->transform().children()), "k10 k2 k1 k5 k8 ");
    EXPECT_TRUE(indicesAreTrue(p->transform().children()));

    // All of them, and the parent with them.
    for (Transform* t : p->transform().children()) GameObject::Destroy(&t->gameObject());
    // The children are already queued on their own, so each is reached twice and must be destroyed
    // once.
    GameObject::Destroy(p);
    engine.StepFrames(1);
    // k7 was detached to the top level before this, so it outlives its old parent and stands last
    // among the roots.
    EXPECT_EQ(names(rootB->scene()->roots()), "B C k7 ");
    EXPECT_TRUE(indicesAreTrue(rootB->scene()->roots()));
}

TEST_F(Objects, PrefabIsAFunctionThatBuildsATree) {
    Prefab star = [](Transform* parent) {
        auto* root = GameObject::Create("Star", parent);
        GameObject::Create("Glow", &root->transform());
        return root;
    };
    auto* holder = GameObject::Create("Holder");
    auto* a = GameObject::Instantiate(star, &holder->transform());
    auto* b = GameObject::Instantiate(star, &holder->transform());
    EXPECT_NE(a, b);
    EXPECT_EQ(holder->transform().childCount(), 2);
    // Each call builds a tree of its own, so the second star's Glow belongs to the second star.
    EXPECT_EQ(b->transform().Find("Glow")->parent(), &b->transform());
}
