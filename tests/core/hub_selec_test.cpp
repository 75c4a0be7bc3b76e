// The activity hubs: the strip's position, the wobbling next activity and the
// unlocked cards for every level of both hubs, and the rate-us draw.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "core/female_selec.h"
#include "core/male_selec.h"
#include "platform/engine/random.h"
#include "platform/present/ui/toast.h"
#include "platform/present/wobble.h"
#include "platform/store/prefs.h"
#include "tests/core/flow_fixture.h"

using namespace game;

namespace {

using flow_test::FlowFixture;

// Most checks here load a hub, let harness time pass and read the result from its scene objects. A
// HubCase row pairs a stored level with the strip position and card list expected after layout;
// the level is written to Prefs before the load, so the hub already finds it there. The HubDraw
// tests use the same two scenes for the random rate-us draw and for taps on open and locked cards.
// Timing carries much of the meaning: cards cannot be used until the layout delay has passed.
struct HubCase {
    const char* scene;
    const char* levelKey;
    int level;
    float x;
    std::vector<const char*> cards;
};

// Names follow the strip from first to last, and the index is the level that opens the card: SPA
// is open at 0, while StageDecor needs 3 in the girl's hub but 2 in the boy's.
const std::vector<const char*> kGirlCards = {"SPA", "MakeUp", "DressUp", "StageDecor"};
const std::vector<const char*> kBoyCards = {"SPA", "DressUp", "StageDecor"};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// HubCase; without it a failing row would be printed as raw bytes.
void PrintTo(const HubCase& c, std::ostream* os) { *os << c.scene << " " << c.levelKey << " " << c.level; }

class HubLayout : public FlowFixture, public ::testing::WithParamInterface<HubCase> {};

TEST_P(HubLayout, SlidesWobblesAndUnlocksUpToTheLevel) {
    const HubCase& c = GetParam();
    store::Prefs::SetInt(c.levelKey, c.level);
    h.Load(c.scene);
    // A lookup for the hub that is not in the loaded scene gives null, so one body serves both
    // hubs through their shared base.
    HubSelec* hub = Get<FemaleSelec>("FemaleSelection");
    if (!hub) hub = Get<MaleSelec>("MaleSelection");
    ASSERT_NE(hub, nullptr);
    // This must stop the test on a mismatch, because the loop below indexes AllBtns by positions
    // taken from the expected list.
    ASSERT_EQ(hub->AllBtns.size(), c.cards.size());

    h.Seconds(0.6f);  // the layout waits 0.7 s
    for (auto& b : hub->AllBtns) EXPECT_FALSE(b->interactable);
    // The two waits add up to 1.1 s, just past the 0.7 + 0.3 = 1.0 s at which the slide ends.
    h.Seconds(0.5f);  // and slides for 0.3 s

    EXPECT_NEAR(hub->Container->anchoredPosition.x, c.x, 1e-3f);
    // Clamps to the last card: level 5 with three boy cards gives min(5, 2) = 2, so StageDecor is
    // both open and the one that wobbles.
    int last = std::min(c.level, int(c.cards.size()) - 1);
    for (int i = 0; i < int(c.cards.size()); ++i) {
        present::Button* card = hub->AllBtns[size_t(i)].Get();
        EXPECT_EQ(card->gameObject().name(), c.cards[size_t(i)]);
        engine::Transform& t = card->transform();
        bool open = i <= last;
        EXPECT_EQ(card->interactable, open) << c.cards[size_t(i)];
        // The lock is taken to be the card's last child, so a child appended after it in the scene
        // would break this check.
        EXPECT_EQ(t.GetChild(t.childCount() - 1)->gameObject().activeSelf(), !open) << c.cards[size_t(i)] << " lock";
        auto* wobble = card->gameObject().GetComponent<present::Wobble>();
        // A card without the component and one whose component is disabled both count as not
        // wobbling.
        EXPECT_EQ(wobble && wobble->enabled(), i == last) << c.cards[size_t(i)] << " wobble";
    }
}

INSTANTIATE_TEST_SUITE_P(
    BothHubs, HubLayout,
    ::testing::Values(HubCase{"2.FemaleSelection", "FemaleLevels", 0, 638.94f, kGirlCards},
                      HubCase{"2.FemaleSelection", "FemaleLevels", 1, -268.6f, kGirlCards},
                      HubCase{"2.FemaleSelection", "FemaleLevels", 2, -268.6f, kGirlCards},
                      HubCase{"2.FemaleSelection", "FemaleLevels", 3, -638.f, kGirlCards},
                      HubCase{"2.MaleSelection", "MaleLevels", 0, 320.001f, kBoyCards},
                      HubCase{"2.MaleSelection", "MaleLevels", 1, -268.6f, kBoyCards},
                      HubCase{"2.MaleSelection", "MaleLevels", 2, -638.f, kBoyCards},
                      // A stray level past the last card stops at the stage.
                      HubCase{"2.MaleSelection", "MaleLevels", 5, -638.f, kBoyCards}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores here and needs unique names; the
        // scene name has a dot, while key plus level gives names such as FemaleLevels0.
        return std::string(info.param.levelKey) + std::to_string(info.param.level);
    });

class HubDraw : public FlowFixture {};

TEST_F(HubDraw, RateUsShowsOnADrawOfOneAboutOnceInThree) {
    int shown = 0, visits = 0;
    for (uint64_t seed = 1; seed <= 60; ++seed) {
        for (const char* scene : {"2.FemaleSelection", "2.MaleSelection"}) {
            // Seeding comes before the load so the hub's draw follows from the seed, and the
            // cleared log means a digit found later belongs to this visit.
            engine::Random::InitState(seed);
            engine::Log::ClearHistory();
            h.Load(scene);
            h.Frames(1);
            HubSelec* hub = Get<FemaleSelec>("FemaleSelection");
            bool boy = !hub;
            if (boy) hub = Get<MaleSelec>("MaleSelection");
            ASSERT_NE(hub, nullptr);
            ASSERT_GE(hub->prob, 0);
            ASSERT_LE(hub->prob, 2);
            bool panel = Active("RateUsPanel");
            EXPECT_EQ(panel, hub->prob == 1) << scene << " seed " << seed;
            const auto& lines = engine::Log::History();
            bool logged = std::find(lines.begin(), lines.end(), std::to_string(hub->prob)) != lines.end();
            EXPECT_EQ(logged, boy) << "only the boy's hub logs its draw";
            shown += panel;
            ++visits;
            h.Frames(1);  // what the draw showed starts before the next load
        }
    }
    // 60 seeds in two hubs make 120 visits, so shown must lie strictly between 24 and 60; one in
    // three would be 40.
    EXPECT_GT(shown, visits / 5);
    EXPECT_LT(shown, visits / 2);
}

TEST_F(HubDraw, AnOpenActivityLoadsBehindTheCover) {
    h.Load("2.FemaleSelection");
    h.Seconds(1.2f);
    EXPECT_FALSE(Active("LoadingPanel"));
    Tap("SPA");
    EXPECT_TRUE(Active("LoadingPanel"));
    h.Frames(5);
    EXPECT_EQ(Scene(), "3.FemaleSPA");
}

// Before the cards are laid out (0.7 s) every card still wears its lock: a tap then
// says nothing, since the first activity is open all along; afterwards a locked card
// says why it does not open.
TEST_F(HubDraw, ALockIsExplainedOnlyOnceTheCardsAreLaidOut) {
    h.Load("2.FemaleSelection");
    h.Frames(2);
    Tap("SPA");
    EXPECT_FALSE(present::Toast::visible());
    h.Seconds(1.2f);
    // No level is stored in this test, so MakeUp, at index 1, stays locked after the layout.
    Tap("MakeUp");
    EXPECT_TRUE(present::Toast::visible());
    EXPECT_EQ(present::Toast::lastText(), "Finish the activities before this one to open it!");
}

TEST_F(HubDraw, ALockedActivityDoesNotOpen) {
    h.Load("2.MaleSelection");
    h.Seconds(1.2f);
    Tap("DressUp");
    // As many frames as the open activity is given to change scene, so a load started by mistake
    // would show.
    h.Frames(5);
    EXPECT_EQ(Scene(), "2.MaleSelection");
    EXPECT_FALSE(Active("LoadingPanel"));
}

}  // namespace
