// The back key in every scene that has somewhere to go back to: the open popup closes
// first (the one opened last), then the key does what the scene's Home button does.
#include <string>
#include <vector>

#include "core/back_key.h"
#include "core/scene_names.h"
#include "platform/present/input.h"
#include "platform/store/prefs.h"
#include "tests/core/flow_fixture.h"

using namespace game;

namespace {

using flow_test::FlowFixture;

struct BackCase {
    const char* scene;
    std::vector<const char*> open;    // tapped first, in order (popups to open)
    std::vector<const char*> closes;  // popups each press closes, in order
    const char* home;                 // the scene the next press opens
};

void PrintTo(const BackCase& c, std::ostream* os) { *os << c.scene; }

class BackKeyTest : public FlowFixture, public ::testing::WithParamInterface<BackCase> {
protected:
    void Back() {
        present::Input::KeyPress(present::Key::Back);
        h.Frames(3);
    }
};

TEST_P(BackKeyTest, ClosesTheTopPopupThenGoesHome) {
    const BackCase& c = GetParam();
    store::Prefs::SetInt("Privacy_Lock", 1);
    h.Load(c.scene);
    h.Seconds(1.2f);
    for (const char* name : c.open) Tap(name);
    for (const char* popup : c.closes) {
        ASSERT_TRUE(Active(popup)) << popup << " should be open before the press";
        Back();
        EXPECT_FALSE(Active(popup)) << popup << " should be closed by the press";
        EXPECT_EQ(Scene(), c.scene);
    }
    // A hub's rate-us card (shown on one visit in three) is closed first too.
    if (Active("RateUsPanel")) {
        Back();
        EXPECT_FALSE(Active("RateUsPanel"));
    }
    Back();
    h.Seconds(1);
    EXPECT_EQ(Scene(), c.home);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, BackKeyTest,
    ::testing::Values(
        // The name entry opens by itself: the key cancels it, then goes home.
        BackCase{SceneName::CharacterSelection, {}, {"NameCanvas"}, SceneName::MainMenu},
        BackCase{SceneName::FemaleHub, {"Extra"}, {"ExtraPopPanel"}, SceneName::MainMenu},
        BackCase{SceneName::MaleHub, {}, {}, SceneName::MainMenu},
        BackCase{SceneName::FemaleSpa, {}, {}, SceneName::MainMenu},
        BackCase{SceneName::MaleSpa, {}, {}, SceneName::MainMenu},
        BackCase{SceneName::FemaleMakeUp, {}, {}, SceneName::MainMenu},
        BackCase{SceneName::FemaleDressUp, {}, {}, SceneName::MainMenu},
        BackCase{SceneName::MaleDressUp, {}, {}, SceneName::MainMenu},
        BackCase{SceneName::StageDecor, {}, {}, SceneName::MainMenu},
        BackCase{SceneName::FinalScene, {}, {}, SceneName::MainMenu},
        // The menu has no Home: its rate-us popup closes and the menu stays.
        BackCase{SceneName::MainMenu, {"RAteBtn"}, {"RateUSPop"}, SceneName::MainMenu}),
    [](const auto& info) {
        std::string name;
        for (char ch : std::string(info.param.scene))
            if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
        return name;
    });

TEST_F(FlowFixture, TheBackKeyLeavesTheConsentPopupOpen) {
    h.Load(SceneName::MainMenu);
    h.Seconds(0.5f);
    ASSERT_TRUE(Active("PrivacyPolicy"));
    present::Input::KeyPress(present::Key::Back);
    h.Frames(3);
    EXPECT_TRUE(Active("PrivacyPolicy"));
    EXPECT_EQ(Scene(), SceneName::MainMenu);
}

}  // namespace
