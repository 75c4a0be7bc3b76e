// Handles, transforms and deferred destroy.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

using namespace engine;

namespace {
struct Objects : ::testing::Test {
    Engine engine;
};
struct Tag : Component {};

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
    EXPECT_FALSE(rg);
    EXPECT_EQ(Ref<GameObject>(fresh).Get(), fresh);
}

TEST_F(Objects, DestroyTakesChildrenAndComponentDestroyKeepsObject) {
    auto* p = GameObject::Create("P");
    auto* c = GameObject::Create("C", &p->transform());
    Ref<GameObject> rc(c);
    auto* tag = p->AddComponent<Tag>();
    Ref<Tag> rt(tag);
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
    expectNear(c->transform().position(), {10, 2, 0});
    EXPECT_NEAR(c->transform().rotation(), 90, 1e-4);
    c->transform().SetPosition({10, 4});
    expectNear(c->transform().localPosition(), {2, 0, 0});
}

TEST_F(Objects, ReparentingKeepsOrResetsWorldPlacement) {
    auto* a = GameObject::Create("A");
    a->transform().SetLocalPosition({5, 5});
    a->transform().SetLocalScale({2, 2, 1});
    auto* b = GameObject::Create("B");
    b->transform().SetLocalPosition({1, 1});

    b->transform().SetParent(&a->transform(), true);
    expectNear(b->transform().position(), {1, 1, 0});
    expectNear(b->transform().lossyScale(), {1, 1, 1});
    expectNear(b->transform().localPosition(), {-2, -2, 0});

    b->transform().SetParent(nullptr, true);
    b->transform().SetParent(&a->transform(), false);
    expectNear(b->transform().localPosition(), {1, 1, 0});
    expectNear(b->transform().position(), {7, 7, 0});
    EXPECT_EQ(a->transform().childCount(), 1);

    // A parent cannot become a child of its own descendant.
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(b->transform().parent(), &a->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
}

TEST_F(Objects, SiblingOrderAndChildLookup) {
    auto* p = GameObject::Create("P");
    for (const char* n : {"one", "two", "three"}) GameObject::Create(n, &p->transform());
    p->transform().Find("three")->SetAsFirstSibling();
    EXPECT_EQ(p->transform().GetChild(0)->gameObject().name(), "three");
    EXPECT_EQ(p->transform().Find("two")->GetSiblingIndex(), 2);
    EXPECT_EQ(p->transform().Find("nope"), nullptr);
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
    EXPECT_EQ(b->transform().Find("Glow")->parent(), &b->transform());
}
