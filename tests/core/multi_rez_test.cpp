// Camera fit to the screen's aspect ratio: the ratio table at its boundaries, with the
// screen size injected.
#include "core/multi_rez.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/present/camera.h"
#include "platform/present/ui/canvas_scaler.h"
#include "tests/support/harness.h"

using namespace game;

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// A Row gives a screen size and what the camera, the canvases, the black layer and the log should
// show after MultiRez has fitted them. The fixture builds these objects with recognisable starting
// values, the test sets the screen before creating MultiRez, and one frame lets it run. A second
// group resizes the screen under a living MultiRez, and others check the rounding alone and a
// scene without optional references. The screen size is shared by all tests, so whoever changes it
// puts the default back.
struct Row {
    Vector2 screen;
    bool notstreach;
    std::string log;
    float size;  // orthographic size afterwards (5 = unchanged)
    bool moved;  // camera at (0, 0, -10)
    std::optional<float> aspect;
    float match;  // canvas match factor afterwards (0.5 = unchanged)
    bool blackLayer;
};

// Used by GoogleTest to name a failing row by its size and flag, since the ratio alone does not
// settle the expected result at 1.9 and above.
void PrintTo(const Row& r, std::ostream* os) {
    *os << r.screen.x << "x" << r.screen.y << (r.notstreach ? " notstreach" : "");
}

class MultiRezTable : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override {
        engine::SceneManager::Register("multirez.test", 1400, [](engine::Scene&) {});
        h.Load("multirez.test");
        cam = GameObject::Create("Main Camera")->AddComponent<present::Camera>();
        // Differs from (0, 0, -10) on all three axes, so a moved camera and one left alone cannot
        // be confused.
        cam->transform().SetPosition({1, 2, 0});
        // Looping over the addresses of the two members fills both pointers; the match of 0.5
        // makes a change to 1 visible.
        for (auto** c : {&canvas1, &canvas2}) {
            *c = GameObject::Create("Canvas")->AddComponent<present::CanvasScaler>();
            (*c)->matchWidthOrHeight = 0.5f;
        }
        black = GameObject::Create("BlackLayer");
        black->SetActive(false);
        // Comes last, so lines logged while the scene was being set up are not taken for
        // MultiRez's own.
        engine::Log::ClearHistory();
    }
    // The size is static and outlives the harness, so without this the next test would start with
    // the last row's screen.
    void TearDown() override { present::Screen::Set(present::Screen::kDefault); }

    // The one-digit lines MultiRez writes.
    static std::vector<std::string> DigitLines() {
        std::vector<std::string> out;
        // Keeps only lines that are exactly one character from 1 to 9, which lets other log output
        // pass without upsetting the comparison.
        for (const auto& line : engine::Log::History())
            if (line.size() == 1 && line[0] >= '1' && line[0] <= '9') out.push_back(line);
        return out;
    }

    testing_support::Harness h;
    // These pointers do not own anything; the objects belong to the scene loaded through the
    // harness.
    present::Camera* cam = nullptr;
    present::CanvasScaler* canvas1 = nullptr;
    present::CanvasScaler* canvas2 = nullptr;
    GameObject* black = nullptr;
};

TEST_P(MultiRezTable, SizeLogAndExtras) {
    const Row& row = GetParam();
    present::Screen::Set(row.screen);
    auto* fit = GameObject::Create("MultiRez")->AddComponent<MultiRez>();
    // The fields are filled after AddComponent but before the first frame, so the test depends on
    // MultiRez not reading them until that frame.
    fit->notstreach = row.notstreach;
    fit->canvasObj1 = canvas1;
    fit->canvasObj2 = canvas2;
    fit->blackLayer = black;
    h.Frames(1);

    // Compares the whole list, so the right digit logged twice, or followed by another branch's
    // digit, fails as well.
    EXPECT_EQ(DigitLines(), std::vector<std::string>{row.log});
    EXPECT_FLOAT_EQ(cam->orthographicSize, row.size);
    Vector3 expectedPos = row.moved ? Vector3{0, 0, -10} : Vector3{1, 2, 0};
    EXPECT_EQ(cam->transform().position(), expectedPos);
    EXPECT_EQ(cam->forcedAspect.has_value(), row.aspect.has_value());
    // The check above does not end the test when it fails, and reading an empty optional is
    // undefined, so both sides are tested again.
    if (row.aspect && cam->forcedAspect) {
        EXPECT_NEAR(*cam->forcedAspect, *row.aspect, 1e-6);
    }
    EXPECT_FLOAT_EQ(canvas1->matchWidthOrHeight, row.match);
    EXPECT_FLOAT_EQ(canvas2->matchWidthOrHeight, row.match);
    EXPECT_EQ(black->activeSelf(), row.blackLayer);
}

// 16:9 to seven decimals, well inside the 1e-6 tolerance of the comparison.
constexpr float k16x9 = 1.7777778f;

