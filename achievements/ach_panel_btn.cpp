/*
 * Compares the active scene's name with a fixed list every frame and hides or shows the button
 * through its scale alone, so the object's active flag is untouched.
 */
#include "achievements/ach_panel_btn.h"

#include <array>
#include <string_view>

#include "core/scene_names.h"
#include "platform/engine/scene_manager.h"

namespace game {

namespace {
constexpr std::array<std::string_view, 3> kHiddenIn = {SceneName::Splash, SceneName::MainMenu, SceneName::Loading};
}

void AchPanelBtn::Update() {
    auto* button = AchBtn.Get();
    if (!button) return;
    auto* scene = engine::SceneManager::GetActiveScene();
    const std::string_view name = scene ? std::string_view(scene->name()) : std::string_view();
    bool hide = false;
    for (auto n : kHiddenIn) hide = hide || n == name;
    if (hide) {
        // Zero scale doubles as the record of being hidden: the branch below restores the size
        // only from x == 0.
        button->transform().SetLocalScale({0, 0, 0});
    } else if (button->transform().localScale().x == 0) {
        button->transform().SetLocalScale({kShownScale, kShownScale, kShownScale});
    }
}

}  // namespace game
