// Textures between scenes: what the new scene did not ask for loses its pixels after
// the new scene's first frame, and an object that outlived its scene still draws its
// art, brought back at that draw. Art the disk cache holds gets pixels only when drawn.
#include <unistd.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/present/camera.h"
#include "platform/present/graphics.h"
#include "platform/present/sdl/sdl_render_device.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/texture_cache.h"

using namespace present;
using engine::GameObject;
namespace fs = std::filesystem;

namespace {

std::string Square(const char* colour) {
    return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4" viewBox="0 0 4 4">)") +
           "<rect width=\"4\" height=\"4\" fill=\"" + colour + "\"/></svg>";
}

GameObject* Show(const char* name, const char* art, float x) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetPosition({x, 0, 0});
    g->AddComponent<SpriteRenderer>(SpriteDef{.sprite = TextureCache::Load(art), .size = Vector2{2, 2}});
    return g;
}

class TextureRelease : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("makeover_texture_release_test-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        std::ofstream(dir / "red.svg") << Square("#ff0000");
        std::ofstream(dir / "blue.svg") << Square("#0000ff");
        setenv("MAKEOVER_ASSETS", dir.c_str(), 1);
        // With the disk cache the pixels come back from it, without it from the SVG.
        if (GetParam()) TextureCache::SetDiskCache(dir / "raster");
        device = SdlRenderDevice::Offscreen(160, 90);
        ASSERT_TRUE(device);
        Graphics::SetDevice(device.get());
        Graphics::SetDrawEveryFrame(true);
        Graphics::Install();
        engine::SceneManager::Register("release.a", 1401, [](engine::Scene&) {
            GameObject::Create("Camera")->AddComponent<Camera>()->background = Color::Hex("#000000");
            Show("RedInA", "red.svg", -4);
        });
        engine::SceneManager::Register("release.b", 1402, [](engine::Scene&) {
            GameObject::Create("Camera")->AddComponent<Camera>()->background = Color::Hex("#000000");
            Show("BlueInB", "blue.svg", 4);
        });
    }
    void TearDown() override {
        Graphics::SetDrawEveryFrame(false);
        Graphics::SetDevice(nullptr);
        TextureCache::SetDiskCache({});
        unsetenv("MAKEOVER_ASSETS");
        fs::remove_all(dir);
    }
    std::vector<uint8_t> Centre() {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(device->ReadPixels(rgba, w, h));
        const uint8_t* p = &rgba[size_t((h / 2) * w + w / 2) * 4];
        return {p[0], p[1], p[2]};
    }
    fs::path dir;
    engine::Engine engine;
    std::unique_ptr<SdlRenderDevice> device;
};

TEST_P(TextureRelease, UnaskedArtGoesAfterTheNextSceneAndComesBackWhenDrawn) {
    engine.LoadSceneNow("release.a");
    // Outlives the scene, drawn at the centre.
    GameObject::DontDestroyOnLoad(Show("Keeper", "red.svg", 0));
    engine.StepFrames(1);
    EXPECT_EQ(Centre(), (std::vector<uint8_t>{255, 0, 0}));
    // Pixels on the device besides the squares (4 x 4 x 4 bytes each) stay as they are.
    constexpr size_t kSquare = 4 * 4 * 4;
    const size_t withRed = device->textureBytes();

    // Nothing goes while the old scene's frame is drawn and the new one is built. With
    // the disk cache, blue waits there until it is first drawn.
    const bool waits = GetParam();
    Graphics::SetDrawEveryFrame(false);
    engine::SceneManager::LoadScene("release.b");
    engine.StepFrames(1);
    EXPECT_EQ(TextureCache::droppedCount(), waits ? 1u : 0u);
    EXPECT_EQ(device->textureBytes(), withRed + (waits ? 0 : kSquare));  // red, and blue

    // The first frame of the new scene lets red go: only blue may hold pixels.
    engine.StepFrames(1);
    EXPECT_EQ(TextureCache::droppedCount(), waits ? 2u : 1u);
    EXPECT_EQ(device->textureBytes(), withRed - (waits ? kSquare : 0));

    // The keeper still shows red: its texture is filled again as it is drawn.
    Graphics::SetDrawEveryFrame(true);
    engine.StepFrames(1);
    EXPECT_EQ(Centre(), (std::vector<uint8_t>{255, 0, 0}));
    EXPECT_EQ(TextureCache::droppedCount(), 0u);
    EXPECT_EQ(device->textureBytes(), withRed + kSquare);

    // Asked for again by a scene, a dropped texture is the same sprite.
    const Sprite red = TextureCache::Load("red.svg");
    engine::SceneManager::LoadScene("release.a");
    engine.StepFrames(2);
    EXPECT_EQ(TextureCache::Load("red.svg").texture, red.texture);
    EXPECT_EQ(TextureCache::droppedCount(), 1u);  // blue
}

INSTANTIATE_TEST_SUITE_P(DiskCache, TextureRelease, ::testing::Bool());

}  // namespace
