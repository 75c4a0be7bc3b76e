// The wardrobe scene controllers: FemaleDressUpObj ("5.FemaleDressUp") and
// MaleDressUpObj ("5.MaleDressUp"). At start: the activity's stars begin at 1, the
// category strip slides in (0.3 s, out-back), the chosen figure and its parent are
// shown (the look controller on the figure starts after that), Next scales in after
// 5 s, the hub level is raised (the girl's to 3, the boy's to 2) and the video-lock
// pass runs. A category button shows its grid with a small scale-up.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/present/ui/rect_transform.h"

namespace game {

class DressUpObj : public engine::Component {
public:
    static constexpr float kSlideTime = 0.3f, kNextDelay = 5, kNextTime = 0.2f;
    static constexpr float kGridOpenScale = 1.1f, kGridOpenTime = 0.25f;

    std::vector<engine::Ref<engine::GameObject>> AllGrids;
    std::vector<engine::Ref<engine::GameObject>> AllChrctrs;
    engine::Ref<engine::GameObject> NextBtn;
    engine::Ref<present::RectTransform> Sidebbtns;
    std::vector<engine::Ref<engine::GameObject>> On_Video_Lock;

    void Start() override;
    void MainGrid_Click(int i);

protected:
    DressUpObj(const char* levelKey, int level) : levelKey_(levelKey), level_(level) {}
    virtual engine::GameObject* FigureParent() const = 0;

private:
    const char* levelKey_;
    int level_;
};

class FemaleDressUpObj : public DressUpObj {
public:
    FemaleDressUpObj();
    engine::Ref<engine::GameObject> FemalPrnt;

protected:
    engine::GameObject* FigureParent() const override { return FemalPrnt.Get(); }
};

class MaleDressUpObj : public DressUpObj {
public:
    MaleDressUpObj();
    engine::Ref<engine::GameObject> MalePa;

protected:
    engine::GameObject* FigureParent() const override { return MalePa.Get(); }
};

}  // namespace game
