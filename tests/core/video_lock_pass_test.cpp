// The video-lock pass: the first-run step resets only the first item scene's keys,
// and every later start restores what rewarded videos unlocked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/video_lock_pass.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene_manager.h"
#include "platform/present/ui/button.h"
#include "platform/store/prefs.h"
#include "tests/support/harness.h"

using namespace game;

namespace {

using engine::GameObject;
using engine::Ref;

// Item buttons, each with its lock overlay as a child (locked, not interactable).
struct Items {
    std::vector<Ref<GameObject>> locks;
    std::vector<Ref<present::Button>> buttons;
};

// Each name serves as both the lock object's name and its preference key, so "Lips_Lock0" gives an
// overlay of that name under a parent called "Item_Lips_Lock0". The two lists are filled in step:
// locks[i] is a child of the object that holds buttons[i].
Items MakeItems(const std::vector<std::string>& lockNames) {
    Items items;
    for (const auto& name : lockNames) {
        GameObject* item = GameObject::Create("Item_" + name);
        auto* button = item->AddComponent<present::Button>();
        // Starts locked, so a button found interactable later can only have been changed by the
        // pass.
        button->interactable = false;
        items.buttons.push_back(button);
        items.locks.push_back(GameObject::Create(name, &item->transform()));
    }
    return items;
}

class VideoLockPass : public ::testing::Test {
protected:
    VideoLockPass() {
        // The scene builder is empty, which leaves the lists made by each test as the item objects
        // to check.
        engine::SceneManager::Register("videolock.test", 900, [](engine::Scene&) {});
        h.Load("videolock.test");
    }
    testing_support::Harness h;
};

TEST_F(VideoLockPass, FirstRunResetsThisScenesKeysOnly) {
    // Both keys start at 1, so the reset has to go by the names in the list it is given, not by
    // clearing all lock keys.
    store::Prefs::SetInt("Lips_Lock0", 1);  // left over from an older install
    store::Prefs::SetInt("Shirt_Lock0", 1);
    Items makeup = MakeItems({"Lips_Lock0", "Lips_Lock1"});
    video_lock::RunPass(makeup.locks);

    EXPECT_EQ(store::Prefs::GetInt(video_lock::kFirstTime), 1);
    EXPECT_EQ(store::Prefs::GetInt("Lips_Lock0", -1), 0);
    // This key was never written before the pass. The fallback of -1 tells a stored 0 from a
    // missing key.
    EXPECT_EQ(store::Prefs::GetInt("Lips_Lock1", -1), 0);
    EXPECT_EQ(store::Prefs::GetInt("Shirt_Lock0"), 1) << "another scene's key";
    for (size_t i = 0; i < makeup.locks.size(); ++i) {
        EXPECT_TRUE(makeup.locks[i]->activeSelf());
        EXPECT_FALSE(makeup.buttons[i]->interactable);
    }

    // The next item scene keeps its keys and shows what was unlocked.
    Items wardrobe = MakeItems({"Shirt_Lock0", "Shirt_Lock1"});
    // The flag is now 1, so this pass restores: Shirt_Lock0 holds 1 and opens, while Shirt_Lock1
    // has no key and stays locked.
    video_lock::RunPass(wardrobe.locks);
    EXPECT_EQ(store::Prefs::GetInt("Shirt_Lock0"), 1);
    EXPECT_FALSE(wardrobe.locks[0]->activeSelf());
    EXPECT_TRUE(wardrobe.buttons[0]->interactable);
    EXPECT_TRUE(wardrobe.locks[1]->activeSelf());
}

TEST_F(VideoLockPass, RestoresUnlockedItemsAfterARestart) {
    store::Prefs::SetInt(video_lock::kFirstTime, 1);
    store::Prefs::SetInt("Shade_Lock1", 1);
    h.Frames(1);
    h.ReopenStore();

    Items items = MakeItems({"Shade_Lock0", "Shade_Lock1", "Shade_Lock2"});
    // Added at the end, so indexes 0 to 2 still match the buttons.
    items.locks.push_back(Ref<GameObject>());  // an empty entry of the list is skipped
    video_lock::RunPass(items.locks);

    EXPECT_TRUE(items.locks[0]->activeSelf());
    EXPECT_FALSE(items.locks[1]->activeSelf());
    EXPECT_TRUE(items.locks[2]->activeSelf());
    EXPECT_FALSE(items.buttons[0]->interactable);
    EXPECT_TRUE(items.buttons[1]->interactable);
    EXPECT_FALSE(items.buttons[2]->interactable);
    EXPECT_EQ(store::Prefs::GetInt("Shade_Lock1"), 1);
}

TEST_F(VideoLockPass, AnOverlayWithoutAButtonParentIsOnlyHidden) {
    store::Prefs::SetInt(video_lock::kFirstTime, 1);
    store::Prefs::SetInt("Curtain_Lock", 1);
    // Created without a parent, so the pass has to hide it without reaching for a button.
    GameObject* lone = GameObject::Create("Curtain_Lock");
    video_lock::RunPass({lone});
    EXPECT_FALSE(lone->activeSelf());
}

}  // namespace
