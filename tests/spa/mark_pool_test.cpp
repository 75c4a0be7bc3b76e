// Marks cleared from MaskPlace are kept by their maker and made again, and plain marks
// are made ahead of need: a reused or reserved mark lands, settles, is drawn in order
// and is cleared again exactly like a new one.
#include "spa/mark_pool.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/random.h"
#include "platform/engine/tween.h"
#include "tests/spa/spa_fixture.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using spa_test::SpaBench;

// What a mark shows and how it stands, one frame after it was made and once settled.
struct MarkState {
    std::string name;
    Vector3 position, scale;
    float rotation = 0;
    Vector2 size;
    float opaqueCore = 0, reach = 0, alpha = 0;
    int siblingIndex = -1;
    bool active = false, underPlace = false, last = false;
    int tweens = 0;
    bool operator==(const MarkState&) const = default;
};

class MarkPoolTest : public SpaBench {
protected:
    game::MaskOverBase* Painter() const { return spa->FaceCol->GetComponent<game::MaskOverBase>(); }
    MarkState StateOf(GameObject& mark) const {
        const auto* look = mark.GetComponent<game::SpaMark>();
        const engine::Transform& t = mark.transform();
        return {mark.name(), t.localPosition(), t.localScale(), t.localRotation(),
                look ? look->size : Vector2{}, look ? look->opaqueCore : -1, look ? look->reach : -1,
                look ? look->color.a : -1, t.GetSiblingIndex(), mark.activeInHierarchy(),
                t.parent() == &spa->MaskPlace->transform(), Painter()->Obj.Get() == &mark,
                engine::Tween::CountFor(&mark)};
    }
    // Six frames of lather along a path over the face, with the same random numbers
    // each time: the state of each new mark right after its frame, then all of them settled.
    std::vector<MarkState> Lather(std::vector<GameObject*>& made) {
        engine::Random::InitState(1234);
        std::vector<MarkState> out;
        for (int i = 0; i < 6; ++i) {
            MoveTo({-60.f + 20 * float(i), 100.f + 10 * float(i)});
            made.push_back(Painter()->Obj.Get());
            out.push_back(StateOf(*made.back()));
        }
        MoveTo(kHome);  // off the face: no more marks
        Hold(2);
        for (GameObject* m : made) out.push_back(StateOf(*m));
        return out;
    }
};

TEST_F(MarkPoolTest, AReusedMarkLandsSettlesAndClearsLikeANewOne) {
    Painter()->spareMarks = 0;  // the first marks are made new
    Open(0);
    Press(kHome);
    std::vector<GameObject*> fresh;
    const std::vector<MarkState> first = Lather(fresh);
    ASSERT_EQ(Marks(), 6);
    EXPECT_EQ(Painter()->pool().size(), 0);
    EXPECT_EQ(first[5].siblingIndex, 5);
    EXPECT_EQ(first.back().tweens, 0);  // settled
    EXPECT_FLOAT_EQ(first.back().position.z, game::MaskOverBase::kSettledZ);

    Painter()->RecycleMarks();
    EXPECT_EQ(Marks(), 0);
    EXPECT_EQ(Painter()->pool().size(), 6);
    EXPECT_EQ(Painter()->Obj.Get(), nullptr);
    for (GameObject* m : fresh) EXPECT_FALSE(m->activeInHierarchy());

    std::vector<GameObject*> reused;
    const std::vector<MarkState> again = Lather(reused);
    EXPECT_EQ(again, first);
    EXPECT_EQ(Painter()->pool().size(), 0);
    // The same objects again, in MaskPlace's order of making (drawn later on top).
    std::vector<GameObject*> order;
    for (engine::Transform* t : spa->MaskPlace->transform().children()) order.push_back(&t->gameObject());
    EXPECT_EQ(order, reused);
    for (GameObject* m : reused) EXPECT_NE(std::find(fresh.begin(), fresh.end(), m), fresh.end());

    // A mark still settling when the marks go keeps no tween into its next use.
    MoveTo({0, 150});
    GameObject* settling = Painter()->Obj.Get();
    engine::Tween::LocalMove(settling, {0, 0, 5}, 10);
    Painter()->RecycleMarks();
    EXPECT_EQ(engine::Tween::CountFor(settling), 0);
    EXPECT_EQ(Marks(), 0);
    EXPECT_EQ(Painter()->pool().size(), 7);

    // More marks than the pool holds: the rest are made then, and a clearing keeps them too.
    Hold(9);
    EXPECT_EQ(Marks(), 9);
    EXPECT_EQ(Painter()->pool().size(), 0);
    Painter()->RecycleMarks();
    EXPECT_EQ(Painter()->pool().size(), 9);
}

// What a pool makes when none waits is what the kind itself makes, drawing the same
// random numbers; the marks outlive the pool (they keep their storage).
TEST_F(MarkPoolTest, AMarkMadeWhenNoneWaitsIsAFreshMarkOfItsKind) {
    const game::MarkKind& kind = Painter()->FoamTemplate;
    game::MarkPool pool;
    for (int i = 0; i < 3; ++i) {
        engine::Random::InitState(50 + i);
        GameObject* fresh = kind.Make();
        engine::Random::InitState(50 + i);
        GameObject& made = pool.Take(spa->FaceCol->transform());
        kind.Refit(made);
        MarkState want = StateOf(*fresh);
        want.siblingIndex = fresh->transform().GetSiblingIndex() + 1;  // made after it, at the root
        EXPECT_EQ(StateOf(made), want);
        EXPECT_EQ(made.transform().parent(), nullptr);
        EXPECT_EQ(made.components().size(), fresh->components().size());
    }
    EXPECT_EQ(pool.size(), 0);
}

TEST_F(MarkPoolTest, TheMaskBrushLetGoKeepsItsMarksForReuse) {
    Painter()->spareMarks = 0;
    GameObject* brush = Open(3);
    Press(kHome);
    MoveTo({0, 150});
    Hold(29);
    const int made = Marks();
    Release();  // a full bar: the mask shows and the marks are cleared
    h.Frames(1);
    EXPECT_FALSE(brush->activeSelf());
    EXPECT_EQ(Marks(), 0);
    EXPECT_EQ(Painter()->pool().size(), made);
}

TEST_F(MarkPoolTest, MarksMadeAheadStartCleanAndAreToppedUpWhenAToolShowsTheArea) {
    game::MaskOverBase& painter = *Painter();
    painter.FoamTemplate.name = "Foam";  // not the name a reserved mark is made with
    painter.spareMarks = 0;
    Open(0);
    Press(kHome);
    std::vector<GameObject*> fresh;
    const std::vector<MarkState> first = Lather(fresh);
    for (GameObject* m : fresh) GameObject::Destroy(m);
    h.Frames(1);
    ASSERT_EQ(Marks(), 0);

    painter.spareMarks = 8;
    painter.ReserveMarks();
    EXPECT_EQ(painter.pool().size(), 8);
    std::vector<GameObject*> reserved;
    EXPECT_EQ(Lather(reserved), first);
    EXPECT_EQ(painter.pool().size(), 2);

    // Showing the area again (a new grab) tops the pool up; the marks on the face stay.
    spa->FaceCol->SetActive(false);
    spa->FaceCol->SetActive(true);
    EXPECT_EQ(painter.pool().size(), 8);
    EXPECT_EQ(Marks(), 6);
    painter.RecycleMarks();
    EXPECT_EQ(painter.pool().size(), 14);
}

}  // namespace
