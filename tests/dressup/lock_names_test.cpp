// The lock overlays of every item scene: their names are preference keys, so they
// are unique across the scenes and clear of every other key the game stores.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "dressup/dress_up_obj.h"
#include "makeup/female_make_obj.h"
#include "platform/engine/game_object.h"
#include "tests/support/game_script.h"

namespace {

std::vector<engine::Ref<engine::GameObject>> LocksOf(testing_support::Harness& h, const char* scene) {
    h.Load(scene);
    h.Frames(1);
    for (auto& s : h.engine().scenes())
        for (const char* controller : {"FemaleMakeUp", "FemaleDressUp", "MaleDressUp"})
            if (engine::GameObject* g = s->Find(controller, true)) {
                if (auto* m = g->GetComponent<game::FemaleMakeObj>()) return m->On_Video_Lock;
                if (auto* d = g->GetComponent<game::DressUpObj>()) return d->On_Video_Lock;
            }
    return {};
}

TEST(LockNames, AreUniqueAcrossTheItemScenesAndClearOfOtherKeys) {
    testing_support::Harness h;
    testing_support::FreshGame();
    // Keys the game stores besides the locks.
    const std::set<std::string> others{"FemaleLevels", "MaleLevels", "FirstTime", "Privacy_Lock", "BronzeTrophy",
                                       "SilverTrophy", "GoldTrophy", "StartDate", "DemoTaps"};
    std::set<std::string> seen;
    for (const char* scene : {"4.FemaleMakeUp", "5.FemaleDressUp", "5.MaleDressUp"}) {
        SCOPED_TRACE(scene);
        const auto locks = LocksOf(h, scene);
        EXPECT_GE(locks.size(), 2u);
        EXPECT_LE(locks.size(), 4u);
        for (const auto& lock : locks) {
            ASSERT_TRUE(lock);
            const std::string& name = lock->name();
            EXPECT_TRUE(name.starts_with("Lock_")) << name;
            EXPECT_TRUE(seen.insert(name).second) << name << " is used twice";
            EXPECT_EQ(others.count(name), 0u) << name;
        }
    }
}

}  // namespace
