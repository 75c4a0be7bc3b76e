#include "achievements/ach_panel_btn.h"

#include <array>
#include <string_view>

#include "platform/engine/scene.h"

namespace game {

namespace {
constexpr std::array<std::string_view, 3> kHiddenIn = {"splash LandScape", "0.Mainmenu", "LoadingScene"};
}

void AchPanelBtn::Update() {
    auto* button = AchBtn.Get();
    if (!button) return;
    auto* scene = engine::SceneManager::GetActiveScene();
    const std::string_view name = scene ? std::string_view(scene->name()) : std::string_view();
    bool hide = false;
    for (auto n : kHiddenIn) hide = hide || n == name;
    if (hide) {
        button->transform().SetLocalScale({0, 0, 0});
    } else if (button->transform().localScale().x == 0) {
        button->transform().SetLocalScale({kShownScale, kShownScale, kShownScale});
    }
}

}  // namespace game
