// The stars of a final panel: as many pop as the activity earned, star i starting
// 0.05 s x i after the panel shows; the rest stay collapsed.
#include "stage/star_panel.h"

#include "core/game_manager.h"
#include "tests/core/flow_fixture.h"

namespace {

using engine::GameObject;

void BuildPanel(engine::Scene&) {
    GameObject* panel = GameObject::Create("Panel");
    panel->SetActive(false);
    auto* stars = panel->AddComponent<game::StarPanel>();
    for (int i = 0; i < 3; ++i) {
        GameObject* star = GameObject::Create("Star" + std::to_string(i), &panel->transform());
        star->transform().SetLocalScale({0, 0, 0});
        stars->AllStars.emplace_back(star);
    }
}

class StarPanelTest : public flow_test::FlowFixture {
protected:
    StarPanelTest() { engine::SceneManager::Register("stars.panel", 920, BuildPanel); }
    float ScaleOf(int i) { return engine::GameObject::Find("Star" + std::to_string(i))->transform().localScale().x; }
};

TEST_F(StarPanelTest, PopsTheEarnedStarsInTurn) {
    for (int earned = 0; earned <= 3; ++earned) {
        game::GameManager::Instance().StarCalculated = earned;
        h.Load("stars.panel");
        h.Frames(1);
        auto* panel = engine::SceneManager::GetActiveScene()->Find("Panel", true);
        ASSERT_NE(panel, nullptr);
        panel->SetActive(true);
        // Star i (from 0) starts at 0.05 x (i + 1): grown a little one frame later.
        for (int i = 0; i < 3; ++i) {
            h.Seconds(0.05f);
            for (int j = 0; j < 3; ++j) {
                const bool growing = j <= i && j < earned;
                EXPECT_EQ(ScaleOf(j) != 0, growing) << earned << " earned, star " << j << " at " << 0.05f * float(i + 1);
            }
        }
        h.Seconds(0.4f);
        for (int j = 0; j < 3; ++j) EXPECT_FLOAT_EQ(ScaleOf(j), j < earned ? 1.f : 0.f) << earned << " earned";
    }
}

}  // namespace
