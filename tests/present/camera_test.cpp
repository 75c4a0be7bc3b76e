// Camera: viewport and letterboxing, screen/world conversion, the main camera.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/present/camera.h"
#include "platform/present/screen.h"

using namespace present;
using engine::Engine;
using engine::GameObject;

namespace {

// Checks how a Camera maps output pixels to world units and which camera counts as the main one.
// The fixture loads a scene with an empty setup, so a test sees just the cameras it makes, and
// TearDown puts the shared screen size back because tests change it. Pixels run from the top left
// with y down, world y runs up, and orthographicSize is half the height of the view in world
// units.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::Register("camera.test", 1300, [](engine::Scene&) {});
        engine.LoadSceneNow("camera.test");
    }
    void TearDown() override { Screen::Set(Screen::kDefault); }
    Camera* MakeCamera(const char* name = "Camera") { return GameObject::Create(name)->AddComponent<Camera>(); }

    Engine engine;
};

void ExpectNear(Vector2 got, Vector2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

}  // namespace

TEST_F(CameraTest, ScreenToWorldAtTwoSizesAndWithLetterboxing) {
    struct Case {
        const char* what;
        Vector2 output;
        float size;
        // Unset means that the view takes the shape of the output.
        std::optional<float> aspect;
        Vector2 camera;
        Vector2 screen;
        Vector2 world;
    };
    const Case cases[] = {
        {"centre", {1280, 720}, 5, {}, {0, 0}, {640, 360}, {0, 0}},
        {"top edge", {1280, 720}, 5, {}, {0, 0}, {640, 0}, {0, 5}},
        {"bottom right", {1280, 720}, 5, {}, {0, 0}, {1280, 720}, {5 * 16.f / 9, -5}},
        {"larger size sees more", {1280, 720}, 10, {}, {0, 0}, {0, 360}, {-10 * 16.f / 9, 0}},
        {"moved camera", {1280, 720}, 10, {}, {3, -2}, {640, 0}, {3, 8}},
        // 16:9 inside 1024 x 768: bars of 96 px above and below.
        {"letterbox top of view", {1024, 768}, 5, 16.f / 9, {0, 0}, {512, 96}, {0, 5}},
        {"letterbox bottom left", {1024, 768}, 5, 16.f / 9, {0, 0}, {0, 672}, {-5 * 16.f / 9, -5}},
        {"letterbox centre", {1024, 768}, 5, 16.f / 9, {0, 0}, {512, 384}, {0, 0}},
    };
    // One camera serves all rows, so a row has to set the screen, size, aspect and position again.
    Camera* cam = MakeCamera();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen::Set(c.output);
        cam->orthographicSize = c.size;
        cam->forcedAspect = c.aspect;
        cam->transform().SetPosition(c.camera);
        // At 1280 x 720 and size 5 the half width is 5 * 16 / 9, about 8.89. With the camera at
        // (3, -2) and size 10, the top centre is (3, -2 + 10) = (3, 8). In the letterbox rows the
        // view covers pixel rows 96 to 672, so y = 96 is its top edge.
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
    }
}

TEST_F(CameraTest, ForcedAspectLetterboxesOrPillarboxes) {
    Camera* cam = MakeCamera();
    Screen::Set({1024, 768});
    // A full width of 1024 needs a height of 1024 * 9 / 16 = 576, and the 192 pixels left over
    // make two bars of 96.
    cam->forcedAspect = 16.f / 9;
    Rect v = cam->viewport();
    EXPECT_FLOAT_EQ(v.x, 0);
    EXPECT_FLOAT_EQ(v.y, 96);
    EXPECT_FLOAT_EQ(v.width, 1024);
    EXPECT_FLOAT_EQ(v.height, 576);
    EXPECT_NEAR(cam->aspect(), 16.f / 9, 1e-5f);

    Screen::Set({1280, 720});
    // Now the height is the limit: 720 * 4 / 3 = 960 wide, with (1280 - 960) / 2 = 160 on either
    // side.
    cam->forcedAspect = 4.f / 3;
    v = cam->viewport();
    EXPECT_FLOAT_EQ(v.x, 160);
    EXPECT_FLOAT_EQ(v.width, 960);
    EXPECT_FLOAT_EQ(v.height, 720);

    cam->forcedAspect.reset();
    EXPECT_NEAR(cam->aspect(), 16.f / 9, 1e-5f);
}

TEST_F(CameraTest, WorldToScreenRoundTrips) {
    Camera* cam = MakeCamera();
    Screen::Set({1024, 768});
    cam->forcedAspect = 16.f / 9;
    cam->orthographicSize = 7.5f;
    cam->transform().SetPosition({1.5f, -4});
    cam->transform().SetLocalRotation(30);
    // Position, rotation, size and bars all have to be undone on the way back. Points far outside
    // the view, such as (100, -100), must come back too, so neither direction may clamp.
    for (Vector2 w : {Vector2{0, 0}, Vector2{3, 2}, Vector2{-12, 7.25f}, Vector2{100, -100}})
        ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(w)), w);
    // The camera's own position is the viewport's centre.
    ExpectNear(cam->WorldToScreenPoint({1.5f, -4}), {512, 384});
}

TEST_F(CameraTest, MainIsTheMarkedEnabledCameraElseTheFirst) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* ui = MakeCamera("UiCamera");
    // Cameras are marked as main by default; WorldCamera below relies on that.
    ui->isMain = false;
    EXPECT_EQ(Camera::main(), ui);
    Camera* world = MakeCamera("WorldCamera");
    EXPECT_EQ(Camera::main(), world);
    world->gameObject().SetActive(false);
    // With the marked camera inactive, an enabled one without the mark takes its place.
    EXPECT_EQ(Camera::main(), ui);
    ui->SetEnabled(false);
    // Disabled and inactive cameras do not count, so none is left.
    EXPECT_EQ(Camera::main(), nullptr);
    world->gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), world);
}