// With a height of 1000 the width shows the ratio directly: 1650 is 1.65. Sizes from 1.9 up appear
// with both flag values, because notstreach chooses between branch 9, a forced 16:9 view of size
// 3.6, and branch 8, which keeps size 5 and turns on the black layer.
INSTANTIATE_TEST_SUITE_P(
    Ratios, MultiRezTable,
    ::testing::Values(Row{{1250, 1000}, false, "1", 7.2f, true, {}, 0.5f, false},   // 5:4
                      Row{{1300, 1000}, false, "2", 4.8f, false, {}, 0.5f, false},  // 1.3
                      Row{{1024, 768}, false, "2", 4.8f, false, {}, 0.5f, false},   // 4:3, 1.33
                      Row{{1400, 1000}, false, "3", 4.2f, false, {}, 0.5f, false},  // 1.4
                      Row{{1500, 1000}, false, "3", 4.2f, false, {}, 0.5f, false},  // 1.5
                      Row{{1600, 1000}, false, "4", 4.0f, false, {}, 0.5f, false},  // 1.6
                      Row{{1700, 1000}, false, "6", 3.6f, false, {}, 0.5f, false},  // 1.7
                      Row{{1650, 1000}, false, "5", 3.8f, false, {}, 0.5f, false},  // 1.65
                      Row{{1280, 720}, false, "6", 3.6f, false, {}, 0.5f, false},   // 16:9, 1.78
                      Row{{1800, 1000}, false, "7", 3.5f, false, {}, 0.5f, false},  // 1.8
                      Row{{1900, 1000}, false, "9", 3.6f, false, k16x9, 1.f, false},
                      Row{{1900, 1000}, true, "8", 5.f, false, {}, 1.f, true},
                      Row{{2000, 1000}, false, "9", 3.6f, false, k16x9, 1.f, false},  // 2:1
                      Row{{2000, 1000}, true, "8", 5.f, false, {}, 1.f, true},
                      // Rounded first: 1.499 to 1.5, 1.695 to 1.7 (a float a hair above),
                      // 1.295 and 1.895 down (a hair below).
                      Row{{1499, 1000}, false, "3", 4.2f, false, {}, 0.5f, false},
                      Row{{1695, 1000}, false, "6", 3.6f, false, {}, 0.5f, false},
                      Row{{1295, 1000}, false, "1", 7.2f, true, {}, 0.5f, false},
                      Row{{1895, 1000}, false, "7", 3.5f, false, {}, 0.5f, false}));

// A resized window fits the camera again from the scene's own values: the wide
// screen's letterbox and height match do not stay behind on a narrower one.
using MultiRezFit = MultiRezTable;
// The alias gives this test a suite name of its own; a parameterised fixture works under TEST_F as
// long as nothing calls GetParam.
TEST_F(MultiRezFit, FitsAgainFromTheScenesValuesWhenTheScreenChangesSize) {
    present::Screen::Set({1280, 720});
    auto* fit = GameObject::Create("MultiRez")->AddComponent<MultiRez>();
    fit->canvasObj1 = canvas1;
    fit->canvasObj2 = canvas2;
    h.Frames(1);
    struct Step {
        Vector2 screen;
        float size;
        bool letterboxed;
        float match;
    };
    // Wide and narrow screens alternate, so each narrow step has a forced aspect and a match of 1
    // to undo: 1916x862 is 2.22, then 1024x768 is 1.33.
    for (const Step& s : {Step{{1916, 862}, 3.6f, true, 1.f}, Step{{1024, 768}, 4.8f, false, 0.5f},
                          Step{{2400, 1080}, 3.6f, true, 1.f}, Step{{1280, 720}, 3.6f, false, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << s.screen.x << "x" << s.screen.y);
        // No frame runs before the checks, so the new fit has to happen within this call.
        present::Screen::Set(s.screen);
        EXPECT_FLOAT_EQ(cam->orthographicSize, s.size);
        EXPECT_EQ(cam->forcedAspect.has_value(), s.letterboxed);
        EXPECT_FLOAT_EQ(canvas1->matchWidthOrHeight, s.match);
        EXPECT_FLOAT_EQ(canvas2->matchWidthOrHeight, s.match);
        // None of these sizes reaches the 5:4 branch, the one that moves the camera.
        EXPECT_EQ(cam->transform().position(), (Vector3{1, 2, 0}));
    }
}

TEST(MultiRezRatio, RoundsToTwoDecimalsWithTiesToEven) {
    struct Case {
        Vector2 screen;
        float r;
    };
    // 1.125 and 1.375 are exact in binary and so true ties: 112.5 goes to the even 112 and 137.5
    // to the even 138. Rounding halves up would give 1.13 for the first.
    for (const Case& c : {Case{{1125, 1000}, 1.12f}, Case{{1375, 1000}, 1.38f}, Case{{1024, 768}, 1.33f},
                          Case{{1280, 720}, 1.78f}, Case{{2340, 1080}, 2.17f}, Case{{800, 800}, 1.f}})
        EXPECT_FLOAT_EQ(MultiRez::Ratio(c.screen), c.r) << c.screen.x << "x" << c.screen.y;
}

TEST(MultiRezScene, OptionalReferencesMayBeMissing) {
    testing_support::Harness h;
    engine::SceneManager::Register("multirez.bare", 1401, [](engine::Scene&) {});
    h.Load("multirez.bare");
    auto* cam = GameObject::Create("Main Camera")->AddComponent<present::Camera>();
    engine::Log::ClearHistory();
    present::Screen::Set({2000, 1000});
    // At 2:1 this flag leads to branch 8, which sets both canvases and the black layer when they
    // exist; here all three references are left unset.
    GameObject::Create("MultiRez")->AddComponent<MultiRez>()->notstreach = true;
    h.Frames(1);
    const auto& lines = engine::Log::History();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "8"), lines.end());
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
    // There is no fixture to restore the shared screen size, so the test does it itself.
    present::Screen::Set(present::Screen::kDefault);
}

}  // namespace
