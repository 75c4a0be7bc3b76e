// Every scene of the game at the four screen shapes players have (4:3, 16:9, 21:9 and
// 20:9), for a first start and for a returning player: no control a player can tap
// lies outside the window or the rectangle the world is drawn in, no two of them
// overlap, and at 1280 x 720 none is smaller than 64 px on its shorter side. Scenes
// come from the game's registry, so a scene added later is checked without a word.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "core/level_keys.h"
#include "platform/engine/scene.h"
#include "platform/services/ui_dump.h"
#include "platform/store/prefs.h"
#include "scenes/scene_registry.h"
#include "tests/support/game_script.h"

namespace {

using engine::Rect;
using engine::Vector2;
using services::UiControl;

struct Shape {
    const char* name;
    Vector2 size;
};
constexpr Shape kShapes[] = {
    {"4:3", {1024, 768}}, {"16:9", {1280, 720}}, {"21:9", {1680, 720}}, {"20:9", {2400, 1080}}};

constexpr float kMinTarget = 64;  // pixels at 1280 x 720: a child's fingertip
constexpr float kSlack = 1;       // pixels of rounding allowed at the edges

bool Inside(const Rect& r, const Rect& area) {
    return r.x >= area.x - kSlack && r.y >= area.y - kSlack && r.x + r.width <= area.x + area.width + kSlack &&
           r.y + r.height <= area.y + area.height + kSlack;
}

bool Overlap(const Rect& a, const Rect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > kSlack && h > kSlack;
}

std::string Describe(const UiControl& c) {
    return fmt::format("{} {} ({:.0f},{:.0f} {:.0f}x{:.0f})", c.kind, c.path, c.rect.x, c.rect.y, c.rect.width,
                       c.rect.height);
}

// The faults of one dump, one line each.
std::vector<std::string> LayoutFaults(const services::UiDump& dump, bool checkSize) {
    std::vector<std::string> faults;
    const Rect window{0, 0, dump.screen.x, dump.screen.y};
    std::vector<const UiControl*> tappable;
    for (const UiControl& c : dump.controls)
        if (c.reachable) tappable.push_back(&c);
    for (const UiControl* c : tappable) {
        if (!Inside(c->rect, window)) faults.push_back("outside the window: " + Describe(*c));
        else if (!Inside(c->rect, dump.world)) faults.push_back("on a letterbox bar: " + Describe(*c));
        if (checkSize && std::min(c->rect.width, c->rect.height) < kMinTarget)
            faults.push_back("smaller than 64 px: " + Describe(*c));
    }
    for (size_t i = 0; i < tappable.size(); ++i)
        for (size_t j = i + 1; j < tappable.size(); ++j)
            if (Overlap(tappable[i]->rect, tappable[j]->rect))
                faults.push_back("overlapping: " + Describe(*tappable[i]) + " and " + Describe(*tappable[j]));
    return faults;
}

enum class Player { First, Returning };

// Loads `scene` on a fresh game at `shape` and lets its opening animations settle.
// The seed picks the random draws (a hub's rate-us card shows on one visit in three).
services::UiDump DumpScene(const std::string& scene, Vector2 shape, Player player, uint64_t seed) {
    testing_support::ScreenShapeScope screen(shape);
    testing_support::Harness h(seed);
    testing_support::FreshGame();
    if (player == Player::Returning) {
        store::Prefs::SetInt("Privacy_Lock", 1);
        game::levels::Raise(game::levels::kFemale, 4);
        game::levels::Raise(game::levels::kMale, 4);
        game::GameManager::Instance().CharName = "Mia";
    }
    h.Load(scene);
    h.Seconds(1.2f);
    return services::CollectUi();
}

TEST(Layout, EveryControlOfEverySceneIsInsideTheWorldApartAndLargeEnough) {
    const std::vector<std::string> scenes = scenes::GameSceneNames();
    ASSERT_FALSE(scenes.empty());
    for (const std::string& scene : scenes) {
        for (size_t i = 0; i < std::size(kShapes); ++i) {
            const Shape& shape = kShapes[i];
            for (Player player : {Player::First, Player::Returning}) {
                SCOPED_TRACE(fmt::format("{} at {} ({:.0f}x{:.0f}), {} start", scene, shape.name, shape.size.x,
                                         shape.size.y, player == Player::First ? "first" : "returning"));
                services::UiDump dump = DumpScene(scene, shape.size, player, 1 + i);
                const bool checkSize = shape.size.x == 1280 && shape.size.y == 720;
                for (const std::string& fault : LayoutFaults(dump, checkSize)) ADD_FAILURE() << fault;
            }
        }
    }
}

}  // namespace
