// The girl's look controller on a real figure of the rig: the handlers' order and
// sounds, the star cap, the skirt rule, the look applied at start, bad item numbers.
#include "dressup/female_controller.h"

#include "tests/dressup/look_fixture.h"

namespace {

using game::GameManager;

using testing_support::Sounds;
using GirlLook = testing_support::LookFixture<game::FemaleController>;

TEST_F(GirlLook, EachChoiceStoresShowsClicksAndCountsAStarUpToThree) {
    game::FemaleController& c = Start();
    GameManager& gm = GameManager::Instance();
    gm.StarCalculated = 1;
    EXPECT_EQ(SoundsOf([&] { c.Lips_Click(4); }), (Sounds{1, 0}));
    EXPECT_EQ(gm.LipsSp, 4);
    EXPECT_EQ(Shown("LipsSp"), c.Lips[4].Get().texture);
    EXPECT_EQ(gm.StarCalculated, 2);
    EXPECT_EQ(SoundsOf([&] { c.BlusOn_Click(1); }), (Sounds{1, 0}));
    // The third call of the scene plays a completion effect too.
    EXPECT_EQ(SoundsOf([&] { c.Necklace_Click(2); }), (Sounds{1, 1}));
    EXPECT_EQ(gm.StarCalculated, 3);
    c.Earings_Click(0);
    EXPECT_EQ(gm.StarCalculated, 3);
    EXPECT_EQ(Shown("EaringSp"), c.Earings[0].Get().texture);
}

TEST_F(GirlLook, EyeShadeChangesTheClosedLidsWithoutClosingTheEyes) {
    game::FemaleController& c = Start();
    c.EyeShade_Click(3);
    EXPECT_EQ(Shown("EyeShadeSp"), c.EyeShades[3].Get().texture);
    present::SpriteRenderer* lids = Part("CloseEye");
    ASSERT_NE(lids, nullptr);
    EXPECT_EQ(lids->sprite.texture, c.CloseEyeSps[3].Get().texture);
    EXPECT_FALSE(lids->enabled());
}

TEST_F(GirlLook, ADressHidesTheSkirtAndASkirtOnADressChangesToShirtThree) {
    game::FemaleController& c = Start();
    GameManager& gm = GameManager::Instance();
    gm.StarCalculated = 1;
    c.Shirts_Click(1);
    EXPECT_EQ(Shown("SkirtSp"), present::TextureId{});
    EXPECT_EQ(Shown("ShirtSp"), c.Shirts[1].Get().texture);
    EXPECT_EQ(gm.Skirt_Mesh, -1);
    // Skirt 2 on the dress: one vibration, a full Shirts_Click(3) first.
    const Sounds s = SoundsOf([&] { c.Skirt_Click(2); });
    EXPECT_EQ(s.clicks, 2);
    EXPECT_EQ(s.completions, 1);  // calls 2 and 3 of the scene
    EXPECT_EQ(services::Device::vibrations(), 1);
    EXPECT_EQ(gm.Shirt_Mesh, 3);
    EXPECT_EQ(gm.Skirt_Mesh, 2);
    EXPECT_EQ(Shown("ShirtSp"), c.Shirts[3].Get().texture);
    EXPECT_EQ(Shown("SkirtSp"), c.Skirts[2].Get().texture);
    EXPECT_EQ(gm.StarCalculated, 3);
    // Back to a dress keeps the stored skirt; another shirt shows it again.
    c.Shirts_Click(0);
    EXPECT_EQ(Shown("SkirtSp"), present::TextureId{});
    EXPECT_EQ(gm.Skirt_Mesh, 2);
    c.Shirts_Click(5);
    EXPECT_EQ(Shown("SkirtSp"), c.Skirts[2].Get().texture);
    // A skirt on a shirt that takes one: no vibration.
    c.Skirt_Click(4);
    EXPECT_EQ(services::Device::vibrations(), 1);
}

TEST_F(GirlLook, AShirtWithoutAStoredSkirtShowsSkirtZero) {
    game::FemaleController& c = Start();
    c.Shirts_Click(4);
    EXPECT_EQ(Shown("SkirtSp"), c.Skirts[0].Get().texture);
    EXPECT_EQ(GameManager::Instance().Skirt_Mesh, -1);
}

TEST_F(GirlLook, StartAppliesTheStoredShirtAndSkirt) {
    struct Case {
        int shirt, skirt;
        int shirtShown;  // -1: the figure's own shirt
        int skirtShown;  // -1: the figure's own skirt, -2: none
    } cases[] = {
        {-1, -1, -1, -1}, {1, 2, 1, -2}, {4, -1, 4, 0}, {-1, 2, -1, 2}, {4, 2, 4, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "shirt " << k.shirt << ", skirt " << k.skirt);
        GameManager::ResetForTests();
        h.Load("look.test");
        GameManager& gm = GameManager::Instance();
        gm.Shirt_Mesh = k.shirt;
        gm.Skirt_Mesh = k.skirt;
        // The figure's own look, before the controller changes it.
        BuildFigure();
        const present::TextureId ownShirt = Shown("ShirtSp"), ownSkirt = Shown("SkirtSp");
        game::FemaleController& c = AddController();
        const present::TextureId shirtNow = Shown("ShirtSp"), skirtNow = Shown("SkirtSp");
        if (k.shirtShown >= 0) EXPECT_EQ(shirtNow, c.Shirts[size_t(k.shirtShown)].Get().texture);
        else EXPECT_EQ(shirtNow, ownShirt);
        if (k.skirtShown >= 0) EXPECT_EQ(skirtNow, c.Skirts[size_t(k.skirtShown)].Get().texture);
        else if (k.skirtShown == -2) EXPECT_EQ(skirtNow, present::TextureId{});
        else EXPECT_EQ(skirtNow, ownSkirt);
        // Shoes always: pair 3 on a fresh game.
        EXPECT_EQ(Shown("LeftShoeSp"), c.LeftShoes[3].Get().texture);
    }
}

TEST_F(GirlLook, ClearedShoesShowPairZero) {
    GameManager::Instance().ShoesSp = -1;
    game::FemaleController& c = Start();
    EXPECT_EQ(Shown("LeftShoeSp"), c.LeftShoes[0].Get().texture);
    EXPECT_EQ(Shown("RightShoeSp"), c.RightShoes[0].Get().texture);
}

TEST_F(GirlLook, ABadItemNumberIsLoggedAndChangesNothing) {
    game::FemaleController& c = Start();
    GameManager& gm = GameManager::Instance();
    gm.StarCalculated = 0;
    for (int bad : {-1, int(c.Lips.size())}) {
        SCOPED_TRACE(bad);
        engine::Log::ClearHistory();
        EXPECT_EQ(SoundsOf([&] { c.Lips_Click(bad); }), (Sounds{0, 0}));
        EXPECT_TRUE(engine::Log::Contains("Look: no lips number"));
        EXPECT_EQ(gm.LipsSp, -1);
        EXPECT_EQ(gm.StarCalculated, 0);
        EXPECT_EQ(c.SoundCount, 0);
    }
    // The forced shirt of a skirt on a dress goes through the same check.
    c.Shirts.resize(2);
    c.Shirts_Click(1);
    c.Skirt_Click(1);
    EXPECT_EQ(gm.Shirt_Mesh, 1);
    EXPECT_TRUE(engine::Log::Contains("Look: no shirt number 3 (of 2)"));
}

}  // namespace
