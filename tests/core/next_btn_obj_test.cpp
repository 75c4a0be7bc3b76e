// Next in an activity scene: the end panel and the ad object at once, then after
// 0.6 s the bronze trophy gains 10 and the chosen gender's hub opens. Home loads the
// button's scene and shows the banner.
#include "core/next_btn_obj.h"

#include "ads/assign_ad_ids.h"
#include "tests/core/flow_fixture.h"
#include "platform/engine/scene_manager.h"

using namespace game;

namespace {

using engine::GameObject;
using flow_test::FlowFixture;

// An activity's Next button with its end panel and ad object (both hidden).
void BuildActivity(engine::Scene&) {
    GameObject* panel = GameObject::Create("FinalPanel");
    panel->SetActive(false);
    GameObject* ads = GameObject::Create("AdsPrefa");
    ads->SetActive(false);
    auto* next = GameObject::Create("Next")->AddComponent<NextBtnObj>();
    next->SceneName = "0.Mainmenu";
    next->FinalPanel = panel;
    next->AdsPrefa = ads;
}

class NextButton : public FlowFixture {
protected:
    NextButton() { engine::SceneManager::Register("next.activity", 904, BuildActivity); }
    NextBtnObj* next() const { return Get<NextBtnObj>("Next"); }
};

TEST_F(NextButton, ReturnsToTheChosenGendersHubAfterSixTenthsOfASecond) {
    for (bool male : {false, true}) {
        const char* hub = male ? "2.MaleSelection" : "2.FemaleSelection";
        CharSelectionObj::record.Male_Bool = male;
        CharSelectionObj::record.Female_Bool = !male;
        engine::Log::ClearHistory();
        h.Load("next.activity");
        h.Frames(1);
        next()->NextClick();
        EXPECT_TRUE(Active("FinalPanel"));
        EXPECT_TRUE(Active("AdsPrefa"));
        h.Seconds(0.55f);
        EXPECT_EQ(Scene(), "next.activity");
        EXPECT_FALSE(engine::Log::Contains("BronzeTrophy"));
        h.Seconds(0.1f);
        EXPECT_EQ(Scene(), hub);
        EXPECT_TRUE(engine::Log::Contains("Achievements: BronzeTrophy +10")) << hub;
        h.Frames(1);  // the hub's first frame
    }
}

TEST_F(NextButton, HomeLoadsItsSceneAndShowsTheBanner) {
    h.Load("next.activity");
    auto* ads = GameObject::Create("AdsManager")->AddComponent<AssignAdIds>();
    h.Frames(1);
    EXPECT_FALSE(ads->bannerRequested);
    next()->HomeBtn();
    EXPECT_TRUE(ads->bannerRequested);
    h.Frames(1);
    EXPECT_EQ(Scene(), "0.Mainmenu");
    EXPECT_TRUE(AssignAdIds::instance) << "the hub survives the load";
}

}  // namespace
