// Lifecycle order of components: the contract the game's behaviours rely on.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "tests/support/recorder.h"

using namespace engine;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

// Steps an Engine by hand and checks which lifecycle calls each change causes, in what order and
// in which frame. Recorder components write their calls into one journal shared by the tests, and
// a test usually builds its objects, lets a frame pass, clears the journal, makes one change and
// compares what was written since. Scene loads, activation, reparenting, deferred destroys and
// messages are covered this way. Small local components stand in where a handler has to act on
// other objects or count what it receives.
Journal journal;

// A controller that activates a chosen child in Awake, and a look controller that
// searches for it in Start: Start must see what Awake did.
class Chooser : public Component {
protected:
    // Needs at least two children under this object; index 1 is the second one the scene created.
    void Awake() override {
        journal.Add("Chooser.Awake");
        transform().GetChild(1)->gameObject().SetActive(true);
    }
};
class Looker : public Component {
public:
    bool sawChosen = false;

protected:
    void Start() override { sawChosen = GameObject::Find("Chosen") != nullptr; }
};

class Lifecycle : public ::testing::Test {
protected:
    // The journal is a global and outlives the fixture, so lines from an earlier test would
    // otherwise stand ahead of this test's own.
    void SetUp() override { journal.Clear(); }
    // GoogleTest builds a new fixture for each test, so objects and frame state do not carry over
    // from one to the next.
    Engine engine;
};

// Gives the expected calls the journal's own type, so a comparison covers order and length: one
// extra call fails a test as surely as a missing one.
std::vector<std::string> lines(std::initializer_list<const char*> l) { return {l.begin(), l.end()}; }

}  // namespace

