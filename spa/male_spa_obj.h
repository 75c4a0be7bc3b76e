// The boy's spa ("3.MaleSPA"): the shared stages of spa_obj.h; the steamer raises
// "MaleLevels", the tools get MaleSPADrag.
#pragma once

#include "platform/engine/handle.h"
#include "spa/spa_obj.h"

namespace game {

class MaleSPAObj : public SpaObj {
public:
    // The controller of the running boy's spa; set when its object is created.
    static inline engine::Ref<MaleSPAObj> instance;

protected:
    void RegisterInstance() override;
    const char* LevelKey() const override;
    void AddDrag(engine::GameObject& tool) const override;
};

}  // namespace game
