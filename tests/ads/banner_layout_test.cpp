// The banner strip never covers a control: every scene of the game at the four screen
// shapes, entered with the banner up (as from a hub), has no control a player can tap
// (button, text field, world collider) under the strip while it shows.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "core/level_keys.h"
#include "core/scene_names.h"
#include "platform/present/ui/rect_transform.h"
#include "platform/services/ui_dump.h"
#include "platform/store/prefs.h"
#include "scenes/scene_registry.h"
#include "tests/ads/ads_fixture.h"
#include "tests/support/game_script.h"

namespace {

using engine::Rect;
using engine::Vector2;

bool Overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 1 && h > 1;
}

TEST(BannerLayout, TheStripCoversNoControlInAnyScene) {
    const Vector2 shapes[] = {{1024, 768}, {1280, 720}, {1680, 720}, {2400, 1080}};
    for (const std::string& scene : scenes::GameSceneNames()) {
        for (size_t i = 0; i < std::size(shapes); ++i) {
            SCOPED_TRACE(fmt::format("{} at {:.0f}x{:.0f}", scene, shapes[i].x, shapes[i].y));
            testing_support::ScreenShapeScope screen(shapes[i]);
            testing_support::Harness h(1 + i);
            testing_support::FreshGame();
            ads_test::ResetAdServices();
            store::Prefs::SetInt("Privacy_Lock", 1);
            game::levels::Raise(game::levels::kFemale, 4);
            game::levels::Raise(game::levels::kMale, 4);
            h.Load(game::SceneName::DevTest);
            scenes::BuildServices();
            h.Seconds(0.5f);  // AdMob started
            game::AssignAdIds::instance->ShowBanner();
            h.Seconds(1);     // the banner is up
            ASSERT_TRUE(engine::GameObject::Find("BannerStrip"));
            h.Load(scene);
            h.Seconds(1.2f);  // the scene's own banner call and opening animations
            engine::GameObject* strip = engine::GameObject::Find("BannerStrip");
            if (!strip) continue;  // the scene hides it
            const Rect banner = strip->GetComponent<present::RectTransform>()->screenRect();
            for (const services::UiControl& c : services::CollectUi().controls) {
                if (c.path.find("AdBanner") == 0) continue;
                EXPECT_FALSE(Overlap(c.rect, banner))
                    << c.kind << " " << c.path << fmt::format(" ({:.0f},{:.0f} {:.0f}x{:.0f})", c.rect.x, c.rect.y,
                                                              c.rect.width, c.rect.height);
            }
            ads_test::ResetAdServices();
        }
    }
}

}  // namespace