// B is a child of A, Off is inactive before its component is added, and D is active with a
// disabled component. Off must stay silent, while D gets Awake alone. D has no OnEnable line
// although it is disabled only after AddComponent, so these calls must wait until the builder is
// past that point.
TEST_F(Lifecycle, SceneLoadRunsAwakeAndEnableBeforeAnyStart) {
    SceneManager::Register("lifecycle.order", 900, [](Scene& s) {
        auto* a = s.Create("A");
        a->AddComponent<Recorder>(journal, "A");
        auto* b = s.Create("B", &a->transform());
        b->AddComponent<Recorder>(journal, "B");
        auto* off = s.Create("Off");
        off->SetActive(false);
        off->AddComponent<Recorder>(journal, "Off");
        auto* disabled = s.Create("D");
        disabled->AddComponent<Recorder>(journal, "D")->SetEnabled(false);
    });
    engine.LoadSceneNow("lifecycle.order");
    EXPECT_EQ(journal.lines, lines({"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "D.Awake"}));
    journal.Clear();
    // Both Starts come before the first Update, and the second frame adds Updates only, since
    // Start runs once.
    engine.StepFrames(2);
    EXPECT_EQ(journal.lines, lines({"A.Start", "B.Start", "A.Update", "B.Update", "A.Update", "B.Update"}));
}

TEST_F(Lifecycle, TransitionsTable) {
    // Each row: what is done to an already running component, and the calls it causes.
    struct Row {
        const char* what;
        std::function<void(GameObject*, Recorder*)> act;
        // Covers the calls made inside act itself and those of the single frame stepped after it.
        std::vector<std::string> expect;
    };
    // Turning the object off and on gives no second Start. A deferred destroy still lets R have
    // its Update in that frame, whereas a component already disabled gets neither an Update nor a
    // second OnDisable.
    std::vector<Row> rows = {
        {"deactivate object", [](GameObject* g, Recorder*) { g->SetActive(false); }, lines({"R.OnDisable"})},
        {"disable component", [](GameObject*, Recorder* r) { r->SetEnabled(false); }, lines({"R.OnDisable"})},
        {"deactivate twice", [](GameObject* g, Recorder*) { g->SetActive(false); g->SetActive(false); },
         lines({"R.OnDisable"})},
        {"off and on again", [](GameObject* g, Recorder*) { g->SetActive(false); g->SetActive(true); },
         lines({"R.OnDisable", "R.OnEnable", "R.Update"})},
        {"destroy (deferred)", [](GameObject* g, Recorder*) { GameObject::Destroy(g); },
         lines({"R.Update", "R.OnDisable", "R.OnDestroy"})},
        {"destroy after disable", [](GameObject* g, Recorder* r) { r->SetEnabled(false); GameObject::Destroy(g); },
         lines({"R.OnDisable", "R.OnDestroy"})},
    };
    for (auto& row : rows) {
        SCOPED_TRACE(row.what);
        auto* g = GameObject::Create("R");
        auto* r = g->AddComponent<Recorder>(journal, "R");
        // Lets Awake, OnEnable, Start and a first Update pass, so that after the clear only the
        // row's own effects are recorded.
        engine.StepFrames(1);
        journal.Clear();
        row.act(g, r);
        engine.StepFrames(1);
        EXPECT_EQ(journal.lines, row.expect);
        // A row that leaves R running, such as the off and on one, would otherwise go on writing
        // R.Update into the next row. The destroy is deferred, hence the extra frame before the
        // clear.
        GameObject::Destroy(GameObject::Find("R"));
        engine.StepFrames(1);
        journal.Clear();
    }
}

// What an OnDestroy handler does to the hierarchy while a frame's destroys are under
// way: an object of a doomed tree moved under a survivor still goes, and leaves the
// survivor's children whole; a destroy asked for there runs in the same flush.
class Rescuer : public Component {
public:
    // The three pointers must be set before the frame that destroys this component, because
    // OnDestroy uses rescue unchecked.
    Transform* rescue = nullptr;
    Transform* to = nullptr;
    GameObject* alsoDestroy = nullptr;

protected:
    void OnDestroy() override {
        journal.Add("Rescuer.OnDestroy");
        rescue->SetParent(to);
        GameObject::Destroy(alsoDestroy);
    }
};

// Destroys run in the order asked for, B before A, and inside A's tree the children go before
// their parent. The rescuer sits on A2, which goes ahead of A1, so A1 is still alive when it is
// moved under Survivor. It must be destroyed all the same, and Late, asked for during the flush,
// comes last.
TEST_F(Lifecycle, DestroysOfOneFrameRunChildrenFirstAndSurviveHandlersThatMoveThings) {
    auto* survivor = GameObject::Create("Survivor");
    GameObject::Create("Kept", &survivor->transform());
    auto* a = GameObject::Create("A");
    a->AddComponent<Recorder>(journal, "A");
    auto* a1 = GameObject::Create("A1", &a->transform());
    a1->AddComponent<Recorder>(journal, "A1");
    auto* a2 = GameObject::Create("A2", &a->transform());
    auto* rescuer = a2->AddComponent<Rescuer>();
    auto* b = GameObject::Create("B");
    b->AddComponent<Recorder>(journal, "B");
    auto* late = GameObject::Create("Late");
    late->AddComponent<Recorder>(journal, "Late");
    rescuer->rescue = &a1->transform();
    rescuer->to = &survivor->transform();
    rescuer->alsoDestroy = late;
    engine.StepFrames(1);
    journal.Clear();

    GameObject::Destroy(b);
    GameObject::Destroy(a);
    engine.StepFrames(1);
    // The doomed objects still get their Update before the flush; those lines are dropped so that
    // only the teardown order is compared.
    std::erase_if(journal.lines, [](const std::string& l) { return l.ends_with(".Update"); });
    EXPECT_EQ(journal.lines, lines({"B.OnDisable", "B.OnDestroy", "Rescuer.OnDestroy", "A1.OnDisable",
                                    "A1.OnDestroy", "A.OnDisable", "A.OnDestroy", "Late.OnDisable",
                                    "Late.OnDestroy"}));
    ASSERT_EQ(survivor->transform().childCount(), 1);
    EXPECT_EQ(survivor->transform().GetChild(0)->gameObject().name(), "Kept");
    EXPECT_EQ(survivor->scene()->roots().size(), 1u);
    // Survivor and Kept are what remains; a count of 3 would mean that the moved A1 or Late
    // escaped the flush.
    EXPECT_EQ(survivor->scene()->objectCount(), 2u);
}

TEST_F(Lifecycle, InactiveObjectAwakesOnFirstActivationAndStartsNextFrame) {
    auto* g = GameObject::Create("Late");
    g->SetActive(false);
    auto* r = g->AddComponent<Recorder>(journal, "L");
    engine.StepFrames(3);
    EXPECT_TRUE(journal.lines.empty());
    g->SetActive(true);
    // No frame has passed since SetActive, so both calls were made inside it; only Start and
    // Update wait for the next frame.
    EXPECT_EQ(journal.lines, lines({"L.Awake", "L.OnEnable"}));
    engine.StepFrames(1);
    EXPECT_EQ(journal.lines, lines({"L.Awake", "L.OnEnable", "L.Start", "L.Update"}));
    EXPECT_EQ(r->updates, 1);
}

TEST_F(Lifecycle, ActivationDuringAFrameStartsInTheNextFrame) {
    auto* child = GameObject::Create("Child");
    child->SetActive(false);
    child->AddComponent<Recorder>(journal, "C");
    struct Activator : Component {
        GameObject* target = nullptr;
        void Update() override {
            // The comma keeps both actions under the one if: the target is activated once, and
            // later Updates do nothing.
            if (target) target->SetActive(true), target = nullptr;
        }
    };
    GameObject::Create("Act")->AddComponent<Activator>()->target = child;
    engine.StepFrames(1);
    // The activation comes from an Update, after this frame's Starts, so C has no Start or Update
    // line until the next step.
    EXPECT_EQ(journal.lines, lines({"C.Awake", "C.OnEnable"}));
    engine.StepFrames(1);
    EXPECT_EQ(journal.lines, lines({"C.Awake", "C.OnEnable", "C.Start", "C.Update"}));
}

TEST_F(Lifecycle, ParentDeactivationDisablesWholeSubtree) {
    auto* p = GameObject::Create("P");
    auto* c = GameObject::Create("C", &p->transform());
    p->AddComponent<Recorder>(journal, "P");
    c->AddComponent<Recorder>(journal, "C");
    engine.StepFrames(1);
    journal.Clear();
    p->SetActive(false);
    // Disabling goes from the parent down, the reverse of the children-first order of a destroy.
    EXPECT_EQ(journal.lines, lines({"P.OnDisable", "C.OnDisable"}));
    EXPECT_FALSE(c->activeInHierarchy());
    // The child's own flag is untouched; only its effective state follows the parent.
    EXPECT_TRUE(c->activeSelf());
    journal.Clear();
    // Reparenting an active child under an inactive parent disables it too.
    auto* other = GameObject::Create("O");
    other->AddComponent<Recorder>(journal, "O");
    engine.StepFrames(1);
    journal.Clear();
    other->transform().SetParent(&p->transform());
    EXPECT_EQ(journal.lines, lines({"O.OnDisable"}));
}

TEST_F(Lifecycle, AwakeSideEffectsAreVisibleToStart) {
    Looker* looker = nullptr;
    SceneManager::Register("lifecycle.choose", 901, [&](Scene& s) {
        auto* chars = s.Create("AllChrctrs");
        s.Create("Other", &chars->transform())->SetActive(false);
        // Second under AllChrctrs, so this is the child at index 1 that Chooser activates.
        s.Create("Chosen", &chars->transform())->SetActive(false);
        // Looker is added before Chooser, yet its Start must still come after Chooser's Awake.
        looker = s.Create("Look")->AddComponent<Looker>();
        chars->AddComponent<Chooser>();
    });
    engine.LoadSceneNow("lifecycle.choose");
    engine.StepFrames(1);
    ASSERT_NE(looker, nullptr);
    EXPECT_TRUE(looker->sawChosen);
}

TEST_F(Lifecycle, IdleComponentsStayOutOfTheUpdateList) {
    struct Idle : Component {};
    for (int i = 0; i < 50; ++i) GameObject::Create("idle")->AddComponent<Idle>();
    GameObject::Create("busy")->AddComponent<Recorder>(journal, "B");
    // Checked before any frame is stepped: 51 components exist, and only the Recorder, which has
    // an Update, may count.
    EXPECT_EQ(engine.updaterCount(), 1u);
}

TEST_F(Lifecycle, SendMessageReachesEveryComponentAndIgnoresEmptyTargets) {
    struct Listener : Component {
        std::vector<std::string> got;
        // Stores a copy, since a string_view does not own its text and may not outlast the call.
        void Receive(std::string_view m) override { got.emplace_back(m); }
    };
    auto* g = GameObject::Create("Receiver");
    auto* a = g->AddComponent<Listener>();
    auto* b = g->AddComponent<Listener>();
    SendMessage(g, "VideoWatches");
    SendMessage(g, "SomethingUnknown");
    EXPECT_EQ(a->got, (std::vector<std::string>{"VideoWatches", "SomethingUnknown"}));
    EXPECT_EQ(b->got, a->got);
    Ref<GameObject> stale(g);
    GameObject::Destroy(g);
    engine.StepFrames(1);
    SendMessage(stale, "AdWatched");  // must do nothing
    SendMessage(static_cast<GameObject*>(nullptr), "AdWatched");
    EXPECT_FALSE(stale);
}

TEST_F(Lifecycle, SendMessageSkipsAComponentDestroyedBeforeIt) {
    struct Listener : Component {
        int got = 0;
        void Receive(std::string_view) override { ++got; }
    };
    // Counted from 0 in order of adding, the components are Quiet, first, gone, Quiet, last. Once
    // gone is removed, last moves from index 4 to 3 and must still be reached exactly once.
    struct Quiet : Component {};
    auto* g = GameObject::Create("Receiver");
    g->AddComponent<Quiet>();
    auto* first = g->AddComponent<Listener>();
    auto* gone = g->AddComponent<Listener>();
    g->AddComponent<Quiet>();
    auto* last = g->AddComponent<Listener>();
    GameObject::Destroy(gone);
    engine.StepFrames(1);  // removed from the object
    SendMessage(g, "VideoWatches");
    EXPECT_EQ(first->got, 1);
    EXPECT_EQ(last->got, 1);
    auto* late = g->AddComponent<Listener>();  // added later: hears the next one
    SendMessage(g, "VideoWatches");
    EXPECT_EQ(late->got, 1);
    EXPECT_EQ(first->got, 2);
}
