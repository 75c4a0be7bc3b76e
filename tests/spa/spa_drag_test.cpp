// Dragging the spa tools over the face in a small spa where one world unit is one
// screen pixel (see spa_fixture.h): which frames count, the work area's bounds, the
// tools that finish in the hand, the soap and mask brush that finish on release, and
// the face area's marks.
#include "spa/spa_drag.h"

#include "platform/engine/tween.h"
#include "spa/tool_jump.h"
#include "tests/spa/spa_fixture.h"

using namespace game;

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using spa_test::SpaBench;

class SpaBenchBoy : public SpaBench {
protected:
    SpaBenchBoy() : SpaBench(true) {}
};

TEST_F(SpaBench, HoldingTheShowerStillStopsWashingOnceTheToolCaughtUp) {
    GameObject* shower = Open(1);
    Press(kHome);
    MoveTo({0, 150});
    Hold(120);
    const float dust = Alpha(spa->FaceDust);
    EXPECT_LT(dust, 1);  // it washed on its way to the finger
    Hold(60);
    EXPECT_EQ(Alpha(spa->FaceDust), dust);
    EXPECT_FALSE(DragOf(shower)->moving);
    MoveTo({30, 150});
    EXPECT_LT(Alpha(spa->FaceDust), dust);
}

TEST_F(SpaBench, TheWorkAreaBoundsAreExclusive) {
    Open(1);
    struct Case {
        Vector2 from, to;  // a move along a bound (nothing) or just inside it
        bool washes;
    };
    const Case cases[] = {
        {{163, 100}, {163, 140}, false},   {{162.5f, 100}, {162.5f, 140}, true},
        {{-159, 100}, {-159, 140}, false}, {{-158.5f, 100}, {-158.5f, 140}, true},
        {{0, -34}, {40, -34}, false},      {{0, -33.5f}, {40, -33.5f}, true},
        {{0, 357}, {40, 357}, false},      {{0, 356.5f}, {40, 356.5f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.to.x << ", " << c.to.y);
        Press(kHome, kCoarseStep);
        MoveTo(c.from, kCoarseStep);  // at 20 frames a second the tool lands on the finger
        const float dust = Alpha(spa->FaceDust), fill = spa->Fill();
        MoveTo(c.to, kCoarseStep);
        EXPECT_EQ(Alpha(spa->FaceDust) < dust, c.washes);
        EXPECT_EQ(spa->Fill() > fill, c.washes);
        Release();
        h.Seconds(0.4f);
    }
}

TEST_F(SpaBench, TheSoapLetGoAtNinetyNinePercentGoesHomeAndContinuesFromThere) {
    GameObject* soap = Open(0);
    Press(kHome);
    MoveTo({0, 150});
    EXPECT_TRUE(spa->SoapBool);
    spa->FillBar->fillAmount = 0.99f;
    Release();
    EXPECT_TRUE(soap->activeSelf());
    EXPECT_NE(DragOf(soap), nullptr);
    EXPECT_EQ(spa->BtnCount, 0);
    EXPECT_FALSE(spa->FaceCol->activeSelf());
    EXPECT_FALSE(spa->SoapBool);
    h.Seconds(0.35f);
    EXPECT_EQ(soap->transform().localPosition(), Vector3(kHome.x, kHome.y, 0));
    EXPECT_FLOAT_EQ(spa->Fill(), 0.99f);

    Press(kHome);
    MoveTo({0, 150});  // one mark: 0.99 + 0.042, held at 1 by the bar
    EXPECT_FLOAT_EQ(spa->Fill(), 1);
    Release();
    EXPECT_FALSE(soap->activeSelf());
    EXPECT_EQ(spa->BtnCount, 1);
    EXPECT_TRUE(spa->AllButtons[1]->interactable);
}

TEST_F(SpaBench, TheShowerFinishesInTheHandAndNoReleaseFollows) {
    // Foam left from the soap.
    for (int i = 0; i < 3; ++i)
        GameObject::Create("Foam", &spa->MaskPlace->transform())->transform().SetLocalScale({100, 100, 100});
    SetSpriteAlpha(spa->FaceDust.Get(), 0.001f);
    GameObject* shower = Open(1);
    int releases = 0;
    DragOf(shower)->ActionUpEvent.AddListener([&releases] { ++releases; });
    Press(kHome);
    MoveTo({0, 150});
    Hold(10);
    EXPECT_FALSE(shower->activeSelf());
    EXPECT_EQ(DragOf(shower), nullptr);
    EXPECT_EQ(shower->GetComponent<present::BoxCollider2D>(), nullptr);
    EXPECT_EQ(Marks(), 0);
    for (engine::Transform* d : spa->WaterDrops->transform().children()) EXPECT_FLOAT_EQ(SpriteAlpha(&d->gameObject()), 1);
    EXPECT_EQ(spa->BtnCount, 1);
    EXPECT_TRUE(spa->AllButtons[1]->interactable);
    EXPECT_NE(spa->AllButtons[1]->GetComponent<ToolJump>(), nullptr);

    const Vector3 where = shower->transform().localPosition();
    Release();
    h.Seconds(0.5f);
    EXPECT_EQ(releases, 0);
    EXPECT_EQ(shower->transform().localPosition(), where);  // no jump home
}

TEST_F(SpaBench, TheTowelEndsOnTheFirstDropAlone) {
    const float alphas[] = {0.001f, 0.9f, 0.5f};
    int i = 0;
    for (engine::Transform* d : spa->WaterDrops->transform().children()) SetSpriteAlpha(&d->gameObject(), alphas[i++]);
    GameObject* towel = Open(2);
    Press(kHome);
    MoveTo({0, 150});
    Hold(10);
    EXPECT_FALSE(towel->activeSelf());
    EXPECT_EQ(spa->BtnCount, 1);
    for (engine::Transform* d : spa->WaterDrops->transform().children()) EXPECT_EQ(SpriteAlpha(&d->gameObject()), 0);
    EXPECT_FALSE(spa->TowelSound->isPlaying());
}

TEST_F(SpaBench, HeldSoapFillsTheBarInTwentyFourFramesAndKeepsLathering) {
    Open(0);
    Press(kHome);
    MoveTo({0, 150});  // the first frame over the face
    Hold(22);
    EXPECT_EQ(Marks(), 23);
    EXPECT_LT(spa->Fill(), 1);
    Hold(1);
    EXPECT_EQ(Marks(), 24);
    EXPECT_FLOAT_EQ(spa->Fill(), 1);
    Hold(10);
    EXPECT_EQ(Marks(), 34);  // no cap, also once the bar is full
    EXPECT_FLOAT_EQ(spa->Fill(), 1);
    MoveTo({400, 500});  // off the face: nothing more
    Hold(5);
    EXPECT_EQ(Marks(), 34);
}

TEST_F(SpaBench, ARaisedToolIsDrawnOnTopAndJumpsHomeOnRelease) {
    GameObject* towel = Open(2);
    auto* sprite = towel->GetComponent<present::SpriteRenderer>();
    Press(kHome);
    EXPECT_EQ(sprite->sortingOrder, SpaDrag::kGrabOrder);
    EXPECT_TRUE(spa->Indi->activeSelf());
    EXPECT_TRUE(spa->BarObj->activeSelf());
    MoveTo({250, 100});
    Hold(30);
    Release();
    h.Seconds(SpaDrag::kJumpTime + 0.05f);
    EXPECT_EQ(towel->transform().localPosition(), Vector3(kHome.x, kHome.y, 0));
    EXPECT_EQ(sprite->sortingOrder, 45);
    EXPECT_TRUE(engine::Tween::IsActive(DragOf(towel)->pulse()));
    EXPECT_FALSE(engine::Tween::IsPaused(DragOf(towel)->pulse()));
}

// Caught again on its hop home, the tool stays under the finger, drawn on top; hidden
// during the hop, it is back at its rest place when shown again.
TEST_F(SpaBench, APressDuringTheHopHomeStopsItAndAHiddenToolLandsAtOnce) {
    GameObject* towel = Open(2);
    auto* sprite = towel->GetComponent<present::SpriteRenderer>();
    const Vector2 away{250, 100};
    Press(kHome);
    MoveTo(away);
    Hold(30);
    Release();
    h.Seconds(SpaDrag::kJumpTime / 2);
    ASSERT_TRUE(DragOf(towel)->goingHome());
    const Vector3 caught = towel->transform().localPosition();
    Press(Vector2(caught.x, caught.y));
    EXPECT_FALSE(DragOf(towel)->goingHome());
    h.Seconds(SpaDrag::kJumpTime);  // held still: the old hop never lands
    EXPECT_NEAR(towel->transform().localPosition().x, caught.x, 1);
    EXPECT_EQ(sprite->sortingOrder, SpaDrag::kGrabOrder);

    Release();
    h.Seconds(SpaDrag::kJumpTime / 2);
    towel->SetActive(false);
    towel->SetActive(true);
    EXPECT_EQ(towel->transform().localPosition(), Vector3(kHome.x, kHome.y, 0));
    EXPECT_EQ(sprite->sortingOrder, 45);
}

TEST_F(SpaBench, TheMaskBrushLetGoWithAFullBarShowsTheMaskAndClearsTheMarks) {
    GameObject* brush = Open(3);
    Press(kHome);
    MoveTo({0, 150});
    Hold(30);
    EXPECT_GT(Marks(), 24);
    Release();
    h.Frames(1);
    EXPECT_FALSE(brush->activeSelf());
    EXPECT_TRUE(spa->FaceMask->activeSelf());
    EXPECT_EQ(Marks(), 0);
    EXPECT_TRUE(spa->FaceCol->activeSelf());  // it stays, spawning nothing
    MoveTo({0, 150});
    EXPECT_EQ(Marks(), 0);
}

TEST_F(SpaBench, TheGirlsFaceAreaPlaysTheSoapAndMaskSounds) {
    Open(0);
    Press(kHome);
    MoveTo({0, 150});
    EXPECT_TRUE(spa->SoapSound->isPlaying());
    Release();
    spa->SoapObj->SetActive(false);
    Open(3);
    Press(kHome);
    MoveTo({0, 150});
    EXPECT_TRUE(spa->MaskSound->isPlaying());
}

TEST_F(SpaBenchBoy, TheBoysFaceAreaPaintsTheSameWithoutASound) {
    Open(0);
    Press(kHome);
    MoveTo({0, 150});
    Hold(23);
    EXPECT_EQ(Marks(), 24);
    EXPECT_FLOAT_EQ(spa->Fill(), 1);
    EXPECT_FALSE(spa->SoapSound->isPlaying());
    Release();
    Open(3);
    Press(kHome);
    MoveTo({0, 150});
    EXPECT_TRUE(spa->MaskBool);
    EXPECT_GT(Marks(), 0);
    EXPECT_FALSE(spa->MaskSound->isPlaying());
}

}  // namespace
