// The boy's look controller: two clicks a choice, the three leg parts together, the
// sleeves with the shirt, only stored choices applied at start.
#include "dressup/male_controller.h"

#include "tests/dressup/look_fixture.h"

namespace {

using game::GameManager;

using testing_support::Sounds;
using BoyLook = testing_support::LookFixture<game::MaleController>;

TEST_F(BoyLook, EveryChoicePlaysTwoClicksAndTheThirdACompletion) {
    game::MaleController& c = Start();
    GameManager& gm = GameManager::Instance();
    // Starting at 1 makes the cap show: a star for each of the three choices would give 4, but 3
    // is expected.
    gm.StarCalculated = 1;
    EXPECT_EQ(SoundsOf([&] { c.Leggis_Click(2); }), (Sounds{2, 0}));
    EXPECT_EQ(SoundsOf([&] { c.Shirts_Click(5); }), (Sounds{2, 0}));
    // Sounds holds clicks, then completions. As the third choice since the controller started,
    // this one adds a completion to its two clicks.
    EXPECT_EQ(SoundsOf([&] { c.Shoes_Click(1); }), (Sounds{2, 1}));
    EXPECT_EQ(gm.StarCalculated, 3);
    EXPECT_EQ(gm.MaleLeg_Mesh, 2);
    EXPECT_EQ(gm.MaleShirt_Mesh, 5);
    EXPECT_EQ(gm.MaleShoesSp, 1);
    // One item number picks from three parallel lists, so index 2 must show in both legs and the
    // middle part.
    EXPECT_EQ(Shown("LeftLeg"), c.Leftlegs[2].Get().texture);
    EXPECT_EQ(Shown("RightLeg"), c.RightLegs[2].Get().texture);
    EXPECT_EQ(Shown("NikerSp"), c.Nikers[2].Get().texture);
    EXPECT_EQ(Shown("ShirtSp"), c.Shirts[5].Get().texture);
    EXPECT_EQ(Shown("LefthShirt"), c.LeftShirts[5].Get().texture);
    EXPECT_EQ(Shown("RighthShirt"), c.RightShirts[5].Get().texture);
    EXPECT_EQ(Shown("RightShoeSp"), c.RightShoes[1].Get().texture);
}

TEST_F(BoyLook, StartKeepsTheFiguresLookWithoutAStoredChoice) {
    // Built apart from the controller, since Start() would run the frame that applies stored
    // choices before the figure's own textures could be read.
    BuildFigure();
    const present::TextureId legs = Shown("LeftLeg"), shirt = Shown("ShirtSp"), shoes = Shown("LeftShoeSp");
    // Must be stored before AddController, which steps the frame in which the controller starts.
    GameManager::Instance().MaleShirt_Mesh = 6;
    game::MaleController& c = AddController();
    EXPECT_EQ(Shown("LeftLeg"), legs);
    EXPECT_EQ(Shown("LeftShoeSp"), shoes);
    // Guards the next check: if the figure already wore shirt 6, that check would pass with
    // nothing applied.
    EXPECT_NE(Shown("ShirtSp"), shirt);
    EXPECT_EQ(Shown("ShirtSp"), c.Shirts[6].Get().texture);
}

TEST_F(BoyLook, ABadItemNumberIsLoggedAndChangesNothing) {
    game::MaleController& c = Start();
    EXPECT_EQ(SoundsOf([&] { c.Shoes_Click(99); }), (Sounds{0, 0}));
    // -1 means no choice is stored, so the refused number has not reached the game state.
    EXPECT_EQ(GameManager::Instance().MaleShoesSp, -1);
    EXPECT_TRUE(engine::Log::Contains("Look: no shoes number 99"));
}

}  // namespace
