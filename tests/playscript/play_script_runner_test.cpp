// The play-script runner against a tiny scene: a button, a draggable collider, the
// frames each command takes, expectations and their messages.
#include <gtest/gtest.h>

#include <optional>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/present/camera.h"
#include "platform/present/input.h"
#include "platform/present/physics/box_collider_2d.h"
#include "platform/present/physics/pointer_handler.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/canvas.h"
#include "platform/present/ui/event_system.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/text.h"
#include "playscript/play_script.h"
#include "platform/store/prefs.h"

namespace playscript {
namespace {

using engine::GameObject;
using engine::Vector2;
using namespace present;

// What the scene saw, for the checks.
struct Seen {
    // Counts what reached the scene's handlers rather than what the runner claims to have sent.
    int clicks = 0;
    int drops = 0;
    int backs = 0;
    std::string typed;
};
// Global because the button callbacks and components have no link to the fixture; SetUp resets it,
// so no test inherits another's counts.
Seen seen;

// Follows the pointer while pressed, like the game's draggable tools.
class Dragger : public engine::Component, public PointerHandler {
public:
    void OnMouseDrag() override {
        // The object's centre goes straight to the pointer with no grab offset, so after a drag
        // its position equals the drag's end point in world units.
        transform().SetPosition(Camera::main()->ScreenToWorldPoint(Input::pointerPosition()));
    }
    void OnMouseUp() override { ++seen.drops; }
};

class KeyWatcher : public engine::Component {
public:
    // Runs once a frame and adds whatever the input reports for that frame. A key reported as down
    // on two frames would count twice, and typed text reported twice would be appended twice.
    void Update() override {
        seen.backs += Input::GetKeyDown(Key::Back);
        seen.typed += Input::typedText();
    }
};

// Output 1280 x 720 (no device): the canvas has one pixel per unit, centre (640, 360).
void BuildScene(engine::Scene&) {
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    auto* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Canvas>();
    // Positions are offsets from the canvas centre with y upwards, while script coordinates run
    // downwards. PlayBtn at (0, 250) therefore lies at pixel (640, 360 - 250) = (640, 110).
    auto button = [&](const char* name, Vector2 pos) {
        RectTransform* r = CreateRect(name, canvas, {.anchoredPosition = pos, .sizeDelta = {200, 80}});
        r->gameObject().AddComponent<Image>();
        return r->gameObject().AddComponent<Button>();
    };
    Button* play = button("PlayBtn", {0, 250});
    play->onClick.AddListener([] { ++seen.clicks; });
    // The text sits on a child of the button, not on the button itself, which lets a test ask for
    // PlayBtn's text and get the label's.
    CreateRect("Label", &play->gameObject(), {})->gameObject().AddComponent<Text>()->text = "Play now";
    CreateRect("Title", canvas, {.anchoredPosition = {0, 100}, .sizeDelta = {400, 80}})
        ->gameObject()
        .AddComponent<Text>()
        ->text = "Well done!";
    button("NextBtn", {0, -250})->onClick.AddListener([] { engine::SceneManager::LoadScene("script.next"); });
    // Exists but is inactive, so messages can tell this state apart from a name that isn't in the
    // scene at all.
    button("Hidden", {300, 0})->gameObject().SetActive(false);
    // Not a UI control: it is found through its collider in the world, and starts left of the
    // centre so that a drag to the right really moves it.
    auto* sponge = GameObject::Create("Sponge");
    sponge->transform().SetPosition({-3, 0, 0});
    sponge->AddComponent<BoxCollider2D>(BoxColliderDef{.size = {1, 1}});
    sponge->AddComponent<Dragger>();
    GameObject::Create("Keys")->AddComponent<KeyWatcher>();
}

// Steps a real engine together with the runner, one tick per frame. The runner outlives Run, so
// tests read its exit code and error afterwards.
class RunnerTest : public ::testing::Test {
protected:
    // The engine member already exists here, so the scenes are registered in its own registry,
    // which must happen before the load by name. Preferences, event system and input are also set
    // up first, so the scene is built on clean state.
    void SetUp() override {
        seen = {};
        engine::SceneManager::Register("script.test", 971, BuildScene);
        engine::SceneManager::Register("script.next", 972, [](engine::Scene&) {});
        store::Prefs::Use(&prefs);
        EventSystem::Reset();
        Input::Install();
        engine.LoadSceneNow("script.test");
    }
    // Prefs was given the address of a member that dies with the fixture, so it is detached here.
    void TearDown() override { store::Prefs::Use(nullptr); }

