// "LoadingScene": the first 2 s cannot be skipped; then a tap opens the scene stored
// in GameManager::SceneNameLoading and brings the banner back.
#include "core/gif_loading.h"

#include "ads/assign_ad_ids.h"
#include "tests/core/flow_fixture.h"
#include "platform/engine/scene_manager.h"

using namespace game;

namespace {

using flow_test::FlowFixture;

class LoadingScene : public FlowFixture {
protected:
    LoadingScene() {
        engine::SceneManager::Register("gif.target", 903, [](engine::Scene&) {});
        GameManager::Instance().SceneNameLoading = "gif.target";
    }
    void Open() {
        h.Load("LoadingScene");
        // The ad hub survives scene loads, as the splash's does.
        engine::GameObject::Create("AdsManager")->AddComponent<AssignAdIds>()->bannerRequested = true;
        h.Frames(1);
    }
};

TEST_F(LoadingScene, TapsInTheFirstTwoSecondsDoNothing) {
    Open();
    EXPECT_FALSE(AssignAdIds::instance->bannerRequested);
    EXPECT_TRUE(Active("LoadinObj"));
    EXPECT_FALSE(Active("TApToText"));
    for (int i = 0; i < 3; ++i) {
        Tap("PAnel");
        h.Seconds(0.5f);
    }
    EXPECT_EQ(Scene(), "LoadingScene");
    EXPECT_FALSE(AssignAdIds::instance->bannerRequested);

    h.Seconds(0.5f);
    EXPECT_FALSE(Active("LoadinObj"));
    EXPECT_TRUE(Active("TApToText"));
    Tap("PAnel");
    h.Frames(5);
    EXPECT_EQ(Scene(), "gif.target");
    EXPECT_TRUE(AssignAdIds::instance->bannerRequested);
}

// A press that starts inside the lock and ends after it is no tap: only a press that
// starts once the screen may go on opens the next scene.
TEST_F(LoadingScene, APressHeldAcrossTheEndOfTheLockDoesNotOpenTheScene) {
    Open();
    h.Seconds(GifLoading::kTapLock - 0.3f);
    const engine::Vector2 at = Get<present::RectTransform>("PAnel")->screenRect().center();
    present::Input::PointerDown(at);
    h.Seconds(0.6f);
    ASSERT_TRUE(Active("TApToText"));
    present::Input::PointerUp(at);
    h.Frames(5);
    EXPECT_EQ(Scene(), "LoadingScene");
    Tap("PAnel");
    h.Frames(5);
    EXPECT_EQ(Scene(), "gif.target");
}

TEST_F(LoadingScene, ItWaitsForTheTapAsLongAsItTakes) {
    Open();
    h.Seconds(60);
    EXPECT_EQ(Scene(), "LoadingScene");
    Tap("PAnel");
    h.Frames(5);
    EXPECT_EQ(Scene(), "gif.target");
}

}  // namespace
