// The very first start in a window: the splash and the menu show their backdrop and
// logo from quick rasters, and each is replaced by its full raster once that is made.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string_view>

#include "core/scene_names.h"
#include "platform/present/graphics.h"
#include "platform/present/sdl/sdl_render_device.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/texture_cache.h"
#include "platform/present/ui/image.h"
#include "tests/support/game_script.h"
#include "tests/support/harness.h"

namespace {

using present::TextureCache;
namespace fs = std::filesystem;

class SoftFirst : public ::testing::TestWithParam<const char*> {};

TEST_P(SoftFirst, TheBackdropAndLogoGetTheirFullRastersAfterTheFirstFrames) {
    const fs::path cache = fs::temp_directory_path() / ("makeover_soft_first_test-" + std::to_string(::getpid()));
    fs::remove_all(cache);
    auto device = present::SdlRenderDevice::Offscreen(1280, 720);
    ASSERT_TRUE(device);
    present::Graphics::SetDevice(device.get());
    TextureCache::SetDiskCache(cache);
    TextureCache::SetSoftFirst(true);
    {
        testing_support::Harness h;
        testing_support::FreshGame();
        present::Graphics::Install();
        h.Load(GetParam());
        auto* backdrop = h.FindComponent<present::SpriteRenderer>("Background");
        auto* logo = h.FindComponent<present::Image>("Logo");
        ASSERT_TRUE(backdrop && logo);
        // A quarter of the scale: the backdrop covers 1280 x 720 from 320 x 180 pixels.
        EXPECT_EQ(backdrop->sprite.texture.width, 320);
        const int softLogo = logo->sprite.texture.width;
        // Nothing else is soft: the menu's buttons are made at once, beside them. Its
        // dancer's parts are soft too, and keep their place when they sharpen.
        if (auto* play = h.FindComponent<present::Image>("PlayBtn")) {
            EXPECT_GT(play->sprite.texture.width, 400);
        }
        auto* head = h.FindComponent<present::SpriteRenderer>("Head");
        const bool menu = std::string_view(GetParam()) == game::SceneName::MainMenu;
        ASSERT_EQ(head != nullptr, menu);
        const present::Sprite softHead = head ? head->sprite : present::Sprite{};
        // The full rasters are made on other threads while the frames go on (the
        // splash lasts 180 frames).
        for (int frame = 0; frame < 150 && (backdrop->sprite.texture.width == 320 || logo->sprite.texture.width == softLogo);
             ++frame) {
            usleep(10000);
            h.Frames(1);
        }
        EXPECT_EQ(backdrop->sprite.texture.width, 1280);
        EXPECT_EQ(backdrop->sprite.texture.height, 720);
        EXPECT_GT(logo->sprite.texture.width, 3 * softLogo);  // trimmed: about four times as wide
        if (head) {
            for (int frame = 0; frame < 100 && head->sprite.texture.width == softHead.texture.width; ++frame) {
                usleep(10000);
                h.Frames(1);
            }
            EXPECT_GT(head->sprite.texture.width, 3 * softHead.texture.width);
            EXPECT_EQ(head->sprite.pivot, softHead.pivot);
            EXPECT_EQ(head->sprite.pixelsPerUnit, softHead.pixelsPerUnit);
            EXPECT_EQ(head->sprite.size, softHead.size);
        }
    }
    TextureCache::SetSoftFirst(false);
    TextureCache::FinishDiskWrites();
    TextureCache::SetDiskCache({});
    present::Graphics::SetDevice(nullptr);
    TextureCache::Clear();
    fs::remove_all(cache);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SoftFirst, ::testing::Values(game::SceneName::Splash, game::SceneName::MainMenu),
                         [](const auto& info) { return info.index == 0 ? "Splash" : "MainMenu"; });

}  // namespace