    // Runs the script to its end; returns the frames stepped.
    int Run(std::string_view text, PlayScriptRunner::Hooks hooks = {}) {
        PlayParseResult parsed = ParsePlayScript(text, "test.play");
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        // Replaces the runner of an earlier Run, while scene, preferences and seen carry over.
        // Several scripts in one test thus build on each other's effects.
        runner.emplace(std::move(parsed.script), std::move(hooks));
        int frames = 0;
        // The limit keeps a script that hangs from blocking the test; in that case 2000 is
        // returned and the runner is left unfinished.
        for (; frames < 2000; ++frames) {
            // The runner acts before the engine steps, so its input is there for that same frame.
            // The tick that finds the script finished breaks out before a step and is not counted.
            runner->Tick(kStep);
            if (runner->finished()) break;
            engine.Step(kStep);
        }
        return frames;
    }
    // At 60 steps a second, 0.5 seconds in a script come to 30 frames.
    static constexpr float kStep = 1.f / 60.f;

    // Declared before the engine, so it is destroyed after it: members go in reverse order, the
    // runner first.
    store::PrefStore prefs;  // memory only
    engine::Engine engine;
    std::optional<PlayScriptRunner> runner;
};

// Two taps on the same spot must arrive as two separate clicks, which needs a release between the
// presses.
TEST_F(RunnerTest, TapByNameClicksTheButton) {
    Run("tap PlayBtn\ntap PlayBtn\n");
    EXPECT_EQ(runner->exitCode(), 0) << runner->error();
    EXPECT_EQ(seen.clicks, 2);
}

// The click only asks for the new scene. The extra frame a tap takes after its release gives the
// load time to happen before the next command looks.
TEST_F(RunnerTest, TapThatLoadsASceneIsSeenByTheNextLine) {
    Run("expect-scene script.test\ntap NextBtn\nexpect-scene script.next\n");
    EXPECT_EQ(runner->exitCode(), 0) << runner->error();
}

TEST_F(RunnerTest, DragMovesTheColliderAndReleasesIt) {
    Run("drag Sponge 960 200 0.5\n");
    EXPECT_EQ(runner->exitCode(), 0) << runner->error();
    // The target pixel goes through the same camera conversion the Dragger uses, so the check
    // needs no world coordinates of its own.
    Vector2 want = Camera::main()->ScreenToWorldPoint({960, 200});
    Vector2 at = GameObject::Find("Sponge")->transform().position().xy();
    EXPECT_NEAR(at.x, want.x, 1e-3f);
    EXPECT_NEAR(at.y, want.y, 1e-3f);
    // One drop and no held pointer show that the drag ended with a single release.
    EXPECT_EQ(seen.drops, 1);
    EXPECT_FALSE(Input::pointerHeld());
}

TEST_F(RunnerTest, FailedExpectationStopsWithTheLineNamed) {
    Run("# check\ntap PlayBtn\n\nexpect-scene 0.Mainmenu\ntap PlayBtn\n");
    EXPECT_EQ(runner->exitCode(), 1);
    EXPECT_EQ(runner->error(), R"(test.play:4: expect-scene: expected "0.Mainmenu", current scene is "script.test")");
    EXPECT_EQ(seen.clicks, 1);  // nothing after the failure ran
    EXPECT_TRUE(engine::Log::Contains(runner->error()));
}

// Each one-line script is matched against its full message. A missing object counts as inactive
// for expect-inactive but has its own wording elsewhere. Text must match whole, so "Well done"
// fails against "Well done!", and quotes around a name or text are optional. The restart case
// fails because Run is given no hook for it.
TEST_F(RunnerTest, ExpectationMessages) {
    struct Case {
        const char* script;
        const char* error;  // empty: passes
    } cases[] = {
        {"expect-active PlayBtn", ""},
        {"expect-active Hidden", R"(test.play:1: expect-active: expected "Hidden" active, but it is inactive (scene "script.test"))"},
        {"expect-active Ghost", R"(test.play:1: expect-active: expected "Ghost" active, but it does not exist (scene "script.test"))"},
        {"tap Hidden", R"(test.play:1: tap: object or control "Hidden" is not active (scene "script.test"))"},
        {"drag Ghost 1 1 0", R"(test.play:1: drag: object or control "Ghost" does not exist (scene "script.test"))"},
        {"expect-log no such line ever", R"(test.play:1: expect-log: no log line contains "no such line ever")"},
        {"expect-inactive Hidden", ""},
        {"expect-inactive Ghost", ""},
        {"expect-inactive PlayBtn", R"(test.play:1: expect-inactive: expected "PlayBtn" inactive or absent, but it is active (scene "script.test"))"},
        // The label inside a button counts as the button's text.
        {"expect-text PlayBtn Play now", ""},
        {"expect-text Title \"Well done!\"", ""},
        {"expect-text \"Title\" Well done!", ""},
        {"expect-text Title Well done", R"(test.play:1: expect-text: expected "Title" to show "Well done", it shows "Well done!")"},
        {"expect-text Sponge Hi", R"(test.play:1: expect-text: "Sponge" shows no text)"},
        {"expect-text Hidden Hi", R"(test.play:1: expect-text: text control "Hidden" is not active (scene "script.test"))"},
        {"expect-text Ghost Hi", R"(test.play:1: expect-text: text control "Ghost" does not exist (scene "script.test"))"},
        {"restart", R"(test.play:1: restart: this run cannot restart the game)"},
    };
    // None of these scripts changes the scene, so the cases don't depend on their order.
    for (auto& c : cases) {
        SCOPED_TRACE(c.script);
        Run(c.script);
        EXPECT_EQ(runner->error(), c.error);
    }
}

// The way a value is written picks its type: 3 is an int, 1.5 a float, other text a string, and
// quotes keep digits a string, as with "7". Floats compare as numbers, so 1.50 matches a stored
// 1.5.
TEST_F(RunnerTest, SetAndExpectPrefsUnderTheirTypes) {
    Run("set-pref Lives 3\nexpect-pref Lives 3\n"
        "set-pref Speed 1.5\nexpect-pref Speed 1.50\n"
        "set-pref Name Lily Rose\nexpect-pref Name Lily Rose\n"
        "set-pref Code \"7\"\nexpect-pref Code \"7\"\n");
    EXPECT_EQ(runner->exitCode(), 0) << runner->error();
    EXPECT_EQ(store::Prefs::GetInt("Lives"), 3);
    EXPECT_FLOAT_EQ(store::Prefs::GetFloat("Speed"), 1.5f);
    EXPECT_EQ(store::Prefs::GetString("Name"), "Lily Rose");
    EXPECT_EQ(store::Prefs::GetString("Code"), "7");

    // These cases read the values stored by the script above. A string "3" doesn't match the int
    // 3, so type counts as well as value. The message repeats the expected value as the script
    // wrote it, but puts a stored string in quotes.
    struct Case {
        const char* script;
        const char* error;
    } cases[] = {
        {"expect-pref Missing 1", R"(test.play:1: expect-pref: expected "Missing" = 1, the key is not set)"},
        {"expect-pref Lives 4", R"(test.play:1: expect-pref: expected "Lives" = 4, stored value is 3)"},
        {"expect-pref Lives \"3\"", R"(test.play:1: expect-pref: expected "Lives" = "3", stored value is 3)"},
        {"expect-pref Speed 1.25", R"(test.play:1: expect-pref: expected "Speed" = 1.25, stored value is 1.5)"},
        {"expect-pref Name Lily", R"(test.play:1: expect-pref: expected "Name" = Lily, stored value is "Lily Rose")"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.script);
        Run(c.script);
        EXPECT_EQ(runner->error(), c.error);
    }
}

// Lives is stored as 0 to show that the check asks whether the key exists, not whether its value
// is zero. The second Run sees the key because both share the fixture's preferences.
TEST_F(RunnerTest, ExpectNoPrefPassesOnlyForAMissingKey) {
    Run("expect-no-pref Lives\nset-pref Lives 0\nexpect-pref Lives 0\n");
    EXPECT_EQ(runner->exitCode(), 0) << runner->error();
    Run("expect-no-pref Lives\n");
    EXPECT_EQ(runner->error(), R"(test.play:1: expect-no-pref: expected "Lives" not stored, but it is set)");
}

TEST_F(RunnerTest, RestartCallsTheHookOnceAndGoesOn) {
    int restarts = 0;
    PlayScriptRunner::Hooks hooks;
    // The hook only counts and leaves the scene standing, so PlayBtn is still there for the tap
    // that follows.
    hooks.restart = [&] { ++restarts; };
    // The pointer held before the restart is not released into the new game.
    Run("press PlayBtn\nrestart\ntap PlayBtn\n", hooks);
    EXPECT_EQ(runner->exitCode(), 0) << runner->error();
    EXPECT_EQ(restarts, 1);
    // The script pressed without releasing, so this holds only if the runner let go of its pointer
    // along the way.
    EXPECT_FALSE(runner->pointerHeld());
}

// Every command ends with one extra frame, so costs add up per command: the two preference lines
// take 2 + 2 = 4. Commands without a duration, and wait 0, still take 2. In hold, the press is the
// first of the 30 held frames, giving 1 + 29 + 1 + 1 = 32, whereas drag adds its press to 30
// glides and gets 33.
TEST_F(RunnerTest, FramesEachCommandTakes) {
    struct Case {
        const char* script;
        int frames;
    } cases[] = {
        {"tap 10 10", 3},                   // press, release, one frame
        {"wait 0.5", 31},                   // 30 frames, one frame
        {"wait 0", 2},
        {"hold PlayBtn 0.5", 32},           // press + 29 held, release, one frame
        {"drag Sponge 900 360 0.5", 33},    // press, 30 glides, release, one frame
        {"move 100 100 0.25", 16},          // 15 glides, one frame
        {"expect-scene script.test", 2},
        {"set-pref A 1\nexpect-pref A 1", 4},
        {"expect-text Title Well done!", 2},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(Run(c.script), c.frames);
        EXPECT_EQ(runner->exitCode(), 0) << runner->error();
    }
}

// With the time scale at 0, game time stays at 0.0, yet wait 1 still ends after 60 frames plus the
// closing one, 61. A wait measured in game time would run into Run's frame limit.
TEST_F(RunnerTest, WaitsCountGameFramesEvenWhenGameTimeStands) {
    engine::Time::timeScale = 0;
    int start = engine::Time::frameCount;
    Run("wait 1\n");
    EXPECT_EQ(engine::Time::frameCount - start, 61);
    EXPECT_EQ(engine::Time::time, 0.0);
    engine::Time::timeScale = 1;
}

// Two separate presses of the same key must count as two, and the typed text, which runs to the
// end of its line including the space, must arrive exactly once.
TEST_F(RunnerTest, KeysAndTypedTextReachTheScene) {
    Run("key back\ntype Hello there\nkey back\n");
    EXPECT_EQ(runner->exitCode(), 0) << runner->error();
    EXPECT_EQ(seen.backs, 2);
    EXPECT_EQ(seen.typed, "Hello there");
}

// A relative name is joined to screenshotDir with a slash, while an absolute path is passed on
// unchanged. The hook just records the paths, so no image is written.
TEST_F(RunnerTest, ScreenshotsGoToTheScreenshotFolder) {
    std::vector<std::string> shots;
    PlayScriptRunner::Hooks hooks;
    hooks.screenshot = [&](const std::string& p) { shots.push_back(p); };
    hooks.screenshotDir = testing::TempDir() + "shots";
    Run("screenshot a.png\nscreenshot /tmp/b.png\n", hooks);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0], testing::TempDir() + "shots/a.png");
    EXPECT_EQ(shots[1], "/tmp/b.png");
}

TEST_F(RunnerTest, TheResolverCanBeReplaced) {
    std::vector<std::string> asked;
    PlayScriptRunner::Hooks hooks;
    // Takes the place of the lookup by object name and answers in screen pixels, so the script may
    // use a name that no object in the scene has.
    hooks.resolve = [&](std::string_view name) -> std::optional<Vector2> {
        asked.emplace_back(name);
        return Vector2{640, 110};  // PlayBtn's centre
    };
    Run("tap Anything\n", hooks);
    EXPECT_EQ(runner->exitCode(), 0) << runner->error();
    // One entry means the name was resolved once for the whole tap, not again for the release.
    EXPECT_EQ(asked, std::vector<std::string>{"Anything"});
    EXPECT_EQ(seen.clicks, 1);
}

}  // namespace
}  // namespace playscript
