// Scene loading: end-of-frame switches, background loads held at 0.9, survivors.
#include <gtest/gtest.h>
#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/resources.h"
#include "tests/support/recorder.h"

using namespace engine;

namespace {

struct Scenes : ::testing::Test {
    // Registered in this test's own engine: a scene of another test never shows here.
    Scenes() {
        // The engine member is already built when this body runs, although it is declared further
        // down, so the scenes have somewhere to be registered.
        SceneManager::Register("scene.a", 950, [](Scene& s) { s.Create("InA"); });
        SceneManager::Register("scene.b", 951, [](Scene& s) {
            s.Create("InB");
            s.Create("Hidden")->SetActive(false);
        });
    }
    Engine engine;
};

// Starts a background load and keeps its operation where the test can reach it. The progress list
// gets one entry per frame until the operation is done.
struct Loader : Component {
    std::shared_ptr<AsyncOperation> op;
    std::vector<float> progress;
    Task Load() {
        op = SceneManager::LoadSceneAsync("scene.b");
        // Set before the first wait, so the load has no frame in which it could switch scenes
        // unasked.
        op->allowSceneActivation = false;
        while (!op->isDone) {
            progress.push_back(op->progress);
            co_await NextFrame();
        }
    }
};

}  // namespace

TEST_F(Scenes, SynchronousLoadSwitchesAtTheEndOfTheFrame) {
    engine.LoadSceneNow("scene.a");
    SceneManager::LoadScene("scene.b");
    EXPECT_NE(GameObject::Find("InA"), nullptr);  // still this frame's scene
    engine.StepFrames(1);
    EXPECT_EQ(GameObject::Find("InA"), nullptr);
    EXPECT_NE(GameObject::Find("InB"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "scene.b");
    // The same scene can be asked for by the number it was registered with: 950 is scene.a.
    SceneManager::LoadScene(950);
    engine.StepFrames(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "scene.a");
}

TEST_F(Scenes, FindSkipsInactiveObjects) {
    engine.LoadSceneNow("scene.b");
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    // The second argument lets inactive objects through, which proves that Hidden was built and
    // merely skipped above.
    EXPECT_NE(SceneManager::GetActiveScene()->Find("Hidden", true), nullptr);
}

TEST_F(Scenes, AsyncLoadHoldsAtNineTenthsUntilAllowed) {
    engine.LoadSceneNow("scene.a");
    auto* keeper = GameObject::Create("Keeper");
    // A plain switch destroys scene.a's objects. The loader has to outlive it, since its operation
    // is read after scene.b has taken over.
    GameObject::DontDestroyOnLoad(keeper);
    auto* loader = keeper->AddComponent<Loader>();
    loader->StartCoroutine(loader->Load());
    engine.StepFrames(30);
    EXPECT_FLOAT_EQ(loader->op->progress, 0.9f);
    EXPECT_FALSE(loader->op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "scene.a");
    // Progress may stand still but must not fall. Starting at 1 keeps i - 1 in range, also for an
    // empty list.
    for (size_t i = 1; i < loader->progress.size(); ++i) EXPECT_GE(loader->progress[i], loader->progress[i - 1]);

    loader->op->allowSceneActivation = true;
    engine.StepFrames(2);
    EXPECT_TRUE(loader->op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "scene.b");
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);  // survived the switch
}

TEST_F(Scenes, AdditiveLoadAndUnload) {
    engine.LoadSceneNow("scene.a");
    SceneManager::LoadScene("scene.b", LoadSceneMode::Additive);
    engine.StepFrames(1);
    // Additive leaves scene.a loaded beside scene.b, hence two. A load without that mode would
    // have replaced it.
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    EXPECT_NE(GameObject::Find("InA"), nullptr);
    EXPECT_NE(GameObject::Find("InB"), nullptr);
    auto op = SceneManager::UnloadSceneAsync("scene.b");
    engine.StepFrames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(GameObject::Find("InB"), nullptr);
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

TEST_F(Scenes, UnknownSceneIsReportedAndNothingChanges) {
    engine.LoadSceneNow("scene.a");
    SceneManager::LoadScene("no such scene");
    auto op = SceneManager::LoadSceneAsync("no such scene either");
    engine.StepFrames(1);
    // A failed background load still returns an operation, and it reads done after the frame, so a
    // loop waiting on isDone ends instead of hanging.
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "scene.a");
}

TEST_F(Scenes, TearDownDisablesAndDestroysAndExpiresHandles) {
    testing_support::Journal j;
    // The builder holds a reference to the local journal while the engine outlives this body, so
    // scene.rec must be built only while the test runs.
    SceneManager::Register("scene.rec", 952, [&j](Scene& s) {
        s.Create("R")->AddComponent<testing_support::Recorder>(j, "R");
    });
    engine.LoadSceneNow("scene.rec");
    // A Ref turns false once its object is destroyed, so it can be tested after the switch, when a
    // raw pointer would dangle.
    Ref<GameObject> r(GameObject::Find("R"));
    engine.StepFrames(1);
    SceneManager::LoadScene("scene.a");
    engine.StepFrames(1);
    EXPECT_FALSE(r);
    EXPECT_EQ(j.lines.back(), "R.OnDestroy");
    EXPECT_EQ(j.lines[j.lines.size() - 2], "R.OnDisable");
}

TEST_F(Scenes, ReleaseUnusedAssetsCompletesAndCallsTheHook) {
    int calls = 0;
    Resources::SetUnloadHook([&] { ++calls; });
    auto op = Resources::UnloadUnusedAssets();
    // No frame is stepped here: the operation is already done when the call returns.
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(calls, 1);
    // The hook captures a local by reference, so it is taken out before that local goes away.
    Resources::SetUnloadHook(nullptr);
}

TEST_F(Scenes, SceneReplacedBeforeItsFirstFrameFreesQueuedStartsSafely) {
    testing_support::Journal j;
    SceneManager::Register("scene.short", 953, [&j](Scene& s) {
        s.Create("R")->AddComponent<testing_support::Recorder>(j, "R");
    });
    engine.LoadSceneNow("scene.a");
    SceneManager::LoadScene("scene.short");
    engine.StepFrames(1);  // built at the end of this frame: its Start is queued
    SceneManager::LoadScene("scene.a");
    engine.LoadSceneNow("scene.a");  // torn down before it ever ran a frame
    engine.StepFrames(2);
    // The two frames above would run any Start still in the queue, on a component that is gone.
    // Teardown has to take it out.
    EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "R.Start"), 0);
}
