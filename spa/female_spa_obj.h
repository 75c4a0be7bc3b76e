// The girl's spa ("3.FemaleSPA"): the shared stages of spa_obj.h; the steamer raises
// "FemaleLevels", the tools get FemaleSPADrag.
#pragma once

#include "platform/engine/handle.h"
#include "spa/spa_obj.h"

namespace game {

class FemaleSPAObj : public SpaObj {
public:
    // The controller of the running girl's spa; set when its object is created.
    static inline engine::Ref<FemaleSPAObj> instance;

protected:
    void RegisterInstance() override;
    const char* LevelKey() const override;
    void AddDrag(engine::GameObject& tool) const override;
};

}  // namespace game
